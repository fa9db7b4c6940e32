"""The memory game's pictures: the meadow where the chicks sit, and the eight pictures a chick shows
when it opens its wings.

backdrop 2640 x 1080 px: the whole view and 360 px more on each side, for wide screens. Sky, far
         hills, the barn and the hen house behind a low fence, and a light meadow below it. The
         fence's foot sits 2.5 units above the view's middle, above the top row of chicks (y 1).
icons    160 x 160 px each, drawn at 1:1 on a 1920 x 1080 screen: a round cream plate with one thing
         on it that a small child can name, each of its own colour and shape: apple, banana, car,
         fish, grapes, teddy bear, frog, pig (picture indexes 0 to 7).
"""

import math

from kit import BLUSH, EYE, mix, OUTLINE, rng, SIDE, WIDE, write_picture
from kit.hundredths import circle, ellipse, fmt, group, path, rect, svg

SKY_TOP, SKY_LOW = "#74C3EC", "#D6F1FB"
HILL_FAR, HILL_NEAR = "#9ACF86", "#86C372"
# A pale spring meadow, lighter than every chick colour but white and yellow, and apart from both.
MEADOW, MEADOW_SHADE, MEADOW_LIGHT = "#B2DB8C", "#9CCB76", "#C6E7A4"
GRASS_LINE = "#6FA84F"
WOOD, WOOD_SHADE = "#D9A066", "#B5773F"
BARN, BARN_SHADE, ROOF = "#D9534F", "#B83E3B", "#8D5524"
PLATE, PLATE_RIM = "#FFF8E6", "#F1E2BE"


def wave(y0, amp, period, phase, w, n=96):
    pts = []
    for i in range(n + 1):
        x = w * i / n
        pts.append((x, y0 + amp * math.sin(2 * math.pi * (x / period) + phase)
                    + amp * 0.4 * math.sin(2 * math.pi * (x / (period * 0.47)) + phase * 1.7)))
    return pts


def poly_d(points):
    return "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in points)


# --------------------------------------------------------------------------- the meadow


def barn(x, y_feet):
    """A small red barn seen far away, its doors shut; x is its middle."""
    w, h = 230, 150
    left, top = x - w / 2, y_feet - h
    out = path(f"M {fmt(left - 14)} {fmt(top + 8)} L {fmt(x)} {fmt(top - 78)} L {fmt(left + w + 14)} {fmt(top + 8)} Z",
               fill=ROOF, stroke=OUTLINE, sw=5)
    out += rect(left, top, w, h, fill=BARN, stroke=OUTLINE, sw=5)
    out += rect(left + w - 34, top + 6, 28, h - 10, fill=BARN_SHADE)
    out += rect(left, top, w, h, stroke=OUTLINE, sw=5)
    # the doors with their white cross bracing
    dw, dh = 96, 98
    dl, dt = x - dw / 2, y_feet - dh
    out += rect(dl, dt, dw, dh, fill=BARN_SHADE, stroke=OUTLINE, sw=4.5)
    for a, b in (((dl, dt), (dl + dw / 2, y_feet)), ((dl + dw / 2, dt), (dl, y_feet)),
                 ((dl + dw / 2, dt), (dl + dw, y_feet)), ((dl + dw, dt), (dl + dw / 2, y_feet))):
        out += path(f"M {fmt(a[0])} {fmt(a[1])} L {fmt(b[0])} {fmt(b[1])}", stroke="#FFF3E0", sw=6)
    out += path(f"M {fmt(x)} {fmt(dt)} L {fmt(x)} {fmt(y_feet)}", stroke=OUTLINE, sw=4)
    out += rect(dl, dt, dw, dh, stroke=OUTLINE, sw=4.5)
    # the hay loft window
    out += circle(x, top - 18, 20, fill="#FFE9A8", stroke=OUTLINE, sw=4.5)
    out += path(f"M {fmt(x - 20)} {fmt(top - 18)} L {fmt(x + 20)} {fmt(top - 18)} "
                f"M {fmt(x)} {fmt(top - 38)} L {fmt(x)} {fmt(top + 2)}", stroke=OUTLINE, sw=3.5)
    return out


