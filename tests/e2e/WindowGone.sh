#!/usr/bin/env bash
# The window taken away from outside, not by a close request. Two runs in a copy of the game
# folder under its own Xvfb:
#  1. another client destroys the game's window (XDestroyWindow): the program ends with exit
#     code 0 and says so on stderr, as after a close request, instead of dying in Xlib's handler;
#  2. the window system cuts the game's connection (xdotool windowkill, XKillClient): the
#     program ends at once with exit code 0 and says so.
# Usage: WindowGone.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# shellcheck source=lib/e2e.sh
. "$(dirname "$0")/lib/e2e.sh"
e2e_start 150 "$0" "$@"

# Destroys the window as another client would.
destroy_window() {
    python3 - "$1" <<'PY'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
x11.XDestroyWindow(display, int(sys.argv[1]))
x11.XSync(display, 0)
x11.XCloseDisplay(display)
PY
}

# Each run acts once the game is drawing into its window (frames are running, so the window system's
# events are being taken), not while it may still be setting up.
running_game() {
    start_game "$FIXTURES/config/windowed/Config.xml" "Fixture Window"
    window_geometry
    wait_until 30 game_drawn || fail "the game drew nothing into its window: ${DRAWN_COPPER:-no} copper pixels of 200 (every fourth counted)"
}

# --- Run 1: the window destroyed by another client.
running_game
destroy_window "$WINDOW" || fail "could not destroy the window"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "after its window was destroyed the program ended with '$EXIT_CODE'"
grep -q "the window was destroyed from outside" "$WORK/run/stderr.txt" || fail "no word of the lost window on stderr"
echo "run 1: window destroyed from outside, exit code 0"

# --- Run 2: the connection cut.
running_game
timeout 10 xdotool windowkill "$WINDOW" || fail "could not kill the window's client"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "after its connection was cut the program ended with '$EXIT_CODE'"
grep -q "the connection to the window system was lost" "$WORK/run/stderr.txt" || fail "no word of the lost connection"
echo "run 2: connection cut, exit code 0"
echo PASS
