"""Game 1's nests: a straw nest woven with a ribbon of one game colour, in two layers.

Both pictures are 260 x 130 px (2.6 x 1.3 units) and share the pivot in the middle, so they line up
when drawn at the same place. The back picture holds the rear rim and the hollow; the front picture
the near rim and the bowl. Anything drawn between them sits inside the nest.
"""

import math

from common import COLOR_NAMES, OUTLINE, PALETTE, fmt, mix, path, rng, svg, write_picture

W, H = 260, 130
CX = 130.0
RIM_CY = 50.0
OUT_RX, OUT_RY = 125.0, 34.0      # outer edge of the rim
IN_RX, IN_RY = 101.0, 23.0        # inner edge of the rim (the hollow)
IN_CY = 53.0
BOTTOM = 125.0

STRAW = "#E3C07F"
STRAW_SHADE = "#C49A57"
STRAW_LIGHT = "#F4DDA6"
STRAW_LINE = "#A97B3C"
HOLLOW = "#7A4F2B"
HOLLOW_DEEP = "#5E3A1D"


def pts_d(points, close=False):
    d = "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in points)
    return d + (" Z" if close else "")


def ell(cx, cy, rx, ry, a0, a1, n=48):
    """Points of an ellipse arc from angle a0 to a1 in degrees (0 = right, 90 = down on screen)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def bowl_side(n=40):
    """The bowl's outside from the rim's right end down round the bottom to its left end."""
    pts = []
    for i in range(n + 1):
        t = i / n
        a = math.pi * t                       # 0 right .. pi left
        x = CX + OUT_RX * math.cos(a)
        # a deep rounded bowl: the bottom lies at BOTTOM, the ends at the rim's middle height
        y = RIM_CY + (BOTTOM - RIM_CY) * math.sin(a) ** 0.8
        pts.append((x, y))
    return pts


def lip_arc(n=60):
    """The near lip: the lower arc of the hollow, left to right."""
    return ell(CX, IN_CY, IN_RX, IN_RY, 180, 0, n)


def front_outline():
    # from the outer left end along the near lip to the outer right end, then round the bowl
    return [(CX - OUT_RX, RIM_CY)] + lip_arc() + [(CX + OUT_RX, RIM_CY)] + bowl_side()[1:-1]


def straw_strokes(r, area, count, colour, sw, length=(10, 18), bend=3):
    """Short curved straws scattered over area(u, v) -> (x, y) with u, v in 0..1."""
    out = ""
    for _ in range(count):
        u, v = r.random(), r.random()
        x, y = area(u, v)
        ln = r.uniform(*length)
        ang = r.uniform(-18, 18)
        dx, dy = math.cos(math.radians(ang)) * ln / 2, math.sin(math.radians(ang)) * ln / 2
        b = r.uniform(-bend, bend)
        out += path(f"M {fmt(x - dx)} {fmt(y - dy)} Q {fmt(x)} {fmt(y + b)} {fmt(x + dx)} {fmt(y + dy)}",
                    stroke=colour, sw=sw)
    return out


def ring_point(u, v, upper=True):
    """A point on the rim ring: u along it (0 left .. 1 right), v across it (0 inner .. 1 outer)."""
    a = math.radians(180 + 180 * u) if upper else math.radians(180 - 180 * u)
    rx = IN_RX + (OUT_RX - IN_RX) * v
    ry = IN_RY + (OUT_RY - IN_RY) * v
    cy = IN_CY + (RIM_CY - IN_CY) * v
    return CX + rx * math.cos(a), cy + ry * math.sin(a)


def poking_straws(r, anchors):
    out = ""
    for (x, y, ang, ln) in anchors:
        dx, dy = math.cos(math.radians(ang)) * ln, math.sin(math.radians(ang)) * ln
        d = f"M {fmt(x)} {fmt(y)} Q {fmt(x + dx * 0.5 + r.uniform(-2, 2))} {fmt(y + dy * 0.5)} {fmt(x + dx)} {fmt(y + dy)}"
        out += path(d, stroke=OUTLINE, sw=7.5) + path(d, stroke=STRAW, sw=3.5)
    return out


def back(p, seed):
    r = rng(seed)
    out = ""
    out += poking_straws(r, [(34, 27, -160, 11), (112, 17, -100, 9), (196, 20, -55, 10), (238, 33, -10, 10)])
    out += path(pts_d(ell(CX, RIM_CY, OUT_RX, OUT_RY, 0, 360, 90), True), fill=STRAW)
    # the near half of the rim catches the light
    out += path(pts_d(ell(CX, RIM_CY + 5, OUT_RX - 6, OUT_RY - 6, 0, 360, 90), True), fill=STRAW_LIGHT,
                opacity=0.6)
    out += straw_strokes(r, lambda u, v: ring_point(0.03 + 0.94 * u, 0.2 + 0.7 * v), 34, STRAW_SHADE, 2.6)
    # ribbon strands woven through the far rim, in and out of the straw
    for k, v in enumerate((0.38, 0.72)):
        for j in range(6):
            u0 = 0.05 + j * 0.16 + (0.08 if k else 0)
            if u0 + 0.09 > 0.97:
                continue
            seg = [ring_point(u0 + 0.09 * i / 8, v) for i in range(9)]
            out += path(pts_d(seg), stroke=OUTLINE, sw=8.5)
            out += path(pts_d(seg), stroke=p["base"], sw=4.5)
    # the hollow: its far wall lies in shadow
    out += path(pts_d(ell(CX, IN_CY, IN_RX, IN_RY, 0, 360, 90), True), fill=HOLLOW_DEEP)
    out += path(pts_d(ell(CX, IN_CY + 6, IN_RX - 8, IN_RY - 6, 0, 360, 90), True), fill=HOLLOW)
    out += straw_strokes(r, lambda u, v: (CX + (u - 0.5) * 150, IN_CY - 4 + v * 20), 12, "#8E6139", 2.4)
    out += path(pts_d(ell(CX, IN_CY, IN_RX, IN_RY, 0, 360, 90), True), stroke=OUTLINE, sw=4)
    out += path(pts_d(ell(CX, RIM_CY, OUT_RX, OUT_RY, 0, 360, 90), True), stroke=OUTLINE, sw=5)
    return svg(W, H, out)


def band_curve(depth, n=60):
    """A line across the bowl's face, 'depth' (0 = the lip, 1 = the bottom) down the bowl."""
    pts = []
    for i in range(n + 1):
        t = i / n
        a = math.pi * (1 - t)                 # left to right
        x = CX + (OUT_RX - 3) * math.cos(a)
        top = IN_CY + IN_RY * math.sin(a) if abs(x - CX) < IN_RX else RIM_CY
        top = max(top, RIM_CY)
        bot = RIM_CY + (BOTTOM - RIM_CY) * math.sin(a) ** 0.8
        pts.append((x, top + (bot - top) * depth))
    return pts


