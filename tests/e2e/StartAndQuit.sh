#!/usr/bin/env bash
# The real program in a copy of the game folder under its own Xvfb. Two runs:
#  1. debug settings, 1024 x 768 windowed: the window appears at that size, takes real key and
#     mouse input, shows the "FPS:" text in its top-left corner, shows the studio logo and then
#     the game logo of the splash screen, and a close request from the
#     window system (WM_DELETE_WINDOW, as a window manager's close button sends it) ends the
#     program with exit code 0 while states are still on the stack;
#  2. plain settings, 800 x 600: no text in that corner; once the splash screen has run out,
#     Escape in the main menu empties the state stack and the program exits with 0.
# Usage: StartAndQuit.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# The packaged ImageMagick, not a look-alike earlier on the PATH.
CONVERT=/usr/bin/convert
[ -x "$CONVERT" ] || CONVERT=convert

EXE=$1
GAME_DIR=$2
WORK=$3
FIXTURES=${TEST_FIXTURES_DIR:-$(cd "$(dirname "$0")/../fixtures" && pwd)}

if [ -z "${E2E_UNDER_XVFB:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "xvfb-run is needed"; exit 1; }
    export E2E_UNDER_XVFB=1
    exec timeout 170 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$@"
fi

fail() {
    echo "FAIL: $*"
    [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null
    [ -f "$WORK/run/stderr.txt" ] && { echo "--- program stderr"; cat "$WORK/run/stderr.txt"; }
    exit 1
}

# Sends WM_DELETE_WINDOW to the window, as a window manager does for its close button.
close_request() {
    python3 - "$1" <<'PY'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
event = ClientMessage()
event.type = 33  # ClientMessage
event.window = int(sys.argv[1])
event.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.format = 32
event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.data[1] = 0  # CurrentTime
if x11.XSendEvent(display, event.window, 0, 0, ctypes.byref(event)) == 0:
    sys.exit("XSendEvent failed")
x11.XFlush(display)
x11.XCloseDisplay(display)
PY
}

# Prints how many pixels of the screenshot's rectangle (x y width height) are bright (all three
# channels above 160): the white text of the frame-rate display.
bright_pixels() {
    local shot=$1 x=$2 y=$3 w=$4 h=$5
    "$CONVERT" "$shot" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 rgb:"$WORK/crop.rgb" || return 1
    python3 - "$WORK/crop.rgb" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
print(sum(1 for i in range(0, len(data) - 2, 3) if min(data[i], data[i + 1], data[i + 2]) > 160))
PY
}

# Prints two counts for the screenshot's rectangle, taken at every fourth pixel: copper pixels
# (the studio logo's still and lettering; also the gold title of the game logo) and pale cream
# pixels (the full moon behind the game logo). Colours are told apart by their proportions, so a
# logo that is still fading in or out counts too.
logo_pixels() {
    local shot=$1 x=$2 y=$3 w=$4 h=$5
    "$CONVERT" "$shot" -crop "${w}x${h}+${x}+${y}" +repage -sample 25% -depth 8 rgb:"$WORK/logo.rgb" || return 1
    python3 - "$WORK/logo.rgb" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
copper = cream = 0
for i in range(0, len(data) - 2, 3):
    r, g, b = data[i], data[i + 1], data[i + 2]
    if r >= 70 and r > 1.25 * g and g > 1.25 * b:
        copper += 1
    elif g >= 60 and abs(r - g) < 0.1 * r and 0.7 * g < b < 0.92 * g:
        cream += 1
print(copper, cream)
PY
}

# Starts the program in a fresh copy of the game folder with the given Config.xml and waits for
# its window; sets GAME_PID and WINDOW.
start_game() {
    local config=$1 title=$2
    rm -rf "$WORK/run"
    mkdir -p "$WORK/run"
    cp -r "$GAME_DIR/Data" "$WORK/run/Data"
    cp "$config" "$WORK/run/Config.xml"
    # A log left from an earlier run, which the start must empty.
    echo "left from an earlier run" > "$WORK/run/DebugLogger.txt"
    (cd "$WORK/run" && exec env SDL_AUDIODRIVER=dummy timeout 120 "$EXE" 2>"$WORK/run/stderr.txt") &
    GAME_PID=$!
    WINDOW=$(timeout 30 xdotool search --sync --name "^${title}\$" | head -1)
    [ -n "$WINDOW" ] || fail "no window titled '$title' appeared"
}

# Waits up to the given seconds for the program to end; sets EXIT_CODE to its exit code, or to
# "running" when it is still running.
wait_exit() {
    local limit=$1 waited=0
    while kill -0 "$GAME_PID" 2>/dev/null; do
        sleep 0.2
        waited=$((waited + 1))
        [ $waited -lt $((limit * 5)) ] || { EXIT_CODE=running; return; }
    done
    wait "$GAME_PID"
    EXIT_CODE=$?
}

mkdir -p "$WORK"
[ -x "$EXE" ] || fail "no program at $EXE"
[ -d "$GAME_DIR/Data" ] || fail "no Data in $GAME_DIR"

# --- Run 1: debug display, real input, close request.
start_game "$FIXTURES/config/e2e-debug/Config.xml" "Moonshine Squad E2E"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1024x768"
# From the moment the window shows: the frame-rate text in the top-left corner, and the splash
# screen's studio logo followed by its game logo. Screenshots are taken as fast as the machine
# allows (the studio logo shows for a few seconds only), for at most 30 seconds.
found=0
seen_studio=0
seen_game=0
deadline=$((SECONDS + 30))
while [ $SECONDS -lt $deadline ]; do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
        wait "$GAME_PID"
        fail "the program ended early with exit code $?"
    fi
    import -window root "$WORK/shot.png" 2>/dev/null || continue
    if [ $found = 0 ]; then
        count=$(bright_pixels "$WORK/shot.png" "$X" "$Y" 90 24) || continue
        if [ "${count:-0}" -ge 20 ]; then
            found=1
            cp "$WORK/shot.png" "$WORK/debug.png"
        fi
    fi
    read -r copper cream < <(logo_pixels "$WORK/shot.png" "$X" "$Y" 1024 768) || continue
    if [ "${cream:-0}" -ge 300 ]; then
        [ $seen_studio = 1 ] || fail "the game logo came before the studio logo"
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
timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "could not focus the window"
timeout 5 xdotool mousemove --sync $((X + 500)) $((Y + 400)) || fail "mousemove"
timeout 5 xdotool mousemove_relative -- 30 -20 || fail "mousemove_relative"
timeout 5 xdotool click 1 || fail "click"
timeout 5 xdotool key w || fail "key"
kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended after the input"

close_request "$WINDOW" || fail "could not send the close request"
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "after the close request the program ended with '$EXIT_CODE'"
# The log was rewritten at the start and nothing was written to it: no fatal error on the way.
[ -f "$WORK/run/DebugLogger.txt" ] || fail "no DebugLogger.txt in the game folder"
[ ! -s "$WORK/run/DebugLogger.txt" ] || fail "DebugLogger.txt is not empty: $(head -c 300 "$WORK/run/DebugLogger.txt")"
echo "run 1: closed by the window system, exit code 0, empty debug log"

# --- Run 2: no debug display; Escape in the main menu ends the program.
start_game "$FIXTURES/config/windowed/Config.xml" "Fixture Window"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || fail "window is ${WIDTH}x${HEIGHT}, not 800x600"
timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "could not focus the window"
sleep 1
import -window root "$WORK/plain.png" || fail "screenshot"
count=$(bright_pixels "$WORK/plain.png" "$X" "$Y" 90 24)
[ "${count:-1}" -eq 0 ] || fail "text in the top-left corner without the debug flag: $count bright pixels"

# The splash screen takes no input; Escape is pressed until the menu beneath it takes it.
EXIT_CODE=running
for attempt in $(seq 1 30); do
    timeout 5 xdotool key Escape 2>/dev/null
    wait_exit 1
    [ "$EXIT_CODE" = running ] || break
done
[ "$EXIT_CODE" = 0 ] || fail "Escape in the main menu did not end the program with 0 (got '$EXIT_CODE')"
echo "run 2: ended from the main menu, exit code 0"
echo PASS
