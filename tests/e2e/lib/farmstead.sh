# Sourced by end-to-end scripts that play the bundled first scene, the farmstead: counting pixels
# of the colours its art is drawn in, and getting from the main menu into the scene with the
# squad standing on its start tiles. Needs WORK, X, Y and the helpers of game.sh, screenshot.sh and
# pixels.sh.

# Prints how many pixels of the rectangle have the colour family given: blue, purple, red (the
# three figures' clothes), grass, dirt, stone (the grey flagstones of the stone floor), gold (the
# main menu's title) or wood (the main menu's signs).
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
    [ "${BLUE:-0}" -ge 40 ] && [ "${PURPLE:-0}" -ge 40 ] && [ "${RED:-0}" -ge 40 ]
}

# From the splash screen or the main menu into the farmstead: the play sign (centred on 512, 330)
# is clicked while the main menu's golden title and its exit sign show; otherwise the space bar is
# held for a moment (the game reads it once a frame), which skips the intro cutscene once the
# scene is built; until the squad stands on the screen. The last screenshot is then copied to the
# file given. A click anywhere later would be a walk order
# in the scene (two on one tile, while the camera rests on its opening sweep, send the hillbilly
# away from where he is looked for). A sanitizer build on a busy machine takes one and a half
# minutes and more to load the scene, so this waits up to two and a half.
enter_farmstead() {
    local keep=$1 deadline=$((SECONDS + 150)) title sign
    BLUE=; PURPLE=; RED=
    while [ $SECONDS -lt $deadline ]; do
        require_running
        sleep 1
        screenshot "$WORK/shot.png" || continue
        if squad_in_place "$WORK/shot.png"; then
            cp "$WORK/shot.png" "$keep"
            return 0
        fi
        title=$(colour_pixels "$WORK/shot.png" gold $((X + 180)) $((Y + 90)) 640 70) || continue
        sign=$(colour_pixels "$WORK/shot.png" wood $((X + 452)) $((Y + 494)) 120 32) || continue
        if [ "${title:-0}" -ge 1500 ] && [ "${sign:-0}" -ge 600 ]; then
            timeout 5 xdotool mousemove $((X + 512)) $((Y + 330)) 2>/dev/null
            timeout 5 xdotool click 1 2>/dev/null
        else
            timeout 5 xdotool keydown space 2>/dev/null
            sleep 0.3
            timeout 5 xdotool keyup space 2>/dev/null
        fi
    done
    cp "$WORK/shot.png" "$keep" 2>/dev/null
    fail "the squad is not on the screen: blue ${BLUE:-none}, purple ${PURPLE:-none}, red ${RED:-none} pixels"
}