def hen_house(x, y_feet):
    """A little wooden hen house on short legs, with a ramp."""
    w, h = 150, 96
    left, top = x - w / 2, y_feet - h - 26
    out = ""
    for lx in (left + 16, left + w - 22):
        out += rect(lx, top + h - 4, 8, 32, fill=WOOD_SHADE, stroke=OUTLINE, sw=3.5)
    out += path(f"M {fmt(left + 24)} {fmt(top + h - 2)} L {fmt(left - 46)} {fmt(y_feet)}", stroke=OUTLINE, sw=14)
    out += path(f"M {fmt(left + 24)} {fmt(top + h - 2)} L {fmt(left - 46)} {fmt(y_feet)}", stroke=WOOD, sw=8)
    out += path(f"M {fmt(left - 10)} {fmt(top - 2)} L {fmt(x)} {fmt(top - 56)} L {fmt(left + w + 10)} {fmt(top - 2)} Z",
                fill="#1E88E5", stroke=OUTLINE, sw=5)
    out += rect(left, top, w, h, fill=WOOD, stroke=OUTLINE, sw=5)
    for k in range(1, 4):
        out += path(f"M {fmt(left + 4)} {fmt(top + k * h / 4)} L {fmt(left + w - 4)} {fmt(top + k * h / 4)}",
                    stroke=WOOD_SHADE, sw=3)
    out += path(f"M {fmt(left + 24)} {fmt(top + h)} L {fmt(left + 24)} {fmt(top + 42)} "
                f"Q {fmt(left + 44)} {fmt(top + 18)} {fmt(left + 64)} {fmt(top + 42)} L {fmt(left + 64)} {fmt(top + h)} Z",
                fill="#5D4037", stroke=OUTLINE, sw=4)
    out += rect(left + 88, top + 22, 40, 32, fill="#FFE9A8", stroke=OUTLINE, sw=4, rx=5)
    return out


def fence(y_feet, w):
    out = ""
    step = 110
    post_h = 64
    for y in (y_feet - post_h * 0.72, y_feet - post_h * 0.32):
        out += rect(-20, y - 7, w + 40, 14, fill=WOOD, rx=6, stroke=OUTLINE, sw=4)
    x = 40.0
    while x < w + step:
        d = (f"M {fmt(x - 10)} {fmt(y_feet)} L {fmt(x - 10)} {fmt(y_feet - post_h + 9)} "
             f"Q {fmt(x)} {fmt(y_feet - post_h - 5)} {fmt(x + 10)} {fmt(y_feet - post_h + 9)} "
             f"L {fmt(x + 10)} {fmt(y_feet)} Z")
        out += path(d, fill=WOOD, stroke=OUTLINE, sw=4)
        out += rect(x + 2, y_feet - post_h + 14, 4, post_h - 20, fill=WOOD_SHADE, rx=2)
        x += step
    return out


def tuft(x, y, s, colour):
    d = (f"M {fmt(x - 9 * s)} {fmt(y)} Q {fmt(x - 9 * s)} {fmt(y - 9 * s)} {fmt(x - 14 * s)} {fmt(y - 16 * s)} "
         f"M {fmt(x)} {fmt(y)} Q {fmt(x)} {fmt(y - 12 * s)} {fmt(x + 2 * s)} {fmt(y - 20 * s)} "
         f"M {fmt(x + 9 * s)} {fmt(y)} Q {fmt(x + 10 * s)} {fmt(y - 9 * s)} {fmt(x + 15 * s)} {fmt(y - 13 * s)}")
    return path(d, stroke=colour, sw=3.5 * s)


def daisy(x, y, s):
    out = ""
    for k in range(5):
        a = math.radians(k * 72 - 90)
        px, py = x + math.cos(a) * 6 * s, y + math.sin(a) * 6 * s
        out += circle(px, py, 4.2 * s, fill="#FFFFFF", stroke=OUTLINE, sw=1.8)
    out += circle(x, y, 3.6 * s, fill="#FFC928", stroke=OUTLINE, sw=1.8)
    return out


