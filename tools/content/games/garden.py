"""Game 2's garden: the sky, the meadow with its raised bed, the three planted rows, the flowers in the
nine balloon colours, the bean and the notifier's frame.

sky      2640 x 1080 px, the view and 360 px more on each side, for wide screens.
ground   2640 x 760 px; centred 1.8 units below the view's middle its top edge (the crest of the far
         hills) lies 2 units above the middle. It holds the hills, a hedge, the meadow and the bed of
         dark soil with its wooden boards.
row_N_crest, row_N_face  one planted ridge in two layers, N = 0 (back) to 2 (front): the crest with a
         planting hole for every spot, drawn behind the row's flowers, and the front face, drawn in
         front of them so that a growing flower comes up out of the soil. Both are centred on the row's
         hole line; ROWS gives the rows' places and spots, which the scene repeats.
flower_COLOUR  84 x 154 px. The stem's foot lies 37 % of the height above the bottom: a flower grown
         to 1.55 times this size, half a rise above its spot, stands with its foot in its hole.
bean     56 x 40 px; notifier 280 x 280 px, a round sign on which the asked balloon is shown.
"""

import math

from kit import mix, OUTLINE, PALETTE, rng, WIDE, write_picture
from kit.hundredths import circle, ellipse, fmt, path, rect, sky_gradient, svg

PX = 100  # px per world unit

SKY_TOP, SKY_LOW = "#6FBFEA", "#D9F2FC"
HILL_FAR, HILL_NEAR = "#97CF84", "#7DBE69"
HEDGE, HEDGE_SHADE, HEDGE_LIGHT = "#4F9A45", "#3C7F35", "#6DB35E"
MEADOW, MEADOW_SHADE = "#86C765", "#6DAF50"
GRASS_LINE = "#4F8F36"
SOIL, SOIL_DARK, SOIL_LIGHT = "#7A4B2A", "#5E3720", "#94603A"
CREST, CREST_LIGHT = "#9A6640", "#B27A50"
HOLE, HOLE_DEEP = "#4A2A16", "#3A200F"
WOOD, WOOD_SHADE, WOOD_LIGHT = "#D9A066", "#B5773F", "#EEC28E"
STEM, STEM_SHADE = "#4CAF50", "#2E7D32"
LEAF, LEAF_SHADE = "#66BB6A", "#3E9142"

# The rows of the bed: (hole line y in world units, x of the first spot, spacing, number of spots).
# Nine, ten and eleven spots from the back to the front, each row shifted against the next so that the
# flowers of a row stand between those of the row behind.
ROWS = [
    (-0.7, -6.4, 1.6, 9),
    (-2.25, -7.425, 1.65, 10),
    (-3.85, -8.0, 1.6, 11),
]
ROW_PAD = 0.75       # the ridge reaches this far beyond its outer spots (world units)
CREST_UP = 0.2       # the crest rises this far above the hole line
FACE_DOWN = 0.6      # the face reaches this far below it: deeper than a growing flower's foot goes

# Both layers of a row share one frame, centred on the hole line.
ROW_H = int(round(2 * (FACE_DOWN + 0.1) * PX))

GROUND_CENTRE_Y = -1.8
GROUND_H = 760


def poly_d(points, close=True):
    d = "M " + " L ".join(f"{fmt(float(x))} {fmt(float(y))}" for x, y in points)
    return d + (" Z" if close else "")


def wave(y0, amp, period, phase, w, n=96, x0=0.0):
    return [(x0 + w * i / n, y0 + amp * math.sin(2 * math.pi * ((x0 + w * i / n) / period) + phase)
             + amp * 0.4 * math.sin(2 * math.pi * ((x0 + w * i / n) / (period * 0.47)) + phase * 1.7))
            for i in range(n + 1)]


# ------------------------------------------------------------------ sky and ground

def sky():
    return sky_gradient(WIDE, 1080, SKY_TOP, SKY_LOW)


# The sun at the top right, clear of the exit button and of the notifier in the middle. Game 2 places
# it at (7.3, 3.7) from the sky's centre: at (SIDE + 1690, 170) px on the sky picture.


