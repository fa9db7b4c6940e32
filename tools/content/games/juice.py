"""Game 5's pictures and animation controllers: the orchard meadow, the fruit tree, the three fruits
(lemon, orange, cherry) small on the branch and big on the ground, the juicer with its three
openings, the glass with its juice pieces and its straw, and the hen's drinking pose in parts.

Picture coordinates are px, y down, 100 px to a world unit. Several objects of the scene stand on
their feet: their pictures are children lifted by half the picture's height, so that the object's
position is the point where it touches the ground (the juicer's and the glass's fixed start heights
then keep them out of view on every screen from 4:3 to 22:9).

Layout (world units), which the scene assets/scenes/Game5.json follows:
  juicer   feet at (-3.8, -3.9); body picture 620 x 500 px lifted by 2.5. Openings (mouth centres,
           local): small (-2.25, 4.0) 0.96 wide, medium (-0.85, 4.0) 1.36 wide, large (0.8, 4.0)
           1.8 wide. The spout's nozzle ends at local (2.4, 1.66), above the glass.
  glass    base at (-1.35, -4.4); 130 x 170 px lifted by 0.85. Inner bottom 0.15, inner rim 1.66.
  straw    its tip at world (-0.12, -3.05), where the drinking hen's beak is.
  hen      230 x 200 px like the shared hen, at scale 0.96; at the straw she stands at (0.88, -3.55).
"""

import math

from kit import animation_rel, BLUSH, EYE, mix, OUTLINE, pretty, rng, WIDE, write_picture, write_text
from kit.hundredths import circle, ellipse, fmt, group, line, path, polygon, rect, svg
from shared import hen

LEAF, LEAF_SHADE, LEAF_LIGHT = "#66BB6A", "#3E9142", "#9CD67F"
BARK, BARK_SHADE = "#8D6E63", "#6D4C41"
MEADOW, MEADOW_SHADE, MEADOW_LIGHT = "#7CC35E", "#62A848", "#9BD67A"
HILL_FAR, HILL_NEAR = "#8CC97A", "#74B863"
GRASS_LINE = "#4F8F36"
# The juicer: a friendly mint machine, far from the three juice colours.
MINT, MINT_SHADE, MINT_LIGHT = "#4DB6AC", "#2E8F86", "#9BE0D8"
METAL, METAL_SHADE = "#CFD8DC", "#90A4AE"
HOLE, HOLE_SHADE = "#37474F", "#263238"
ACCENT = "#FF7043"


FRUITS = {
    # name: (main, shade, light, kind)
    "lemon": ("#FDD835", "#E0B000", "#FFF59D", "lemon"),
    "orange": ("#FB8C00", "#D86A00", "#FFCC80", "round"),
    "cherry": ("#B0123E", "#7E0B2C", "#F06292", "cherry"),
}
LEVEL_FRUITS = ["lemon", "orange", "cherry"]


def d(points, closed=True):
    s = "M " + " L ".join(f"{fmt(float(x))} {fmt(float(y))}" for x, y in points)
    return s + (" Z" if closed else "")


# ------------------------------------------------------------------ meadow

def wave(y0, amp, period, phase, w, n=96):
    pts = []
    for i in range(n + 1):
        x = w * i / n
        pts.append((x, y0 + amp * math.sin(2 * math.pi * (x / period) + phase)
                    + amp * 0.4 * math.sin(2 * math.pi * (x / (period * 0.47)) + phase * 1.7)))
    return pts