def front(p, seed):
    r = rng(seed + 1)
    shape = front_outline()
    out = path(pts_d(shape, True), fill=STRAW)
    # the lower part of the bowl in shade
    low = band_curve(0.76)
    out += path(pts_d(low + bowl_side(), True), fill=STRAW_SHADE)
    # straw texture
    def bowl_area(u, v):
        pts = band_curve(0.08 + 0.84 * v, 20)
        i = min(19, int(u * 20))
        return pts[i][0] + (pts[i + 1][0] - pts[i][0]) * (u * 20 - i), pts[i][1]
    out += straw_strokes(r, lambda u, v: bowl_area(0.06 + 0.88 * u, v), 46, STRAW_LINE, 2.6, (12, 22))
    out += straw_strokes(r, lambda u, v: bowl_area(0.1 + 0.8 * u, v * 0.55), 14, STRAW_LIGHT, 2.6, (10, 18))
    # the woven ribbon: a broad colour band with straw stitches crossing it
    up, lo = band_curve(0.3), band_curve(0.7)
    band = up + lo[::-1]
    out += path(pts_d(band, True), fill=p["base"])
    inner_lo = band_curve(0.61)
    out += path(pts_d(inner_lo + lo[::-1], True), fill=p["shade"])
    hi_up, hi_lo = band_curve(0.35), band_curve(0.41)
    out += path(pts_d(hi_up + hi_lo[::-1], True), fill=p["light"], opacity=0.8)
    out += path(pts_d(band, True), stroke=OUTLINE, sw=3.5)
    for i in range(5, 58, 10):
        a, b = up[i], lo[i]
        out += path(f"M {fmt(a[0])} {fmt(a[1] - 2)} L {fmt(b[0])} {fmt(b[1] + 2)}", stroke=OUTLINE, sw=8)
        out += path(f"M {fmt(a[0])} {fmt(a[1] - 2)} L {fmt(b[0])} {fmt(b[1] + 2)}", stroke=STRAW, sw=4)
    # the rolled near lip: a round roll of straw along the front edge of the hollow
    lip = lip_arc()
    roll_lo = [(x, y + 4 + 10 * max(0.0, 1 - ((x - CX) / IN_RX) ** 2) ** 0.5) for x, y in lip]
    roll = [(CX - OUT_RX, RIM_CY)] + lip + [(CX + OUT_RX, RIM_CY)] + roll_lo[::-1]
    out += path(pts_d(roll, True), fill=STRAW_LIGHT)
    out += straw_strokes(r, lambda u, v: (lambda i: (lip[i][0], lip[i][1] + 2 + (roll_lo[i][1] - lip[i][1] - 2) * v))(
        min(60, int(2 + u * 56))), 22, STRAW_SHADE, 2.4, (9, 15), 1.5)
    out += path(pts_d(roll_lo), stroke=STRAW_LINE, sw=3)
    out += poking_straws(r, [(14, 80, 170, 9), (247, 74, 5, 9)])
    out += path(pts_d(shape, True), stroke=OUTLINE, sw=5)
    return svg(W, H, out)


def main():
    for k, name in enumerate(COLOR_NAMES):
        p = PALETTE[name]
        write_picture(f"game1/nest_{name}_back", back(p, 100 + k))
        write_picture(f"game1/nest_{name}_front", front(p, 200 + k))
    print(f"nest: {2 * len(COLOR_NAMES)} pictures")


if __name__ == "__main__":
    main()
