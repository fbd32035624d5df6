# Sourced by end-to-end scripts: reading pixels out of screenshots. Rectangles are given as
# x y width height in screen coordinates. Needs WORK (scratch files go there).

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
    python3 - "$rgb" "$4" "$5" "$6" <<'PY'
import sys
have = [int(v) for v in sys.argv[1].split()]
want = [int(v) for v in sys.argv[2:5]]
sys.exit(0 if all(abs(a - b) <= 14 for a, b in zip(have, want)) else 1)
PY
}
