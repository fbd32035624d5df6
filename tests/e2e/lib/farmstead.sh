# Sourced by end-to-end scripts that play the bundled first scene, the farmstead: counting pixels
# of the colours its art is drawn in, and getting from the main menu into the scene with the
# squad standing on its start tiles. Loads the common helpers (e2e.sh); needs WORK, X and Y.

# shellcheck source=/dev/null
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"

# Prints how many pixels of the rectangle have the colour family given: blue, purple, red (the
# three figures' clothes), grass, dirt, stone (the grey flagstones of the stone floor), gold (the
# main menu's title), wood (the main menu's signs), text_yellow (the pure yellow of the damage
# text, brighter than any lamp or straw), text_green (the hit chance), bright (white text) or
# lettering (the cutscenes' amber titles and cream story lines).
colour_pixels() {
    local shot=$1 family=$2 x=$3 y=$4 w=$5 h=$6
    crop_rgb "$shot" "$WORK/colour.rgb" "$x" "$y" "$w" "$h" || return 1
    python3 - "$WORK/colour.rgb" "$family" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
family = sys.argv[2]
def matches(r, g, b):
    if family == "blue":
        return b > 110 and b > r + 40 and b > g + 20
    if family == "purple":
        return r > 80 and b > 80 and g < 0.7 * min(r, b)
    if family == "red":
        return r > 120 and r > 2.2 * g and r > 2.2 * b
    if family == "grass":
        return g > 90 and g > r + 25 and g > b + 40
    if family == "dirt":
        return r > 90 and r > g + 10 and g > b + 15 and r < 190
    if family == "gold":
        return r > 200 and 120 < g < 200 and b < 100
    if family == "wood":
        return 60 <= r <= 200 and r > g + 15 and g > b + 10 and b < 90
    if family == "stone":
        return r > 70 and max(r, g, b) - min(r, g, b) < 30
    if family == "text_yellow":
        return r >= 240 and g >= 240 and b < 40
    if family == "text_green":
        return g > 190 and r < 140 and b < 140
    if family == "bright":
        return min(r, g, b) > 160
    if family == "lettering":
        amber = r > 200 and 140 < g < 210 and b < 110
        cream = r > 200 and g > 195 and 150 < b < 225 and r > b + 20
        return amber or cream
    return False
print(sum(1 for i in range(0, len(data) - 2, 3) if matches(data[i], data[i + 1], data[i + 2])))
PY
}

# The camera centres the start tile (column 7, row 10): its cell's top-left corner lands on the
# middle of the screen, so the tile's centre is at (576, 416); the figures' clothes stand some
# 20 to 60 pixels above the centre of their tiles. Window coordinates.
HILLBILLY_X=576; HILLBILLY_Y=416
GRANNY_X=576; GRANNY_Y=480
BOOTLEGGER_X=448; BOOTLEGGER_Y=416

# Whether the screenshot shows all three members of the squad on their start tiles; sets BLUE,
# PURPLE and RED to the pixel counts of their clothes.
squad_in_place() {
    local shot=$1
    BLUE=$(colour_pixels "$shot" blue $((X + HILLBILLY_X - 24)) $((Y + HILLBILLY_Y - 70)) 48 64) || return 1
    PURPLE=$(colour_pixels "$shot" purple $((X + GRANNY_X - 24)) $((Y + GRANNY_Y - 70)) 48 64) || return 1
    RED=$(colour_pixels "$shot" red $((X + BOOTLEGGER_X - 24)) $((Y + BOOTLEGGER_Y - 70)) 48 64) || return 1
    SAW="the hillbilly's blue $BLUE, the granny's purple $PURPLE, the bootlegger's red $RED pixels on their start tiles, 40 of each wanted"
    [ "${BLUE:-0}" -ge 40 ] && [ "${PURPLE:-0}" -ge 40 ] && [ "${RED:-0}" -ge 40 ]
}

