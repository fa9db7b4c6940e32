"""Writes Game 9's pictures into assets/pictures/patterns/: the five fruits, the fruit tree, the
landscape, the mat of a place in the row and the bunny's two frames.

Layout in world units (y up, the view's centre at 0, 0), shared with assets/scenes/Game9.json:
- the far ridge, where the small bunny hops, has its crest at y = 3.1;
- the path in front of it, where the hen walks, runs from y = 1.05 down to 0.65;
- the tree's picture (1240 x 640 px) is centred at (0, 2.42): its crown spans x -6..6 and y 0.5..5.4,
  its trunk stands at y -0.7;
- the row of twelve places lies at y = -3.3, 1.5 units apart, from x = -8.25 to 8.25.
"""

import math
import random

from kit import farm as fk
from kit import OUTLINE, SIDE, WIDE
from kit.tenths import circle, ellipse, path, pic_path, polygon, rect, smooth_closed, Svg

SKY_TOP, SKY_LOW = "#74C3EC", "#D6F1FB"
RIDGE, RIDGE_LINE = "#A5D68C", "#8CC97A"
HILL = "#86C76C"
MEADOW, MEADOW_SHADE = "#7CC35E", "#62A848"
PATH_FILL, PATH_SHADE, PATH_EDGE = "#E2C08A", "#CFA66C", "#B88B52"


def save(name, svg):
    svg.save(pic_path("patterns/" + name))


def mix(a, b, t):
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(pa, pb))


# ================================================================ fruits (130 x 150 px each)

def apple():
    s = Svg(130, 150)
    s.add(fk.apple(65, 84, 52, sw=5))
    save("fruit_apple", s)


def banana():
    s = Svg(130, 150)
    # a plump crescent lying from the stalk at the upper left down round to the tip at the right
    outer = "M22,40 Q14,112 80,124 Q112,128 122,104 Q100,112 76,104 Q42,90 40,40 Z"
    inner = "M30,46 Q26,104 80,116 Q100,118 110,110 Q86,110 70,100 Q44,86 42,46 Z"
    s.add(path(outer, "#E0B000", OUTLINE, 5))
    s.add(path(inner, "#FDD835"))
    s.add(path("M32,60 Q38,100 84,110", "none", "#FFF59D", 5))
    s.add(path("M46,58 Q52,92 96,104", "none", "#E0B000", 3))
    s.add(rect(24, 24, 16, 22, 5, "#6D4C41", OUTLINE, 4, rot=-12))
    s.add(circle(121, 104, 5, "#6D4C41", OUTLINE, 3))
    save("fruit_banana", s)


def grapes():
    s = Svg(130, 150)
    r = 17
    rows = [(4, 56), (3, 84), (2, 110), (1, 134)]
    berries = []
    for n, y in rows:
        for k in range(n):
            berries.append((65 + (k - (n - 1) / 2) * 2 * r * 0.92, y - 8, r))
    s.add(path("M65,40 Q64,24 76,14", "none", OUTLINE, 6))
    s.add(path("M65,40 Q64,24 76,14", "none", "#8D6E63", 3))
    s.add(ellipse(90, 26, 20, 10, fk.LEAF, OUTLINE, 4, rot=-20))
    s.add(path("M74,30 Q90,24 104,22", "none", fk.LEAF_SHADE, 2.5))
    for x, y, rr in berries:
        s.add(circle(x, y, rr, "#6A1B9A", OUTLINE, 4.5))
        s.add(circle(x - 2, y - 2, rr * 0.78, "#8E24AA"))
        s.add(ellipse(x - rr * 0.38, y - rr * 0.36, rr * 0.2, rr * 0.28, "#CE93D8", rot=30, opacity=0.85))
    save("fruit_grapes", s)


def pear():
    s = Svg(130, 150)
    s.add(fk.pear(65, 86, 50, main="#43A047", shade="#2E7D32", light="#A5D6A7", sw=5))
    save("fruit_pear", s)


