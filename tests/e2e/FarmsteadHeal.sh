#!/usr/bin/env bash
# A person plays the bundled farmstead in the real program under its own Xvfb, with real mouse
# input and the debug settings (F3 gives the squad its action points again), from the main menu's
# play sign, in a copy of the game folder whose hillbilly starts the scene hurt (10 of his 100
# health points):
# - a click on the second portrait selects the granny, a click on her heal button raises her for
#   the heal and a click on the hillbilly heals him: her healing animation plays on the screen,
#   its green glow growing round her feet frame by frame (12, 19 and 26 pixels; the use ends as
#   the animation reaches its last frame): a capture in the middle of the heal differs from both
#   its first and its last frame shown;
# - the objectives panel's tab at the right edge is dragged to the left until the panel is open:
#   each of the farmstead's four objective lines shows its text.
# A close request then ends the program with exit code 0 and an empty debug log.
# Usage: FarmsteadHeal.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# shellcheck source=lib/farmstead.sh
. "$(dirname "$0")/lib/farmstead.sh"
# shellcheck source=lib/burst.sh
. "$E2E_LIB/burst.sh"
e2e_start 280 "$0" "$@"

# The hurt hillbilly: his current health is the first of the characters file's.
rm -rf "$WORK/game"
mkdir -p "$WORK/game"
copy_game_data "$GAME_DIR/Data" "$WORK/game/Data"
CHARACTERS="$WORK/game/Data/Scenes/scene_farmstead/characters.xml"
sed -i '0,/<current-hp amount="100"\/>/s//<current-hp amount="10"\/>/' "$CHARACTERS"
grep -q '<current-hp amount="10"/>' "$CHARACTERS" || fail "could not hurt the hillbilly in the copy"
# Her heal glow at two frames a second instead of eight. An animation steps at most once a frame,
# the first time in the frame that starts it, so in a frame longer than one of its steps (a
# sanitizer build on a loaded machine draws four frames a second) the glow's first step came
# before the first frame drew it.
GRANNY_FPS="$WORK/game/Data/AnimationContainerTypes/granny/animationsFPS.xml"
sed -i 's/<anim_1_active-fps fps="[^"]*"/<anim_1_active-fps fps="2"/' "$GRANNY_FPS"
grep -q '<anim_1_active-fps fps="2"' "$GRANNY_FPS" || fail "could not slow the granny's heal glow in the copy"
GAME_DIR="$WORK/game"

start_farmstead e2e-debug "Moonshine Squad E2E"
point_at 700 560
echo "in the farmstead with the squad at its start"

# The granny: with the camera on her, her tile (column 8, row 11) is the centre one, centred at
# (576, 416), her feet on it; the hillbilly's tile is the one above (576, 352).
granny_selected() { portrait_lit 142 && shows 40 purple 552 346 48 64; }
click_seen_until 176 700 granny_selected || fail "a click on the second portrait did not select and centre the granny (see $WORK/shot.png)"
echo "selected the granny"

# The heal button raises her for the heal (her idle ends the raise); a click on the hillbilly,
# inside his hit box and on his tile, heals him. The glow round her feet is read by a burst of
# captures of the 100-pixel square round them, started before the click. A click that came while
# she was still raising only ends the raise; the next one heals. F3 pays for the heals to come.
GLOW_X=526; GLOW_Y=364; GLOW_SIZE=100
click_at 512 690
healed=0
for attempt in 1 2 3 4 5 6; do
    point_at 576 340
    rm -f "$WORK/ready" "$WORK/burst.raw"
    burst_capture "$WORK/burst.raw" "$WORK/ready" 10 $GLOW_X $GLOW_Y $GLOW_SIZE $GLOW_SIZE glow > "$WORK/burst.count" &
    burst=$!
    wait_until 10 test -f "$WORK/ready" || fail "the screen could not be read"
    timeout 5 xdotool click 1 || fail "click on the hillbilly"
    wait "$burst" || fail "the screen could not be read"
    # Which frame of the heal each capture shows, by the width of the glow's ring; then whether a
    # capture of a middle frame differs from captures of the first and of the last.
    if python3 - "$WORK/burst.raw" "$GLOW_SIZE" "$WORK" <<'PY'
