# Sourced by end-to-end scripts: waiting with time limits. Needs GAME_PID (see game.sh).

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

# Runs the given command every fifth of a second until it succeeds or the seconds have passed;
# returns the command's last status. Usage: wait_until <seconds> <command...>
wait_until() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    while true; do
        "$@" && return 0
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
}