def pineapple():
    s = Svg(130, 150)
    # the crown: five pointed leaves fanning up from the top of the fruit
    for ang, ln in ((-42, 30), (-21, 40), (0, 48), (21, 40), (42, 30)):
        a = math.radians(ang - 90)
        tip = (65 + math.cos(a) * ln, 56 + math.sin(a) * ln)
        side = math.radians(ang)
        w = 12
        pts = [(65 - math.cos(side) * w, 58 - math.sin(side) * w), tip, (65 + math.cos(side) * w, 58 + math.sin(side) * w)]
        s.add(polygon(pts, "#43A047", OUTLINE, 4))
    body = [(65 + math.cos(2 * math.pi * i / 16) * 40, 100 + math.sin(2 * math.pi * i / 16) * 44) for i in range(16)]
    s.add(path(smooth_closed(body), "#D86A00", OUTLINE, 5))
    inner = [(61 + math.cos(2 * math.pi * i / 16) * 32, 96 + math.sin(2 * math.pi * i / 16) * 37) for i in range(16)]
    s.add(path(smooth_closed(inner), "#FB8C00"))
    # the criss-cross of the skin, each line cut where it meets the rind
    def clipped(x0, y0, x1, y1, cx=65, cy=100, a=37, b=41):
        dx, dy = x1 - x0, y1 - y0
        px, py = (x0 - cx) / a, (y0 - cy) / b
        qx, qy = dx / a, dy / b
        A, B, C = qx * qx + qy * qy, 2 * (px * qx + py * qy), px * px + py * py - 1
        disc = B * B - 4 * A * C
        if disc <= 0:
            return None
        t0, t1 = (-B - math.sqrt(disc)) / (2 * A), (-B + math.sqrt(disc)) / (2 * A)
        return (x0 + dx * t0, y0 + dy * t0, x0 + dx * t1, y0 + dy * t1)
    for k in range(-4, 5):
        for sgn in (1, -1):
            seg = clipped(65 + k * 18 - sgn * 50, 50, 65 + k * 18 + sgn * 50, 150)
            if seg:
                s.add(path(f"M{seg[0]:.1f},{seg[1]:.1f} L{seg[2]:.1f},{seg[3]:.1f}", "none", "#D86A00", 3))
    s.add(path(smooth_closed(body), "none", OUTLINE, 5))
    s.add(ellipse(48, 84, 7, 13, "#FFCC80", rot=20, opacity=0.8))
    save("fruit_pineapple", s)


# ================================================================ the tree (1240 x 600 px)

def tree():
    w, h = 1240, 640
    s = Svg(w, h)
    cx = w / 2
    # world y = 5.62 - py / 100; the trunk stands at py 632 (y -0.7)
    base = 632
    tw = 60
    s.add(ellipse(cx, base, 170, 8, "#000000", opacity=0.14))
    trunk = (f"M{cx - tw},{370} L{cx - tw * 0.8},{base - 20} Q{cx - tw * 1.4},{base} {cx - tw * 1.9},{base} "
             f"L{cx + tw * 1.9},{base} Q{cx + tw * 1.4},{base} {cx + tw * 0.8},{base - 20} L{cx + tw},{370} Z")
    s.add(path(trunk, "#8D6E63", OUTLINE, 6))
    s.add(path(f"M{cx + 18},{420} L{cx + 22},{base - 24}", "none", "#6D4C41", 7))
    s.add(path(f"M{cx - 24},{460} Q{cx - 30},{510} {cx - 20},{560}", "none", "#6D4C41", 5))
    rnd = random.Random(9)
    circles = [(cx, 290, 210), (cx - 300, 310, 190), (cx + 300, 310, 190), (cx - 470, 350, 130),
               (cx + 470, 350, 130), (cx - 160, 170, 140), (cx + 160, 170, 140), (cx, 140, 120),
               (cx - 380, 210, 130), (cx + 380, 210, 130), (cx - 180, 430, 120), (cx + 180, 430, 120)]
    s.add(fk.union([("c", x, y, r) for x, y, r in circles], "#5CB860", "#3E9142", 6, shift=(-0.05, -0.1), k=0.9))

    def inside(x, y, margin):
        return any((x - cx_) ** 2 + (y - cy_) ** 2 < (r - margin) ** 2 for cx_, cy_, r in circles)

    marks = 0
    while marks < 26:
        x, y = rnd.uniform(cx - 540, cx + 540), rnd.uniform(40, 520)
        if inside(x, y, 40):
            s.add(path(f"M{x:.1f},{y:.1f} q9,-9 18,0", "none", "#8FD47F", 5))
            marks += 1
    blossoms = 0
    while blossoms < 10:
        x, y = rnd.uniform(cx - 540, cx + 540), rnd.uniform(40, 520)
        if inside(x, y, 40):
            s.add(fk.flower(x, y, 9, "#FFFFFF", "#FFD54F", 2))
            blossoms += 1
    save("tree", s)