import sys
raw, size, work = open(sys.argv[1], "rb").read(), int(sys.argv[2]), sys.argv[3]
length = size * size * 3
captures = [raw[i:i + length] for i in range(0, len(raw) - length + 1, length)]
RADII = [12, 19, 26, 33]
def frame_of(capture):
    xs = [(i // 3) % size for i in range(0, length, 3)
          if capture[i + 1] >= 190 and 80 <= capture[i] <= 170 and 80 <= capture[i + 2] <= 170]
    if len(xs) < 12:
        return None
    radius = (max(xs) - min(xs)) / 2.0
    return min(range(4), key=lambda f: abs(RADII[f] - radius))
frames = [frame_of(c) for c in captures]
print("captures:", len(captures), "frames shown:", "".join("-" if f is None else str(f) for f in frames))
# The use ends on the frame that reaches the animation's last one, so what the screen shows of it
# runs from its first frame to the one before its last.
shown = sorted(set(f for f in frames if f is not None))
if not shown or shown[0] != 0 or shown[-1] < 2:
    sys.exit(1)
first = [c for c, f in zip(captures, frames) if f == 0]
last = [c for c, f in zip(captures, frames) if f == shown[-1]]
middle = [c for c, f in zip(captures, frames) if f is not None and 0 < f < shown[-1]]
def changed(a, b):
    return sum(1 for i in range(0, length, 3) if abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2]) > 60)
def keep(name, capture):
    with open(f"{work}/heal-{name}.ppm", "wb") as f:
        f.write(b"P6 %d %d 255\n" % (size, size) + capture)
for name, shots in (("first", first), ("middle", middle), ("last", last)):
    if shots:
        keep(name, shots[len(shots) // 2])
if not (first and middle and last):
    sys.exit(1)
pick = middle[len(middle) // 2]
against_first, against_last = changed(pick, first[len(first) // 2]), changed(pick, last[len(last) // 2])
print("the middle capture differs from the first in", against_first, "pixels and from the last in", against_last)
sys.exit(0 if against_first >= 30 and against_last >= 30 else 1)
PY
    then
        healed=1
        break
    fi
    # Points for the next try.
    timeout 5 xdotool key F3 || fail "key F3"
done
[ $healed = 1 ] || fail "no heal animation played from its first frame through the middle to its last (see $WORK/heal-*.ppm)"
echo "the granny's heal played frame by frame"

# Out of the heal's aim, then the objectives panel: its tab stands at the right edge (980, 290),
# clear of the band where the mouse scrolls the map;
# dragged left by the panel's width it reaches the drawn-out position and snaps open. Its text
# box holds the four lines, each a quarter of the box's 110 pixels, from (615, 335).
click_at 700 560 3
lines_shown() {
    require_running
    screenshot "$WORK/shot.png" || return 1
    local line count
    for line in 0 1 2 3; do
        count=$(family_pixels "$WORK/shot.png" bright 615 $((335 + line * 27)) 380 20) || return 1
        [ "${count:-0}" -ge 25 ] || return 1
    done
}
# The game reads the mouse once a frame, and a press must come in a frame after the one that saw
# the mouse on the tab; the panel then follows the held button a frame at a time and snaps open
# once it is drawn out far enough. So each step of the drag is given a few frames of the pace the
# machine keeps, and the button is held at the drag's end until the lines show. The drag is given
# again should a press be missed, but not once the lines show, since a press on the open panel
# would take it back in. (settle, wait.sh, gives those frames.)
drag_open() {
    lines_shown && return 0
    point_at 980 290
    settle
    timeout 5 xdotool mousedown 1 || fail "press on the objectives tab"
    settle
    for step in $(seq 1 20); do
        timeout 5 xdotool mousemove $((X + 980 - step * 22)) $((Y + 290)) || fail "drag the objectives tab"
    done
    wait_until 10 lines_shown
    timeout 5 xdotool mouseup 1 || fail "release the objectives tab"
    point_at 700 700
}
repeat_until 60 5 lines_shown drag_open ||
    fail "the open objectives panel shows no text on one of its four lines (see $WORK/shot.png)"
echo "the objectives panel is open with its four lines"

close_cleanly
expect_empty_log
echo PASS
