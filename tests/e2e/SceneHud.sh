#!/bin/bash
# The battle HUD over a scene in the real program: the bottom bar with the portraits, the
# end-turn button where the definitions put them, and a real click on the second portrait moving
# the lit selection frame from the first member to the second.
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

mkdir -p "$WORK"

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

export MOONSHINE_FIXTURE_SCENE="$FIXTURES/scenes/e2e-yard/scene.xml"
SPLASH_LIFETIME=0.2 start_game "$FIXTURES/config/e2e-debug/Config.xml" "Moonshine Squad E2E"
window_geometry
wait_until 40 hud_shown || fail "no copper portrait frame at (142, 698)"
colour_near "$WORK/shot.png" 881 698 244 196 84 || fail "no gold chevron of the end-turn button at (881, 698)"
colour_near "$WORK/shot.png" 30 698 244 196 84 || fail "the first member's portrait is not lit at (30, 698)"
echo "HUD drawn: portraits with the first member selected, the end-turn button"

timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "could not focus the window"
timeout 5 xdotool mousemove $((X + 176)) $((Y + 700)) || fail "mousemove"
sleep 0.5
timeout 5 xdotool click 1 || fail "click"
wait_until 10 second_selected || fail "a click on the second portrait did not select the second member"
echo "the click on the second portrait selected the second member"

close_request "$WINDOW" || fail "could not send the close request"
wait_exit 20
[ "$EXIT_CODE" = "0" ] || fail "the program ended with $EXIT_CODE after the close request"
echo "PASS"