# From the splash screen or the main menu into the farmstead: the play sign (centred on 512, 330)
# is clicked while the main menu's golden title and its exit sign show; otherwise the space bar is
# held down (the loading screen reads it as it is at each frame, however long a frame lasts),
# which skips the intro cutscene once the scene is built; until the squad stands on the screen.
# The last screenshot is then copied to the file given. A click anywhere later would be a walk
# order in the scene (two on one tile, while the camera rests on its opening sweep, send the
# hillbilly away from where he is looked for).
# The scene opens with the camera sweeping from the yard to the campfire and back, and a camera on
# its way takes no click or key; the sweep's first frame shows the squad on its tiles as well, and
# a crowded machine can leave that frame on the screen for a while. So the squad on its tiles
# counts once the sweep has been seen (the scene shown, its first portrait lit, the squad away),
# or once the squad has stood there for four seconds (stretched by the pace), long enough for a
# sweep still to come to have begun: the looks can miss a sweep that ended before the first.
# A sanitizer build on a busy machine takes one and a half minutes and more to load the scene, so
# this waits up to two and a half (stretched by the machine's pace, see wait.sh).
enter_farmstead() {
    local keep=$1 entered
    BLUE=; PURPLE=; RED=; MENU_TITLE=; MENU_SIGN=; SPACE_HELD=0; SWEEP_SEEN=0; IN_PLACE_SINCE=
    wait_until 150 farmstead_entered
    entered=$?
    timeout 5 xdotool keyup space 2>/dev/null
    cp "$WORK/shot.png" "$keep" 2>/dev/null
    [ "$entered" = 0 ] || fail "the squad is not on the screen: blue ${BLUE:-none}, purple ${PURPLE:-none}, red ${RED:-none} pixels; the menu's title ${MENU_TITLE:-none} gold and its exit sign ${MENU_SIGN:-none} wood pixels; the space bar $([ "$SPACE_HELD" = 1 ] && echo held down || echo up)"
}
# One look of enter_farmstead and the input it calls for.
farmstead_entered() {
    require_running
    screenshot "$WORK/shot.png" || return 1
    if squad_in_place "$WORK/shot.png"; then
        [ "$SWEEP_SEEN" = 1 ] && return 0
        [ -n "$IN_PLACE_SINCE" ] || IN_PLACE_SINCE=$(pace_deadline 4)
        before_deadline "$IN_PLACE_SINCE" || return 0
        return 1
    fi
    if [ -n "$IN_PLACE_SINCE" ] || colour_near "$WORK/shot.png" 30 698 244 196 84; then
        SWEEP_SEEN=1
        IN_PLACE_SINCE=
        return 1
    fi
    MENU_TITLE=$(colour_pixels "$WORK/shot.png" gold $((X + 180)) $((Y + 90)) 640 70) || return 1
    MENU_SIGN=$(colour_pixels "$WORK/shot.png" wood $((X + 452)) $((Y + 494)) 120 32) || return 1
    if [ "${MENU_TITLE:-0}" -ge 1500 ] && [ "${MENU_SIGN:-0}" -ge 600 ]; then
        [ "$SPACE_HELD" = 0 ] || timeout 5 xdotool keyup space 2>/dev/null
        SPACE_HELD=0
        timeout 5 xdotool mousemove $((X + 512)) $((Y + 330)) 2>/dev/null
        timeout 5 xdotool click 1 2>/dev/null
    elif [ "$SPACE_HELD" = 0 ]; then
        timeout 5 xdotool keydown space 2>/dev/null && SPACE_HELD=1
    fi
    return 1
}

# Starts the program in a copy of the game folder with the settings of fixtures/config/<config>
# (scene, whose window is titled "Moonshine Squad Scene", by default), checks that its window is
# 1024 x 768, focuses it and enters the farmstead; the squad's first screen is left in
# $WORK/scene.png. Usage: start_farmstead [<config> <window-title>]
start_farmstead() {
    start_game "$FIXTURES/config/${1:-scene}/Config.xml" "${2:-Moonshine Squad Scene}"
    expect_window_size 1024 768
    focus_window
    enter_farmstead "$WORK/scene.png"
}

# Playing it, in window coordinates. While the camera centres a member's tile, that tile's centre
# is at (576, 416); a column further is (+64, +32) on the screen and a row further (-64, +32).

# Moves the mouse to the window point and presses a button there (1 left, 3 right).
click_at() {
    timeout 5 xdotool mousemove $((X + $1)) $((Y + $2)) || fail "mousemove to $1 $2"
    timeout 5 xdotool click "${3:-1}" || fail "click at $1 $2"
}

# Moves the mouse to the window point without clicking.
point_at() {
    timeout 5 xdotool mousemove $((X + $1)) $((Y + $2)) || fail "mousemove to $1 $2"
}