def backdrop():
    w, h = WIDE, 1080
    r = rng(23)
    out = ""
    # sky bands, pale towards the hills (a gradient would be drawn as one flat colour)
    bands = 12
    for i in range(bands):
        out += rect(0, 300 * i / bands, w, 300 / bands + 1, fill=mix(SKY_TOP, SKY_LOW, i / (bands - 1)))
    # the sun at the top right, clear of the exit button in the top left corner, and low enough that
    # its glow stays inside the picture (a 4:3 screen shows plain sky above it)
    out += circle(SIDE + 1790, 124, 92, fill="#FFFFFF", opacity=0.3)
    out += circle(SIDE + 1790, 124, 60, fill="#FFE066", stroke="#F2B705", sw=5)
    # far hills
    far = wave(222, 14, 820, 0.9, w)
    out += path(poly_d(far + [(w, h), (0, h)]) + " Z", fill=HILL_FAR)
    out += path(poly_d(far), stroke=OUTLINE, sw=4)
    near = wave(262, 10, 640, 2.4, w)
    out += path(poly_d(near + [(w, h), (0, h)]) + " Z", fill=HILL_NEAR)
    out += path(poly_d(near), stroke=OUTLINE, sw=4)
    # the farm behind the fence: barn at the left, hen house at the right
    out += barn(SIDE + 300, 292)
    out += hen_house(SIDE + 1620, 292)
    # the meadow, its top edge hidden by the fence
    out += rect(0, 282, w, h - 282, fill=MEADOW)
    out += fence(292, w)
    out += path(f"M 0 292 L {w} 292", stroke=OUTLINE, sw=4)
    # soft bands that darken the meadow a little towards the viewer
    for k, y in enumerate((470, 700, 900)):
        out += path(poly_d(wave(y, 12, 760, k * 1.7, w) + [(w, h), (0, h)]) + " Z",
                    fill=mix(MEADOW, MEADOW_SHADE, 0.3 + 0.25 * k), opacity=0.5)
    for _ in range(60):
        x, y = r.uniform(0, w), r.uniform(320, h - 8)
        s = 0.7 + (y - 320) / (h - 320) * 0.6
        out += tuft(x, y, s, GRASS_LINE)
    for _ in range(18):
        x, y = r.uniform(20, w - 20), r.uniform(330, h - 20)
        out += daisy(x, y, 0.8 + (y - 330) / (h - 330) * 0.5)
    return svg(w, h, out)


# --------------------------------------------------------------------------- the pictures

C = 80.0  # the middle of every picture


def plate(body):
    out = circle(C, C, 74, fill=PLATE_RIM, stroke=OUTLINE, sw=5)
    out += circle(C, C, 67, fill=PLATE)
    # the thing a little larger than drawn, to fill the plate
    grow = 1.04
    return svg(160, 160, out + group(body, transform=f"translate({fmt(C * (1 - grow))} {fmt(C * (1 - grow))}) scale({grow})"))


def apple():
    out = path(f"M {C} 52 Q {C + 4} 36 {C + 12} 28", stroke=OUTLINE, sw=7)
    out += path(f"M {C} 52 Q {C + 4} 36 {C + 12} 28", stroke="#8D5524", sw=3.5)
    body = (f"M {C} 56 C {C + 14} 44 {C + 44} 44 {C + 44} 76 C {C + 44} 102 {C + 24} 122 {C + 10} 118 "
            f"Q {C} 114 {C - 10} 118 C {C - 24} 122 {C - 44} 102 {C - 44} 76 C {C - 44} 44 {C - 14} 44 {C} 56 Z")
    out += path(body, fill="#C0292B", stroke=OUTLINE, sw=5)
    inner = (f"M {C - 4} 60 C {C + 8} 52 {C + 30} 52 {C + 32} 76 C {C + 32} 96 {C + 16} 110 {C + 4} 108 "
             f"Q {C - 6} 105 {C - 14} 110 C {C - 28} 110 {C - 38} 96 {C - 38} 78 C {C - 38} 54 {C - 16} 50 {C - 4} 60 Z")
    out += path(inner, fill="#E53935")
    out += ellipse(C - 22, 70, 7, 11, fill="#EF8A80", transform=f"rotate(25 {C - 22} 70)")
    out += path(f"M {C + 6} 44 Q {C + 26} 26 {C + 40} 38 Q {C + 24} 52 {C + 6} 44 Z", fill="#43A047",
                stroke=OUTLINE, sw=4)
    out += path(f"M {C + 10} 43 Q {C + 24} 38 {C + 34} 39", stroke="#2F8034", sw=2.5)
    return plate(out)


def banana():
    # a fat crescent lying from the stalk at the top left down to the tip at the right
    outer = "M 40 48 Q 30 104 84 124 Q 120 134 138 110 Q 126 108 108 104 Q 70 92 62 48 Z"
    out = path("M 62 48 L 60 32 L 42 34 L 40 48 Z", fill="#8D5524", stroke=OUTLINE, sw=4.5)
    out += path(outer, fill="#F2B31B", stroke=OUTLINE, sw=5)
    out += path("M 47 52 Q 42 98 86 114 Q 108 120 126 112 Q 104 106 92 100 Q 64 86 58 52 Z", fill="#FDD835")
    out += path("M 50 60 Q 52 92 80 106", stroke="#FFF59D", sw=6)
    out += path(outer, stroke=OUTLINE, sw=5)
    out += circle(137, 110, 4.5, fill="#5D4037", stroke=OUTLINE, sw=2.5)
    return plate(out)


