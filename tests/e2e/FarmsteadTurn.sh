#!/usr/bin/env bash
# The battle HUD works the bundled farmstead in the real program under its own Xvfb, with real
# mouse input, from the main menu's play sign (an intro before the scene is skipped with space):
# a click on the second portrait lights it instead of the first and selects the granny (the
# camera centres her); two steps spend two of her action points, whose pips go grey; a click on
# the end-turn button passes the turn: the enemies take their side, and when the squad's turn
# comes back her pips are all lit again. A close request then ends the program with exit code 0
# and an empty debug log.
# Usage: FarmsteadTurn.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# shellcheck source=lib/farmstead.sh
. "$(dirname "$0")/lib/farmstead.sh"
e2e_start 175 "$0" "$@"

start_farmstead
point_at 700 560
portrait_lit 30 || fail "the first member's portrait is not lit at the start"
echo "in the farmstead with the hillbilly selected"

# The second portrait: with the camera on the granny her tile (column 8, row 11) is the centre one.
granny_selected() { portrait_lit 142 && ! colour_near "$WORK/shot.png" 30 698 244 196 84 && shows 40 purple 552 346 48 64; }
click_seen_until 176 700 granny_selected || fail "a click on the second portrait did not select and centre the granny (see $WORK/shot.png)"
echo "the click on the second portrait selected the granny"

# Two steps south, to column 8 of row 13 (centred at 448, 480): the tenth and ninth pips go grey.
# The press is taken where the last frame saw the mouse: once the cursor is drawn on the tile.
point_seen 448 480 || fail "the cursor was not drawn at (448, 480)"
click_at 448 480
wait_until 10 shows 20 bright 456 472 90 26 || fail "no action-point cost shown beside the planned path"
click_at 448 480
wait_until 15 shows 40 purple 424 410 48 64 || fail "the granny did not walk to column 8 of row 13"
point_at 700 560
spent_two() { pip_spent 619 && pip_spent 595 && pip_lit 571; }
wait_until 10 spent_two || fail "the walk did not spend two action points on the panel (see $WORK/shot.png)"
echo "two steps spent two of the granny's action points"

# End turn, then the enemies' side; the squad's next turn gives the points back.
click_at 881 704
point_at 700 560
wait_until 90 pip_lit 619 || fail "the squad's turn did not come back with full action points (see $WORK/shot.png)"
pip_lit 595 || fail "only part of the action points came back"
echo "the end-turn button passed the turn: the enemies acted and the squad's points are back"

close_cleanly
expect_empty_log
echo PASS
