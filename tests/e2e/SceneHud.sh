#!/bin/bash
# The battle HUD over a scene in the real program: the bottom bar with the portraits, the
# end-turn button where the definitions put them, and a real click on the second portrait moving
# the lit selection frame from the first member to the second.
set -u

# shellcheck source=lib/fixturescene.sh
. "$(dirname "$0")/lib/fixturescene.sh"
e2e_start 170 "$0" "$@"

# The portrait frames' ring: copper, or gold around the selected member.
hud_shown() {
    require_running
    screenshot "$WORK/shot.png" && colour_near "$WORK/shot.png" 142 698 184 110 52
}

second_selected() {
    require_running
    screenshot "$WORK/after.png" && colour_near "$WORK/after.png" 142 698 244 196 84 &&
        colour_near "$WORK/after.png" 30 698 184 110 52
}

start_fixture_scene
wait_until 40 hud_shown || fail "no copper portrait frame at (142, 698)"
colour_near "$WORK/shot.png" 881 698 244 196 84 || fail "no gold chevron of the end-turn button at (881, 698)"
colour_near "$WORK/shot.png" 30 698 244 196 84 || fail "the first member's portrait is not lit at (30, 698)"
echo "HUD drawn: portraits with the first member selected, the end-turn button"

focus_and_point 176 700
timeout 5 xdotool click 1 || fail "click"
wait_until 10 second_selected || fail "a click on the second portrait did not select the second member"
echo "the click on the second portrait selected the second member"

close_cleanly
echo "PASS"
