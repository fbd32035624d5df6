# Sourced by end-to-end scripts: waiting with time limits. Needs GAME_PID (see game.sh).
#
# Limits scale with the pace the machine keeps. Each limit is given in seconds as they pass on a
# machine with nothing else to do. Two readings tell how far behind a loaded machine is, and the
# larger stretches the limit:
#  - the screen: on a loaded machine the game's frames and the screenshots that read them slow
#    down alike, so how much longer than there one reading of the screen takes here (a screenshot
#    and its check: every command that wait_until runs is timed, and measure_pace takes a first
#    reading before the game starts);
#  - the CPUs: how long the program's threads and the X server's, while they had work, waited for
#    a CPU beside the time they ran (the kernel's schedstat), so a start that the machine holds
#    back is given the time it is held back by, however quick one screenshot is.
# The stretch is worked out again at each check, so a machine that gets busier meanwhile stretches
# a wait under way. A program that waits on something that never comes uses no CPU and waits for
# none meanwhile, so its stall adds no stretch of its own: its limit is what the machine's load
# alone gives, and on a quiet machine it runs out as given.

# What one reading takes on a quiet machine, and the most a limit is stretched.
PACE_QUIET_MS=300
PACE_MOST_PERCENT=1000
PACE_SPENT_MS=0
PACE_READINGS=0
PACE_CPU_START="0 0"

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

# Prints the stretch that the screen readings give, in percent (100 on a quiet machine).
screen_percent() {
    local percent=100
    [ "$PACE_READINGS" -eq 0 ] || percent=$((PACE_SPENT_MS * 100 / PACE_READINGS / PACE_QUIET_MS))
    [ "$percent" -ge 100 ] || percent=100
    echo "$percent"
}

# The process ids of the program (GAME_PID and every process under it) and of the X server
# (E2E_XVFB_PID, see xvfb.sh), one a line.
paced_pids() {
    local pid queue=("${GAME_PID:-}" "${E2E_XVFB_PID:-}")
    while [ ${#queue[@]} -gt 0 ]; do
        pid=${queue[0]}
        queue=("${queue[@]:1}")
        [ -n "$pid" ] && [ -d "/proc/$pid" ] || continue
        echo "$pid"
        # shellcheck disable=SC2207
        queue+=($(cat /proc/"$pid"/task/*/children 2>/dev/null))
    done
}

# Prints "<ran> <waited>": the nanoseconds that the live threads of the given processes spent on
# a CPU and waiting for one.
cpu_times() {
    local pid ran=0 waited=0 run wait _
    for pid in "$@"; do
        for file in /proc/"$pid"/task/*/schedstat; do
            # A thread or process may end between the listing and the reading.
            read -r run wait _ 2>/dev/null <"$file" || continue
            ran=$((ran + run))
            waited=$((waited + wait))
        done
    done
    echo "$ran $waited"
}

# Takes the CPU times now as the start of the stretch cpu_percent reads: a program started anew
# or a new wait measures the machine from here. Run by restart_game as each program starts.
mark_cpu_times() {
    # shellcheck disable=SC2046
    PACE_CPU_START=$(cpu_times $(paced_pids))
}

# Prints the stretch that the CPUs give, in percent: the time the program's and the X server's
# threads ran and waited for a CPU since mark_cpu_times, against the time they ran. 100 until
# they have run a tenth of a second, too little to tell.
cpu_percent() {
    local now ran waited
    # shellcheck disable=SC2046
    now=$(cpu_times $(paced_pids))
    ran=$((${now% *} - ${PACE_CPU_START%% *}))
    waited=$((${now#* } - ${PACE_CPU_START##* }))
    if [ "$ran" -lt 100000000 ] || [ "$waited" -lt 0 ]; then
        echo 100
    else
        echo $(((ran + waited) / (ran / 100)))
    fi
}

# Prints the stretch of the limits now, in percent (100 on a quiet machine): the larger of the
# screen's and the CPUs', within 100 and PACE_MOST_PERCENT.
pace_percent() {
    local percent cpu
    percent=$(screen_percent)
    cpu=$(cpu_percent)
    [ "$cpu" -le "$percent" ] || percent=$cpu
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

# Prints "<seconds> s" with the stretch the pace gives it now and the readings it comes from, for
# what a failed wait says.
stretched() {
    local percent
    percent=$(pace_percent)
    echo "$1 s (stretched to $(($1 * percent / 100)) s by the machine's pace, $percent %: the screen readings $(screen_percent) %, the CPU waits of the program and the X server $(cpu_percent) %)"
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
