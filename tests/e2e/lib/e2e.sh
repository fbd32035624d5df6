# Sourced first by every end-to-end script: loads the common helpers beside it (xvfb.sh, game.sh,
# wait.sh, screenshot.sh, pixels.sh) and opens the script the way they all open.

E2E_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for helper in xvfb game wait screenshot pixels; do
    # shellcheck source=/dev/null
    . "$E2E_LIB/$helper.sh"
done

# Runs the script again under its own Xvfb with the time limit given (see xvfb.sh); there, takes
# the script's arguments, <game-exe> <game-dir> <work-dir>, into EXE, GAME_DIR and WORK (made if
# missing), sets FIXTURES (TEST_FIXTURES_DIR, or the fixtures beside the scripts), takes a first
# reading of the machine's pace (wait.sh) and fails unless the program and the game folder's Data
# are there. Usage: e2e_start <seconds> "$0" "$@"
e2e_start() {
    e2e_under_xvfb "$@"
    EXE=$3
    GAME_DIR=$4
    WORK=$5
    FIXTURES=${TEST_FIXTURES_DIR:-$(cd "$E2E_LIB/../../fixtures" && pwd)}
    mkdir -p "$WORK"
    measure_pace
    [ -x "$EXE" ] || fail "no program at $EXE"
    [ -d "$GAME_DIR/Data" ] || fail "no Data in $GAME_DIR"
}