def ground():
    """2640 x 800 px, centred 2.3 units below the view's middle: the far hills' crest 1.7 above the
    middle, the meadow from 0.7 above it down past the bottom of a 16:9 view."""
    w, h = WIDE, 800
    r = rng(55)
    out = path(d([(0, h)] + wave(30, 14, 900, 0.4, w) + [(w, h)]), fill=HILL_FAR, stroke=OUTLINE, sw=5)
    out += path(d([(0, h)] + wave(70, 10, 700, 2.1, w) + [(w, h)]), fill=HILL_NEAR, stroke=OUTLINE, sw=5)
    # a row of small round trees on the far hills
    for i in range(14):
        x = 80 + i * 190 + r.uniform(-30, 30)
        y = 72 + r.uniform(-6, 6)
        out += line(x, y, x, y + 22, OUTLINE, 9) + line(x, y, x, y + 22, BARK, 4)
        out += circle(x, y - 14, 26, fill=LEAF_SHADE, stroke=OUTLINE, sw=4)
        out += circle(x - 5, y - 18, 18, fill=LEAF)
    out += path(d([(0, h)] + wave(100, 8, 1100, 1.0, w) + [(w, h)]), fill=MEADOW, stroke=OUTLINE, sw=5)
    # soft bands of the meadow towards the front
    for k, y in enumerate((300, 480, 650)):
        out += path(d([(0, h)] + wave(y, 10, 800 + k * 130, k * 1.3, w) + [(w, h)]),
                    fill=mix(MEADOW, MEADOW_SHADE, 0.22 + 0.18 * k))
    for _ in range(90):
        x, y = r.uniform(10, w - 10), r.uniform(130, h - 12)
        s = 0.7 + 0.6 * (y / h)
        out += path(f"M {fmt(x - 7 * s)} {fmt(y)} Q {fmt(x - 6 * s)} {fmt(y - 12 * s)} {fmt(x - 10 * s)} "
                    f"{fmt(y - 18 * s)} M {fmt(x)} {fmt(y)} Q {fmt(x + 1 * s)} {fmt(y - 14 * s)} {fmt(x + 5 * s)} "
                    f"{fmt(y - 20 * s)}", stroke=GRASS_LINE, sw=3)
    for _ in range(26):
        x, y = r.uniform(20, w - 20), r.uniform(160, h - 20)
        s = 0.8 + 0.5 * (y / h)
        for a in range(5):
            px, py = x + math.cos(a * 1.2566) * 6 * s, y + math.sin(a * 1.2566) * 6 * s
            out += circle(px, py, 5 * s, fill="#FFFFFF", stroke=OUTLINE, sw=1.5)
        out += circle(x, y, 4 * s, fill="#FFD54F")
    return svg(w, h, out)


def tree():
    """680 x 600 px, centred at (5.7, 1.5): a broad round crown from -0.4 to 4.4 and the trunk down to
    its foot at y -1.3. The fifteen fruits hang in front of the crown."""
    w, h = 680, 600
    r = rng(5)
    cx, top = 340, 260
    out = ellipse(cx, 580, 110, 16, fill="#000000", opacity=0.12)
    trunk = (f"M {cx - 42} {top + 120} L {cx - 36} 566 Q {cx - 60} 584 {cx - 84} 586 L {cx + 84} 586 "
             f"Q {cx + 60} 584 {cx + 36} 566 L {cx + 42} {top + 120} Z")
    out += path(trunk, fill=BARK, stroke=OUTLINE, sw=5)
    out += path(f"M {cx + 10} {top + 150} L {cx + 14} 560", stroke=BARK_SHADE, sw=6)
    out += path(f"M {cx - 40} {top + 170} Q {cx - 110} {top + 120} {cx - 150} {top + 70}", stroke=OUTLINE, sw=20)
    out += path(f"M {cx - 40} {top + 170} Q {cx - 110} {top + 120} {cx - 150} {top + 70}", stroke=BARK, sw=11)
    circles = [(cx, top - 10, 170), (cx - 170, top + 20, 130), (cx + 170, top + 20, 130), (cx - 250, top + 70, 80),
               (cx + 250, top + 70, 80), (cx - 90, top - 130, 110), (cx + 90, top - 130, 110),
               (cx, top - 170, 90), (cx - 120, top + 120, 100), (cx + 120, top + 120, 100), (cx, top + 110, 110)]
    out += "".join(circle(x, y, rr + 2.5, fill=OUTLINE) for x, y, rr in circles)
    out += "".join(circle(x, y, rr - 2.5, fill=LEAF_SHADE) for x, y, rr in circles)
    out += "".join(circle(x - rr * 0.06, y - rr * 0.12, (rr - 2.5) * 0.9, fill=LEAF) for x, y, rr in circles)
    for _ in range(14):
        a = r.uniform(0, 2 * math.pi)
        dd = r.uniform(0.2, 0.85)
        x, y = cx + math.cos(a) * dd * 280, top - 20 + math.sin(a) * dd * 200
        out += path(f"M {fmt(x)} {fmt(y)} q 9 -9 18 0", stroke=LEAF_LIGHT, sw=5)
    return svg(w, h, out)


# ------------------------------------------------------------------ fruit