def sun():
    c = 140
    out = circle(c, c, 140, fill="#FFFFFF", opacity=0.28)
    for k in range(12):
        a = math.radians(k * 30 + 15)
        x0, y0 = c + math.cos(a) * 108, c + math.sin(a) * 108
        x1, y1 = c + math.cos(a) * 128, c + math.sin(a) * 128
        out += path(f"M {fmt(x0)} {fmt(y0)} L {fmt(x1)} {fmt(y1)}", stroke="#FFD54F", sw=10)
    out += circle(c, c, 90, fill="#FFE066", stroke="#F2B705", sw=6)
    out += ellipse(c - 30, c - 32, 24, 14, fill="#FFF6C2", opacity=0.8)
    return svg(2 * c, 2 * c, out)


def to_px_y(world_y):
    """World y to a y in the ground picture."""
    return GROUND_H / 2 - (world_y - GROUND_CENTRE_Y) * PX


def to_px_x(world_x):
    return WIDE / 2 + world_x * PX


def hedge(y_base, w, r):
    """A row of round bushes along the back of the meadow, under one outline."""
    bushes = []
    x = -30.0
    while x < w + 60:
        rr = r.uniform(44, 60)
        bushes.append((x, y_base - rr * 0.55, rr))
        x += rr * 1.3
    out = ""
    for x, y, rr in bushes:
        out += circle(x, y, rr + 2.5, fill=OUTLINE)
    for x, y, rr in bushes:
        out += circle(x, y, rr - 2.5, fill=HEDGE_SHADE)
    for x, y, rr in bushes:
        out += circle(x - rr * 0.12, y - rr * 0.15, rr * 0.8, fill=HEDGE)
        out += path(f"M {fmt(x - rr * 0.4)} {fmt(y - rr * 0.35)} q {fmt(rr * 0.2)} {fmt(-rr * 0.2)} "
                    f"{fmt(rr * 0.4)} 0", stroke=HEDGE_LIGHT, sw=5)
    return out


def tuft(x, y, s, colour):
    d = (f"M {fmt(x - 10 * s)} {fmt(y)} Q {fmt(x - 10 * s)} {fmt(y - 10 * s)} {fmt(x - 16 * s)} {fmt(y - 18 * s)} "
         f"M {fmt(x)} {fmt(y)} Q {fmt(x)} {fmt(y - 13 * s)} {fmt(x + 2 * s)} {fmt(y - 22 * s)} "
         f"M {fmt(x + 10 * s)} {fmt(y)} Q {fmt(x + 11 * s)} {fmt(y - 10 * s)} {fmt(x + 17 * s)} {fmt(y - 15 * s)}")
    return path(d, stroke=colour, sw=4 * s)


def bed_outline():
    """The bed's soil: a trapezoid, narrower at the back, in ground-picture px."""
    top = to_px_y(-0.15)
    bottom = to_px_y(-4.75)
    return [(to_px_x(-7.9), top), (to_px_x(7.9), top), (to_px_x(9.7), bottom), (to_px_x(-9.7), bottom)]


