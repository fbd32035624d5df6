#!/usr/bin/env bash
# A fatal error shows its text in a message box on the screen, in the real program under its own
# Xvfb: started in a copy of the game folder whose Config.xml has no "Resolution", the program
# opens SDL's box over an empty screen with the error's text in it (which needs the X server's
# core fonts) and writes the same text to stderr; the box waits for the player.
# Usage: FatalBox.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# shellcheck source=lib/e2e.sh
. "$(dirname "$0")/lib/e2e.sh"
e2e_start 120 "$0" "$@"

# The box, drawn over the empty screen (1280 x 1024) around its middle: its grey panel with
# light lettering.
box_shown() {
    require_running
    screenshot "$WORK/shot.png" || return 1
    local text panel
    text=$(bright_pixels "$WORK/shot.png" 240 100 800 600) || return 1
    panel=$(colour_count "$WORK/shot.png" 240 100 800 600) || return 1
    [ "${text:-0}" -ge 100 ] && [ "${panel:-0}" -ge 5000 ]
}

# Prints how many pixels of the rectangle are of the box's dark grey (neither black nor light).
colour_count() {
    crop_rgb "$1" "$WORK/panel.rgb" "$2" "$3" "$4" "$5" || return 1
    python3 - "$WORK/panel.rgb" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
print(sum(1 for i in range(0, len(data) - 2, 3)
          if 30 <= min(data[i:i + 3]) and max(data[i:i + 3]) <= 110 and max(data[i:i + 3]) - min(data[i:i + 3]) < 20))
PY
}

rm -rf "$WORK/run"
mkdir -p "$WORK/run"
copy_game_data "$GAME_DIR/Data" "$WORK/run/Data"
cp "$FIXTURES/config/missing-resolution/Config.xml" "$WORK/run/Config.xml"
cp --link "$EXE" "$WORK/run/" 2>/dev/null || cp "$EXE" "$WORK/run/"
# As a player starts it: the box is not turned off.
(cd "$WORK/run" && exec env SDL_AUDIODRIVER=dummy timeout 100 "./$(basename "$EXE")" 2>"$WORK/run/stderr.txt") &
GAME_PID=$!
wait_until 30 box_shown || fail "no message box with the error's text in the middle of the screen (see $WORK/shot.png)"
echo "the box shows the error's text"
grep -q "Resolution" "$WORK/run/stderr.txt" || fail "the error's text is not on stderr"
kill "$GAME_PID"
wait "$GAME_PID"
echo PASS
