# Sourced by end-to-end scripts that play the bundled campaign: reading what the screen shows in
# one screenshot (the menus, an intro, a scene with its squad and HUD, the scene's own landmarks,
# the game-over menu, the objectives panel, whose side it is), and the input a player gives in a
# scene. Needs WORK, X, Y and the helpers of game.sh, wait.sh, screenshot.sh, pixels.sh and
# farmstead.sh (click_at, point_at).
# Window coordinates throughout (the window's top-left corner is 0, 0).

# What the screen is told by. Each check is "mean:x:y:w:h:r:g:b:tolerance" (the rectangle's mean
# colour is within the tolerance of r g b on every channel) or "count:family:x:y:w:h:least" (at
# least that many pixels of the colour family: blue, purple, red and darkred for the squad's
# clothes, wood, sky, lettering, green for the hit chance, bright); a group shows
# when all of its checks hold.
#
# The HUD along the bottom edge: its wooden bar and the end-turn button.
HUD_LOOK="mean:760:690:30:30:66:44:27:12 mean:840:690:60:30:141:98:54:30"
# While the enemies act the game's cursor is a door with a green arrow; it is looked for where
# rest_mouse leaves the mouse.
ENEMIES_TURN_LOOK="count:arrow:668:698:44:34:100"
# Each scene as its camera first rests on the squad, by landmarks that no other scene has there:
# the farmstead by the farmhouse's pale plank wall (top middle) and the grass of the yard south-west
# of the squad; the sawmill by the log pond's water (top middle), the mill's board wall and the
# stacked timber at its foot (right of the squad) and the tool shed's boards (far left); the depot
# by the boxcar on the track (right of the squad), the railway's gravel beyond it, the red brick of
# the house below the squad and of the depot at the right; the boss scene by the open lake along
# the top, the cove that reaches the bank beside the squad, the lit generator on the bank and the
# grass of the meadow at the left.
FARMSTEAD_LOOK="mean:624:40:48:48:165:145:125:25 mean:240:520:96:48:78:126:58:25"
SAWMILL_LOOK="mean:640:64:48:32:30:58:78:12 mean:830:300:48:48:89:61:38:15 mean:880:420:48:24:102:68:39:20 mean:40:300:40:40:129:89:53:10"
DEPOT_LOOK="mean:730:330:40:40:108:46:39:15 mean:930:468:20:10:100:88:76:15 mean:440:580:80:40:126:74:60:10 mean:900:380:48:48:126:75:61:10"
BOSS_LOOK="mean:200:40:200:60:30:58:78:12 mean:680:330:48:24:35:62:77:12 mean:750:480:40:20:158:103:70:25 mean:300:280:40:20:80:130:60:20"
# The squad on its start tiles, by the clothes: the hillbilly's blue on the tile the camera centres
# (576, 416) and the granny's purple and the bootlegger's red on theirs. In the depot the
# bootlegger stands in the dusk of the fog, where his red is darker.
FARMSTEAD_SQUAD="count:blue:552:346:48:64:40 count:purple:552:410:48:64:40 count:red:424:346:48:64:40"
SAWMILL_SQUAD="count:blue:552:346:48:64:40 count:purple:552:282:48:64:40 count:red:424:346:48:64:40"
DEPOT_SQUAD="count:blue:552:346:48:64:40 count:purple:552:282:48:64:40 count:darkred:424:346:48:64:40"
BOSS_SQUAD="count:blue:488:314:48:64:40 count:purple:488:378:48:64:40 count:red:616:378:48:64:40"
# The main menu's three wooden signs (play, credits, exit).
MENU_LOOK="count:wood:452:314:120:32:600 count:wood:452:404:120:32:600 count:wood:452:494:120:32:600"
# An intro playing while its scene is built: the night sky along the top, no HUD.
CUTSCENE_LOOK="count:sky:0:0:1024:60:20000"
# Lettering of a cutscene (its amber titles and cream lines) in the middle of the screen.
LETTERING_LOOK="count:lettering:100:0:824:768:1500"
# The game-over menu: the red "GAME OVER" over its dusk, and the "try again" sign.
GAME_OVER_LOOK="mean:230:130:570:80:94:30:24:25 count:wood:400:410:215:36:600"
# The objectives panel slid out over the right half: the night sky at the left of its map picture
# (every scene's map lies in the middle of the picture) and its title bar.
PANEL_LOOK="mean:624:188:50:112:37:45:71:15 mean:724:145:150:25:106:80:39:25"