def ground():
    w, h = WIDE, GROUND_H
    r = rng(23)
    out = ""
    far = wave(30, 18, 1000, 0.9, w)
    out += path(poly_d(far + [(w, h), (0, h)]), fill=HILL_FAR)
    out += path(poly_d(far, close=False), stroke=OUTLINE, sw=4)
    near = wave(78, 12, 760, 2.4, w)
    out += path(poly_d(near + [(w, h), (0, h)]), fill=HILL_NEAR)
    out += path(poly_d(near, close=False), stroke=OUTLINE, sw=4)
    out += hedge(168, w, r)
    out += rect(0, 160, w, h - 160, fill=MEADOW)
    out += path(f"M 0 160 L {w} 160", stroke=OUTLINE, sw=4)
    for k, y in enumerate((300, 470, 640)):
        out += path(poly_d(wave(y, 10, 800, k * 1.3, w) + [(w, h), (0, h)]), fill=mix(MEADOW, MEADOW_SHADE, 0.3 + 0.2 * k),
                    opacity=0.5)
    # grass tufts on the meadow beside the bed
    quad = bed_outline()
    for _ in range(90):
        x, y = r.uniform(0, w), r.uniform(190, h - 10)
        # not on the bed itself
        t = (y - quad[0][1]) / (quad[3][1] - quad[0][1])
        left = quad[0][0] + (quad[3][0] - quad[0][0]) * t - 60
        right = quad[1][0] + (quad[2][0] - quad[1][0]) * t + 60
        if quad[0][1] - 20 < y < quad[3][1] + 60 and left < x < right:
            continue
        out += tuft(x, y, 0.8 + (y - 190) / (h - 190) * 0.7, GRASS_LINE)
    # the bed: the back board, the soil, the side boards, the front board
    tl, tr, br, bl = quad
    board = 26
    out += path(poly_d([(tl[0] - 14, tl[1] - board), (tr[0] + 14, tr[1] - board), (tr[0] + 14, tr[1] + 6),
                        (tl[0] - 14, tl[1] + 6)]), fill=WOOD, stroke=OUTLINE, sw=5)
    out += rect(tl[0] - 8, tl[1] - 9, tr[0] - tl[0] + 16, 5, fill=WOOD_SHADE, rx=2)
    out += path(poly_d(quad), fill=SOIL, stroke=OUTLINE, sw=5)
    # soil crumbs
    for _ in range(140):
        y = r.uniform(tl[1] + 12, bl[1] - 12)
        t = (y - tl[1]) / (bl[1] - tl[1])
        x = r.uniform(tl[0] + (bl[0] - tl[0]) * t + 20, tr[0] + (br[0] - tr[0]) * t - 20)
        out += ellipse(x, y, r.uniform(4, 8), r.uniform(2.5, 4), fill=r.choice([SOIL_DARK, SOIL_LIGHT]), opacity=0.8)
    for side in (-1, 1):
        a, b = (tl, bl) if side < 0 else (tr, br)
        pts = [(a[0] + side * 2, a[1] - 2), (a[0] + side * 26, a[1] - 2), (b[0] + side * 30, b[1] + 4),
               (b[0] + side * 2, b[1] + 4)]
        out += path(poly_d(pts), fill=WOOD_SHADE, stroke=OUTLINE, sw=5)
    fy = bl[1]
    out += path(poly_d([(bl[0] - 34, fy - 8), (br[0] + 34, fy - 8), (br[0] + 34, fy + 48), (bl[0] - 34, fy + 48)]),
                fill=WOOD, stroke=OUTLINE, sw=5)
    out += rect(bl[0] - 26, fy + 30, br[0] - bl[0] + 52, 7, fill=WOOD_SHADE, rx=3)
    out += rect(bl[0] - 26, fy + 2, br[0] - bl[0] + 52, 5, fill=WOOD_LIGHT, rx=2, opacity=0.8)
    x = bl[0] + 60
    while x < br[0] - 30:
        out += circle(x, fy + 20, 5, fill=WOOD_SHADE, stroke=OUTLINE, sw=2.5)
        x += 240
    return svg(w, h, out)


# ------------------------------------------------------------------ rows

def row_width(row):
    _, x0, step, n = ROWS[row]
    return (n - 1) * step + 2 * ROW_PAD


def row_crest(row):
    _, _, step, n = ROWS[row]
    w = int(round(row_width(row) * PX))
    h = ROW_H
    cy = h / 2  # the hole line
    top = cy - CREST_UP * PX
    r = rng(60 + row)
    pts = wave(top, 3, 260, row * 1.1, w - 20, n=60, x0=10)
    body = pts + [(w - 10, cy + 20), (10, cy + 20)]
    out = path(poly_d(body), fill=CREST, stroke=OUTLINE, sw=5)
    out += path(poly_d(wave(top + 8, 2, 220, row, w - 60, n=40, x0=30), close=False), stroke=CREST_LIGHT, sw=5)
    for i in range(n):
        hx = (ROW_PAD + i * step) * PX
        out += ellipse(hx, cy + 2, 30, 11, fill=HOLE, stroke=OUTLINE, sw=3.5)
        out += ellipse(hx, cy + 5, 20, 6, fill=HOLE_DEEP)
    for _ in range(int(w / 40)):
        x = r.uniform(20, w - 20)
        out += ellipse(x, r.uniform(top + 12, cy + 14), r.uniform(3, 6), r.uniform(2, 3), fill=SOIL_LIGHT, opacity=0.8)
    return svg(w, h, out)


