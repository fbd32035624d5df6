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

EXE=$1
GAME_DIR=$2
WORK=$3
FIXTURES=${TEST_FIXTURES_DIR:-$(cd "$(dirname "$0")/../fixtures" && pwd)}

LIB=$(cd "$(dirname "$0")/lib" && pwd)
for helper in xvfb game wait screenshot pixels farmstead; do
    # shellcheck source=/dev/null
    . "$LIB/$helper.sh"
done
e2e_under_xvfb 230 "$0" "$@"
GAME_TIME_LIMIT=210

mkdir -p "$WORK"
[ -x "$EXE" ] || fail "no program at $EXE"
[ -d "$GAME_DIR/Data" ] || fail "no Data in $GAME_DIR"

start_game "$FIXTURES/config/scene/Config.xml" "Moonshine Squad Scene"
window_geometry
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1024x768"
timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "could not focus the window"

enter_farmstead "$WORK/scene.png"
echo "the squad: hillbilly $BLUE, granny $PURPLE, bootlegger $RED pixels"

# The map around them: grass in the yard west of the squad, the dirt path on the next tile of the
# path from the door (column 7, row 11, whose centre is half a tile left of and below the
# hillbilly's).
grass=$(colour_pixels "$WORK/scene.png" grass $((X + 160)) $((Y + 560)) 120 60)
[ "${grass:-0}" -ge 2000 ] || fail "no grass in the yard: ${grass:-none} pixels"
dirt=$(colour_pixels "$WORK/scene.png" dirt $((X + HILLBILLY_X - 84)) $((Y + HILLBILLY_Y + 24)) 40 16)
[ "${dirt:-0}" -ge 200 ] || fail "no dirt path south of the squad: ${dirt:-none} pixels"
echo "the map: $grass grass and $dirt dirt pixels"

close_request "$WINDOW" || fail "could not send the close request"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "after the close request the program ended with '$EXIT_CODE'"
[ ! -s "$WORK/run/DebugLogger.txt" ] || fail "DebugLogger.txt is not empty: $(head -c 300 "$WORK/run/DebugLogger.txt")"
echo PASS
