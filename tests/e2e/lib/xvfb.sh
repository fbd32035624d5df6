# Sourced by end-to-end scripts: runs the calling script again under its own Xvfb server (once),
# with a time limit on the whole run. Call as: e2e_under_xvfb <seconds> "$0" "$@"
# The limit only ends a run that hangs: it is three times the seconds given, since the waits
# inside stretch with the pace of a loaded machine (wait.sh).
# The screen is 1280 x 1024 x 24, large enough for every window size the tests use.

e2e_under_xvfb() {
    local limit=$1
    shift
    [ -z "${E2E_UNDER_XVFB:-}" ] || return 0
    command -v xvfb-run >/dev/null || { echo "xvfb-run is needed"; exit 1; }
    export E2E_UNDER_XVFB=1
    exec timeout "$((limit * 3))" xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$@"
}