def row_face(row):
    _, _, step, n = ROWS[row]
    w = int(round(row_width(row) * PX))
    h = ROW_H  # the crest's frame: the hole line in the middle, so both layers share one place
    cy = h / 2
    bottom = cy + FACE_DOWN * PX
    r = rng(70 + row)
    # the front face: its top runs along the hole line, dipping round the near half of every hole
    top_pts = [(10.0, cy + 2)]
    for i in range(n):
        hx = (ROW_PAD + i * step) * PX
        top_pts += [(hx - 34, cy + 2)]
        for k in range(0, 13):
            a = math.pi * k / 12
            top_pts.append((hx - 30 * math.cos(a), cy + 2 + 11 * math.sin(a)))
        top_pts += [(hx + 34, cy + 2)]
    top_pts.append((w - 10.0, cy + 2))
    # a rounded bottom edge
    bot = wave(bottom - 6, 4, 300, row * 0.7, w - 20, n=50, x0=10)[::-1]
    out = path(poly_d(top_pts + [(w - 4.0, cy + 14), (w - 10.0, bottom - 20)] + bot + [(4.0, bottom - 20), (4.0, cy + 14)]),
               fill=SOIL, stroke=OUTLINE, sw=5)
    out += path(poly_d(wave(bottom - 22, 3, 240, row, w - 50, n=40, x0=25), close=False), stroke=SOIL_DARK, sw=7,
                opacity=0.7)
    for _ in range(int(w / 30)):
        x = r.uniform(24, w - 24)
        out += ellipse(x, r.uniform(cy + 18, bottom - 26), r.uniform(3, 7), r.uniform(2, 3.5),
                       fill=r.choice([SOIL_DARK, SOIL_LIGHT]), opacity=0.75)
    # a few sprouts of grass along the face
    for _ in range(int(w / 260)):
        x = r.uniform(40, w - 40)
        out += tuft(x, bottom - 10, 0.8, GRASS_LINE)
    return svg(w, h, out)


# ------------------------------------------------------------------ flowers, bean, notifier

FW, FH = 84, 154
FOOT = FH * (1 - 0.37)


def flower(name):
    p = PALETTE[name]
    main, shade, light = p["base"], p["shade"], p["light"]
    lit = range(5, 8)
    if name == "black":
        # On dark soil a black flower needs a lighter rim on its petals to stand out.
        shade, light, lit = "#5B707B", "#9FB3BD", range(8)
    centre, centre_shade = ("#FFCA28", "#F29F05") if name not in ("yellow", "orange") else ("#8D5524", "#6B3E17")
    cx, cy, pr = FW / 2, 40.0, 21.0
    out = ""
    # stem and two leaves
    out += path(f"M {fmt(cx)} {fmt(FOOT)} Q {fmt(cx - 5)} {fmt((FOOT + cy) / 2)} {fmt(cx)} {fmt(cy + 10)}",
                stroke=OUTLINE, sw=11)
    out += path(f"M {fmt(cx)} {fmt(FOOT)} Q {fmt(cx - 5)} {fmt((FOOT + cy) / 2)} {fmt(cx)} {fmt(cy + 10)}",
                stroke=STEM, sw=5.5)
    for side, ly, rot in ((-1, FOOT - 22, -35), (1, FOOT - 34, 35)):
        lx = cx + side * 15
        out += ellipse(lx, ly, 15, 7, fill=LEAF, stroke=OUTLINE, sw=3.5, transform=f"rotate({rot} {fmt(lx)} {fmt(ly)})")
        out += path(f"M {fmt(cx + side * 3)} {fmt(ly + 3)} L {fmt(lx + side * 8)} {fmt(ly - side * side * 4)}",
                    stroke=LEAF_SHADE, sw=2.5)
    # eight round petals under one outline, shaded on the lower side
    petals = []
    for k in range(8):
        a = math.radians(k * 45 - 90)
        petals.append((cx + math.cos(a) * pr, cy + math.sin(a) * pr, 15.5))
    for x, y, rr in petals:
        out += circle(x, y, rr + 2.5, fill=OUTLINE)
    for x, y, rr in petals:
        out += circle(x, y, rr - 2, fill=shade)
    for x, y, rr in petals:
        out += circle(x - 1.2, y - 1.8, rr - 4, fill=main)
    for x, y, rr in (petals[k] for k in lit):
        out += ellipse(x - 2, y - 4, 4, 2.5, fill=light, opacity=0.85)
    out += circle(cx, cy, 13.5, fill=centre_shade, stroke=OUTLINE, sw=3.5)
    out += circle(cx - 1.5, cy - 1.5, 9.5, fill=centre)
    for dx, dy in ((-3, 2), (3, -1), (1, 4)):
        out += circle(cx + dx, cy + dy, 1.4, fill=centre_shade)
    out += ellipse(cx - 4, cy - 5, 3, 2, fill="#FFFFFF", opacity=0.7)
    return svg(FW, FH, out)