def fruit_body(kind, cx, cy, rad, main, shade, light, sw):
    out = ""
    if kind == "lemon":
        pts = []
        for i in range(48):
            a = 2 * math.pi * i / 48
            # a lemon: an oval with a little nipple at each end, lying a little tilted
            k = 1 + 0.14 * max(0.0, math.cos(a)) ** 12 + 0.14 * max(0.0, -math.cos(a)) ** 12
            pts.append((math.cos(a) * rad * 1.0 * k, math.sin(a) * rad * 0.8))
        rot = f"translate({fmt(cx)} {fmt(cy)}) rotate(-20)"
        inner = [(x * 0.8 - rad * 0.08, y * 0.8 - rad * 0.08) for x, y in pts]
        out += group(path(d(pts), fill=shade, stroke=OUTLINE, sw=sw) + path(d(inner), fill=main)
                     + ellipse(-rad * 0.38, -rad * 0.3, rad * 0.28, rad * 0.13, fill=light, opacity=0.85), rot)
        out += path(f"M {fmt(cx + rad * 0.62)} {fmt(cy - rad * 0.5)} q {fmt(rad * 0.1)} {fmt(-rad * 0.25)} "
                    f"{fmt(rad * 0.05)} {fmt(-rad * 0.42)}", stroke=OUTLINE, sw=max(3, sw * 0.8))
        out += ellipse(cx + rad * 0.42, cy - rad * 0.92, rad * 0.32, rad * 0.14, fill=LEAF, stroke=OUTLINE,
                       sw=max(2, sw * 0.6), transform=f"rotate(-25 {fmt(cx + rad * 0.42)} {fmt(cy - rad * 0.92)})")
    elif kind == "round":
        out += circle(cx, cy, rad, fill=shade, stroke=OUTLINE, sw=sw)
        out += circle(cx - rad * 0.1, cy - rad * 0.1, rad * 0.8, fill=main)
        # the peel's little dimples
        rr = rng(3)
        for _ in range(7):
            a, k = rr.uniform(0, 6.28), rr.uniform(0.2, 0.7)
            out += circle(cx + math.cos(a) * rad * k, cy + math.sin(a) * rad * k, rad * 0.035, fill=shade,
                          opacity=0.6)
        out += ellipse(cx - rad * 0.42, cy - rad * 0.38, rad * 0.14, rad * 0.24, fill=light, opacity=0.85,
                       transform=f"rotate(35 {fmt(cx - rad * 0.42)} {fmt(cy - rad * 0.38)})")
        out += circle(cx + rad * 0.05, cy - rad * 0.9, rad * 0.11, fill=BARK_SHADE, stroke=OUTLINE, sw=2)
        out += ellipse(cx + rad * 0.42, cy - rad * 0.98, rad * 0.34, rad * 0.14, fill=LEAF, stroke=OUTLINE,
                       sw=max(2, sw * 0.6), transform=f"rotate(-20 {fmt(cx + rad * 0.42)} {fmt(cy - rad * 0.98)})")
    else:  # cherry: a plump round fruit with a dip at the top and a long stalk
        body = []
        for i in range(48):
            a = 2 * math.pi * i / 48
            k = 1 - 0.16 * max(0.0, -math.sin(a)) ** 10
            body.append((cx + math.cos(a) * rad * 1.02 * k, cy + 0.06 * rad + math.sin(a) * rad * 0.94 * k))
        inner = [(cx + (x - cx) * 0.8 - rad * 0.09, cy + (y - cy) * 0.8 - rad * 0.08) for x, y in body]
        out += path(f"M {fmt(cx)} {fmt(cy - rad * 0.72)} Q {fmt(cx + rad * 0.1)} {fmt(cy - rad * 1.25)} "
                    f"{fmt(cx + rad * 0.45)} {fmt(cy - rad * 1.45)}", stroke=OUTLINE, sw=max(5, sw * 1.6))
        out += path(f"M {fmt(cx)} {fmt(cy - rad * 0.72)} Q {fmt(cx + rad * 0.1)} {fmt(cy - rad * 1.25)} "
                    f"{fmt(cx + rad * 0.45)} {fmt(cy - rad * 1.45)}", stroke="#7CB342", sw=max(2, sw * 0.6))
        out += ellipse(cx + rad * 0.72, cy - rad * 1.3, rad * 0.3, rad * 0.13, fill=LEAF, stroke=OUTLINE,
                       sw=max(2, sw * 0.6), transform=f"rotate(20 {fmt(cx + rad * 0.72)} {fmt(cy - rad * 1.3)})")
        out += path(d(body), fill=shade, stroke=OUTLINE, sw=sw) + path(d(inner), fill=main)
        out += ellipse(cx - rad * 0.4, cy - rad * 0.25, rad * 0.13, rad * 0.26, fill=light, opacity=0.9,
                       transform=f"rotate(25 {fmt(cx - rad * 0.4)} {fmt(cy - rad * 0.25)})")
        out += circle(cx - rad * 0.2, cy - rad * 0.55, rad * 0.06, fill="#FFFFFF", opacity=0.8)
    return out