# Takes a screenshot of the window's pixels ($WORK/shot.rgb; keep_shot saves it as a picture) and
# sets SHOWS to the names of the groups given (name=checks) that it shows, space-separated with a
# space at either end, and MEASURED to what every check measured.
# Usage: screen_checks name="checks"...
screen_checks() {
    SHOWS=" "
    MEASURED=
    require_running
    LAST_SHOT=$WORK/shot.rgb
    import -window root -crop "1024x768+${X}+${Y}" +repage -depth 8 rgb:"$WORK/shot.rgb" 2>/dev/null || return 1
    local out
    out=$(python3 - "$WORK/shot.rgb" "$@" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
WIDTH = 1024

def family(name, r, g, b):
    if name == "blue":
        return b > 110 and b > r + 40 and b > g + 20
    if name == "purple":
        return r > 80 and b > 80 and g < 0.7 * min(r, b)
    if name == "red":
        return r > 120 and r > 2.2 * g and r > 2.2 * b
    if name == "darkred":
        return r >= 50 and r > 1.6 * g and r > b + 12
    if name == "wood":
        return 60 <= r <= 200 and r > g + 15 and g > b + 10 and b < 90
    if name == "sky":
        return b > r + 8 and b > g + 8 and b < 110 and r < 80
    if name == "lettering":
        amber = r > 200 and 140 < g < 210 and b < 110
        cream = r > 200 and g > 195 and 150 < b < 225 and r > b + 20
        return amber or cream
    if name == "arrow":
        return g > 150 and r < 130 and b < 140 and g > r + 60
    if name == "green":
        return g > 190 and r < 140 and b < 140
    if name == "bright":
        return min(r, g, b) > 160
    raise SystemExit("unknown colour family " + name)

def pixels(x, y, w, h):
    for row in range(y, y + h):
        start = (row * WIDTH + x) * 3
        line = data[start:start + w * 3]
        for i in range(0, len(line) - 2, 3):
            yield line[i], line[i + 1], line[i + 2]

def check(wanted):
    kind, rest = wanted.split(":", 1)
    if kind == "mean":
        x, y, w, h, r, g, b, tolerance = map(int, rest.split(":"))
        total = [0, 0, 0]
        for pixel in pixels(x, y, w, h):
            for c in range(3):
                total[c] += pixel[c]
        mean = [round(t / (w * h)) for t in total]
        ok = all(abs(m - want) <= tolerance for m, want in zip(mean, (r, g, b)))
        return ok, "%d,%d,%d" % tuple(mean)
    name, x, y, w, h, least = rest.split(":")
    count = sum(1 for p in pixels(int(x), int(y), int(w), int(h)) if family(name, *p))
    return count >= int(least), str(count)

shows, measured = [], []
for group in sys.argv[2:]:
    name, checks = group.split("=", 1)
    results = [check(wanted) for wanted in checks.split()]
    if all(ok for ok, _ in results):
        shows.append(name)
    measured.append(name + "(" + " ".join(value for _, value in results) + ")")
print(" ".join(shows))
print(" ".join(measured))
PY
) || return 1
    SHOWS=" $(echo "$out" | sed -n 1p) "
    MEASURED=$(echo "$out" | sed -n 2p)
    SAW="the groups shown:$SHOWS; measured: $MEASURED"
}

# Saves the last screen_checks' screenshot as a picture. Usage: keep_shot <file.png>
keep_shot() {
    "$CONVERT" -size 1024x768 -depth 8 rgb:"$WORK/shot.rgb" "$1" 2>/dev/null
}

# Whether the last screen_checks found the group.
shown() { [[ "$SHOWS" == *" $1 "* ]]; }

