#!/usr/bin/env bash
# The whole bundled campaign played in the real program under its own Xvfb, with real mouse and
# key input and a seeded random source (MOONSHINE_SEED), in a copy of the game folder with the
# debug settings (F3 gives the squad its action points again, F11 ends a scene at once):
# - the main menu's play sign starts the campaign; each intro is skipped with the space bar once
#   its scene is built, and at each scene's start the screen is read to be that scene (its HUD,
#   its squad on the start tiles, landmarks of its own and none of another scene's) and its start
#   view is set against those of the scenes before it, from which most of the map must differ;
# - the farmstead is lost first: the hillbilly walks to the shed, where he is spotted (the panel
#   comes out on "Spotted!" and the camera sweeps over the wagon, the lane and the still), slips the
#   side gate's latch and shoots the still to pieces through the open gate (it stands 180), and
#   the game-over menu comes; its "try again" starts the farmstead again behind its intro;
# - the farmstead is then won by play: the hillbilly shows himself at the shed's iron door, which
#   brings the revenuers' reinforcements up the lane, the squad gathers by the campfire and ends
#   its turn until the last of them has come;
# - the sawmill, the depot and the boss's lake are each ended with F11 once they are on screen
#   (each needs eight rounds or more of play);
# - the closing cutscenes (the homecoming and the credits) play to their end and give back the
#   main menu, whose exit sign ends the program with exit code 0 and an empty debug log.
# Usage: CampaignPlay.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# shellcheck source=lib/e2e.sh
. "$(dirname "$0")/lib/e2e.sh"
for helper in farmstead campaign; do
    # shellcheck source=/dev/null
    . "$E2E_LIB/$helper.sh"
done
# A sanitizer build loads each scene for a minute or more.
e2e_start 640 "$0" "$@"
STARTED=$SECONDS
# Prints the step with the seconds since the start.
step() { echo "[$((SECONDS - STARTED)) s] $*"; }

export MOONSHINE_SEED=7
GAME_TIME_LIMIT=620 start_game "$FIXTURES/config/e2e-debug/Config.xml" "Moonshine Squad E2E"
window_geometry
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1024x768"
timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "could not focus the window"

menu_now() { screen_checks menu="$MENU_LOOK" hud="$HUD_LOOK" && shown menu && ! shown hud; }
menu_gone() { screen_checks menu="$MENU_LOOK" && ! shown menu; }
# An intro or a closing cutscene: the night sky, neither the HUD nor a menu.
cutscene_now() {
    screen_checks cutscene="$CUTSCENE_LOOK" hud="$HUD_LOOK" menu="$MENU_LOOK" gameover="$GAME_OVER_LOOK" &&
        shown cutscene && ! shown hud && ! shown menu && ! shown gameover
}
game_over_now() { screen_checks gameover="$GAME_OVER_LOOK" hud="$HUD_LOOK" && shown gameover && ! shown hud; }
game_over_gone() { screen_checks gameover="$GAME_OVER_LOOK" && ! shown gameover; }
scene_gone() { screen_checks hud="$HUD_LOOK" && ! shown hud; }
panel_out() { screen_checks panel="$PANEL_LOOK" && shown panel; }

# A walk onto a tile the revenuers watch. The alarm opens the objectives panel on "Spotted!" and
# sweeps the camera over the wagon, the lane and the still, away from the walker, so the walk is
# known to be over by the panel and the idle squad rather than by the figure on its tile; the
# camera is then brought back by his portrait. Usage: walk_spotted <x> <y> <family>
walk_spotted() {
    local x=$1 y=$2 family=$3
    close_panel
    repeat_until 60 20 spotted_idle click_twice && return 0
    keep_shot "$WORK/shot.png"
    fail "no alarm after the walk to the tile at ($x, $y) (see $WORK/shot.png): $MEASURED"
}
spotted_idle() {
    # shellcheck disable=SC2046
    screen_checks panel="$PANEL_LOOK" $(ring_groups) && shown panel && squad_idle
}