def car():
    out = ""
    body = "M 26 96 L 26 80 Q 26 72 36 70 L 52 68 L 64 48 Q 68 42 76 42 L 104 42 Q 112 42 116 48 L 126 68 Q 136 70 136 82 L 136 96 Z"
    out += path(body, fill="#1E88E5", stroke=OUTLINE, sw=5)
    out += path("M 30 86 L 132 86 L 132 94 L 30 94 Z", fill="#1568C2")
    out += path("M 64 68 L 72 52 Q 74 49 78 49 L 88 49 L 88 68 Z", fill="#BFE6FB", stroke=OUTLINE, sw=3.5)
    out += path("M 96 68 L 96 49 L 102 49 Q 107 49 109 53 L 116 68 Z", fill="#BFE6FB", stroke=OUTLINE, sw=3.5)
    out += circle(130, 78, 4, fill="#FFE066", stroke=OUTLINE, sw=2.5)
    for wx in (50, 112):
        out += circle(wx, 98, 15, fill="#37474F", stroke=OUTLINE, sw=5)
        out += circle(wx, 98, 6, fill="#CFD8DC", stroke=OUTLINE, sw=2.5)
    return plate(out)


def fish():
    out = path("M 104 80 L 136 56 Q 132 80 136 104 Z", fill="#E06C00", stroke=OUTLINE, sw=5)
    out += path("M 66 56 Q 78 38 94 52 Z", fill="#E06C00", stroke=OUTLINE, sw=4.5)
    out += ellipse(72, 80, 44, 30, fill="#FB8C00", stroke=OUTLINE, sw=5)
    out += path("M 34 88 Q 70 112 110 88 Q 72 102 34 88 Z", fill="#FFB85C")
    for sx in (78, 92):
        out += path(f"M {sx} 66 Q {sx + 8} 80 {sx} 94", stroke="#E06C00", sw=3.5)
    out += path("M 74 86 Q 84 98 92 90", stroke=OUTLINE, sw=3.5)
    out += circle(50, 74, 8, fill="#FFFFFF", stroke=OUTLINE, sw=3)
    out += circle(51, 75, 4.2, fill=EYE)
    out += path("M 30 86 Q 36 90 40 86", stroke=OUTLINE, sw=3.5)
    return plate(out)


def grapes():
    out = path(f"M {C} 44 Q {C - 2} 32 {C + 6} 24", stroke=OUTLINE, sw=7)
    out += path(f"M {C} 44 Q {C - 2} 32 {C + 6} 24", stroke="#6D4C41", sw=3.5)
    out += path(f"M {C + 2} 38 Q {C + 24} 20 {C + 42} 34 Q {C + 24} 50 {C + 2} 38 Z", fill="#43A047",
                stroke=OUTLINE, sw=4)
    rows = [(50, [-24, -8, 8, 24]), (66, [-16, 0, 16]), (82, [-24, -8, 8, 24]), (98, [-16, 0, 16]), (113, [-8, 8])]
    for y, xs in rows:
        for dx in xs:
            out += circle(C + dx, y + 4, 10.5, fill="#6E1A8C", stroke=OUTLINE, sw=4)
            out += circle(C + dx - 1.5, y + 2.5, 7.5, fill="#8E24AA")
            out += circle(C + dx - 4, y, 2.6, fill="#D7A3E3")
    return plate(out)


