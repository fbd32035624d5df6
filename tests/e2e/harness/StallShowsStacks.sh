#!/usr/bin/env bash
# The helpers' report of a wait that runs out while the program still runs: it names the wait and
# shows where each of the program's threads was. The program started is one that opens no window
# and sleeps in two threads (tests/program/SleepingProgram.cpp), so the wait for its window runs
# out and the failure must show both sleeping functions in its thread stacks.
# Usage: StallShowsStacks.sh <sleeping-exe> <work-dir>
set -u

if [ -n "${STALLING_RUN:-}" ]; then
    # The run that fails, as a game's script would, under its own Xvfb:
    # <sleeping-exe> <game-dir> <work-dir>.
    # shellcheck source=../lib/e2e.sh
    . "$(dirname "$0")/../lib/e2e.sh"
    e2e_start 100 "$0" "$@"
    WINDOW_WAIT=3
    start_game "$FIXTURES/config/windowed/Config.xml" "Fixture Window"
    echo "a window appeared, which the sleeping program never opens"
    exit 0
fi

EXE=$1
WORK=$2
mkdir -p "$WORK/game/Data"
report=$WORK/report.txt
STALLING_RUN=1 bash "$0" "$EXE" "$WORK/game" "$WORK/stall" >"$report" 2>&1
status=$?
cat "$report"
echo "--- checks of the report above"
failed=0
expect() {
    grep -q -- "$1" "$report" || { echo "FAIL: the report does not show $2"; failed=1; }
}
[ "$status" = 1 ] || { echo "FAIL: the run ended with '$status', not 1"; failed=1; }
expect "FAIL: no window titled 'Fixture Window' appeared" "the failure"
expect "The last wait that ran out was for 'window_found', for 3 s" "the wait that ran out"
expect "The last check of the screen saw: no window of that title: xdotool search ended with 1" "how the last search ended"
expect "the program's thread stacks" "the heading of the stacks"
expect "WaitForSignalThatNeverComes" "the main thread's wait"
expect "DozeInWorkerThread" "the worker thread's sleep"
expect "SleepingProgram" "the program's threads"
[ -s "$WORK/stall/failure-stacks.txt" ] || { echo "FAIL: no failure-stacks.txt kept"; failed=1; }
[ "$failed" = 0 ] && echo PASS
exit "$failed"
