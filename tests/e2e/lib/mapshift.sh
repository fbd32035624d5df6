# Sourced by end-to-end scripts that follow the map as it scrolls (needs pixels.sh and game.sh,
# as e2e.sh loads them, and WORK, X and Y): how far it moved between two screenshots, and whether
# it has come to rest.

# Prints how far the map moved between two screenshots, in window pixels (x to the right, y
# down): the shift that best lines up the brightness of the map area's columns, then that of its
# rows over the columns both show; or the other way round, rows first. A long move on one axis
# changes every sum along the other, so lined up first those may find a shift that is not there:
# of the two, the one under which the pictures differ least is taken. What the scrolling brings
# in at one edge, and the HUD, which stays, do not count. Read at every second pixel.
map_shift() {
    crop_rgb "$1" "$WORK/from.rgb" "$X" "$Y" 1024 600 50% || return 1
    crop_rgb "$2" "$WORK/to.rgb" "$X" "$Y" 1024 600 50% || return 1
    python3 - "$WORK/from.rgb" "$WORK/to.rgb" <<'PY'
import sys
W, H = 512, 300
DX_MOST, DY_MOST = 320, 200
def grey(path):
    data = open(path, "rb").read()
    return [[sum(data[3 * (y * W + x):3 * (y * W + x) + 3]) for x in range(W)] for y in range(H)]
a, b = grey(sys.argv[1]), grey(sys.argv[2])
def best(pa, pb, limit):
    n = len(pa)
    scores = []
    for d in range(-limit, limit + 1):
        lo, hi = max(0, -d), min(n, n - d)
        scores.append((sum(abs(pa[i] - pb[i + d]) for i in range(lo, hi)) / (hi - lo), d))
    return min(scores)[1]
def columns(image, top, bottom):
    return [sum(image[y][x] for y in range(top, bottom)) for x in range(W)]
def rows(image, left, right):
    return [sum(image[y][left:right]) for y in range(H)]
def shown(d, n):
    return max(0, -d), min(n, n - d)
def dy_given(dx):
    left, right = shown(dx, W)
    return best(rows(a, left, right), rows(b, left + dx, right + dx), DY_MOST)
def dx_given(dy):
    top, bottom = shown(dy, H)
    return best(columns(a, top, bottom), columns(b, top + dy, bottom + dy), DX_MOST)
def residual(dx, dy):
    (left, right), (top, bottom) = shown(dx, W), shown(dy, H)
    total = sum(abs(a[y][x] - b[y + dy][x + dx]) for y in range(top, bottom) for x in range(left, right))
    return total / ((right - left) * (bottom - top))
# Columns first, as suits a move across; rows first, as suits a move up or down; whichever lines
# the two pictures up better.
dx = best(columns(a, 0, H), columns(b, 0, H), DX_MOST)
across = (dx, dy_given(dx))
dy = best(rows(a, 0, W), rows(b, 0, W), DY_MOST)
upright = (dx_given(dy), dy)
dx, dy = min(across, upright, key=lambda shift: residual(*shift))
print(dx * 2, dy * 2)
PY
}

# Whether two screenshots in a row show the map in the same place; the second is left in
# $WORK/rest.png.
at_rest() {
    require_running
    screenshot "$WORK/rest-a.png" || return 1
    sleep 0.2
    screenshot "$WORK/rest.png" || return 1
    local shift
    shift=$(map_shift "$WORK/rest-a.png" "$WORK/rest.png") || return 1
    [ "$shift" = "0 0" ]
}