# ================================================================ the landscape (2640 x 1080 px)

def wave(y0, amp, period, phase, w, n=120):
    return [(w * i / n, y0 + amp * math.sin(2 * math.pi * (w * i / n) / period + phase)) for i in range(n + 1)]


def poly(points):
    return "M " + " L ".join(f"{x:.1f} {y:.1f}" for x, y in points)


def tuft(x, y, sc, colour):
    return path(f"M{x - 10 * sc:.1f},{y:.1f} q0,-10 -6,-18 M{x:.1f},{y:.1f} q0,-13 2,-22 "
                f"M{x + 10 * sc:.1f},{y:.1f} q1,-10 7,-15", "none", colour, 4 * sc)


def landscape():
    w, h = WIDE, 1080
    s = Svg(w, h)
    bands = 14
    for i in range(bands):
        s.add(rect(0, 300 * i / bands, w, 300 / bands + 1, fill=mix(SKY_TOP, SKY_LOW, i / (bands - 1))))
    # the sun sits top right, away from the exit button, low enough that its glow stays in the picture
    s.add(circle(SIDE + 1700, 175, 118, "#FFFFFF", opacity=0.3))
    s.add(circle(SIDE + 1700, 175, 78, "#FFE066", "#F2B705", 6))
    # the far ridge: its crest is almost level at py 230 (y 3.1), where the small bunny hops
    ridge = wave(230, 5, 1300, 0.8, w)
    s.add(path(poly(ridge + [(w, h), (0, h)]) + " Z", RIDGE))
    s.add(path(poly(ridge), "none", OUTLINE, 4))
    # rounder hills in front of it, below the ridge's crest
    hills = wave(330, 28, 760, 2.0, w)
    s.add(path(poly(hills + [(w, h), (0, h)]) + " Z", HILL))
    s.add(path(poly(hills), "none", OUTLINE, 4))
    # the meadow and the hen's path (py 425..465, y 1.05..0.65)
    s.add(rect(0, 420, w, h - 420, fill=MEADOW))
    s.add(path(f"M0,420 L{w},420", "none", OUTLINE, 4))
    top, bottom = wave(425, 3, 420, 0.3, w), wave(467, 4, 470, 1.4, w)
    s.add(path(poly(top + bottom[::-1]) + " Z", PATH_FILL))
    s.add(path(poly(wave(455, 3, 470, 1.4, w) + bottom[::-1]) + " Z", PATH_SHADE))
    s.add(path(poly(top), "none", PATH_EDGE, 3))
    s.add(path(poly(bottom), "none", PATH_EDGE, 3))
    rnd = random.Random(3)
    for _ in range(40):
        s.add(ellipse(rnd.uniform(10, w - 10), rnd.uniform(432, 458), rnd.uniform(3, 6), rnd.uniform(2, 3),
                      PATH_EDGE, opacity=0.6))
    # the meadow darkens towards the viewer in broad soft bands
    for k, y in enumerate((620, 780, 940)):
        s.add(path(poly(wave(y, 10, 800, k * 1.3, w) + [(w, h), (0, h)]) + " Z",
                   mix(MEADOW, MEADOW_SHADE, 0.25 + 0.2 * k), opacity=0.55))
    for _ in range(80):
        x, y = rnd.uniform(0, w), rnd.uniform(500, h - 10)
        s.add(tuft(x, y, 0.7 + (y - 500) / (h - 500) * 0.7, "#4F8F36"))
    for _ in range(26):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(520, h - 30)
        s.add(fk.flower(x, y, 7 + (y - 520) / (h - 520) * 5, rnd.choice(["#FFFFFF", "#FFF6FB", "#FFF59D"]),
                        "#FFC928", 2))
    save("landscape", s)


