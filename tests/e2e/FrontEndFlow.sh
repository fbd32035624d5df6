#!/usr/bin/env bash
# The whole front end in the real program under its own Xvfb, with real input: the splash screen
# gives way to the main menu; a real click on "play" starts the campaign's first intro cutscene
# (the farmstead's title over the moonlit farm); the space bar, held down, skips it once the scene
# is built, and the farmstead comes up with the squad; Escape opens the pause menu over the scene
# and a click on "continue" closes it; the pause menu's "exit" goes back to the main menu; the
# credits play above the menu (the night sky and their cards) and give it back when they end;
# the menu's exit sign ends the program with exit code 0 and an empty debug log.
# Usage: FrontEndFlow.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

EXE=$1
GAME_DIR=$2
WORK=$3
FIXTURES=${TEST_FIXTURES_DIR:-$(cd "$(dirname "$0")/../fixtures" && pwd)}

LIB=$(cd "$(dirname "$0")/lib" && pwd)
for helper in xvfb game wait screenshot pixels; do
    # shellcheck source=/dev/null
    . "$LIB/$helper.sh"
done
e2e_under_xvfb 175 "$0" "$@"

# Prints how many pixels of the window's rectangle (window coordinates) have the colour family
# given: wood (the menu's signs), lettering (the intro's amber title and cream story lines), blue, purple and red (the
# squad's clothes), panel (the pause menu's dark panel) or sky (the cutscenes' night blue).
colour_pixels() {
    local shot=$1 family=$2 x=$3 y=$4 w=$5 h=$6
    crop_rgb "$shot" "$WORK/colour.rgb" $((X + x)) $((Y + y)) "$w" "$h" || return 1
    python3 - "$WORK/colour.rgb" "$family" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
family = sys.argv[2]
def matches(r, g, b):
    if family == "wood":
        return 60 <= r <= 200 and r > g + 15 and g > b + 10 and b < 90
    if family == "lettering":
        amber = r > 200 and 140 < g < 210 and b < 110
        cream = r > 200 and g > 195 and 150 < b < 225 and r > b + 20
        return amber or cream
    if family == "blue":
        return b > 110 and b > r + 40 and b > g + 20
    if family == "purple":
        return r > 80 and b > 80 and g < 0.7 * min(r, b)
    if family == "red":
        return r > 120 and r > 2.2 * g and r > 2.2 * b
    if family == "sky":
        return b > r + 8 and b > g + 8 and b < 110 and r < 80
    return False
print(sum(1 for i in range(0, len(data) - 2, 3) if matches(data[i], data[i + 1], data[i + 2])))
PY
}

# Each check takes a screenshot into $WORK/shot.png and counts only what it looks for.
shoot() { screenshot "$WORK/shot.png"; }
# The main menu: its three wooden signs, play, credits and exit, one above the other.
signs() {
    PLAY_SIGN=$(colour_pixels "$WORK/shot.png" wood 452 314 120 32) || return 1
    CREDITS_SIGN=$(colour_pixels "$WORK/shot.png" wood 452 404 120 32) || return 1
    EXIT_SIGN=$(colour_pixels "$WORK/shot.png" wood 452 494 120 32) || return 1
}
menu_shows() { shoot && signs && [ "$PLAY_SIGN" -ge 600 ] && [ "$CREDITS_SIGN" -ge 600 ] && [ "$EXIT_SIGN" -ge 600 ]; }
menu_gone() { shoot && signs && [ "$PLAY_SIGN" -lt 600 ] && [ "$CREDITS_SIGN" -lt 600 ] && [ "$EXIT_SIGN" -lt 600 ]; }
# The intro: its title in amber (the first seconds) or its story lines in moonlight cream (after),
# with no menu sign.
intro_shows() {
    shoot || return 1
    signs || return 1
    TITLE=$(colour_pixels "$WORK/shot.png" lettering 100 130 600 260) || return 1
    [ "$PLAY_SIGN" -lt 600 ] && [ "$EXIT_SIGN" -lt 600 ] && [ "$TITLE" -ge 1500 ]
}
squad_shows() {
    shoot || return 1
    BLUE=$(colour_pixels "$WORK/shot.png" blue 552 346 48 64) || return 1
    PURPLE=$(colour_pixels "$WORK/shot.png" purple 552 410 48 64) || return 1
    RED=$(colour_pixels "$WORK/shot.png" red 424 346 48 64) || return 1
    [ "$BLUE" -ge 40 ] && [ "$PURPLE" -ge 40 ] && [ "$RED" -ge 40 ]
}

# Holds a key down for a moment, as a person presses it: the game reads the space bar as it is
# at each frame, so a press must last a frame.
press() {
    timeout 5 xdotool keydown "$1" 2>/dev/null
    sleep 0.3
    timeout 5 xdotool keyup "$1" 2>/dev/null
}
click_at() {
    timeout 5 xdotool mousemove $((X + $1)) $((Y + $2)) 2>/dev/null
    sleep 0.2
    timeout 5 xdotool click 1 2>/dev/null
}

