# Sourced by end-to-end scripts: reading pixels out of screenshots. Rectangles are given as
# x y width height in screen coordinates. Needs WORK (scratch files go there); game_drawn
# needs game.sh.

# The packaged ImageMagick, not a look-alike earlier on the PATH.
CONVERT=/usr/bin/convert
[ -x "$CONVERT" ] || CONVERT=convert

# Writes the screenshot's rectangle as raw 8-bit RGB to the given file, optionally scaled
# (e.g. 25% reads every fourth pixel). Usage: crop_rgb <shot> <out> x y w h [scale]
crop_rgb() {
    local shot=$1 out=$2 x=$3 y=$4 w=$5 h=$6 scale=${7:-}
    if [ -n "$scale" ]; then
        "$CONVERT" "$shot" -crop "${w}x${h}+${x}+${y}" +repage -sample "$scale" -depth 8 rgb:"$out"
    else
        "$CONVERT" "$shot" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 rgb:"$out"
    fi
}

# Prints how many pixels of the screenshot's rectangle are bright (all three channels above 160),
# such as white text.
bright_pixels() {
    crop_rgb "$1" "$WORK/crop.rgb" "$2" "$3" "$4" "$5" || return 1
    python3 - "$WORK/crop.rgb" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
print(sum(1 for i in range(0, len(data) - 2, 3) if min(data[i], data[i + 1], data[i + 2]) > 160))
PY
}

# Prints the red, green and blue values of one pixel of the screenshot.
pixel_at() {
    crop_rgb "$1" "$WORK/pixel.rgb" "$2" "$3" 1 1 || return 1
    python3 - "$WORK/pixel.rgb" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
print(data[0], data[1], data[2])
PY
}

# Whether the window pixel (x, y) of the screenshot is within 14 of the colour r g b on every
# channel (X and Y are the window's corner). Usage: colour_near <shot> x y r g b
colour_near() {
    local rgb
    rgb=$(pixel_at "$1" $((X + $2)) $((Y + $3))) || return 1
    SAW="the window pixel ($2, $3) is $rgb, $4 $5 $6 wanted (within 14)"
    python3 - "$rgb" "$4" "$5" "$6" <<'PY'
import sys
have = [int(v) for v in sys.argv[1].split()]
want = [int(v) for v in sys.argv[2:5]]
sys.exit(0 if all(abs(a - b) <= 14 for a, b in zip(have, want)) else 1)
PY
}

# Prints two counts for the screenshot's rectangle, taken at every fourth pixel: copper pixels
# (the studio logo's still and lettering; also the gold title of the game logo) and pale cream
# pixels (the full moon behind the game logo). Colours are told apart by their proportions, so a
# logo that is still fading in or out counts too.
logo_pixels() {
    local shot=$1 x=$2 y=$3 w=$4 h=$5
    crop_rgb "$shot" "$WORK/logo.rgb" "$x" "$y" "$w" "$h" 25% || return 1
    python3 - "$WORK/logo.rgb" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
copper = cream = 0
for i in range(0, len(data) - 2, 3):
    r, g, b = data[i], data[i + 1], data[i + 2]
    if r >= 70 and r > 1.25 * g and g > 1.25 * b:
        copper += 1
    elif g >= 60 and abs(r - g) < 0.1 * r and 0.7 * g < b < 0.92 * g:
        cream += 1
print(copper, cream)
PY
}

# Whether the game window (X, Y, WIDTH and HEIGHT, see window_geometry in game.sh) shows a frame
# drawn by the game: the splash screen's logos and the main menu's signs all have copper in them,
# where neither the bare screen nor a window not drawn into yet has any. Leaves the screenshot in
# $WORK/drawn.png and the copper pixels counted (every fourth) in DRAWN_COPPER.
game_drawn() {
    local cream
    DRAWN_COPPER=
    require_running
    screenshot "$WORK/drawn.png" || return 1
    read -r DRAWN_COPPER cream < <(logo_pixels "$WORK/drawn.png" "$X" "$Y" "$WIDTH" "$HEIGHT") || return 1
    SAW="${DRAWN_COPPER:-no} copper pixels in the window (every fourth counted), 200 wanted"
    [ "${DRAWN_COPPER:-0}" -ge 200 ]
}
