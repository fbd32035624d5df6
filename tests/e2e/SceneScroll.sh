#!/usr/bin/env bash
# The map scrolls under the keys in the real program: in the bundled farmstead, reached through
# the main menu's play sign under its own Xvfb, holding D scrolls the map left without moving it
# up or down, and holding W scrolls it down. The map is followed by the brightness of its
# columns and rows, against the screen as the map rests before the key goes down. A close request then ends the program with exit code 0.
# Usage: SceneScroll.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# shellcheck source=lib/farmstead.sh
. "$(dirname "$0")/lib/farmstead.sh"
# shellcheck source=lib/mapshift.sh
. "$(dirname "$0")/lib/mapshift.sh"
e2e_start 230 "$0" "$@"
GAME_TIME_LIMIT=210

# Holds the key for a moment and lets it go, then waits for the map to come to rest and prints
# how far it moved (see map_shift) into DX and DY. A hold that no frame saw (frames longer than
# the hold on a loaded machine) moves nothing; the key is then held again, until the limit.
scroll_with() {
    local key=$1 deadline
    deadline=$(pace_deadline 20)
    wait_until 10 at_rest || fail "the map did not come to rest before $key"
    cp "$WORK/rest.png" "$WORK/from.png"
    while true; do
        require_running
        timeout 5 xdotool keydown "$key" || fail "keydown $key"
        sleep 0.3
        timeout 5 xdotool keyup "$key" || fail "keyup $key"
        wait_until 10 at_rest || fail "the map did not come to rest after $key"
        read -r DX DY < <(map_shift "$WORK/from.png" "$WORK/rest.png") || fail "could not compare the screenshots"
        [ "$DX" = 0 ] && [ "$DY" = 0 ] || return 0
        before_deadline "$deadline" || return 0
    done
}

start_farmstead
point_at 700 560
focus_window

scroll_with d
echo "holding D moved the map by ($DX, $DY)"
[ "$DX" -le -40 ] || fail "holding D did not scroll the map left"
[ "$DY" -le 4 ] && [ "$DY" -ge -4 ] || fail "holding D moved the map up or down"

scroll_with w
echo "holding W moved the map by ($DX, $DY)"
[ "$DY" -ge 40 ] || fail "holding W did not scroll the map down"
[ "$DX" -le 4 ] && [ "$DX" -ge -4 ] || fail "holding W moved the map left or right"

close_cleanly
echo "PASS"