# ================================================================ a place of the row (150 x 90 px)

def place():
    s = Svg(150, 90)
    s.add(ellipse(75, 47, 70, 38, "#C99A55", OUTLINE, 5))
    s.add(ellipse(75, 44, 56, 28, "#E8C27E"))
    rnd = random.Random(2)
    for _ in range(12):
        a = rnd.uniform(0, 2 * math.pi)
        x, y = 75 + math.cos(a) * rnd.uniform(12, 50), 45 + math.sin(a) * rnd.uniform(4, 22)
        s.add(path(f"M{x - 8:.1f},{y:.1f} q8,-4 16,1", "none", "#C99A55", 3))
    save("place", s)


# ================================================================ the bunny (220 x 220 px, facing right)

FUR, FUR_SHADE, BELLY, EAR_IN = "#C9A27E", "#A57C58", "#F5E6D3", "#F8BBD0"


def bunny(stretch):
    s = Svg(220, 220)
    # stretch 0 crouches on the ground, 1 is in the air with the hind legs reaching back
    by = 150 - stretch * 14
    body_rx, body_ry = 62 + stretch * 10, 44 - stretch * 6
    tilt = -12 * stretch
    # hind foot
    if stretch:
        s.add(ellipse(42, 178, 30, 12, FUR_SHADE, OUTLINE, 5, rot=28))
    else:
        s.add(ellipse(70, 190, 34, 13, FUR_SHADE, OUTLINE, 5))
    # ears behind the head
    hx, hy = 150 + stretch * 6, 92 - stretch * 8
    for dx, rot in ((-14, -28 - stretch * 14), (6, -8 - stretch * 14)):
        s.add(ellipse(hx + dx, hy - 46, 14, 42, FUR, OUTLINE, 5, rot=rot))
        s.add(ellipse(hx + dx, hy - 44, 7, 30, EAR_IN, rot=rot))
    # body and tail
    s.add(circle(96 - body_rx * 0.95, by - 10, 18, "#FFFFFF", OUTLINE, 5))
    s.add(ellipse(96, by, body_rx, body_ry, FUR, OUTLINE, 5, rot=tilt))
    s.add(ellipse(108, by + 10, body_rx * 0.55, body_ry * 0.6, BELLY, rot=tilt))
    # front paw
    if stretch:
        s.add(ellipse(168, by + 36, 12, 20, FUR, OUTLINE, 5, rot=-50))
    else:
        s.add(ellipse(140, by + 38, 16, 10, FUR, OUTLINE, 5))
    # head
    s.add(circle(hx, hy, 40, FUR, OUTLINE, 5))
    s.add(ellipse(hx + 20, hy + 14, 18, 14, BELLY))
    s.add(circle(hx + 12, hy - 8, 6.5, "#3B2620"))
    s.add(circle(hx + 14, hy - 10, 2.2, "#FFFFFF"))
    s.add(ellipse(hx + 34, hy + 6, 7, 5.5, "#F06292", OUTLINE, 3))
    s.add(path(f"M{hx + 30},{hy + 14} q-4,8 -12,6", "none", OUTLINE, 3))
    s.add(ellipse(hx - 6, hy + 14, 9, 6, "#FF8A80", opacity=0.7))
    save(f"bunny_{'hop' if stretch else 'sit'}", s)


def build():
    for fn in (apple, banana, grapes, pear, pineapple, tree, landscape, place):
        fn()
    bunny(0)
    bunny(1)
    return 0
