#!/usr/bin/env bash
# The real program in a copy of the game folder under its own Xvfb. Two runs:
#  1. debug settings, 1024 x 768 windowed: the window appears at that size, takes real key and
#     mouse input, shows the "FPS:" text in its top-left corner, shows the studio logo and then
#     the game logo of the splash screen, and a close request from the
#     window system (WM_DELETE_WINDOW, as a window manager's close button sends it) ends the
#     program with exit code 0 while states are still on the stack;
#  2. plain settings, 800 x 600: no text in that corner; once the splash screen has run out, the
#     main menu draws the game's own cursor where a real mouse move put the pointer, and follows
#     it to a second place; a click on the main menu's exit sign empties the state stack and the
#     program exits with 0.
# Both runs start the program by its path from another folder than the game folder.
# Usage: StartAndQuit.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# shellcheck source=lib/e2e.sh
. "$(dirname "$0")/lib/e2e.sh"
e2e_start 170 "$0" "$@"

# Prints how many pixels of the screenshot's rectangle have the cream of the game's pointer
# (reddish white, which tells it from the menu's white and amber text).
cursor_pixels() {
    crop_rgb "$1" "$WORK/cursor.rgb" "$2" "$3" "$4" "$5" || return 1
    python3 - "$WORK/cursor.rgb" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
print(sum(1 for i in range(0, len(data) - 2, 3)
          if data[i] > 200 and data[i + 1] > 190 and 150 < data[i + 2] < data[i] - 20))
PY
}

# Waits up to the given seconds for the game's pointer to be drawn with its tip on the screen
# point (x, y): its cream body right of and below the point, nothing of it above or left of it.
wait_cursor_at() {
    local px=$1 py=$2 limit=$3 body before deadline
    deadline=$(pace_deadline "$limit")
    while before_deadline "$deadline"; do
        require_running
        screenshot "$WORK/cursor.png" || continue
        body=$(cursor_pixels "$WORK/cursor.png" "$px" "$py" 16 22) || continue
        before=$(cursor_pixels "$WORK/cursor.png" $((px - 20)) $((py - 20)) 19 19) || continue
        if [ "${body:-0}" -ge 30 ] && [ "${before:-1}" -eq 0 ]; then
            echo "cursor at ($px, $py): $body pointer pixels"
            return 0
        fi
        sleep 0.2
    done
    echo "no cursor at ($px, $py): ${body:-none} pointer pixels, ${before:-none} above and left"
    return 1
}

# --- Run 1: debug display, real input, close request.
# The logos are watched from screenshots, which take a second or more each on a loaded machine:
# each logo stays up long enough to be seen.
SPLASH_FADE_IN=4.0 SPLASH_LIFETIME=10.0 start_game "$FIXTURES/config/e2e-debug/Config.xml" "Moonshine Squad E2E"
expect_window_size 1024 768
# From the moment the window shows: the frame-rate text in the top-left corner, and the splash
# screen's studio logo followed by its game logo. Screenshots are taken as fast as the machine
# allows (the studio logo shows for a few seconds only), for at most 45 seconds.
found=0
rm -f "$WORK/splash.log"
seen_studio=0
seen_game=0
deadline=$(pace_deadline 45)
while before_deadline "$deadline"; do
    require_running
    screenshot "$WORK/shot.png" || continue
    if [ $found = 0 ]; then
        count=$(bright_pixels "$WORK/shot.png" "$X" "$Y" 90 24) || continue
        if [ "${count:-0}" -ge 20 ]; then
            found=1
            cp "$WORK/shot.png" "$WORK/debug.png"
        fi
    fi
    read -r copper cream < <(logo_pixels "$WORK/shot.png" "$X" "$Y" 1024 768) || continue
    echo "$SECONDS s: copper $copper, cream $cream" >> "$WORK/splash.log"
    if [ "${cream:-0}" -ge 300 ]; then
        [ $seen_studio = 1 ] || fail "the game logo came before the studio logo; seen: $(tr '\n' ';' < "$WORK/splash.log")"
        seen_game=1
    elif [ "${copper:-0}" -ge 200 ] && [ "${cream:-0}" -lt 20 ]; then
        seen_studio=1
    fi
    [ $found = 1 ] && [ $seen_game = 1 ] && break
done
[ $found = 1 ] || fail "no frame-rate text in the top-left corner (bright pixels: ${count:-none})"
# Nothing else is drawn in the corner: to the right of the text the screen stays dark.
right=$(bright_pixels "$WORK/debug.png" $((X + 300)) "$Y" 60 24)
[ "${right:-1}" -eq 0 ] || fail "unexpected bright pixels right of the frame-rate text: $right"
echo "frame-rate text: $count bright pixels"
[ $seen_studio = 1 ] || fail "the studio logo never showed"
[ $seen_game = 1 ] || fail "the game logo never showed after the studio logo"
echo "splash screen: studio logo, then game logo"

# Real input reaches the running program.
focus_window
timeout 5 xdotool mousemove --sync $((X + 500)) $((Y + 400)) || fail "mousemove"
timeout 5 xdotool mousemove_relative -- 30 -20 || fail "mousemove_relative"
timeout 5 xdotool click 1 || fail "click"
timeout 5 xdotool key w || fail "key"
kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended after the input"

close_cleanly
# The log was rewritten at the start and nothing was written to it: no fatal error on the way.
[ -f "$WORK/run/DebugLogger.txt" ] || fail "no DebugLogger.txt in the game folder"
expect_empty_log
echo "run 1: closed by the window system, exit code 0, empty debug log"

# --- Run 2: no debug display; the main menu's exit sign ends the program.
start_game "$FIXTURES/config/windowed/Config.xml" "Fixture Window" /
expect_window_size 800 600
focus_window
wait_until 30 game_drawn || fail "the game drew nothing into its window: ${DRAWN_COPPER:-no} copper pixels of 200 (every fourth counted)"
cp "$WORK/drawn.png" "$WORK/plain.png"
count=$(bright_pixels "$WORK/plain.png" "$X" "$Y" 90 24)
[ "${count:-1}" -eq 0 ] || fail "text in the top-left corner without the debug flag: $count bright pixels"

# The game's own cursor: once the splash screen has given way to the menu, the pointer a real
# mouse move placed is drawn there, and it follows the next move.
timeout 5 xdotool mousemove --sync $((X + 150)) $((Y + 450)) || fail "mousemove"
wait_cursor_at $((X + 150)) $((Y + 450)) 40 || fail "the game's cursor is not where the pointer was moved"
timeout 5 xdotool mousemove_relative --sync -- 420 -330 || fail "mousemove_relative"
wait_cursor_at $((X + 570)) $((Y + 120)) 5 || fail "the game's cursor did not follow the pointer"
left=$(cursor_pixels "$WORK/cursor.png" $((X + 150)) $((Y + 450)) 16 22)
[ "${left:-1}" -eq 0 ] || fail "the cursor is still drawn where the pointer was before: $left pixels"

# The splash screen takes no input; the exit sign of Data/Menu/Menu.xml (centred on 512, 510) is
# clicked until the menu beneath has taken the click and the sign has faded out.
click_exit_sign() {
    timeout 5 xdotool mousemove $((X + 512)) $((Y + 510)) 2>/dev/null
    timeout 5 xdotool click 1 2>/dev/null
}
repeat_until 40 1 program_ended click_exit_sign
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "the main menu's exit did not end the program with 0 (got '$EXIT_CODE')"
echo "run 2: ended from the main menu, exit code 0"
echo PASS