# Each scene's start view must be its own: the screenshot enter_scene read it from is kept and set
# against the start of every scene before it, cell by cell over the map above the HUD (32-pixel
# cells); at least half of the cells must differ by more than 24 in a channel of their mean
# colour. A scene that opened on another's yard with other wall colours fails, since its layout,
# its squad and its props would sit in the same cells. Usage: own_start_view <scene>
START_VIEWS=""
own_start_view() {
    local scene=$1 other differing
    cp "$WORK/shot.rgb" "$WORK/start-$scene.rgb" || fail "no screenshot of the $scene's start"
    for other in $START_VIEWS; do
        differing=$(python3 - "$WORK/start-$scene.rgb" "$WORK/start-$other.rgb" <<'PY'
import sys
WIDTH, CELL, ROWS = 1024, 32, 20

def cell_means(path):
    data = open(path, "rb").read()
    means = []
    for cy in range(ROWS):
        for cx in range(WIDTH // CELL):
            total = [0, 0, 0]
            for y in range(cy * CELL, (cy + 1) * CELL):
                start = (y * WIDTH + cx * CELL) * 3
                line = data[start:start + CELL * 3]
                for c in range(3):
                    total[c] += sum(line[c::3])
            means.append([t / (CELL * CELL) for t in total])
    return means

a, b = cell_means(sys.argv[1]), cell_means(sys.argv[2])
print(round(100 * sum(1 for p, q in zip(a, b) if max(abs(x - y) for x, y in zip(p, q)) > 24) / len(a)))
PY
)
        [ "${differing:-0}" -ge 50 ] ||
            fail "the $scene's start view is the $other's over again: ${differing:-no} per cent of the map differs"
        step "the $scene's start differs from the $other's over $differing per cent of the map"
    done
    START_VIEWS="$START_VIEWS $scene"
}

# --- The main menu's play sign: clicked until the menu goes (it acts once the sign has faded),
# and never after, since a click while the load holds the input back would reach the scene.
wait_until 60 menu_now || fail "the main menu did not come: $MEASURED"
step "main menu"
play_and_look() { click_at 512 330; wait_until 3 menu_gone; }
wait_until 30 play_and_look || fail "the menu stayed after clicks on play: $MEASURED"

# --- The farmstead, lost. At the start the camera centres the hillbilly on column 7, row 10
# (window 576, 416); a column further is (+64, +32) on the screen, a row further (-64, +32).
enter_scene farmstead "$WORK/1-farmstead.png"
step "the farmstead: $MEASURED"
own_start_view farmstead
# North-east round the farmhouse to column 10, row 7, then, with his points back and the camera on
# him, to the path outside the shed's side gate (column 11, row 5), where he is spotted.
walk_to 960 416 blue
press_key F3
select_member 1 blue
walk_spotted 768 384 blue
keep_shot "$WORK/1b-spotted.png"
close_panel
step "spotted by the shed"
select_member 1 blue
# The gate's latch, a hit box over the gate (column 12, row 5, one column on from him: window 640,
# 448 with the camera on him, the hit box some 70 pixels above): the gate opens and the objectives
# panel comes out to report it. The hit box takes a click once a frame has seen the mouse over it.
click_latch() {
    point_seen 640 377
    click_at 640 377
    rest_mouse
}
latch_worked=0
repeat_until 15 6 panel_out click_latch && latch_worked=1
[ $latch_worked = 1 ] || keep_shot "$WORK/shot.png"
[ $latch_worked = 1 ] || fail "the side gate's latch did not report the gate open (see $WORK/shot.png)"
close_panel
step "the side gate is open"
# The gun at the still through the open gate, four tiles east (column 15, row 5: window 832, 544
# with the camera on him, its hit box some 20 pixels above): a nine-in-ten shot from there, taken
# with his points given back after each. The still stands 180, eight hits or more.
select_member 1 blue
aiming() { screen_checks aim="count:green:792:556:80:30:15" && shown aim; }
aiming_or_over() { aiming || game_over_now; }
# The hit chance goes while the shot is taken.
shot_or_over() { { screen_checks aim="count:green:792:556:80:30:15" && ! shown aim; } || game_over_now; }
# Over the bare floor of the shed between them (column 13, row 5: window 704, 480) nothing takes
# a shot, so no chance shows there once it has shown over the still.
floor_bare() { screen_checks floor="count:green:664:515:80:30:15" && ! shown floor; }
raise_at_still() { click_at 432 690; point_at 832 521; }
raise_at_still
# A lost click on the gun's button is given again.
wait_until 10 aiming || { raise_at_still && wait_until 10 aiming; } ||
    fail "no hit chance over the still with the gun raised: $MEASURED"
point_seen 704 480
for look in 1 2 3; do
    settle 0.3
    floor_bare || {
        keep_shot "$WORK/shot.png"
        fail "a hit chance shows over the bare floor (see $WORK/shot.png): $MEASURED"
    }
done
step "no hit chance over the bare floor"
lost=0
point_at 832 521
for shot in $(seq 1 18); do
    point_at 832 521
    wait_until 5 aiming_or_over || {
        # The gun went down (it is raised again) or the click was lost.
        click_at 432 690
        continue
    }
    if game_over_now; then
        lost=1
        break
    fi
    timeout 5 xdotool click 1 2>/dev/null
    # Points back once the shot is under way; a lost click is given again on the next round.
    wait_until 5 shot_or_over
    press_key F3
done
[ $lost = 1 ] || wait_until 5 game_over_now || {
    keep_shot "$WORK/shot.png"
    fail "no game-over menu after the shots at the still: $MEASURED (see $WORK/shot.png)"
}
keep_shot "$WORK/2-game-over.png"
step "the still is smashed: the game-over menu"

# --- "Try again": the farmstead's intro plays again while the scene is built anew.
try_again() { point_seen 508 428; click_at 508 428; rest_mouse; wait_until 3 game_over_gone; }
wait_until 20 try_again || fail "the game-over menu stayed after clicks on try again"
wait_until 20 cutscene_now || fail "no intro after try again: $MEASURED"
keep_shot "$WORK/3-intro-again.png"
enter_scene farmstead "$WORK/4-farmstead-again.png"
step "the farmstead again"

# --- The farmstead, won: the hillbilly steps up to the iron door (column 13, row 7 from column 10,
# row 7), which the revenuers see; the squad gathers in the campfire's zone (columns 11 to 13,
# rows 10 to 12): the hillbilly on column 13, row 10, the granny on column 11, row 12, the
# bootlegger on column 11, row 11, each walk made with the camera on the walker.
walk_to 960 416 blue
press_key F3
select_member 1 blue
walk_spotted 768 512 blue
close_panel
select_member 1 blue
walk_to 384 512 blue
select_member 2 purple
walk_to 704 544 purple
select_member 3 red
walk_to 896 576 red
step "the squad is by the campfire"
# One reinforcement comes up the lane each enemies' side; the third ends the night.
sides=0
while [ $sides -lt 6 ]; do
    close_panel
    end_turn 120 || fail "the enemies' side did not end: $MEASURED"
    sides=$((sides + 1))
    keep_shot "$WORK/side-$sides.png"
    step "enemies' side $sides over (seen acting: $SIDE_SEEN)"
    [ "$SIDE_SCENE_ENDED" = 1 ] && break
done
[ "$SIDE_SCENE_ENDED" = 1 ] || fail "the farmstead did not end after $sides enemies' sides"
! game_over_now || fail "the squad was lost in the farmstead: $MEASURED"
step "the farmstead is won after $sides enemies' sides"

# --- The sawmill, the depot and the lake, each ended with F11 once it is on screen.
press_f11() {
    press_key F11
    rest_mouse
}
finish_by_key() {
    repeat_until 30 10 scene_gone press_f11 || fail "F11 did not end the $1: $MEASURED"
}
number=5
for scene in sawmill depot boss; do
    enter_scene "$scene" "$WORK/$number-$scene.png"
    step "the $scene: $MEASURED"
    own_start_view "$scene"
    finish_by_key "$scene"
    number=$((number + 1))
done

# --- The closing cutscenes, the homecoming and then the credits, played by their clocks (14 and
# 24 seconds): the main menu comes back only once both are over.
CLOSING_AT=$SECONDS
wait_until 20 cutscene_now || fail "no closing cutscene after the last scene: $MEASURED"
lettering_now() { cutscene_now && screen_checks lettering="$LETTERING_LOOK" && shown lettering; }
wait_until 30 lettering_now || fail "no lettering in the closing cutscenes: $MEASURED"
keep_shot "$WORK/8-closing.png"
step "closing cutscenes"
wait_until 120 menu_now || fail "the main menu did not come back after the credits: $MEASURED"
[ $((SECONDS - CLOSING_AT)) -ge 30 ] || fail "the main menu came back $((SECONDS - CLOSING_AT)) s after the last scene, before both closing cutscenes could play"
keep_shot "$WORK/9-menu.png"
step "the credits are over: the main menu"

# --- The menu's exit sign, clicked until the program has ended.
click_exit_sign() { click_at 512 510; }
repeat_until 30 1 program_ended click_exit_sign
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "after the menu's exit the program ended with '$EXIT_CODE'"
[ ! -s "$WORK/run/DebugLogger.txt" ] || fail "DebugLogger.txt is not empty: $(head -c 300 "$WORK/run/DebugLogger.txt")"
step "exit code 0, empty debug log"
echo PASS
