cmake_minimum_required(VERSION 3.25)
# Copies the hand-written Data tree into the game folder and removes what an earlier copy put
# there but Data no longer has. What the asset generator writes is never in the copy's list, so it
# stays (the generator runs after this and refreshes it anyway).
# Run with -DSOURCE_DIR=<repository Data> -DGAME_DATA_DIR=<game folder Data> -DLIST=<copied list>.
file(GLOB_RECURSE current RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
if(EXISTS ${LIST})
  file(STRINGS ${LIST} previous)
  foreach(path ${previous})
    if(NOT path IN_LIST current AND EXISTS ${GAME_DATA_DIR}/${path})
      file(REMOVE ${GAME_DATA_DIR}/${path})
      message(STATUS "Removed from the game folder, no longer in Data: ${path}")
    endif()
  endforeach()
endif()
file(COPY ${SOURCE_DIR}/ DESTINATION ${GAME_DATA_DIR})
list(JOIN current "\n" text)
file(WRITE ${LIST} "${text}\n")
