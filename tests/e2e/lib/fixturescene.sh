# Sourced by end-to-end scripts that play the walled yard of the fixtures (scenes/e2e-yard), which
# the main menu's temporary scene switch opens in place of the campaign. Loads the common helpers
# (e2e.sh).

# shellcheck source=/dev/null
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"

# Starts the program in a copy of the game folder with the debug settings (fixtures/config/e2e-debug)
# and the yard as the scene the menu opens, the splash screen's logos cut short; sets X, Y, WIDTH
# and HEIGHT to the window's place and size.
start_fixture_scene() {
    export MOONSHINE_FIXTURE_SCENE="$FIXTURES/scenes/e2e-yard/scene.xml"
    SPLASH_LIFETIME=0.2 start_game "$FIXTURES/config/e2e-debug/Config.xml" "Moonshine Squad E2E"
    window_geometry
}

# Focuses the window and rests the mouse on the window point (x, y) for a moment, before real input.
focus_and_point() {
    focus_window
    timeout 5 xdotool mousemove $((X + $1)) $((Y + $2)) || fail "mousemove"
    sleep 0.5
}
