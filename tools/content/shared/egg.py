"""The egg in ten colours, whole and in four hatching frames.

Canvas 120 x 136 px (1.2 x 1.36 units) so that the lifted and fallen shell fits; the egg itself is
0.8 x 0.98 units, centred on the canvas, so the pivot is the egg's middle.
"""


from kit import COLOR_NAMES, OUTLINE, PALETTE, write_picture
from kit.hundredths import fmt, group, path, svg

W, H = 120, 136
CX, CY = 60.0, 68.0
EW, EH = 80.0, 98.0

INSIDE = "#FFF4DC"
INSIDE_SHADE = "#E9D6AE"

# the crack runs a little above the egg's middle, left to right
CRACK_Y = CY - 6
CRACK = [(-1.0, 0), (-0.74, -7), (-0.5, 5), (-0.24, -8), (0.02, 4), (0.26, -7), (0.52, 5), (0.76, -6), (1.0, 0)]


def bezier(p0, p1, p2, p3, n):
    out = []
    for i in range(n):
        t = i / n
        u = 1 - t
        out.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return out


def egg_outline(cx, cy, w, h, n=40):
    """The egg's outline as a closed list of points, clockwise on screen, starting at the top."""
    top, bottom = cy - h / 2, cy + h / 2
    r, l = cx + w / 2, cx - w / 2
    segs = [
        ((cx, top), (cx + w * 0.33, top), (r, cy - h * 0.2), (r, cy + h * 0.08)),
        ((r, cy + h * 0.08), (r, cy + h * 0.35), (cx + w * 0.3, bottom), (cx, bottom)),
        ((cx, bottom), (cx - w * 0.3, bottom), (l, cy + h * 0.35), (l, cy + h * 0.08)),
        ((l, cy + h * 0.08), (l, cy - h * 0.2), (cx - w * 0.33, top), (cx, top)),
    ]
    pts = []
    for s in segs:
        pts += bezier(*s, n)
    return pts


def d_of(points):
    return "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in points) + " Z"


