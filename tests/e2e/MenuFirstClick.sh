#!/usr/bin/env bash
# The real program under its own Xvfb with real input: the main menu's play sign takes the first
# click made on it, also when that click is the one that brings the window back to the front
# (the window system moves the focus to the window and hands it the press at once, as a
# click-to-focus window manager does). Once the menu first shows after the splash screen, the
# pointer is put on the play sign, the focus goes elsewhere, and a single click on the sign must
# start the campaign: the menu goes and the first intro cutscene comes. Nothing clicks again.
# Usage: MenuFirstClick.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# shellcheck source=lib/farmstead.sh
. "$(dirname "$0")/lib/farmstead.sh"
e2e_start 120 "$0" "$@"

shoot() { screenshot "$WORK/shot.png"; }
# The main menu: its play and exit signs.
signs() {
    PLAY_SIGN=$(family_pixels "$WORK/shot.png" wood 452 314 120 32) || return 1
    EXIT_SIGN=$(family_pixels "$WORK/shot.png" wood 452 494 120 32) || return 1
    SAW="$PLAY_SIGN wood pixels on the play sign, $EXIT_SIGN on the exit sign, 600 each for a sign"
}
menu_shows() { shoot && signs && [ "$PLAY_SIGN" -ge 600 ] && [ "$EXIT_SIGN" -ge 600 ]; }
# The intro cutscene: its amber title or cream story lines, and no menu sign.
intro_shows() {
    shoot && signs || return 1
    TITLE=$(family_pixels "$WORK/shot.png" lettering 100 130 600 260) || return 1
    SAW="$SAW; $TITLE lettering pixels, 1500 wanted for the intro"
    [ "$PLAY_SIGN" -lt 600 ] && [ "$EXIT_SIGN" -lt 600 ] && [ "$TITLE" -ge 1500 ]
}

# Takes the keyboard focus from every window (X's focus set to none), as switching to another
# program does.
focus_away() {
    python3 - <<'PY'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
x11.XSetInputFocus(display, 0, 0, 0)  # None, RevertToNone, CurrentTime
x11.XSync(display, 0)
x11.XCloseDisplay(display)
PY
}

start_game "$FIXTURES/config/scene/Config.xml" "Moonshine Squad Scene"
expect_window_size 1024 768
focus_window

wait_until 40 menu_shows || fail "the main menu did not come"
cp "$WORK/shot.png" "$WORK/1-menu.png"
echo "main menu: $PLAY_SIGN and $EXIT_SIGN sign pixels"

point_seen 512 330 || fail "the game's cursor was not drawn on the play sign"
focus_away || fail "could not take the focus from the window"
timeout 5 xdotool windowfocus "$WINDOW" click 1 2>/dev/null || fail "could not click the play sign"
wait_until 30 intro_shows || fail "one click on play, which brought the window to the front, did not start the campaign"
cp "$WORK/shot.png" "$WORK/2-intro.png"
echo "intro cutscene after one click: $TITLE lettering pixels"

close_cleanly
echo PASS