def fruit(name, big):
    main, shade, light, kind = FRUITS[name]
    size = 160 if big else 80
    rad = (62 if big else 30) * (0.9 if kind == "cherry" else 1)
    sw = 5 if big else 4
    # the cherry sits lower, under its long stalk
    cy = size / 2 + (14 if kind == "cherry" else 4) * (size / 160)
    return svg(size, size, fruit_body(kind, size / 2, cy, rad, main, shade, light, sw))


# ------------------------------------------------------------------ juicer

JW, JH = 620, 500
# Hopper mouths: centre x (px), half width (px); the mouth ellipse lies at y MOUTH_Y.
HOPPERS = {"small": (85, 48), "medium": (225, 68), "large": (390, 90)}
MOUTH_Y, BODY_TOP = 100, 168


def hopper_front(cx, hw):
    """The hopper's front wall: from the front half of its mouth down to the body, a little narrower."""
    ry = hw * 0.28
    pts = [(cx - hw, MOUTH_Y)]
    for i in range(1, 24):
        a = math.pi - math.pi * i / 24
        pts.append((cx + math.cos(a) * hw, MOUTH_Y + math.sin(a) * ry))
    pts += [(cx + hw, MOUTH_Y), (cx + hw * 0.9, BODY_TOP + 6), (cx - hw * 0.9, BODY_TOP + 6)]
    out = path(d(pts), fill=METAL_SHADE, stroke=OUTLINE, sw=5)
    inner = [(cx - hw * 0.78, MOUTH_Y + ry * 0.9), (cx + hw * 0.5, MOUTH_Y + ry * 0.95),
             (cx + hw * 0.44, BODY_TOP), (cx - hw * 0.72, BODY_TOP)]
    out += path(d(inner), fill=METAL)
    out += path(f"M {fmt(cx - hw * 0.7)} {fmt(MOUTH_Y + ry + 10)} L {fmt(cx - hw * 0.64)} {fmt(BODY_TOP - 4)}",
                stroke="#FFFFFF", sw=5, opacity=0.7)
    return out


def hopper_back(cx, hw):
    """The inside of the hopper's mouth, seen from above: behind a fruit that sinks in."""
    ry = hw * 0.28
    out = ellipse(cx, MOUTH_Y, hw, ry, fill=METAL_SHADE, stroke=OUTLINE, sw=5)
    out += ellipse(cx, MOUTH_Y + ry * 0.18, hw * 0.8, ry * 0.7, fill=HOLE)
    out += ellipse(cx, MOUTH_Y + ry * 0.35, hw * 0.5, ry * 0.4, fill=HOLE_SHADE)
    return out


def juicer_body():
    out = ""
    # feet
    for x in (95, 405):
        out += rect(x - 42, 462, 84, 34, fill=HOLE, rx=14, stroke=OUTLINE, sw=5)
    # the spout: a pipe from the right side, bending down into a nozzle over the glass
    out += path("M 455 262 L 510 262 Q 550 262 550 300 L 550 318", stroke=OUTLINE, sw=44)
    out += path("M 455 262 L 510 262 Q 550 262 550 300 L 550 318", stroke=METAL, sw=32)
    out += path("M 470 252 L 510 252", stroke="#FFFFFF", sw=6, opacity=0.7)
    out += rect(528, 308, 44, 26, fill=METAL_SHADE, rx=8, stroke=OUTLINE, sw=5)
    # the body
    out += rect(22, BODY_TOP, 450, 300, fill=MINT_SHADE, rx=46, stroke=OUTLINE, sw=6)
    out += rect(34, BODY_TOP + 10, 414, 268, fill=MINT, rx=38)
    out += path(f"M 60 {BODY_TOP + 26} L 420 {BODY_TOP + 26}", stroke=MINT_LIGHT, sw=10, opacity=0.8)
    # a window band where the pressing shows, and a friendly face on the front
    out += rect(60, 380, 260, 56, fill=MINT_SHADE, rx=24, stroke=OUTLINE, sw=4)
    for i in range(5):
        out += circle(92 + i * 49, 408, 11, fill=MINT_LIGHT, stroke=OUTLINE, sw=3)
    out += circle(150, 290, 13, fill=EYE) + circle(146, 285, 4, fill="#FFFFFF")
    out += circle(250, 290, 13, fill=EYE) + circle(246, 285, 4, fill="#FFFFFF")
    out += path("M 170 322 Q 200 346 230 322", stroke=EYE, sw=6)
    out += ellipse(120, 322, 16, 9, fill=BLUSH, opacity=0.6) + ellipse(280, 322, 16, 9, fill=BLUSH, opacity=0.6)
    # the dial's socket and the lamp's socket
    out += circle(390, 300, 44, fill=METAL_SHADE, stroke=OUTLINE, sw=5)
    out += circle(390, 408, 20, fill=HOLE, stroke=OUTLINE, sw=4)
    for name in ("small", "medium", "large"):
        out += hopper_front(*HOPPERS[name])
    return svg(JW, JH, out)


