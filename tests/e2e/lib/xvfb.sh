# Sourced by end-to-end scripts: runs the calling script again under its own Xvfb server (once),
# with a time limit on the whole run. Call as: e2e_under_xvfb <seconds> "$0" "$@"
# The limit only ends a run that hangs: it is three times the seconds given, since the waits
# inside stretch with the pace of a loaded machine (wait.sh).
# The screen is 1280 x 1024 x 24, large enough for every window size the tests use.
# The server picks a free display itself (-displayfd) and writes its number once it takes
# connections, so scripts that start at the same moment on one machine (other builds' tests among
# them) never race for a display, and the script starts as soon as the server is ready however
# slow the machine is; a server that has not started within a minute and a half ends the run.
# The server never resets (-noreset). Left to itself it resets each time its last client leaves,
# and a client that connects during the reset is cut off: between two starts of the program only
# the scripts' short-lived clients (xdotool, import) come and go, and a program whose connection
# was cut that way finds no window system at all.

e2e_under_xvfb() {
    local limit=$1 log server display status
    shift
    [ -z "${E2E_UNDER_XVFB:-}" ] || return 0
    command -v Xvfb >/dev/null || { echo "Xvfb is needed"; exit 1; }
    export E2E_UNDER_XVFB=1
    # The program a script starts lives as long as the script may (game.sh).
    export E2E_LIMIT=$limit
    log=$(mktemp)
    exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$log")
    server=$!
    # Its threads' wait for a CPU is part of the machine's pace (wait.sh).
    export E2E_XVFB_PID=$server
    if ! read -r -t 90 display <&3 || [ -z "$display" ]; then
        echo "FAIL: Xvfb did not start: $(cat "$log")"
        kill "$server" 2>/dev/null
        rm -f "$log"
        exit 1
    fi
    DISPLAY=:$display timeout "$((limit * 3))" bash "$@"
    status=$?
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    exec 3<&-
    rm -f "$log"
    exit $status
}