def teddy():
    fur, shade, muzzle = "#8D5524", "#6E4019", "#D9A877"
    out = ""
    # body and feet
    out += ellipse(C, 106, 28, 22, fill=shade, stroke=OUTLINE, sw=5)
    out += ellipse(C, 108, 15, 13, fill=muzzle)
    for sx in (-1, 1):
        out += ellipse(C + sx * 26, 120, 11, 9, fill=fur, stroke=OUTLINE, sw=4)
        out += ellipse(C + sx * 30, 96, 8, 13, fill=fur, stroke=OUTLINE, sw=4, transform=f"rotate({sx * -30} {C + sx * 30} 96)")
    # head with round ears
    for sx in (-1, 1):
        out += circle(C + sx * 26, 38, 12, fill=fur, stroke=OUTLINE, sw=5)
        out += circle(C + sx * 26, 38, 6, fill=muzzle)
    out += circle(C, 62, 30, fill=fur, stroke=OUTLINE, sw=5)
    out += ellipse(C, 72, 15, 11, fill=muzzle, stroke=OUTLINE, sw=3)
    out += ellipse(C, 67, 6, 4.5, fill=EYE)
    out += path(f"M {C} 71 L {C} 76 M {C - 6} 78 Q {C} 82 {C + 6} 78", stroke=EYE, sw=3)
    for sx in (-1, 1):
        out += circle(C + sx * 12, 55, 4.5, fill=EYE)
        out += circle(C + sx * 12 - 1.4, 53.5, 1.5, fill="#FFFFFF")
    # a red bow
    out += path(f"M {C} 90 L {C - 14} 82 L {C - 14} 98 Z M {C} 90 L {C + 14} 82 L {C + 14} 98 Z",
                fill="#E53935", stroke=OUTLINE, sw=3.5)
    out += circle(C, 90, 4.5, fill="#C0292B", stroke=OUTLINE, sw=3)
    return plate(out)


def frog():
    skin, shade, belly = "#43A047", "#2F8034", "#A5D6A7"
    out = ""
    # back legs folded at the sides, front feet in front
    for sx in (-1, 1):
        out += ellipse(C + sx * 36, 104, 18, 13, fill=shade, stroke=OUTLINE, sw=4.5)
    out += ellipse(C, 90, 42, 32, fill=skin, stroke=OUTLINE, sw=5)
    out += ellipse(C, 102, 24, 16, fill=belly)
    for sx in (-1, 1):
        out += ellipse(C + sx * 16, 118, 11, 6, fill=skin, stroke=OUTLINE, sw=4)
    # the big eyes on top
    for sx in (-1, 1):
        out += circle(C + sx * 22, 58, 15, fill=skin, stroke=OUTLINE, sw=5)
        out += circle(C + sx * 22, 57, 9, fill="#FFFFFF")
        out += circle(C + sx * 22 + sx * 1.5, 58, 5, fill=EYE)
    out += path(f"M {C - 22} 84 Q {C} 100 {C + 22} 84", stroke=OUTLINE, sw=4)
    out += ellipse(C - 30, 82, 6, 3.5, fill=BLUSH, opacity=0.7)
    out += ellipse(C + 30, 82, 6, 3.5, fill=BLUSH, opacity=0.7)
    return plate(out)


def pig():
    skin, shade, snout = "#F06292", "#DB4C7E", "#F9B1CB"
    out = ""
    # legs behind the body, the far pair darker
    for lx, fill in ((48, shade), (60, skin), (96, shade), (108, skin)):
        out += rect(lx - 6, 96, 12, 22, fill=fill, stroke=OUTLINE, sw=4, rx=4)
    out += path("M 124 78 Q 138 70 132 62 Q 126 58 128 70", stroke=OUTLINE, sw=4)
    out += ellipse(84, 84, 44, 28, fill=skin, stroke=OUTLINE, sw=5)
    out += ellipse(92, 94, 28, 10, fill=shade, opacity=0.5)
    # head at the left with an ear and the round snout
    out += path("M 36 58 L 42 38 L 56 54 Z", fill=shade, stroke=OUTLINE, sw=4)
    out += circle(46, 72, 22, fill=skin, stroke=OUTLINE, sw=5)
    out += ellipse(30, 78, 11, 13, fill=snout, stroke=OUTLINE, sw=4)
    out += ellipse(27, 74, 2.2, 3.2, fill="#9C3D5E")
    out += ellipse(27, 82, 2.2, 3.2, fill="#9C3D5E")
    out += circle(48, 66, 4.2, fill=EYE)
    out += circle(47, 64.6, 1.4, fill="#FFFFFF")
    out += ellipse(54, 80, 5.5, 3.5, fill=BLUSH, opacity=0.7)
    return plate(out)


ICONS = [("apple", apple), ("banana", banana), ("car", car), ("fish", fish), ("grapes", grapes),
         ("teddy", teddy), ("frog", frog), ("pig", pig)]


def build():
    write_picture("memory/backdrop", backdrop())
    for name, draw in ICONS:
        write_picture(f"memory/icon_{name}", draw())
    print(f"{1 + len(ICONS)} pictures")
