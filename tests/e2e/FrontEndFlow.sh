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

# shellcheck source=lib/farmstead.sh
. "$(dirname "$0")/lib/farmstead.sh"
e2e_start 175 "$0" "$@"

# Each check takes a screenshot into $WORK/shot.png and counts only what it looks for.
shoot() { screenshot "$WORK/shot.png"; }
# The main menu: its three wooden signs, play, credits and exit, one above the other.
signs() {
    PLAY_SIGN=$(family_pixels "$WORK/shot.png" wood 452 314 120 32) || return 1
    CREDITS_SIGN=$(family_pixels "$WORK/shot.png" wood 452 404 120 32) || return 1
    EXIT_SIGN=$(family_pixels "$WORK/shot.png" wood 452 494 120 32) || return 1
}
menu_shows() { shoot && signs && [ "$PLAY_SIGN" -ge 600 ] && [ "$CREDITS_SIGN" -ge 600 ] && [ "$EXIT_SIGN" -ge 600 ]; }
menu_gone() { shoot && signs && [ "$PLAY_SIGN" -lt 600 ] && [ "$CREDITS_SIGN" -lt 600 ] && [ "$EXIT_SIGN" -lt 600 ]; }
# The intro: its title in amber (the first seconds) or its story lines in moonlight cream (after),
# with no menu sign.
intro_shows() {
    shoot || return 1
    signs || return 1
    TITLE=$(family_pixels "$WORK/shot.png" lettering 100 130 600 260) || return 1
    [ "$PLAY_SIGN" -lt 600 ] && [ "$EXIT_SIGN" -lt 600 ] && [ "$TITLE" -ge 1500 ]
}
squad_shows() { shoot && squad_in_place "$WORK/shot.png"; }

# A click that may miss (the waits around it click again), in place of farmstead.sh's, which fails.
# It is made once a frame has drawn the cursor on the point, so that the press is taken there.
click_at() {
    point_seen "$1" "$2" || echo "no cursor drawn at ($1, $2) yet: clicking there all the same"
    timeout 5 xdotool click 1 2>/dev/null
}

# The whole flow takes a while in a sanitizer build: the program may run for most of the limit.
GAME_TIME_LIMIT=165 start_game "$FIXTURES/config/scene/Config.xml" "Moonshine Squad Scene"
expect_window_size 1024 768
focus_window

# The splash screen first (its logos on black, not the three signs), then the main menu. The
# copper still's logo is itself wood-brown where two of the signs will stand, so the splash is
# told from the menu by the signs not all being there, not by no brown at all.
shoot || fail "no screenshot of the window"
! menu_shows || fail "the menu shows at once, without the splash screen"
cp "$WORK/shot.png" "$WORK/1-splash.png"
wait_until 40 menu_shows || fail "the main menu did not come: ${PLAY_SIGN:-none}, ${CREDITS_SIGN:-none} and ${EXIT_SIGN:-none} sign pixels"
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
# sanitizer build); the squad then stands on the farmstead. It is held down until then, since the
# loading screen reads it as it is at each frame and nothing of the scene takes it.
timeout 5 xdotool keydown space 2>/dev/null
wait_until 100 squad_shows
skipped=$?
timeout 5 xdotool keyup space 2>/dev/null
[ $skipped = 0 ] || fail "the scene did not come: blue ${BLUE:-none}, purple ${PURPLE:-none}, red ${RED:-none} pixels"
cp "$WORK/shot.png" "$WORK/4-scene.png"
echo "the scene after $((SECONDS - INTRO_AT)) s of intro: hillbilly $BLUE, granny $PURPLE, bootlegger $RED pixels"


# Escape, held until it shows, opens the pause menu over the scene (its panel hides the squad);
# "continue" closes it.
pause_shows() { ! squad_shows && [ "$(family_pixels "$WORK/shot.png" wood 452 334 120 32)" -ge 600 ]; }
hold_key_until 10 Escape pause_shows || fail "Escape did not open the pause menu: blue ${BLUE:-none} pixels"
cp "$WORK/shot.png" "$WORK/5-pause.png"
echo "pause menu open"
continue_and_look() { click_at 512 350; wait_until 3 squad_shows; }
wait_until 15 continue_and_look || fail "continue did not close the pause menu: blue ${BLUE:-none}, purple ${PURPLE:-none}, red ${RED:-none} pixels"
cp "$WORK/shot.png" "$WORK/6-continued.png"
echo "continue: the scene again, hillbilly $BLUE pixels"

# The pause menu's exit leaves the campaign for the main menu.
hold_key_until 10 Escape pause_shows || fail "Escape did not open the pause menu a second time: blue ${BLUE:-none} pixels"
exit_and_look() { click_at 512 450; wait_until 3 menu_shows; }
wait_until 15 exit_and_look || fail "the pause menu's exit did not lead back to the main menu: ${PLAY_SIGN:-none}, ${CREDITS_SIGN:-none} and ${EXIT_SIGN:-none} sign pixels"
echo "back in the main menu"

# The credits play above the menu (the night sky with their cards rolling up) and give it back.
credits_and_look() { click_at 512 420; wait_until 3 menu_gone; }
wait_until 20 credits_and_look || fail "the menu stayed after clicks on credits: ${PLAY_SIGN:-none}, ${CREDITS_SIGN:-none} and ${EXIT_SIGN:-none} sign pixels"
credits_show() { shoot && TITLE=$(family_pixels "$WORK/shot.png" lettering 250 0 450 768) && [ "$TITLE" -ge 1500 ]; }
wait_until 20 credits_show || fail "no credits cards: ${TITLE:-none} lettering pixels"
cp "$WORK/shot.png" "$WORK/7-credits.png"
echo "credits: $TITLE lettering pixels"
wait_until 40 menu_shows || fail "the main menu did not come back after the credits: ${PLAY_SIGN:-none}, ${CREDITS_SIGN:-none} and ${EXIT_SIGN:-none} sign pixels"
cp "$WORK/shot.png" "$WORK/8-menu-again.png"
echo "the credits are over: the main menu again"

# The menu's exit sign ends the program.
click_at 512 510
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "after the menu's exit the program ended with '$EXIT_CODE'"
expect_empty_log
echo PASS
