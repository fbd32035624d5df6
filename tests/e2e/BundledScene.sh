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
for helper in xvfb game wait screenshot pixels; do
    # shellcheck source=/dev/null
    . "$LIB/$helper.sh"
done
e2e_under_xvfb 170 "$0" "$@"

# Prints how many pixels of the rectangle have the colour family given: blue, purple, red (the
# three figures' clothes), grass or dirt.
colour_pixels() {
    local shot=$1 family=$2 x=$3 y=$4 w=$5 h=$6
    crop_rgb "$shot" "$WORK/colour.rgb" "$x" "$y" "$w" "$h" || return 1
    python3 - "$WORK/colour.rgb" "$family" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
family = sys.argv[2]
def matches(r, g, b):
    if family == "blue":
        return b > 110 and b > r + 40 and b > g + 20
    if family == "purple":
        return r > 80 and b > 80 and g < 0.7 * min(r, b)
    if family == "red":
        return r > 120 and r > 2.2 * g and r > 2.2 * b
    if family == "grass":
        return g > 90 and g > r + 25 and g > b + 40
    if family == "dirt":
        return r > 90 and r > g + 10 and g > b + 15 and r < 190
    return False
print(sum(1 for i in range(0, len(data) - 2, 3) if matches(data[i], data[i + 1], data[i + 2])))
PY
}

mkdir -p "$WORK"
[ -x "$EXE" ] || fail "no program at $EXE"
[ -d "$GAME_DIR/Data" ] || fail "no Data in $GAME_DIR"

start_game "$FIXTURES/config/scene/Config.xml" "Moonshine Squad Scene"
window_geometry
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1024x768"
timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "could not focus the window"

# The camera centres the start tile (column 7, row 10): its cell's top-left corner lands on the
# middle of the screen, so the tile's centre is at (576, 416); the figures' clothes stand some
# 20 to 60 pixels above the centre of their tiles.
HILLBILLY_X=$((X + 576)); HILLBILLY_Y=$((Y + 416))
GRANNY_X=$((X + 576)); GRANNY_Y=$((Y + 480))
BOOTLEGGER_X=$((X + 448)); BOOTLEGGER_Y=$((Y + 416))

# The splash screen takes no input; the play sign (centred on 512, 330) is clicked until the
# scene is on the screen. A sanitizer build loads the scene much more slowly, so this waits up to
# ninety seconds.
loaded=0
deadline=$((SECONDS + 90))
while [ $SECONDS -lt $deadline ]; do
    require_running
    sleep 1
    screenshot "$WORK/shot.png" || continue
    blue=$(colour_pixels "$WORK/shot.png" blue $((HILLBILLY_X - 24)) $((HILLBILLY_Y - 70)) 48 64) || continue
    purple=$(colour_pixels "$WORK/shot.png" purple $((GRANNY_X - 24)) $((GRANNY_Y - 70)) 48 64) || continue
    red=$(colour_pixels "$WORK/shot.png" red $((BOOTLEGGER_X - 24)) $((BOOTLEGGER_Y - 70)) 48 64) || continue
    if [ "${blue:-0}" -ge 40 ] && [ "${purple:-0}" -ge 40 ] && [ "${red:-0}" -ge 40 ]; then
        loaded=1
        break
    fi
    # "play" is clicked only while no member of the squad shows: once the scene is up, a click
    # is a walk order and would send the hillbilly away from where he is looked for.
    if [ "${blue:-0}" -lt 40 ] && [ "${purple:-0}" -lt 40 ] && [ "${red:-0}" -lt 40 ]; then
        timeout 5 xdotool mousemove $((X + 512)) $((Y + 330)) 2>/dev/null
        timeout 5 xdotool click 1 2>/dev/null
    fi
done
cp "$WORK/shot.png" "$WORK/scene.png" 2>/dev/null
[ $loaded = 1 ] || fail "the squad is not on the screen: blue ${blue:-none}, purple ${purple:-none}, red ${red:-none} pixels"
echo "the squad: hillbilly $blue, granny $purple, bootlegger $red pixels"

# The map around them: grass in the yard west of the squad, the dirt path on the next tile of the
# path from the door (column 7, row 11, whose centre is half a tile left of and below the
# hillbilly's).
grass=$(colour_pixels "$WORK/scene.png" grass $((X + 160)) $((Y + 560)) 120 60)
[ "${grass:-0}" -ge 2000 ] || fail "no grass in the yard: ${grass:-none} pixels"
dirt=$(colour_pixels "$WORK/scene.png" dirt $((HILLBILLY_X - 84)) $((HILLBILLY_Y + 24)) 40 16)
[ "${dirt:-0}" -ge 200 ] || fail "no dirt path south of the squad: ${dirt:-none} pixels"
echo "the map: $grass grass and $dirt dirt pixels"

close_request "$WINDOW" || fail "could not send the close request"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "after the close request the program ended with '$EXIT_CODE'"
[ ! -s "$WORK/run/DebugLogger.txt" ] || fail "DebugLogger.txt is not empty: $(head -c 300 "$WORK/run/DebugLogger.txt")"
echo PASS