def juicer_openings():
    return svg(JW, JH, "".join(hopper_back(*HOPPERS[n]) for n in ("small", "medium", "large")))


def juicer_dial():
    """The dial on the front, 100 x 100 px: it spins while the juicer presses."""
    out = circle(50, 50, 34, fill=METAL, stroke=OUTLINE, sw=5)
    for i in range(4):
        a = i * math.pi / 2
        out += line(50 + math.cos(a) * 10, 50 + math.sin(a) * 10, 50 + math.cos(a) * 26, 50 + math.sin(a) * 26,
                    OUTLINE, 6)
    out += circle(50, 50, 9, fill=ACCENT, stroke=OUTLINE, sw=3)
    return svg(100, 100, out)


def juicer_lamp(on):
    out = circle(25, 25, 16, fill="#FFEE58" if on else "#B0BEC5", stroke=OUTLINE, sw=4)
    if on:
        out += circle(20, 20, 5, fill="#FFFFFF", opacity=0.9)
    else:
        out += circle(20, 20, 4, fill="#FFFFFF", opacity=0.5)
    return svg(50, 50, out)


def juicer_lever():
    """The handle on the juicer's left side, 120 x 200 px, pivot low in the picture: it pumps down
    while the juicer presses."""
    out = path("M 60 180 L 60 50", stroke=OUTLINE, sw=20) + path("M 60 180 L 60 50", stroke=METAL, sw=10)
    out += circle(60, 40, 26, fill=ACCENT, stroke=OUTLINE, sw=5) + circle(52, 32, 8, fill="#FFAB91")
    out += circle(60, 180, 16, fill=METAL_SHADE, stroke=OUTLINE, sw=4)
    return svg(120, 200, out)


def juicer_steam():
    r = rng(9)
    out = ""
    for cx, cy, rr in ((30, 40, 18), (50, 28, 16), (44, 50, 14)):
        out += circle(cx + r.uniform(-2, 2), cy, rr, fill="#FFFFFF", stroke=OUTLINE, sw=3)
    return svg(80, 80, out)


def juicer_shadow():
    return svg(500, 60, ellipse(250, 30, 240, 22, fill="#000000", opacity=0.16))


def juicer_marks(hw):
    """Working marks that show over an opening while a fruit is taken in: short curved strokes."""
    w = int(hw * 2 + 40)
    out = ""
    for i, x in enumerate((w * 0.22, w * 0.5, w * 0.78)):
        h = 26 if i == 1 else 18
        out += path(f"M {fmt(x - 6)} {fmt(40 - h / 2)} Q {fmt(x + 6)} 40 {fmt(x - 6)} {fmt(40 + h / 2)}",
                    stroke=OUTLINE, sw=5)
    return svg(w, 80, out)


def flow():
    """The stream of juice, 40 x 180 px, drawn white and tinted by the game with the level's colour."""
    out = path("M 12 0 L 28 0 Q 26 90 30 170 Q 20 182 10 170 Q 14 90 12 0 Z", fill="#FFFFFF")
    out += path("M 17 8 Q 16 90 18 160", stroke="#E0E0E0", sw=3)
    out += circle(8, 150, 4, fill="#FFFFFF") + circle(33, 160, 3.5, fill="#FFFFFF")
    return svg(40, 180, out)


# ------------------------------------------------------------------ glass

GW, GH = 130, 170
GLASS_LINE = "#5D7B8A"


def glass_back():
    out = rect(5, 3, 120, 164, fill="#DDF3FB", rx=14, opacity=0.55)
    out += ellipse(65, 6, 57, 6, fill="#B9DDEA", opacity=0.8)
    return svg(GW, GH, out)


def glass_front():
    out = path("M 8 4 L 8 150 Q 8 166 24 166 L 106 166 Q 122 166 122 150 L 122 4", stroke=OUTLINE, sw=6)
    out += ellipse(65, 4, 57, 5, stroke=OUTLINE, sw=4)
    out += path("M 12 150 Q 14 160 26 160 L 104 160 Q 116 160 118 150", stroke="#FFFFFF", sw=4, opacity=0.6)
    out += path("M 24 22 L 24 120", stroke="#FFFFFF", sw=8, opacity=0.75)
    out += path("M 38 28 L 38 60", stroke="#FFFFFF", sw=5, opacity=0.6)
    return svg(GW, GH, out)


