# Sourced by end-to-end scripts: starting the program in a fresh copy of the game folder, failing
# with its stderr, asking it to close as a window manager does, and waiting for it to end.
# Needs EXE, GAME_DIR and WORK set by the script (see e2e.sh); sets GAME_PID, WINDOW and EXIT_CODE.
# close_cleanly needs wait.sh.

# Prints the failure, what the last wait that ran out waited for (wait.sh) and what the last check
# of the screen saw (SAW, which the helpers' checks set), keeps the last screen a check read and
# the screen as it is now beside the test's output (keep_evidence), prints where a program still
# running was (show_stacks), stops the program, prints its stderr and ends the script.
fail() {
    echo "FAIL: $*"
    [ -z "${LAST_WAIT:-}" ] || echo "The last wait that ran out was for $LAST_WAIT."
    [ -z "${SAW:-}" ] || echo "The last check of the screen saw: $SAW."
    keep_evidence
    show_stacks
    [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null
    [ -f "$WORK/run/stderr.txt" ] && { echo "--- program stderr"; cat "$WORK/run/stderr.txt"; }
    exit 1
}

# The process ids of the program itself while it runs, one a line: GAME_PID and the processes
# under it, without the time limit that GAME_PID may be (timeout) and that only waits.
program_pids() {
    local pid
    [ -n "${GAME_PID:-}" ] || return 0
    while read -r pid; do
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = timeout ] || echo "$pid"
    done < <(GAME_PID=$GAME_PID E2E_XVFB_PID= paced_pids)
}