# Moves the mouse to the window point and waits until a frame has drawn the game's own cursor
# there (each state draws it where the last frame saw the mouse, from its corner or centred on
# it): the window square round the point then differs from a screenshot taken before the move.
# A frame that has seen the move is what a press there needs: the game takes the mouse's place
# once a frame, and a press read in the same frame as the move may be taken where the mouse was.
# Nothing is waited for when the mouse is already there. Usage: point_seen <x> <y>
point_seen() {
    local at
    at=$(timeout 5 xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^[XY]=//p' | tr '\n' ' ')
    [ "$at" = "$((X + $1)) $((Y + $2)) " ] && return 0
    screenshot "$WORK/before-move.png" || return 1
    point_at "$1" "$2"
    wait_until 10 cursor_drawn_at "$1" "$2"
}
# Clicks a portrait (or any button that a second click leaves as the first left it) once a frame
# has drawn the cursor on it (point_seen), so the press is taken there and not where the mouse was
# before, and clicks again until the check given passes: a click the game rightly drops (the camera
# still on its way, see enter_farmstead) is given again, as a person would. A member selected
# again is only centred again.
# Usage: click_seen_until <x> <y> <check>
click_seen_until() {
    point_seen "$1" "$2" || fail "the cursor was not drawn at ($1, $2)"
    repeat_until 40 10 "$3" click_at "$1" "$2"
}
cursor_drawn_at() {
    local changed
    require_running
    screenshot "$WORK/after-move.png" || return 1
    changed=$(changed_pixels "$WORK/before-move.png" "$WORK/after-move.png" $(($1 - 20)) $(($2 - 20)) 48 48) || return 1
    SAW="$changed pixels changed round ($1, $2) since the mouse was moved there, 20 wanted for the cursor"
    [ "${changed:-0}" -ge 20 ]
}

# Holds the key down until the check succeeds or the seconds (stretched by the pace) have passed,
# then lets it go and waits until a frame has seen the release (release_seen); returns the
# check's last status, or the release wait's when the release was not seen. The game reads some
# keys (the space bar) as they are at each frame, so a press must last a frame; one held until its
# effect shows has lasted long enough, however slow the frames are. A press of the same key that
# came before the game had read the key up would make one long press of the two, and the second
# would do nothing. For states that draw the game's cursor. Usage: hold_key_until <seconds> <key>
# <check...>
hold_key_until() {
    local seconds=$1 key=$2 status
    shift 2
    timeout 5 xdotool keydown "$key" 2>/dev/null
    wait_until "$seconds" "$@"
    status=$?
    timeout 5 xdotool keyup "$key" 2>/dev/null
    release_seen || return
    return $status
}

# Waits until a frame has taken the input given so far: the mouse is moved a few pixels (towards
# the window's middle, clear of the edges that scroll a scene) and the game's cursor is waited for
# at the new place. The game takes the window system's events in the order they came, so a frame
# that has seen the move has seen every key before it.
release_seen() {
    local mx my dx=12 dy=12
    read -r mx my < <(timeout 5 xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^[XY]=//p' | tr '\n' ' ')
    [ -n "${my:-}" ] || return 1
    [ $((mx - X)) -lt $((WIDTH / 2)) ] || dx=-12
    [ $((my - Y)) -lt $((HEIGHT / 2)) ] || dy=-12
    point_seen $((mx - X + dx)) $((my - Y + dy))
}

# Window coordinates, as the helpers below take them: the family count of colour_pixels in the
# window rectangle (x y w h) of the screenshot. Usage: family_pixels <shot> <family> x y w h
family_pixels() {
    colour_pixels "$1" "$2" $((X + $3)) $((Y + $4)) "$5" "$6"
}

# Prints how many pixels of the window rectangle differ clearly (by more than 60 over the three
# channels) between two screenshots. Usage: changed_pixels <shot-a> <shot-b> x y w h
changed_pixels() {
    crop_rgb "$1" "$WORK/changed-a.rgb" $((X + $3)) $((Y + $4)) "$5" "$6" || return 1
    crop_rgb "$2" "$WORK/changed-b.rgb" $((X + $3)) $((Y + $4)) "$5" "$6" || return 1
    python3 - "$WORK/changed-a.rgb" "$WORK/changed-b.rgb" <<'PY'
import sys
a = open(sys.argv[1], "rb").read()
b = open(sys.argv[2], "rb").read()
print(sum(1 for i in range(0, min(len(a), len(b)) - 2, 3)
          if abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2]) > 60))
PY
}

# Takes a screenshot now ($WORK/shot.png) and prints how many pixels of the window rectangle have
# the family; fails when the screen cannot be read. Usage: pixels_now <family> x y w h
pixels_now() {
    screenshot "$WORK/shot.png" || return 1
    family_pixels "$WORK/shot.png" "$@"
}

# Whether the screen shows at least <least> pixels of the family in the window rectangle, or
# fewer than <most>. Usage: shows <least> <family> x y w h; lacks <most> <family> x y w h
shows() {
    local least=$1 count
    shift
    require_running
    count=$(pixels_now "$@") || return 1
    SAW="$count $1 pixels in the window rectangle $2 $3 $4 $5, at least $least wanted"
    [ "${count:-0}" -ge "$least" ]
}
lacks() {
    local most=$1 count
    shift
    require_running
    count=$(pixels_now "$@") || return 1
    SAW="$count $1 pixels in the window rectangle $2 $3 $4 $5, fewer than $most wanted"
    [ "${count:-0}" -lt "$most" ]
}

# colour_near on a screenshot taken now. Usage: colour_near_now x y r g b
colour_near_now() {
    require_running
    screenshot "$WORK/shot.png" && colour_near "$WORK/shot.png" "$@"
}

# Whether the portrait at the ring x (30, 142, 254 for the first, second, third) is lit gold.
portrait_lit() {
    screenshot "$WORK/shot.png" && colour_near "$WORK/shot.png" "$1" 698 244 196 84
}

# Whether the action-point pip at window x (the tenth is at 619) is lit amber, or spent grey.
pip_lit() {
    require_running
    screenshot "$WORK/shot.png" && colour_near "$WORK/shot.png" "$1" 749 236 160 40
}
pip_spent() {
    require_running
    screenshot "$WORK/shot.png" && colour_near "$WORK/shot.png" "$1" 749 60 52 48
}