def bean():
    w, h = 56, 40
    d = ("M 10 24 C 6 12 16 5 26 8 C 32 10 34 13 40 10 C 50 6 54 18 50 26 C 46 35 32 36 22 34 "
         "C 14 33 11 29 10 24 Z")
    out = path(d, fill="#8D5524", stroke=OUTLINE, sw=4)
    out += path("M 15 23 C 14 15 20 11 27 13 C 33 15 36 17 42 14 C 48 12 50 20 46 25 C 40 31 28 31 21 29 Z",
                fill="#A86A33")
    out += ellipse(22, 16, 5, 2.5, fill="#D6A06A", opacity=0.9, transform="rotate(-20 22 16)")
    out += path("M 30 22 q 4 3 9 1", stroke="#6B3E17", sw=2.5)
    return svg(w, h, out)


def notifier():
    w = h = 280
    c = w / 2
    out = ""
    # a round wooden sign with a pale sky in the middle; the balloon is drawn on it by the game
    out += circle(c, c + 4, 128, fill=WOOD_SHADE, stroke=OUTLINE, sw=6)
    out += circle(c - 2, c, 118, fill=WOOD)
    for k in range(10):
        a = math.radians(k * 36 + 10)
        out += circle(c + math.cos(a) * 112, c + 2 + math.sin(a) * 112, 5, fill=WOOD_SHADE, stroke=OUTLINE, sw=2.5)
    out += circle(c, c + 2, 98, fill="#BFE6F8", stroke=OUTLINE, sw=5)
    out += path(f"M {fmt(c - 70)} {fmt(c - 40)} q 30 -46 84 -50", stroke="#E4F5FD", sw=9)
    # a little grass at the bottom of the round picture
    out += path(f"M {fmt(c - 88)} {fmt(c + 50)} Q {fmt(c)} {fmt(c + 28)} {fmt(c + 88)} {fmt(c + 50)} "
                f"A 98 98 0 0 1 {fmt(c - 88)} {fmt(c + 50)} Z", fill=MEADOW, stroke=OUTLINE, sw=4)
    return svg(w, h, out)


def build():
    write_picture("garden/sky", sky())
    write_picture("garden/sun", sun())
    write_picture("garden/ground", ground())
    for row in range(len(ROWS)):
        write_picture(f"garden/row_{row}_crest", row_crest(row))
        write_picture(f"garden/row_{row}_face", row_face(row))
    names = ["red", "orange", "yellow", "green", "blue", "purple", "pink", "white", "black"]
    for name in names:
        write_picture(f"garden/flower_{name}", flower(name))
    write_picture("garden/bean", bean())
    write_picture("garden/notifier", notifier())
    print(f"{4 + 2 * len(ROWS) + len(names)} pictures")