mkdir -p "$WORK"
[ -x "$EXE" ] || fail "no program at $EXE"
[ -d "$GAME_DIR/Data" ] || fail "no Data in $GAME_DIR"

# The whole flow takes a while in a sanitizer build: the program may run for most of the limit.
GAME_TIME_LIMIT=165 start_game "$FIXTURES/config/scene/Config.xml" "Moonshine Squad Scene"
window_geometry
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1024x768"
timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "could not focus the window"

# The splash screen first (its logos on black, not the three signs), then the main menu. The
# copper still's logo is itself wood-brown where two of the signs will stand, so the splash is
# told from the menu by the signs not all being there, not by no brown at all.
shoot || fail "no screenshot of the window"
! menu_shows || fail "the menu shows at once, without the splash screen"
cp "$WORK/shot.png" "$WORK/1-splash.png"
wait_until 40 menu_shows || fail "the main menu did not come: ${PLAY_SIGN:-none} sign pixels"
cp "$WORK/shot.png" "$WORK/2-menu.png"
echo "main menu: $PLAY_SIGN, $CREDITS_SIGN and $EXIT_SIGN sign pixels"

# "play": the farmstead's intro cutscene shows its title while the scene loads. The sign is
# clicked until the menu goes (it acts once the chosen sign has faded), and never after: a click
# made while the load holds the input back would reach the scene as a walk order.
play_and_look() { click_at 512 330; wait_until 3 menu_gone; }
wait_until 30 play_and_look || fail "the menu stayed after clicks on play: ${PLAY_SIGN:-none} sign pixels"
wait_until 20 intro_shows || fail "no intro cutscene after play: ${TITLE:-none} lettering pixels, ${PLAY_SIGN:-none} sign pixels"
INTRO_AT=$SECONDS
cp "$WORK/shot.png" "$WORK/3-intro.png"
echo "intro cutscene: $TITLE lettering pixels"

# The space bar skips the intro once the scene is built (the load may take a while in a
# sanitizer build); the squad then stands on the farmstead.
skip_and_look() { press space; squad_shows; }
wait_until 100 skip_and_look || fail "the scene did not come: blue ${BLUE:-none}, purple ${PURPLE:-none}, red ${RED:-none}"
cp "$WORK/shot.png" "$WORK/4-scene.png"
echo "the scene after $((SECONDS - INTRO_AT)) s of intro: hillbilly $BLUE, granny $PURPLE, bootlegger $RED pixels"


# Escape opens the pause menu over the scene (its panel hides the squad); "continue" closes it.
press Escape
pause_shows() { ! squad_shows && [ "$(colour_pixels "$WORK/shot.png" wood 452 334 120 32)" -ge 600 ]; }
wait_until 10 pause_shows || fail "Escape did not open the pause menu: blue ${BLUE:-none} pixels"
cp "$WORK/shot.png" "$WORK/5-pause.png"
echo "pause menu open"
sleep 1
continue_and_look() { click_at 512 350; wait_until 3 squad_shows; }
wait_until 15 continue_and_look || fail "continue did not close the pause menu"
cp "$WORK/shot.png" "$WORK/6-continued.png"
echo "continue: the scene again, hillbilly $BLUE pixels"

# The pause menu's exit leaves the campaign for the main menu.
press Escape
wait_until 10 pause_shows || fail "Escape did not open the pause menu a second time"
sleep 1
exit_and_look() { click_at 512 450; wait_until 3 menu_shows; }
wait_until 15 exit_and_look || fail "the pause menu's exit did not lead back to the main menu"
echo "back in the main menu"

# The credits play above the menu (the night sky with their cards rolling up) and give it back.
sleep 1
credits_and_look() { click_at 512 420; wait_until 3 menu_gone; }
wait_until 20 credits_and_look || fail "the menu stayed after clicks on credits"
credits_show() { shoot && TITLE=$(colour_pixels "$WORK/shot.png" lettering 250 0 450 768) && [ "$TITLE" -ge 1500 ]; }
wait_until 20 credits_show || fail "no credits cards: ${TITLE:-none} lettering pixels"
cp "$WORK/shot.png" "$WORK/7-credits.png"
echo "credits: $TITLE lettering pixels"
wait_until 40 menu_shows || fail "the main menu did not come back after the credits"
cp "$WORK/shot.png" "$WORK/8-menu-again.png"
echo "the credits are over: the main menu again"

# The menu's exit sign ends the program.
sleep 1
click_at 512 510
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "after the menu's exit the program ended with '$EXIT_CODE'"
[ ! -s "$WORK/run/DebugLogger.txt" ] || fail "DebugLogger.txt is not empty: $(head -c 300 "$WORK/run/DebugLogger.txt")"
echo PASS
