#!/bin/bash
# The battle HUD over the bundled farmstead in the real program, reached through the main menu's
# play sign: the bottom bar with the portraits and the end-turn button where the definitions put
# them, and a real click on the second portrait moving the lit selection frame from the first
# member to the second.
# Usage: SceneHud.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# shellcheck source=lib/farmstead.sh
. "$(dirname "$0")/lib/farmstead.sh"
e2e_start 230 "$0" "$@"
GAME_TIME_LIMIT=210

# The portrait frames' ring: dull iron, or gold around the selected member.
hud_shown() {
    require_running
    screenshot "$WORK/shot.png" && colour_near "$WORK/shot.png" 142 698 92 88 84
}

second_selected() {
    require_running
    screenshot "$WORK/after.png" && colour_near "$WORK/after.png" 142 698 244 196 84 &&
        colour_near "$WORK/after.png" 30 698 92 88 84
}

start_farmstead
point_at 700 560
wait_until 10 hud_shown || fail "no dull iron portrait frame at (142, 698)"
colour_near "$WORK/shot.png" 881 698 244 196 84 || fail "no gold chevron of the end-turn button at (881, 698)"
colour_near "$WORK/shot.png" 30 698 244 196 84 || fail "the first member's portrait is not lit at (30, 698)"
echo "HUD drawn: portraits with the first member selected, the end-turn button"

click_seen_until 176 700 second_selected || fail "a click on the second portrait did not select the second member"
echo "the click on the second portrait selected the second member"

close_cleanly
expect_empty_log
echo "PASS"
