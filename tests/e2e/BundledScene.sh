#!/usr/bin/env bash
# The real program plays the bundled scene under its own Xvfb: once the splash screen has given
# way to the main menu, a real click on its play sign loads the first scene of
# Data\Scenes\scenes.xml on the scene loading thread, and the farmstead comes up with the camera
# on its start tile: the yard's grass and the dirt path before the farmhouse door, and the three
# figures of the squad standing where characters.xml puts them (the hillbilly's blue shirt, the
# granny's purple dress, the bootlegger's red flannel). A close request then ends the program
# with exit code 0 and an empty debug log.
# Usage: BundledScene.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# shellcheck source=lib/farmstead.sh
. "$(dirname "$0")/lib/farmstead.sh"
e2e_start 230 "$0" "$@"
GAME_TIME_LIMIT=210

start_farmstead
echo "the squad: hillbilly $BLUE, granny $PURPLE, bootlegger $RED pixels"

# The map around them: grass in the yard west of the squad, the dirt path on the next tile of the
# path from the door (column 7, row 11, whose centre is half a tile left of and below the
# hillbilly's).
grass=$(colour_pixels "$WORK/scene.png" grass $((X + 160)) $((Y + 560)) 120 60)
[ "${grass:-0}" -ge 2000 ] || fail "no grass in the yard: ${grass:-none} pixels"
dirt=$(colour_pixels "$WORK/scene.png" dirt $((X + HILLBILLY_X - 84)) $((Y + HILLBILLY_Y + 24)) 40 16)
[ "${dirt:-0}" -ge 200 ] || fail "no dirt path south of the squad: ${dirt:-none} pixels"
echo "the map: $grass grass and $dirt dirt pixels"

close_cleanly
expect_empty_log
echo PASS