# The groups every scene screen is read with: the HUD, whose side it is, each scene's landmarks
# and squad, the panel, the game-over menu.
scene_checks() {
    screen_checks hud="$HUD_LOOK" enemies="$ENEMIES_TURN_LOOK" \
        farmstead="$FARMSTEAD_LOOK" sawmill="$SAWMILL_LOOK" depot="$DEPOT_LOOK" boss="$BOSS_LOOK" \
        squad_farmstead="$FARMSTEAD_SQUAD" squad_sawmill="$SAWMILL_SQUAD" squad_depot="$DEPOT_SQUAD" \
        squad_boss="$BOSS_SQUAD" panel="$PANEL_LOOK" gameover="$GAME_OVER_LOOK" menu="$MENU_LOOK" \
        cutscene="$CUTSCENE_LOOK"
}

# Whether the screen shows the scene given (farmstead, sawmill, depot, boss) at its start: the
# HUD, the players' side (with the mouse at rest), the squad on its start tiles, the scene's own
# landmarks and none of another scene's.
scene_at_start() {
    local scene=$1 other
    scene_checks || return 1
    shown hud && ! shown enemies && shown "$scene" && shown "squad_$scene" || return 1
    for other in farmstead sawmill depot boss; do
        [ "$other" = "$scene" ] || ! shown "$other" || return 1
    done
}

# Holds a key down for a moment, as a person presses it: the game reads some keys (the space bar)
# as they are at each frame, so a press must last a frame. For keys whose effect need not show
# (F3 on full points), so the moment is the machine's pace (settle, wait.sh).
press_key() {
    timeout 5 xdotool keydown "$1" 2>/dev/null
    settle 0.3
    timeout 5 xdotool keyup "$1" 2>/dev/null
}

# Where the mouse waits while nothing is clicked: on the HUD's bare wood, clear of every button,
# of the map (where it would tint what it is on) and of the edges (where it would scroll).
rest_mouse() {
    point_at 670 700
}

# From an intro into its scene, once it is built: the space bar is held until the HUD shows
# (the load may take minutes in a sanitizer build); the opening camera sweep then leaves the squad
# and comes back to it, and the scene is taken as started once the squad stands on its start
# tiles with the camera at rest. Saves the screenshot of the start to the file given.
# Usage: enter_scene <scene> <screenshot>
enter_scene() {
    local scene=$1 keep=$2 deadline away
    deadline=$(pace_deadline 240)
    rest_mouse
    # The space bar is held while the screen is read: the loading screen looks at it once a frame,
    # and a sanitizer build's frames last longer than a short press.
    while true; do
        timeout 5 xdotool keydown space 2>/dev/null
        scene_checks && shown hud && break
        timeout 5 xdotool keyup space 2>/dev/null
        before_deadline "$deadline" || fail "the $scene did not come after its intro: $MEASURED"
    done
    timeout 5 xdotool keyup space 2>/dev/null
    # The sweep may be caught away from the squad or not (it starts with the scene); either way
    # the squad is looked for again once it has been seen away or after the sweep's own length.
    away=$(pace_deadline 6)
    while before_deadline "$away"; do
        scene_checks || continue
        shown "squad_$scene" || break
        sleep 0.3
    done
    wait_until 30 scene_at_start "$scene" || {
        keep_shot "$keep"
        fail "the $scene is not on the screen with its squad and HUD (see $keep): $MEASURED"
    }
    # At rest: the same checks a moment later, a moment as long as the machine's pace makes it.
    settle 0.5
    wait_until 10 scene_at_start "$scene" || fail "the camera did not come to rest on the $scene's squad: $MEASURED"
    keep_shot "$keep"
}

# Slides the objectives panel back in when it is out (it comes out to show a changed objective and
# takes the clicks meant for the map while it is out); a click on its title sends it back.
close_panel() {
    repeat_until 20 3 panel_in click_panel_title || fail "the objectives panel stayed out: $MEASURED"
}
panel_in() {
    scene_checks && ! shown panel
}
click_panel_title() {
    scene_checks && shown panel || return 0
    click_at 800 160
    rest_mouse
}

# The portrait rings (x 30, 142, 254 for the first, second, third) at window row 698: lit gold
# for the selected member, dull iron for one who can be selected; dark while somebody acts. Groups
# lit1..lit3 and copper1..copper3 for screen_checks.
ring_groups() {
    local index x
    for index in 1 2 3; do
        x=$((30 + (index - 1) * 112))
        echo "lit$index=mean:$x:698:1:1:244:196:84:14 copper$index=mean:$x:698:1:1:92:88:84:14"
    done
}

