# Sourced by end-to-end scripts: waiting with time limits. Needs GAME_PID (see game.sh).
#
# Limits scale with the pace the machine keeps. Each limit is given in seconds as they pass on a
# machine with nothing else to do; on a loaded one the game's frames and the screenshots that
# read them slow down alike, so a limit is stretched by how much longer than there one reading
# of the screen takes here (a screenshot and its check: every command that wait_until runs is
# timed, and measure_pace takes a first reading before the game starts). The stretch is worked
# out again at each check, so a machine that gets busier meanwhile stretches a wait under way.

# What one reading takes on a quiet machine, and the most a limit is stretched.
PACE_QUIET_MS=300
PACE_MOST_PERCENT=1000
PACE_SPENT_MS=0
PACE_READINGS=0

# The wall clock in milliseconds.
now_ms() {
    local t=$EPOCHREALTIME
    echo $((${t%.*} * 1000 + 10#${t#*.} / 1000))
}

# Counts one reading of the screen that took the given milliseconds.
record_reading() {
    PACE_SPENT_MS=$((PACE_SPENT_MS + $1))
    PACE_READINGS=$((PACE_READINGS + 1))
}

# Prints the stretch of the limits now, in percent (100 on a quiet machine).
pace_percent() {
    local percent=100
    [ "$PACE_READINGS" -eq 0 ] || percent=$((PACE_SPENT_MS * 100 / PACE_READINGS / PACE_QUIET_MS))
    [ "$percent" -ge 100 ] || percent=100
    [ "$percent" -le "$PACE_MOST_PERCENT" ] || percent=$PACE_MOST_PERCENT
    echo "$percent"
}

# Takes a first reading of the screen (a screenshot and a check of it) and counts it.
measure_pace() {
    local start i
    for i in 1 2; do
        start=$(now_ms)
        import -window root "$WORK/pace.png" 2>/dev/null && crop_rgb "$WORK/pace.png" "$WORK/pace.rgb" 0 0 1 1 &&
            python3 -c "pass"
        record_reading $(($(now_ms) - start))
    done
}

# Prints a deadline that is <seconds> from now, for before_deadline. Usage: pace_deadline <seconds>
pace_deadline() {
    echo "$(now_ms):$1"
}

# The milliseconds left before the deadline (from pace_deadline), its seconds stretched by the
# pace as it is now; zero or less once it has passed.
deadline_left_ms() {
    local start=${1%%:*} seconds=${1#*:}
    echo $((start + seconds * 10 * $(pace_percent) - $(now_ms)))
}

# Whether the deadline (from pace_deadline) has not passed yet, its seconds stretched by the pace
# as it is now.
before_deadline() {
    [ "$(deadline_left_ms "$1")" -gt 0 ]
}

# Waits up to the given seconds (stretched by the pace) for the program to end; sets EXIT_CODE to
# its exit code, or to "running" when it is still running. The wait is on the process itself,
# beside a timer for what is left of the limit, so it ends the moment the program does; a timer
# that runs out while a busier machine has stretched the limit is followed by one for the rest.
wait_exit() {
    local deadline left timer ended status
    deadline=$(pace_deadline "$1")
    EXIT_CODE=running
    LAST_WAIT=
    while kill -0 "$GAME_PID" 2>/dev/null; do
        left=$(deadline_left_ms "$deadline")
        [ "$left" -gt 0 ] || { LAST_WAIT="the program to end, for $(stretched "$1")"; return; }
        sleep "$((left / 1000)).$(printf %03d $((left % 1000)))" &
        timer=$!
        ended=
        wait -n -p ended "$GAME_PID" "$timer"
        status=$?
        kill "$timer" 2>/dev/null
        wait "$timer" 2>/dev/null
        if [ "$ended" = "$GAME_PID" ]; then
            EXIT_CODE=$status
            return
        fi
    done
    wait "$GAME_PID"
    EXIT_CODE=$?
}

# Whether the program has ended (EXIT_CODE is then set by wait_exit).
program_ended() {
    ! kill -0 "$GAME_PID" 2>/dev/null
}

# Prints "<seconds> s" with the stretch the pace gives it now, for what a failed wait says.
stretched() {
    echo "$1 s (stretched to $(($1 * $(pace_percent) / 100)) s by the machine's pace, $(pace_percent) %)"
}

# Runs the given command until it succeeds or the seconds (stretched by the pace) have passed;
# returns the command's last status. A check starts at most five times a second: one that reads
# the screen takes longer than that by itself, and a quick one (a window search) does not spin.
# Each run counts as a reading of the screen. A wait that runs out leaves in LAST_WAIT what it
# waited for, which fail prints. Usage: wait_until <seconds> <command...>
wait_until() {
    local deadline started status spent seconds=$1
    deadline=$(pace_deadline "$1")
    shift
    LAST_WAIT=
    while true; do
        started=$(now_ms)
        "$@" && return 0
        status=$?
        spent=$(($(now_ms) - started))
        record_reading "$spent"
        before_deadline "$deadline" || {
            LAST_WAIT="'$*', for $(stretched "$seconds")"
            return $status
        }
        [ "$spent" -ge 200 ] || sleep "0.$(printf %03d $((200 - spent)))"
    done
}

# Gives the input and waits up to <each> seconds for the check; gives it again while <seconds>
# have not passed (both stretched by the pace). For input that the game may rightly drop while it
# is busy, such as a click on a portrait while a member's action still locks the others.
# Usage: repeat_until <seconds> <each> <check> <input command...>
repeat_until() {
    local deadline seconds=$1 each=$2 check=$3
    deadline=$(pace_deadline "$1")
    shift 3
    while true; do
        "$@"
        wait_until "$each" "$check" && return 0
        before_deadline "$deadline" || {
            LAST_WAIT="'$check' after each '$*', for $(stretched "$seconds")"
            return 1
        }
    done
}

# Pauses for the seconds given (a fifth of a second by default) as they pass on a quiet machine,
# stretched by the pace as it is now. Only for input pacing where the screen shows nothing to
# wait on, such as the frames the game needs to see a press after the move that led to it.
# Usage: settle [<seconds>]
settle() {
    sleep "$(awk -v s="${1:-0.2}" -v p="$(pace_percent)" 'BEGIN { print s * p / 100 }')"
}
