# Sourced by end-to-end scripts: reading a small part of the screen as fast as the X server gives
# it, to catch the frames of an animation that one full screenshot a fifth of a second would miss.
# Needs WORK, X and Y (the window's corner).

# Reads the window rectangle x y w h over and over, for at most <seconds>, into <out> (the raw
# captures one after another, each w*h*3 bytes of RGB) and prints how many it took. It touches
# <ready> once the first capture is in, so that the input it is to watch can be sent then; with
# <until> a colour family of burst_classify, it stops once that family has been seen and then
# gone for half a second. Usage: burst_capture <out> <ready> <seconds> x y w h [until]
burst_capture() {
    python3 - "$@" "$X" "$Y" <<'PY'
import ctypes, sys, time
out, ready, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
x, y, w, h = (int(v) for v in sys.argv[4:8])
until = sys.argv[8] if len(sys.argv) > 10 else ""
ox, oy = int(sys.argv[-2]), int(sys.argv[-1])

class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
root = x11.XDefaultRootWindow(display)

def matches(family, r, g, b):
    if family == "glow":
        return g >= 190 and 80 <= r <= 170 and 80 <= b <= 170
    return False

captures = []
seen = None
deadline = time.monotonic() + seconds
while time.monotonic() < deadline:
    image = x11.XGetImage(display, root, ox + x, oy + y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
    if not image:
        sys.exit("XGetImage failed")
    im = image.contents
    line, step = im.bytes_per_line, im.bits_per_pixel // 8
    raw = ctypes.string_at(im.data, line * h)
    x11.XDestroyImage(image)
    rgb = bytearray(w * h * 3)
    found = False
    for row in range(h):
        for col in range(w):
            i = row * line + col * step
            j = (row * w + col) * 3
            rgb[j], rgb[j + 1], rgb[j + 2] = raw[i + 2], raw[i + 1], raw[i]
    captures.append(bytes(rgb))
    if len(captures) == 1:
        open(ready, "w").close()
    if until:
        present = any(matches(until, rgb[i], rgb[i + 1], rgb[i + 2]) for i in range(0, len(rgb), 3))
        now = time.monotonic()
        if present:
            seen = now
        elif seen is not None and now - seen > 0.5:
            break
with open(out, "wb") as f:
    for capture in captures:
        f.write(capture)
print(len(captures))
PY
}