# Selects the member of the squad by his portrait (1, 2, 3), which centres the camera on him; the
# click is repeated until his ring is lit and the figure given by its colour family stands on the
# centre tile. Usage: select_member <index> <family>
select_member() {
    local index=$1 family=$2
    if repeat_until 30 4 selected_centred click_portrait; then
        # The camera's last steps onto him.
        settle 0.4
        return 0
    fi
    keep_shot "$WORK/shot.png"
    fail "a click on portrait $index did not select and centre that member (see $WORK/shot.png): $MEASURED"
}
# The portrait and the check of select_member (its index and family).
click_portrait() {
    click_at $((64 + (index - 1) * 112)) 700
    rest_mouse
}
selected_centred() {
    member_centred "$index" "$family"
}
member_centred() {
    # shellcheck disable=SC2046
    screen_checks centre="count:$2:552:346:48:64:40" $(ring_groups) && shown centre && shown "lit$1"
}

# Walks the selected member to the tile at the window point: one click plans the path (its cost
# shows beside it), a second on the same tile confirms it; then waits until the walk is over and
# the figure given by its colour family stands there. The click pair is given again should the
# first be lost. Usage: walk_to <x> <y> <family>
walk_to() {
    local x=$1 y=$2 family=$3
    repeat_until 60 20 arrived_there click_twice && return 0
    keep_shot "$WORK/shot.png"
    fail "no walk to the tile at ($x, $y) (see $WORK/shot.png): $MEASURED"
}
# The clicks and the check of walk_to (its x, y and family): each once a frame has drawn the
# cursor on the tile, the second once the path the first planned is drawn (the tile and the
# squad's side of it change), or after a few seconds should the first have been lost.
click_twice() {
    point_seen "$x" "$y"
    screenshot "$WORK/unplanned.png"
    click_at "$x" "$y"
    wait_until 3 path_drawn
    click_at "$x" "$y"
    rest_mouse
}
path_drawn() {
    local changed
    require_running
    screenshot "$WORK/planned.png" || return 1
    changed=$(changed_pixels "$WORK/unplanned.png" "$WORK/planned.png" $((x - 64)) $((y - 48)) 128 96) || return 1
    [ "${changed:-0}" -ge 40 ]
}
arrived_there() {
    arrived "$x" "$y" "$family"
}
arrived() {
    # shellcheck disable=SC2046
    screen_checks there="count:$3:$(($1 - 24)):$(($2 - 70)):48:64:30" $(ring_groups) && shown there && squad_idle
}

# Whether nobody is acting (in the last screen_checks, read with ring_groups): of the three rings
# one is lit and the other two are dull iron (the copper groups).
squad_idle() {
    local lit=0 copper=0 index
    for index in 1 2 3; do
        if shown "lit$index"; then
            lit=$((lit + 1))
        elif shown "copper$index"; then
            copper=$((copper + 1))
        fi
    done
    [ $lit = 1 ] && [ $copper = 2 ]
}

# Ends the players' turn with the end-turn button and waits for the enemies' side to be over:
# true once the players' turn is back or once the scene has gone, false for neither after the
# seconds given. Sets SIDE_SCENE_ENDED to 1 when the scene has gone, SIDE_SEEN to 1 when the
# enemies were seen acting. The button is clicked once: a side may be over before a screenshot
# shows it, so a click is never repeated on a guess. Usage: end_turn <seconds>
end_turn() {
    local limit=$1 deadline
    SIDE_SCENE_ENDED=0
    SIDE_SEEN=0
    click_at 870 705
    rest_mouse
    wait_until 5 enemies_acting_or_gone && SIDE_SEEN=1
    deadline=$(pace_deadline "$limit")
    while before_deadline "$deadline"; do
        scene_checks || continue
        if ! shown hud; then
            SIDE_SCENE_ENDED=1
            return 0
        fi
        shown enemies || return 0
        sleep 0.3
    done
    return 1
}
enemies_acting_or_gone() {
    screen_checks hud="$HUD_LOOK" enemies="$ENEMIES_TURN_LOOK" || return 1
    ! shown hud || shown enemies
}
