#!/usr/bin/env bash
# The real program opens a fixture scene (a walled yard: grass, a stone path south of the squad,
# a row of south walls, fog behind them) through the main menu's temporary scene switch, under
# its own Xvfb: the screenshot shows grass, the stone path and the wall where the map puts them
# and the fog beyond the wall; holding D scrolls the map left, holding W scrolls it down. A close
# request ends the program with 0.
# Usage: SceneScroll.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# shellcheck source=lib/fixturescene.sh
. "$(dirname "$0")/lib/fixturescene.sh"
e2e_start 170 "$0" "$@"

# Prints the mean x and y (window coordinates) of the stone path's grey pixels in the screenshot,
# read at every second pixel of the map area.
stone_centre() {
    crop_rgb "$1" "$WORK/map.rgb" "$X" "$Y" 1024 700 50% || return 1
    python3 - "$WORK/map.rgb" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
width = 512
xs = ys = count = 0
for i in range(0, len(data) - 2, 3):
    r, g, b = data[i], data[i + 1], data[i + 2]
    if abs(r - 128) <= 10 and abs(g - 124) <= 10 and abs(b - 116) <= 10:
        pixel = i // 3
        xs += (pixel % width) * 2
        ys += (pixel // width) * 2
        count += 1
if count < 200:
    sys.exit(1)
print(xs // count, ys // count)
PY
}

scene_shown() {
    require_running
    screenshot "$WORK/shot.png" && colour_near "$WORK/shot.png" 384 448 128 124 116
}

hold_key() {
    timeout 5 xdotool keydown "$1" || fail "keydown $1"
    sleep 0.4
    timeout 5 xdotool keyup "$1" || fail "keyup $1"
    sleep 0.5
}

start_fixture_scene
wait_until 40 scene_shown || fail "the stone path is not at (384, 448) of the window"
# Grass west of the squad, the south wall north-east of it, the fog beyond the wall.
colour_near "$WORK/shot.png" 320 288 80 130 60 || fail "no grass at (320, 288)"
colour_near "$WORK/shot.png" 680 290 120 105 95 || fail "no wall at (680, 290)"
colour_near "$WORK/shot.png" 832 224 16 26 20 || fail "no fogged grass beyond the wall at (832, 224)"
echo "scene drawn: stone path, grass, wall"

focus_and_point 512 384
screenshot "$WORK/before.png" || fail "no screenshot"
read -r BEFORE_X BEFORE_Y < <(stone_centre "$WORK/before.png") || fail "no stone path before scrolling"
hold_key d
screenshot "$WORK/right.png" || fail "no screenshot"
read -r RIGHT_X RIGHT_Y < <(stone_centre "$WORK/right.png") || fail "no stone path after D"
echo "stone path at ($BEFORE_X, $BEFORE_Y), after D at ($RIGHT_X, $RIGHT_Y)"
[ $((BEFORE_X - RIGHT_X)) -ge 40 ] || fail "holding D did not scroll the map left"
[ $((RIGHT_Y - BEFORE_Y)) -le 4 ] && [ $((BEFORE_Y - RIGHT_Y)) -le 4 ] || fail "holding D moved the map up or down"
hold_key w
screenshot "$WORK/up.png" || fail "no screenshot"
read -r UP_X UP_Y < <(stone_centre "$WORK/up.png") || fail "no stone path after W"
echo "after W at ($UP_X, $UP_Y)"
[ $((UP_Y - RIGHT_Y)) -ge 40 ] || fail "holding W did not scroll the map down"

close_cleanly
echo "PASS"
