#!/usr/bin/env bash
# A person plays the bundled farmstead in the real program under its own Xvfb, with real mouse
# input, from the main menu's play sign (an intro before the scene is skipped with space):
# - a click on the third portrait selects the bootlegger: his portrait lights and the camera
#   centres him;
# - a click on a tile two steps west plans his path (its action-point cost shows), a second click
#   walks him there, and his red flannel leaves his tile for that one;
# - the first weapon button raises his gun, the hired thug at the woodpile shows the hit chance
#   under the mouse, and a click on him fires: the attack's floating text rises over the thug;
# - a right click lowers the gun, a click on the first portrait selects the hillbilly, a click on
#   the farmhouse door plans his way to its step, a second walks him there and a third opens it.
# A close request then ends the program with exit code 0 and an empty debug log.
# Usage: FarmsteadPlay.sh <game-exe> <game-dir> <work-dir>. Every wait has a time limit.
set -u

# shellcheck source=lib/farmstead.sh
. "$(dirname "$0")/lib/farmstead.sh"
e2e_start 175 "$0" "$@"

start_farmstead
point_at 700 560
echo "in the farmstead with the squad at its start"

# Select: with the camera on the bootlegger his tile (column 6, row 11) is the centre one.
bootlegger_centred() { portrait_lit 254 && shows 40 red 552 346 48 64; }
click_seen_until 288 700 bootlegger_centred || fail "a click on the third portrait did not select and centre the bootlegger"
echo "selected the bootlegger"

# Walk: column 4 of row 11 is two steps west, centred at (448, 352).
# The press is taken where the last frame saw the mouse: once the cursor is drawn on the tile.
point_seen 448 352 || fail "the cursor was not drawn at (448, 352)"
click_at 448 352
wait_until 10 shows 20 bright 456 344 90 26 || fail "no action-point cost shown beside the planned path"
click_at 448 352
walked() { shows 40 red 424 282 48 64 && lacks 10 red 552 346 48 64; }
wait_until 15 walked || fail "the bootlegger did not walk to column 4 of row 11 (see $WORK/shot.png)"
echo "the bootlegger walked two tiles west"

# Shoot: the thug stands on column 3 of row 12, centred at (320, 352); his hit chance shows in
# green under the mouse while the gun is up and the mouse is on him. He is aimed at by his hat, so that
# his tooltip, which stands above the mouse, stays clear of where the text rises.
# The others' portraits are dark while he acts: the gun is raised once they are lit again, and
# the button is pressed again should the first press come while he is still finishing his walk.
wait_until 10 colour_near_now 30 698 92 88 84 || fail "the hillbilly's portrait stayed locked after the walk"
aiming() { shows 15 text_green 290 334 70 26; }
raise_gun() { click_at 432 690 && point_at 320 300; }
repeat_until 30 8 aiming raise_gun || fail "no hit chance under the thug with the gun raised (see $WORK/shot.png)"
timeout 5 xdotool click 1 || fail "click on the thug"
# The mouse leaves him at once, so that neither his tooltip nor his aim tint covers the text,
# which rises from his waist to his hat in two seconds; the screen is caught as fast as it
# can be, and read afterwards.
point_at 700 560
# The shot's animation plays whole before the hit, so the capture goes on for three seconds of a
# quiet machine's pace (and never fewer than fifteen shots).
text=0
shots=0
deadline=$(pace_deadline 3)
while [ "$shots" -lt 15 ] || before_deadline "$deadline"; do
    shots=$((shots + 1))
    screenshot "$WORK/attack-$shots.png" || continue
done
for i in $(seq 1 "$shots"); do
    [ -f "$WORK/attack-$i.png" ] || continue
    count=$(family_pixels "$WORK/attack-$i.png" text_yellow 300 270 60 62)
    [ "${count:-0}" -ge 10 ] && { text=$count; break; }
done
[ "$text" -ge 10 ] || fail "no floating text rose over the thug after the shot (see $WORK/attack-*.png)"
echo "the shot's floating text rose over the thug ($text pixels)"

# Door: the gun lowered, the hillbilly selected and centred (column 7, row 10); the farmhouse
# door stands on column 7 of row 8, its step on row 9, centred at (640, 384).
click_at 700 560 3
hillbilly_centred() { portrait_lit 30 && shows 40 blue 552 346 48 64; }
wait_until 10 colour_near_now 30 698 92 88 84 || fail "the hillbilly's portrait stayed locked after the shot"
repeat_until 30 5 hillbilly_centred click_at 64 700 ||
    fail "a click on the first portrait did not select and centre the hillbilly"
echo "selected the hillbilly"
point_at 700 560
wait_until 5 screenshot "$WORK/door-closed.png" || fail "no screenshot of the closed door"
point_seen 704 310 || fail "the cursor was not drawn at (704, 310)"
click_at 704 310
wait_until 10 shows 20 bright 648 376 90 26 || fail "no action-point cost shown for the way to the door's step"
click_at 704 310
wait_until 15 shows 40 blue 616 314 48 64 || fail "the hillbilly did not walk to the door's step"
click_at 704 310
point_at 700 560
door_opened() {
    require_running
    screenshot "$WORK/shot.png" || return 1
    local changed
    changed=$(changed_pixels "$WORK/door-closed.png" "$WORK/shot.png" 676 262 40 60) || return 1
    [ "${changed:-0}" -ge 1000 ]
}
wait_until 10 door_opened || fail "the farmhouse door did not open (see $WORK/door-closed.png and $WORK/shot.png)"
echo "the hillbilly opened the farmhouse door"

close_cleanly
expect_empty_log
echo PASS