def clip(subject, clipper):
    """Sutherland-Hodgman: the part of polygon subject inside the convex polygon clipper."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = subject
    for i in range(len(clipper)):
        a, b = clipper[i], clipper[(i + 1) % len(clipper)]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b):
                    out.append(cross(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(cross(s, e, a, b))
            s = e
    return out


OUTER = egg_outline(CX, CY, EW, EH)
# the lit part: a smaller egg touching the outline at the upper left
LIT = egg_outline(CX - 4, CY - 4, EW - 12, EH - 12)


def x_on_outline(y, side):
    """x where the outline crosses height y on the given side (-1 left, 1 right)."""
    best = None
    for (x0, y0), (x1, y1) in zip(OUTER, OUTER[1:] + OUTER[:1]):
        if (y0 - y) * (y1 - y) <= 0 and y0 != y1:
            x = x0 + (y - y0) / (y1 - y0) * (x1 - x0)
            if best is None or (x - CX) * side > (best - CX) * side:
                best = x
    return best


def crack_points():
    xl, xr = x_on_outline(CRACK_Y, -1), x_on_outline(CRACK_Y, 1)
    half = (xr - xl) / 2
    return [(CX + u * half, CRACK_Y + dy) for u, dy in CRACK]


def halves():
    """The cap (above the crack) and the cup (below), each as a closed polygon."""
    zig = crack_points()
    cap, cup = [], []
    for p in OUTER:
        (cap if p[1] < CRACK_Y else cup).append(p)
    # OUTER runs clockwise from the top: the cap's points wrap around the start
    i = next(k for k, p in enumerate(cap) if k > 0 and abs(cap[k][0] - cap[k - 1][0]) > EW * 0.5) \
        if any(abs(cap[k][0] - cap[k - 1][0]) > EW * 0.5 for k in range(1, len(cap))) else 0
    cap = cap[i:] + cap[:i]
    # cap: from the left crack end over the top to the right end, then back along the crack
    cap = [zig[0]] + cap + [zig[-1]] + list(reversed(zig[1:-1]))
    cup = [zig[-1]] + cup + [zig[0]] + zig[1:-1]
    return cap, cup


def shaded(poly, p, gloss=False):
    out = path(d_of(poly), fill=p["shade"])
    lit = clip(poly, LIT)
    if lit:
        out += path(d_of(lit), fill=p["base"])
    if gloss:
        out += group(path("M 0 -13 C 7 -13 7 13 0 13 C -7 13 -7 -13 0 -13 Z", fill=p["light"]),
                     transform=f"translate({fmt(CX - 17)} {fmt(CY - 22)}) rotate(24)")
        out += path(f"M 0 0 m -3.5 0 a 3.5 3.5 0 1 0 7 0 a 3.5 3.5 0 1 0 -7 0",
                    fill=p["light"], transform=f"translate({fmt(CX - 9)} {fmt(CY - 39)})")
    out += path(d_of(poly), stroke=OUTLINE, sw=5)
    return out


def crack_line(points, p, sw=3.5):
    # on a dark shell the crack is drawn light so that it still shows
    colour = p["wingline"] if p is PALETTE["black"] else OUTLINE
    return path("M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in points), stroke=colour, sw=sw)


def whole(p):
    return shaded(OUTER, p, gloss=True)


def crack0(p):
    zig = crack_points()
    out = whole(p)
    out += crack_line(zig[-4:], p)
    return out


def crack1(p):
    zig = crack_points()
    out = whole(p)
    out += crack_line(zig, p)
    # two short side cracks
    out += crack_line([zig[3], (zig[3][0] - 3, zig[3][1] - 9)], p, sw=3)
    out += crack_line([zig[6], (zig[6][0] + 4, zig[6][1] + 9)], p, sw=3)
    return out


def opening(rx_shrink=5):
    zig = crack_points()
    rx = (zig[-1][0] - zig[0][0]) / 2 - rx_shrink
    return (path(f"M {fmt(CX - rx)} {fmt(CRACK_Y)} A {fmt(rx)} 11 0 0 1 {fmt(CX + rx)} {fmt(CRACK_Y)} Z",
                 fill=INSIDE_SHADE)
            + path(f"M {fmt(CX - rx)} {fmt(CRACK_Y)} A {fmt(rx)} 11 0 0 1 {fmt(CX + rx)} {fmt(CRACK_Y)}",
                   stroke=OUTLINE, sw=3.5))


def cup_inside(cup):
    """Inner shell seen over the cup's jagged rim."""
    return path(d_of(cup), fill=INSIDE)


def crack2(p):
    cap, cup = halves()
    zig = crack_points()
    out = opening()
    out += shaded(cup, p)
    # the cap pops up and tips to the left, pivoting near its left end
    pivot = zig[0]
    out += group(shaded(cap, p, gloss=True),
                 transform=f"translate(0 -9) rotate(-13 {fmt(pivot[0])} {fmt(pivot[1])})")
    return out


def crack3(p):
    cap, cup = halves()
    # the empty cup sits a little to the right; the cap lies beside it, opening up
    out = group(opening(), transform="translate(15 0)")
    out += group(shaded(cup, p), transform="translate(15 0)")
    s = 0.7
    cap_t = f"translate(30 {fmt(CY + EH / 2 - 27)}) rotate(-162) scale({s}) translate({fmt(-CX)} {fmt(-CRACK_Y)})"
    out += group(shaded(cap, p), transform=cap_t)
    return out


FRAMES = {"": whole, "_crack_0": crack0, "_crack_1": crack1, "_crack_2": crack2, "_crack_3": crack3}


def build():
    n = 0
    for name in COLOR_NAMES:
        p = PALETTE[name]
        for suffix, fn in FRAMES.items():
            write_picture(f"chars/egg_{name}{suffix}", svg(W, H, fn(p)))
            n += 1
    print(f"{n} pictures")
