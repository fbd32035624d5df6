#!/usr/bin/env bash
# The view stays over the map in the real program: in the bundled farmstead, reached through the
# main menu's play sign under its own Xvfb, the mouse rests at each edge of the window in turn,
# which scrolls the map that way until it comes to rest; then the map area still shows some of
# the map (at a corner of the map, where the screen's centre stops on it, about a fifth of it),
# not the black beyond it. A close request then ends the program with exit code 0.
# Usage: SceneEdges.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# shellcheck source=lib/farmstead.sh
. "$(dirname "$0")/lib/farmstead.sh"
# shellcheck source=lib/mapshift.sh
. "$(dirname "$0")/lib/mapshift.sh"
e2e_start 300 "$0" "$@"
GAME_TIME_LIMIT=280

# Prints how many in a hundred pixels of the map area above the bottom bar (every fourth read)
# are not black.
map_shown_percent() {
    crop_rgb "$1" "$WORK/area.rgb" "$X" "$Y" 1024 620 25% || return 1
    python3 - "$WORK/area.rgb" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
pixels = len(data) // 3
lit = sum(1 for i in range(0, pixels * 3, 3) if max(data[i], data[i + 1], data[i + 2]) > 12)
print(lit * 100 // max(pixels, 1))
PY
}

start_farmstead
focus_window
for edge in "2 300 left" "1021 300 right" "512 2 top" "512 765 bottom"; do
    read -r ex ey name <<< "$edge"
    point_seen "$ex" "$ey"
    # The view scrolls while the mouse rests there; it has come as far as it goes once two looks
    # in a row show the map in one place. Off the map, that would be on the black.
    wait_until 60 at_rest || fail "the map did not come to rest with the mouse at the $name edge"
    shown=$(map_shown_percent "$WORK/rest.png") || fail "could not read the screenshot"
    echo "mouse at the $name edge: the map shows on $shown % of the map area"
    [ "$shown" -ge 5 ] || fail "with the mouse at the $name edge the view left the map: $shown % of the map area shows it"
    cp "$WORK/rest.png" "$WORK/edge-$name.png"
done

close_cleanly
echo "PASS"