def glass_shadow():
    return svg(180, 30, ellipse(90, 15, 86, 12, fill="#000000", opacity=0.15))


def content_bottom():
    """106 x 18 px: the bottom of the juice, rounded like the glass's inside."""
    return svg(106, 18, path("M 0 0 L 106 0 L 106 4 Q 106 18 92 18 L 14 18 Q 0 18 0 4 Z", fill="#FFFFFF"))


def content_top():
    """106 x 14 px: the surface of the juice, seen a little from above; white takes the level's colour."""
    out = ellipse(53, 7, 53, 7, fill="#E4E4E4")
    out += path("M 10 9 Q 53 16 96 9", stroke="#FFFFFF", sw=3)
    return svg(106, 14, out)


# The straw in the glass's own coordinates (units, y up from the glass's base): a red and white
# bendy straw standing in the glass, bent over its rim towards the hen.
STRAW_PTS = [(0.32, 0.22), (0.32, 1.86)]
STRAW_BEND = (0.52, 1.86, 0.2)  # centre x, y, radius
STRAW_TIP = (1.23, 1.35)


def straw():
    """130 x 230 px. Its centre sits at (0.77, 1.2) in the glass's coordinates."""
    w, h = 130, 230
    ox, oy = 0.77 - 0.65, 1.2 + 1.15  # glass coordinates of the picture's top-left corner

    def px(p):
        return ((p[0] - ox) * 100, (oy - p[1]) * 100)

    bx, by, br = STRAW_BEND
    pts = [px(STRAW_PTS[0]), px(STRAW_PTS[1])]
    for i in range(1, 13):
        a = math.pi - math.pi * i / 13 * 0.75
        pts.append(px((bx + math.cos(a) * br, by + math.sin(a) * br)))
    pts.append(px(STRAW_TIP))
    dd = d(pts, closed=False)
    out = path(dd, stroke=OUTLINE, sw=17) + path(dd, stroke="#FFFFFF", sw=9)
    # red stripes along the straw, as short segments
    dash = 14
    acc = 0.0
    for i in range(len(pts) - 1):
        a, b = pts[i], pts[i + 1]
        ln = math.dist(a, b)
        t = 0.0
        while t < ln - 1e-6:
            step = min(dash - (acc % dash), ln - t)
            if int(acc // dash) % 2 == 0:
                p0 = (a[0] + (b[0] - a[0]) * t / ln, a[1] + (b[1] - a[1]) * t / ln)
                p1 = (a[0] + (b[0] - a[0]) * (t + step) / ln, a[1] + (b[1] - a[1]) * (t + step) / ln)
                out += line(p0[0], p0[1], p1[0], p1[1], "#E53935", 8)
            t += step
            acc += step
    return svg(w, h, out)


# ------------------------------------------------------------------ hen drinking

def hen_drink_parts(eyes):
    """The drinking hen in layers on the shared hen's 230 x 200 canvas: her neck stretched a little up and
    forward, the head at (55, 50) and the open beak round the straw's tip at (11, 48)."""
    hx, hy = 55.0, 50.0
    bx, by = 118.0, 118.0
    parts = {}
    parts["shadow"] = ellipse(118, 193, 70, 8, fill="#000000", opacity=0.14)
    legs = hen.leg((102 + 4, by + 30), (102, hen.GROUND - 8), False)
    legs += hen.leg((126 + 4, by + 30), (126, hen.GROUND - 8), False)
    parts["legs"] = legs
    back = ""
    for ang, ln in ((-62, 44), (-38, 48), (-14, 40)):
        a = math.radians(ang)
        tx = bx + 50 + math.cos(a) * ln * 0.45
        ty = by - 30 + math.sin(a) * ln * 0.55
        back += ellipse(tx, ty, 13, 27, fill=hen.FEATHER_SHADE, stroke=OUTLINE, sw=4.5,
                        transform=f"rotate({fmt(ang + 90)} {fmt(tx)} {fmt(ty)})")
        back += ellipse(tx - 2, ty - 3, 7, 18, fill=hen.FEATHER,
                        transform=f"rotate({fmt(ang + 90)} {fmt(tx - 2)} {fmt(ty - 3)})")
    back += hen.comb(hx, hy)
    parts["back"] = back
    shapes = [(bx, by, 60, 46, -10), (78, 84, 24, 38, 26), (hx, hy, 27, 26, 0)]
    body = hen.blob(shapes, hen.FEATHER, hen.FEATHER_SHADE)
    body += ellipse(bx - 24, by + 14, 28, 16, fill="#FFFFFF", opacity=0.55)
    parts["body"] = body
    parts["wing"] = hen.wing(bx + 4, by - 2, 6, 1.0)
    face = ellipse(hx - 18, hy + 18, 6.5, 9, fill=hen.COMB, stroke=OUTLINE, sw=3.5)
    ex, ey = hx - 6, hy - 9
    if eyes == "closed":
        face += path(f"M {fmt(ex - 7)} {fmt(ey + 1)} Q {fmt(ex)} {fmt(ey - 7)} {fmt(ex + 7)} {fmt(ey + 1)}",
                     stroke=EYE, sw=4)
    else:
        face += ellipse(ex, ey, 6, 7.5, fill=EYE) + circle(ex - 1.8, ey - 2.8, 2.4, fill="#FFFFFF")
    face += ellipse(hx + 4, hy + 6, 7.5, 4.5, fill=BLUSH, opacity=0.65)
    parts["face"] = face
    # the open beak round the straw: the upper half over it, the lower half under it
    beak = polygon([(hx - 22, hy - 9), (hx - 45, hy - 4), (hx - 40, hy - 1), (hx - 22, hy - 1)], hen.BEAK,
                   OUTLINE, 4)
    beak += polygon([(hx - 22, hy + 3), (hx - 40, hy + 7), (hx - 22, hy + 12)], hen.BEAK, OUTLINE, 4)
    parts["beak"] = beak
    return {k: svg(230, 200, v) for k, v in parts.items()}


# ------------------------------------------------------------------ animations

def write_controller(name, controller, comment):
    write_text(animation_rel("juice/" + name), "".join(f"// {line_}\n" for line_ in comment) +
               "// Written by tools/content/games/juice.py.\n" + pretty(controller) + "\n")


def track(path_, prop, keys):
    return {"path": path_, "property": prop, "keys": [[round(t, 3), v] for t, v in keys]}


HEN_PARTS = ["Legs", "Back", "Body", "Wing", "Face", "Beak"]


def chicken_controller():
    def parts(shown):
        return [track(p, "active", [(0.0, shown)]) for p in HEN_PARTS]

    walk = [track("", "picture", [(0.0, "eggs/hen_walk_0"), (0.125, "eggs/hen_walk_1"),
                                  (0.25, "eggs/hen_walk_2"), (0.375, "eggs/hen_walk_3")])] + parts(False)
    stand = [track("", "picture", [(0.0, "eggs/hen_idle_0"), (1.4, "eggs/hen_idle_1"),
                                   (2.1, "eggs/hen_idle_0")])] + parts(False)
    # Sipping: eyes shut with pleasure, a little gulp of the head and body every 0.6 s.
    bob = [(0.0, [0, 0]), (0.15, [0, -0.025]), (0.3, [0, 0]), (0.6, [0, 0])]
    drink = [track("", "picture", [(0.0, "shared/empty")])] + parts(True)
    drink += [track("Face", "picture", [(0.0, "juice/hen_drink_face_closed"), (1.5, "juice/hen_drink_face_open"),
                                        (1.8, "juice/hen_drink_face_closed")])]
    drink += [track("Body", "position", bob), track("Face", "position", bob), track("Back", "position", bob)]
    drink += [track("Wing", "rotation", [(0.0, 0), (0.3, -6), (0.6, 0)])]
    controller = {
        "parameters": {"isWalking": {"type": "bool", "default": False}, "idle": {"type": "bool", "default": False}},
        "defaultState": "stand",
        "states": {
            "walk": {"length": 0.5, "loop": True, "tracks": walk},
            "drink": {"length": 1.8, "loop": True, "tracks": drink},
            "stand": {"length": 2.4, "loop": True, "tracks": stand},
        },
        "transitions": [
            {"from": "*", "to": "drink", "conditions": [["idle", "==", True]]},
            {"from": "*", "to": "walk", "conditions": [["idle", "==", False], ["isWalking", "==", True]]},
            {"from": "*", "to": "stand", "conditions": [["idle", "==", False], ["isWalking", "==", False]]},
        ],
    }
    write_controller("chicken", controller, [
        "The hen who drinks the glass empty. \"idle\" shows her drinking pose, in parts, so that her beak",
        "can pass behind the straw while the rest of her stands in front of the glass; \"isWalking\" walks",
        "(the shared hen's frames); otherwise she stands. The drinking pose loops with a small gulp."])


def juicer_controller():
    rest = [track("", "scale", [(0.0, [1, 1])]), track("Lever", "rotation", [(0.0, 0)]),
            track("Dial", "rotation", [(0.0, 0)]), track("LampOn", "active", [(0.0, False)]),
            track("Steam1", "active", [(0.0, False)]), track("Steam2", "active", [(0.0, False)])]
    squash = [(0.0, [1, 1])]
    for k in range(3):
        t0 = 0.1 + k * 0.5
        squash += [(t0 + 0.12, [1.035, 0.95]), (t0 + 0.3, [0.99, 1.02]), (t0 + 0.45, [1, 1])]
    press = [track("", "scale", squash),
             track("Lever", "rotation", [(0.0, 0), (0.2, 28), (0.5, 0), (0.7, 28), (1.0, 0), (1.2, 28), (1.6, 0)]),
             track("Dial", "rotation", [(0.0, 0), (2.8, -720)]),
             track("LampOn", "active", [(0.0, True), (0.3, False), (0.6, True), (0.9, False), (1.2, True),
                                        (1.5, False), (1.8, True), (2.1, False), (2.4, True), (2.7, False)]),
             track("Steam1", "active", [(0.0, False), (0.4, True), (1.4, False)]),
             track("Steam1", "position", [(0.4, [-1.2, 5.0]), (1.4, [-1.5, 5.6])]),
             track("Steam2", "active", [(0.0, False), (0.9, True), (1.9, False)]),
             track("Steam2", "position", [(0.9, [1.4, 5.0]), (1.9, [1.7, 5.6])])]
    controller = {
        "parameters": {"press": {"type": "bool", "default": False}},
        "defaultState": "rest",
        "states": {"rest": {"length": 1.0, "loop": True, "tracks": rest},
                   "juicer": {"length": 2.8, "loop": False, "tracks": press}},
        "transitions": [{"from": "rest", "to": "juicer", "conditions": [["press", "==", True]]},
                        {"from": "juicer", "to": "rest", "atEnd": True}],
    }
    write_controller("juicer", controller, [
        "The juicer's pressing: \"press\" set starts the state \"juicer\" (2.8 s: the body squashes three",
        "times, the handle pumps, the dial spins, the lamp blinks, steam puffs rise); it then rests."])


def impact_controller():
    controller = {
        "parameters": {"hit": {"type": "bool", "default": False}},
        "defaultState": "none",
        "states": {"none": {"length": 0.1, "loop": True, "tracks": [track("", "picture", [(0.0, "shared/empty")])]},
                   "impact": {"length": 0.5, "loop": False, "tracks": [track("", "picture", [
                       (0.0, "shared/puff_1"), (0.1, "shared/puff_2"), (0.22, "shared/puff_3"),
                       (0.36, "shared/puff_4"), (0.46, "shared/empty")])]}},
        "transitions": [{"from": "none", "to": "impact", "conditions": [["hit", "==", True]]},
                        {"from": "impact", "to": "none", "atEnd": True}],
    }
    write_controller("impact", controller, [
        "A puff of dust at a foot of the juicer when it lands: \"hit\" set plays \"impact\" (0.5 s)."])


def build():
    write_picture("juice/ground", ground())
    write_picture("juice/tree", tree())
    for level, name in enumerate(LEVEL_FRUITS, start=1):
        write_picture(f"juice/fruit{level}_small", fruit(name, False))
        write_picture(f"juice/fruit{level}_big", fruit(name, True))
    write_picture("juice/juicer_body", juicer_body())
    write_picture("juice/juicer_openings", juicer_openings())
    write_picture("juice/juicer_dial", juicer_dial())
    write_picture("juice/juicer_lamp_off", juicer_lamp(False))
    write_picture("juice/juicer_lamp_on", juicer_lamp(True))
    write_picture("juice/juicer_lever", juicer_lever())
    write_picture("juice/juicer_steam", juicer_steam())
    write_picture("juice/juicer_shadow", juicer_shadow())
    for name in ("small", "medium", "large"):
        write_picture(f"juice/juicer_marks_{name}", juicer_marks(HOPPERS[name][1]))
    write_picture("juice/flow", flow())
    write_picture("juice/glass_back", glass_back())
    write_picture("juice/glass_front", glass_front())
    write_picture("juice/glass_shadow", glass_shadow())
    write_picture("juice/content_bottom", content_bottom())
    write_picture("juice/content_top", content_top())
    write_picture("juice/straw", straw())
    for eyes in ("open", "closed"):
        parts = hen_drink_parts(eyes)
        write_picture(f"juice/hen_drink_face_{eyes}", parts["face"])
        if eyes == "open":
            for k in ("shadow", "legs", "back", "body", "wing", "beak"):
                write_picture(f"juice/hen_drink_{k}", parts[k])
    chicken_controller()
    juicer_controller()
    impact_controller()