# Prints the thread stacks of the program while it still runs (a failure may have found it
# waiting, or stuck), so that a stall is named by the run that saw it; they are kept in the work
# folder too (failure-stacks.txt). Each thread's state and what the kernel has it wait in come
# first, which shows even where the debugger cannot attach.
show_stacks() {
    local pid task stacks=$WORK/failure-stacks.txt
    rm -f "$stacks"
    for pid in $(program_pids); do
        {
            echo "--- the program's threads, process $pid ($(cat "/proc/$pid/comm" 2>/dev/null)): name, state, kernel wait"
            for task in /proc/"$pid"/task/*; do
                echo "  $(cat "$task/comm" 2>/dev/null) $(awk '{ print $3 }' "$task/stat" 2>/dev/null) $(cat "$task/wchan" 2>/dev/null)"
            done
            if command -v gdb >/dev/null; then
                echo "--- the program's thread stacks, process $pid"
                timeout 120 gdb -nx -batch -p "$pid" -ex 'set pagination off' -ex 'thread apply all bt' 2>&1 |
                    grep -v -e '^\[New LWP' -e '^\[Thread debugging' -e '^Using host libthread_db'
            else
                echo "(no gdb here to show the thread stacks)"
            fi
        } | tee -a "$stacks"
    done
}

# Keeps what a failure saw in the work folder and names it: the last screenshot a check read
# (failure-read.png), the screen at the failure (failure-screen.png), each with the window's mean
# colour and its shares of black and of bright pixels, and the end of the game's debug log, which
# stays in the game folder's copy, and the X server's windows.
keep_evidence() {
    local read=$WORK/failure-read.png now=$WORK/failure-screen.png log=$WORK/run/DebugLogger.txt
    rm -f "$read" "$now"
    if [ -n "${LAST_SHOT:-}" ] && [ -s "$LAST_SHOT" ]; then
        case $LAST_SHOT in
            *.rgb) "$CONVERT" -size 1024x768 -depth 8 rgb:"$LAST_SHOT" "$read" 2>/dev/null ;;
            *) cp "$LAST_SHOT" "$read" ;;
        esac && echo "The last screen a check read: $read ($(describe_shot "$read"))."
    fi
    import -window root "$now" 2>/dev/null &&
        echo "The screen at the failure: $now ($(describe_shot "$now"))."
    # Whether a window the program opened is there after all, under another name or unmapped.
    echo "--- the X server's windows"
    timeout 10 xwininfo -root -tree 2>&1 | grep -v '^ *$'
    if [ -s "$log" ]; then
        echo "--- the game's debug log, $log (its last 20 lines)"
        tail -n 20 "$log"
    elif [ -f "$log" ]; then
        echo "The game's debug log, $log, is empty."
    fi
}

# Prints what a screenshot shows in the window (X, Y, WIDTH and HEIGHT, once window_geometry has
# run; the whole picture when it is the window's own size or no window is known): the mean colour
# and the shares of black and of bright pixels. Usage: describe_shot <picture>
describe_shot() {
    local crop=()
    if [ -n "${WIDTH:-}" ] && [ "$("$CONVERT" "$1" -format '%w' info: 2>/dev/null)" != "$WIDTH" ]; then
        crop=(-crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage)
    fi
    "$CONVERT" "$1" "${crop[@]}" -depth 8 rgb:- 2>/dev/null | python3 -c '
import sys
data = sys.stdin.buffer.read()
n = len(data) // 3
if n == 0:
    sys.exit("no pixels")
r, g, b = (sum(data[c::3]) // n for c in range(3))
black = sum(1 for i in range(0, n * 3, 3) if max(data[i:i + 3]) < 24)
bright = sum(1 for i in range(0, n * 3, 3) if min(data[i:i + 3]) > 160)
print("window mean colour %d,%d,%d, %d %% black, %d %% bright" % (r, g, b, 100 * black // n, 100 * bright // n))'
}

# Copies the game's Data folder to the given place. Pictures and sounds are hard links to the
# build's files: neither the game (whose saves write a new file and rename it over the old one)
# nor a script writes them, and a dozen full copies per build filled a CI machine's disk. Every
# other file, the XML a script or the editor may change, is a copy of its own. Where links cannot
# be made (another file system), everything is copied.
copy_game_data() {
    local from=$1 to=$2
    if ! cp -r --link "$from" "$to" 2>/dev/null; then
        rm -rf "$to"
        cp -r "$from" "$to"
        return
    fi
    local file
    while IFS= read -r -d '' file; do
        cp --remove-destination "$from/${file#"$to"/}" "$file"
    done < <(find "$to" -type f ! \( -name '*.dds' -o -name '*.wav' -o -name '*.mp3' -o -name '*.ogg' \) -print0)
}

# Starts the program in a fresh copy of the game folder with the given Config.xml and waits for
# its window (up to WINDOW_WAIT seconds, 30 by default, stretched by the machine's pace, see wait.sh); sets GAME_PID and
# WINDOW. The program itself is stopped after three times GAME_TIME_LIMIT seconds (by default the
# script's own limit, see xvfb.sh, so that a slow run is never cut short before the script's waits
# run out), which only ends a run that hangs. A log left from an earlier run is put in place,
# which the start must empty. The test build of the program is started, with the message box
# off (MOONSHINE_NO_MESSAGEBOX), so that a fatal error ends it at once. The
# program file is put in the folder (a hard link where it can be) and started by its path from another folder (the third
# argument, the work folder by default), as players start it: it must find its folder itself.
# With SPLASH_LIFETIME set, every splash logo of the copy stays that many seconds at full
# strength, so a script that watches the logos does not miss one on a slow or loaded machine.
# SPLASH_FADE_IN sets every logo's fade-in: a logo keeps the opacity its fade-in reached, and on a
# machine slow enough for frames of half a second a one-second fade-in can end with the logo dim.
start_game() {
    local config=$1 title=$2 from=${3:-$WORK}
    rm -rf "$WORK/run"
    mkdir -p "$WORK/run"
    copy_game_data "$GAME_DIR/Data" "$WORK/run/Data"
    cp "$config" "$WORK/run/Config.xml"
    if [ -n "${SPLASH_LIFETIME:-}" ]; then
        sed -i "s/<lifetime seconds=\"[^\"]*\"/<lifetime seconds=\"$SPLASH_LIFETIME\"/" \
            "$WORK/run/Data/SplashScreen/SplashScreen.xml"
    fi
    if [ -n "${SPLASH_FADE_IN:-}" ]; then
        sed -i "s/<fade-in seconds=\"[^\"]*\"/<fade-in seconds=\"$SPLASH_FADE_IN\"/" \
            "$WORK/run/Data/SplashScreen/SplashScreen.xml"
    fi
    cp --link "$EXE" "$WORK/run/" 2>/dev/null || cp "$EXE" "$WORK/run/"
    restart_game "$title" "$from"
}

# Starts the program again in the game folder copy that start_game made, as it was left (the files
# the last run wrote stay), and waits for its window; sets GAME_PID and WINDOW.
restart_game() {
    local title=$1 from=${2:-$WORK}
    local program
    program="$WORK/run/$(basename "$EXE")"
    echo "left from an earlier run" > "$WORK/run/DebugLogger.txt"
    (cd "$from" && exec env SDL_AUDIODRIVER=dummy MOONSHINE_NO_MESSAGEBOX=1 timeout "$((${GAME_TIME_LIMIT:-${E2E_LIMIT:-120}} * 3))" "$program" 2>"$WORK/run/stderr.txt") &
    GAME_PID=$!
    mark_cpu_times
    WINDOW_TITLE=$title
    wait_until "${WINDOW_WAIT:-30}" window_found || fail "no window titled '$title' appeared"
}

# Whether a window titled WINDOW_TITLE is there now; sets WINDOW. One search at a time, again and
# again, rather than xdotool's own waiting, which gives up for good on the X error that a window
# going away while xdotool reads it raises.
# A search that finds none leaves in SAW how it ended, which a failure prints: no match, an X error,
# or a search that the server did not answer in time.
window_found() {
    local found status error
    require_running
    found=$(timeout 10 xdotool search --name "^${WINDOW_TITLE}\$" 2>"$WORK/window-search.txt")
    status=$?
    WINDOW=${found%%$'\n'*}
    [ -z "$WINDOW" ] || { SAW=; return 0; }
    error=$(head -c 300 "$WORK/window-search.txt" | tr '\n' ' ')
    SAW="no window of that title: xdotool search ended with $status${error:+, saying '$error'}"
    return 1
}

# Fails when the program has already ended, naming its exit code.
require_running() {
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
        wait "$GAME_PID"
        local code=$?
        [ $code != 124 ] || fail "the program ended early: its time limit of $((${GAME_TIME_LIMIT:-${E2E_LIMIT:-120}} * 3)) s ran out"
        fail "the program ended early with exit code $code"
    fi
}

# Sets X, Y, WIDTH and HEIGHT to the window's place and size on the screen.
window_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
}

# Sets X, Y, WIDTH and HEIGHT (window_geometry) and fails unless the window is <width> x <height>.
expect_window_size() {
    window_geometry
    [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] || fail "window is ${WIDTH}x${HEIGHT}, not $1x$2"
}

# Gives the window the keyboard focus, so that real input reaches it.
focus_window() {
    timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "could not focus the window"
}

# Sends the close request and fails unless the program then ends within 20 seconds with exit
# code 0.
close_cleanly() {
    close_request "$WINDOW" || fail "could not send the close request"
    wait_exit 20
    [ "$EXIT_CODE" = 0 ] || fail "after the close request the program ended with '$EXIT_CODE'"
}

# Fails unless the debug log, which the start emptied, is still empty: no fatal error on the way.
expect_empty_log() {
    [ ! -s "$WORK/run/DebugLogger.txt" ] || fail "DebugLogger.txt is not empty: $(head -c 300 "$WORK/run/DebugLogger.txt")"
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
