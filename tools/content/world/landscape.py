"""Writes the World farm into assets/pictures/world/: far hills, ground tiles, props, the ten entry
buttons and the laying hen's frames.  The whole farm is one drawing in landscape pixels (5760 x 1620,
y down); each tile is a window onto it, so lanes, hills and fields run on across the seams."""

import math
import random

from kit import farm as fk
from world import layout as L
from kit import LINE_W, MAIN, OUTLINE, SHADE
from kit.tenths import (circle, ellipse, f, group, line, linear_gradient, path, pic_path, polygon, rect,
                        smooth_closed, smooth_open, Svg)

W_PX, H_PX = int(L.WIDTH * 100), int(L.HEIGHT * 100)


def gx(x):   # landscape x (units) -> farm pixel x
    return (x + L.WIDTH / 2) * 100


def gy(y):
    return (L.HEIGHT / 2 - y) * 100


def save(name, svg):
    svg.save(pic_path("world/" + name))


# ================================================================ props

def tree_apple():
    s = Svg(300, 370)
    s.add(fk.tree(150, 358, 108, fruit=lambda x, y: fk.apple(x, y, 14, sw=3.5, leaf=False), seed=4))
    save("tree_apple", s)


def tree_pear():
    s = Svg(300, 370)
    s.add(fk.tree(150, 358, 104, fruit=lambda x, y: fk.pear(x, y, 14, sw=3.5), seed=9,
                  crown=("#7CB342", "#558B2F")))
    save("tree_pear", s)


def tree_round():
    s = Svg(280, 350)
    s.add(fk.tree(140, 338, 100, seed=21, crown=("#81C784", "#4C9F50")))
    # blossoms
    rnd = random.Random(5)
    for _ in range(7):
        a, d = rnd.uniform(0, 2 * math.pi), rnd.uniform(20, 80)
        s.add(fk.flower(140 + math.cos(a) * d, 168 + math.sin(a) * d * 0.8, 9, "#F8BBD0", "#FFF59D", 2))
    save("tree_round", s)


def fence():
    s = Svg(440, 100)
    s.add(fk.fence_run(22, 418, 92, post_h=72, step=66))
    for x in (30, 160, 300, 410):
        s.add(fk.grass_tuft(x, 96, 1.0, "#558B2F"))
    save("fence", s)


def bush():
    s = Svg(200, 120)
    circles = [("c", 50, 78, 36), ("c", 92, 56, 46), ("c", 140, 66, 40), ("c", 160, 86, 28), ("c", 96, 88, 30)]
    s.add(ellipse(100, 112, 84, 7, "#000000", opacity=0.12))
    s.add(fk.union(circles, "#66BB6A", "#3E9142"))
    for x, y in ((62, 62), (100, 38), (132, 56), (150, 80), (84, 84)):
        s.add(circle(x, y, 6, "#F06292", OUTLINE, 2.5))
        s.add(circle(x - 1.5, y - 1.5, 2, "#F8BBD0"))
    save("bush", s)


def basket_apples():
    s = Svg(150, 120)
    for x, y in ((45, 52), (75, 44), (105, 52), (60, 36), (92, 32)):
        s.add(fk.apple(x, y, 17, sw=3.5, leaf=False))
    s.add(path("M14,54 L136,54 L122,108 Q120,114 112,114 L38,114 Q30,114 28,108 Z", fk.WOOD, OUTLINE, LINE_W))
    for y in (70, 88):
        s.add(path(f"M{20 + (y - 54) * 0.25:.1f},{y} L{130 - (y - 54) * 0.25:.1f},{y}", "none", fk.WOOD_SHADE, 4))
    for x in (46, 75, 104):
        s.add(path(f"M{x},{58} L{x + (x - 75) * -0.1:.1f},{110}", "none", fk.WOOD_SHADE, 4))
    s.add(rect(10, 48, 130, 14, 7, fk.WOOD_LIGHT, OUTLINE, 4))
    save("basket_apples", s)


def barn():
    s = Svg(470, 440)
    red, red_shade, trim = "#D94A3D", "#B0322A", "#FFF8E8"
    wall = [(88, 212), (122, 128), (235, 82), (348, 128), (382, 212), (382, 424), (88, 424)]
    s.add(ellipse(235, 428, 200, 10, "#000000", opacity=0.13))
    s.add(polygon(wall, red, OUTLINE, LINE_W))
    # boards
    for x in range(108, 380, 26):
        s.add(line(x, 150 if 130 < x < 340 else 215, x, 418, red_shade, 3))
    # gambrel roof as a thick band along the wall top
    roof = "M62,226 L108,116 L235,60 L362,116 L408,226"
    s.add(path(roof, "none", OUTLINE, 44, join="round", cap="round"))
    s.add(path(roof, "none", "#7B5A4E", 34, join="round", cap="round"))
    s.add(path("M70,214 L114,122 L235,70 L356,122 L400,214", "none", "#957062", 10))
    # loft door with hay, round window
    s.add(rect(205, 150, 60, 52, 6, trim, OUTLINE, LINE_W))
    s.add(rect(212, 157, 46, 40, 3, "#5D4037"))
    s.add(path("M212,197 L214,178 L222,186 L228,172 L236,184 L244,170 L250,185 L258,176 L258,197 Z",
               fk.STRAW, OUTLINE, 3))
    s.add(circle(235, 118, 15, trim, OUTLINE, 4))
    s.add(circle(235, 118, 8, "#FFE082"))
    # big doors with white trim and braces
    s.add(rect(150, 262, 170, 162, 6, trim, OUTLINE, LINE_W))
    for x0 in (160, 238):
        s.add(rect(x0, 272, 72, 152, 3, red, OUTLINE, 3.5))
        s.add(path(f"M{x0 + 4},276 L{x0 + 68},420 M{x0 + 68},276 L{x0 + 4},420", "none", trim, 9))
        s.add(path(f"M{x0 + 4},276 L{x0 + 68},420 M{x0 + 68},276 L{x0 + 4},420", "none", OUTLINE, 2))
    s.add(line(235, 272, 235, 424, OUTLINE, 4))
    # side windows
    for x0 in (104, 330):
        s.add(rect(x0, 250, 36, 36, 4, trim, OUTLINE, 4))
        s.add(rect(x0 + 5, 255, 26, 26, 2, "#90CAF9"))
        s.add(line(x0 + 18, 255, x0 + 18, 281, trim, 4))
        s.add(line(x0 + 5, 268, x0 + 31, 268, trim, 4))
    # corner trim
    s.add(line(92, 216, 92, 420, trim, 7))
    s.add(line(378, 216, 378, 420, trim, 7))
    save("barn", s)


def coop():
    s = Svg(340, 310)
    wood, wood_shade = "#F4C27A", "#DDA35A"
    s.add(ellipse(160, 296, 140, 9, "#000000", opacity=0.13))
    # stilts
    for x in (78, 120, 208, 246):
        s.add(rect(x - 7, 220, 14, 74, 5, fk.WOOD_SHADE, OUTLINE, 4))
    s.add(rect(52, 118, 220, 112, 10, wood, OUTLINE, LINE_W))
    for y in (146, 174, 202):
        s.add(line(58, y, 266, y, wood_shade, 3))
    # roof
    s.add(path("M30,130 L162,42 L294,130 Z", "#4F8FD6", OUTLINE, LINE_W))
    s.add(path("M56,122 L162,54 L268,122 Z", "#6BA7E6"))
    s.add(path("M30,130 L294,130", "none", OUTLINE, 14))
    s.add(path("M30,130 L294,130", "none", "#3C77BE", 6))
    # round pop hole with straw, little window
    s.add(path("M128,230 L128,186 Q128,160 152,160 Q176,160 176,186 L176,230 Z", "#5D4037", OUTLINE, LINE_W))
    s.add(path("M132,230 L134,214 L142,222 L148,208 L156,220 L164,206 L170,220 L172,230 Z", fk.STRAW, OUTLINE, 3))
    s.add(rect(200, 150, 44, 40, 5, "#FFF8E8", OUTLINE, 4))
    s.add(rect(205, 155, 34, 30, 3, "#90CAF9"))
    s.add(line(222, 155, 222, 185, "#FFF8E8", 4))
    s.add(circle(162, 100, 12, "#FFF8E8", OUTLINE, 4))
    s.add(fk.egg(162, 100, 11, 14, "#FFE0B2", "#F5C58A", sw=2))
    # ramp down to the right
    s.add(path("M168,228 L300,292 L312,280 L180,216 Z", fk.WOOD, OUTLINE, 4))
    for t in (0.25, 0.5, 0.75):
        x0, y0 = 168 + 132 * t, 228 + 64 * t
        s.add(line(x0 + 2, y0 - 1, x0 + 12, y0 - 13, fk.WOOD_SHADE, 4))
    save("coop", s)


def haystack():
    s = Svg(250, 170)
    s.add(ellipse(125, 160, 110, 8, "#000000", opacity=0.13))
    for (x, y, r) in ((78, 112, 50), (172, 112, 50), (125, 62, 48)):
        s.add(circle(x, y, r, fk.STRAW_SHADE, OUTLINE, LINE_W))
        s.add(circle(x - 4, y - 4, r - 10, fk.STRAW))
        d = f"M{x:.1f},{y:.1f} " + " ".join(
            f"L{x + math.cos(t) * t * r / 22:.1f},{y + math.sin(t) * t * r / 22:.1f}"
            for t in [i * 0.35 for i in range(1, 52)])
        s.add(path(d, "none", "#C9962E", 3.5))
    for x in (40, 120, 205):
        s.add(fk.grass_tuft(x, 162, 1.0, "#558B2F"))
    save("haystack", s)


def sunflowers():
    s = Svg(210, 270)
    for x, top, r in ((50, 92, 30), (112, 44, 36), (168, 110, 28)):
        s.add(path(f"M{x},{top + r} Q{x + 8},{(top + 262) / 2} {x},{262}", "none", OUTLINE, 12))
        s.add(path(f"M{x},{top + r} Q{x + 8},{(top + 262) / 2} {x},{262}", "none", "#43A047", 6))
        s.add(ellipse(x + 16, top + r + 56, 18, 8, fk.LEAF, OUTLINE, 3.5, rot=-30))
        s.add(ellipse(x - 15, top + r + 86, 17, 7, fk.LEAF, OUTLINE, 3.5, rot=30))
        petals = []
        for i in range(12):
            a = math.radians(i * 30)
            petals.append(ellipse(x + math.cos(a) * r * 0.72, top + math.sin(a) * r * 0.72, r * 0.42, r * 0.2,
                                  "#FFC107", OUTLINE, 3, rot=i * 30))
        s.add(petals)
        s.add(circle(x, top, r * 0.55, "#795548", OUTLINE, 3.5))
        s.add(circle(x - 3, top - 3, r * 0.36, "#8D6E63"))
    save("sunflowers", s)


def duck():
    s = Svg(140, 100)
    s.add(ellipse(70, 84, 60, 9, "#B3E5FC", OUTLINE, 3))
    s.add(fk.union([("e", 62, 64, 44, 24, 0), ("e", 24, 52, 14, 10, -30), ("c", 96, 34, 20)],
                   "#FFFFFF", "#E3E8EC", 4))
    s.add(polygon([(112, 32), (132, 38), (112, 44)], "#FFA000", OUTLINE, 3.5))
    s.add(circle(102, 29, 3.6, OUTLINE))
    s.add(ellipse(58, 62, 22, 12, "#E3E8EC", OUTLINE, 3, rot=-8))
    save("duck", s)


def reeds():
    s = Svg(170, 160)
    for x, h, lean in ((30, 110, -10), (58, 140, -4), (86, 120, 6), (116, 146, 8), (142, 100, 14)):
        s.add(path(f"M{x},{156} Q{x + lean * 0.3},{156 - h * 0.5} {x + lean},{156 - h}", "none", OUTLINE, 9))
        s.add(path(f"M{x},{156} Q{x + lean * 0.3},{156 - h * 0.5} {x + lean},{156 - h}", "none", "#7CB342", 4))
    for x, y in ((56, 32), (114, 24), (88, 50)):
        s.add(rect(x - 7, y, 14, 34, 7, "#8D5524", OUTLINE, 3.5))
    for x, h, rot in ((18, 60, -20), (46, 70, -8), (100, 72, 10), (136, 60, 22)):
        s.add(ellipse(x, 156 - h / 2, 7, h / 2, "#8BC34A", OUTLINE, 3, rot=rot))
    save("reeds", s)


# ================================================================ the farm drawing

def far_back(x):
    return 470 + 45 * math.sin(2 * math.pi * x / 1700 + 0.4) + 22 * math.sin(2 * math.pi * x / 610 + 2.1)


def far_front(x):
    return 548 + 36 * math.sin(2 * math.pi * x / 1300 + 1.7) + 16 * math.sin(2 * math.pi * x / 520 + 0.2)


def meadow_back(x):
    return 640 + 30 * math.sin(2 * math.pi * x / 1900 + 2.0) + 16 * math.sin(2 * math.pi * x / 760 + 0.9)


def meadow_front(x):
    return 768 + 22 * math.sin(2 * math.pi * x / 2300 + 1.0) + 12 * math.sin(2 * math.pi * x / 900 + 0.3)


def meadow_low(x):
    return 1390 + 34 * math.sin(2 * math.pi * x / 1500 + 0.6) + 14 * math.sin(2 * math.pi * x / 640 + 2.5)


def band(fn, x0, x1, bottom, fill, step=24, outline=True):
    """The area below a silhouette fn between x0 and x1, down to bottom; its top edge outlined."""
    xs = [x0 + i * step for i in range(int((x1 - x0) / step) + 2)]
    top = [(x, fn(x)) for x in xs]
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in top)
    items = [path(d + f" L{f(xs[-1])},{f(bottom)} L{f(xs[0])},{f(bottom)} Z", fill)]
    if outline:
        items.append(path(d, "none", OUTLINE, LINE_W))
    return items


class Farm:
    """The farm drawing: a list of (bounding box, svg element) in farm pixels."""

    def __init__(self):
        self.parts = []

    def add(self, box, items):
        self.parts.append((box, items))

    def window(self, x0, y0, w, h):
        out = []
        for (bx0, by0, bx1, by1), items in self.parts:
            if bx1 >= x0 and bx0 <= x0 + w and by1 >= y0 and by0 <= y0 + h:
                out += items
        return out


def lane_points(pts_units):
    return [(gx(x), gy(y)) for x, y in pts_units]


def sample_curve(pts, n=24):
    """Points along the Catmull-Rom curve through pts (for keeping flowers off the lanes)."""
    out = []
    for i in range(len(pts) - 1):
        p0 = pts[i - 1] if i > 0 else pts[i]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[i + 2] if i + 2 < len(pts) else pts[i + 1]
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(pts[-1])
    return out


def far_hills_drawing(farm):
    span = (0, W_PX)
    farm.add((0, 380, W_PX, 760), band(far_back, -24, W_PX + 24, 760, "#B9DDB0"))
    farm.add((0, 380, W_PX, 760), band(far_front, -24, W_PX + 24, 760, "#A2D48F"))
    # little far trees and a windmill on the hills
    rnd = random.Random(17)
    x = 60
    while x < W_PX:
        x += rnd.uniform(120, 420)
        if rnd.random() < 0.5:
            y = far_front(x) + 6
            r = rnd.uniform(14, 20)
            items = [line(x, y, x, y - r, OUTLINE, 7), line(x, y, x, y - r, "#8D6E63", 3),
                     circle(x, y - r * 1.6, r, "#7DBF6A", OUTLINE, 3.5)]
            farm.add((x - 30, y - 60, x + 30, y + 5), items)
    # The far-hill strips end 190 px above their centre line; a windmill stands only where the hill is
    # low enough for its sails to stay inside, or the strip's top edge would cut them off.
    strip_top = gy(L.FAR_HILLS_Y) - 190
    for wx in (500, 5450):
        y = far_back(wx) + 4
        assert y - 70 - 38 - 4 > strip_top + 10, f"windmill at {wx} reaches above the far-hill strip"
        items = [polygon([(wx - 14, y + 2), (wx - 7, y - 70), (wx + 7, y - 70), (wx + 14, y + 2)], "#F2E6D0",
                         OUTLINE, 3.5),
                 polygon([(wx - 10, y - 68), (wx, y - 84), (wx + 10, y - 68)], "#C0645A", OUTLINE, 3)]
        for k in range(4):
            a = math.radians(k * 90 + 20)
            items.append(line(wx, y - 70, wx + math.cos(a) * 38, y - 70 + math.sin(a) * 38, OUTLINE, 8))
            items.append(line(wx, y - 70, wx + math.cos(a) * 38, y - 70 + math.sin(a) * 38, "#FFF8E8", 4))
        items.append(circle(wx, y - 70, 4, OUTLINE))
        farm.add((wx - 50, y - 120, wx + 50, y + 5), items)


FIELDS = [
    # (x0, x1, kind)
    (0, 380, "wheat"), (380, 700, "veg"), (700, 1120, "plough"), (1120, 1460, "lavender"),
    (1460, 1900, "wheat"), (1900, 2260, "veg"), (2260, 2700, "plough"), (2700, 3100, "wheat"),
    (3100, 3420, "lavender"), (3420, 3880, "veg"), (3880, 4300, "wheat"), (4300, 4680, "plough"),
    (4680, 5080, "veg"), (5080, 5420, "wheat"), (5420, 5760, "lavender"),
]
FIELD_COLOURS = {
    "wheat": ("#F9D65C", "#E9B93A"), "veg": ("#B5D96B", "#7FAF3A"), "plough": ("#B8937A", "#94705A"),
    "lavender": ("#C3A6E0", "#9C7CC4"),
}


def fields(farm):
    for x0, x1, kind in FIELDS:
        a, b = x0 + 8, x1 - 8
        xs = [a + (b - a) * i / 12 for i in range(13)]
        top = [(x, meadow_back(x) + 14) for x in xs]
        bot = [(x, meadow_front(x) - 12) for x in reversed(xs)]
        main, shade = FIELD_COLOURS[kind]
        items = [polygon(top + bot, main, OUTLINE, 3.5)]
        xc = (a + b) / 2
        for i in range(1, 9):
            x = a + (b - a) * i / 9
            t, bt = meadow_back(x) + 22, meadow_front(x) - 20
            if bt - t < 16:
                continue
            dx = (x - xc) * 0.12
            if kind == "veg":
                for k in range(4):
                    yy = t + (bt - t) * (k + 0.5) / 4
                    items.append(circle(x + dx * (yy - t) / (bt - t), yy, 6, shade))
            else:
                items.append(line(x, t, x + dx, bt, shade, 5 if kind != "lavender" else 7))
        farm.add((x0, 560, x1, 820), items)
    # hedges between some fields
    rnd = random.Random(3)
    for x0, _, _ in FIELDS[1::2]:
        y = (meadow_back(x0) + meadow_front(x0)) / 2
        circles = [("c", x0 + rnd.uniform(-6, 6), y - 40 + k * 26, 17) for k in range(4)]
        farm.add((x0 - 30, y - 70, x0 + 30, y + 60), fk.union(circles, "#5DA84E", "#3E8B3A", 3.5))


def pond(farm):
    cx, cy, hw, hh = L.POND
    x, y, rx, ry = gx(cx), gy(cy), hw * 100, hh * 100
    outer = [(x + math.cos(a) * rx * k, y + math.sin(a) * ry * k) for a, k in
             [(i * math.pi / 6, (1.0, 0.94, 1.04, 0.97, 1.02, 0.95, 1.03, 0.96, 1.0, 1.05, 0.95, 1.02)[i])
              for i in range(12)]]
    items = [
        path(smooth_closed([(px, py + 8) for px, py in outer]), "#7A9E4E"),   # a muddy bank
        path(smooth_closed(outer), "#3DA5E8", OUTLINE, LINE_W),
        path(smooth_closed([(x - rx * 0.04 + (px - x) * 0.88, y - ry * 0.08 + (py - y) * 0.8) for px, py in outer]),
             "#67BDF2"),
    ]
    for dx, dy, w in ((-0.45, -0.2, 70), (0.15, 0.25, 90), (0.5, -0.3, 50), (-0.1, -0.45, 40)):
        items.append(path(f"M{x + dx * rx - w / 2:.1f},{y + dy * ry:.1f} q{w / 2:.1f},-12 {w:.1f},0", "none",
                          "#E1F5FE", 5))
    for dx, dy, r in ((-0.62, 0.3, 26), (-0.35, 0.52, 20), (0.7, 0.35, 24)):
        px, py = x + dx * rx, y + dy * ry
        items.append(path(f"M{px:.1f},{py:.1f} L{px + r:.1f},{py - r * 0.25:.1f} A{r:.1f},{r * 0.55:.1f} 0 1 1 "
                          f"{px + r * 0.9:.1f},{py + r * 0.3:.1f} Z", "#66BB6A", OUTLINE, 3.5))
    items += fk.flower(x - 0.35 * rx, y + 0.5 * ry - 8, 9, "#F8BBD0", "#FFF59D", 2)
    # stones on the bank
    for a in (2.4, 2.9, 0.3, 5.9):
        px, py = x + math.cos(a) * rx * 1.02, y + math.sin(a) * ry * 1.05
        items.append(ellipse(px, py, 22, 13, "#B0BEC5", OUTLINE, 3.5))
        items.append(ellipse(px - 4, py - 4, 12, 6, "#CFD8DC"))
    farm.add((x - rx - 40, y - ry - 40, x + rx + 40, y + ry + 40), items)


def lanes(farm):
    curves = [(L.PATH_MAIN, 78)] + [(b, 56) for b in L.PATH_BRANCHES]
    for pts, w in curves:
        p = lane_points(pts)
        d = smooth_open(p)
        xs, ys = [q[0] for q in p], [q[1] for q in p]
        box = (min(xs) - 60, min(ys) - 60, max(xs) + 60, max(ys) + 60)
        farm.add(box, [path(d, "none", OUTLINE, w + 10)])
    for pts, w in curves:
        p = lane_points(pts)
        d = smooth_open(p)
        xs, ys = [q[0] for q in p], [q[1] for q in p]
        box = (min(xs) - 60, min(ys) - 60, max(xs) + 60, max(ys) + 60)
        farm.add(box, [path(d, "none", "#D9B47C", w), path(smooth_open([(x, y - w * 0.12) for x, y in p]), "none",
                                                         "#EDCF9C", w * 0.55)])
    # pebbles along the main lane
    rnd = random.Random(8)
    for (x, y) in sample_curve(lane_points(L.PATH_MAIN), 10)[::3]:
        ox, oy = rnd.uniform(-20, 20), rnd.uniform(-16, 16)
        farm.add((x - 30, y - 30, x + 30, y + 30), [ellipse(x + ox, y + oy, 6, 4, "#BF9560")])


def garden(farm):
    cx, cy, hw, hh = L.GARDEN
    x, y, rx, ry = gx(cx), gy(cy), hw * 100, hh * 100
    items = [ellipse(x, y, rx, ry, "#8D6E4F", OUTLINE, LINE_W), ellipse(x - 6, y - 6, rx - 16, ry - 14, "#A1806A")]
    rnd = random.Random(12)
    palette = [(MAIN[c], SHADE[c]) for c in ("red", "yellow", "pink", "purple", "orange", "blue", "white")]
    for row in range(3):
        yy = y - ry * 0.35 + row * ry * 0.42
        span = rx * (0.78 - 0.1 * abs(row - 1))
        n = 11
        for i in range(n):
            xx = x - span + 2 * span * i / (n - 1) + rnd.uniform(-6, 6)
            col, sh = palette[(i + row * 2) % len(palette)]
            items += fk.tulip(xx, yy + 16, 40 + rnd.uniform(-6, 8), col, sh)
    farm.add((x - rx - 30, y - ry - 80, x + rx + 30, y + ry + 30), items)


def meadow(farm):
    farm.add((0, 540, W_PX, 1620), band(meadow_back, -24, W_PX + 24, 1620, "#9CCC65"))
    fields(farm)
    farm.add((0, 700, W_PX, 1620), band(meadow_front, -24, W_PX + 24, 1620, "#86C04A"))
    # soft lighter patches in the meadow
    rnd = random.Random(31)
    for i in range(26):
        x = rnd.uniform(0, W_PX)
        y = rnd.uniform(860, 1320)
        rx = rnd.uniform(120, 260)
        farm.add((x - rx, y - 40, x + rx, y + 40), [ellipse(x, y, rx, rx * 0.18, "#93C95A")])
    farm.add((0, 1300, W_PX, 1620), band(meadow_low, -24, W_PX + 24, 1620, "#78B23F", outline=False))
    farm.add((0, 1300, W_PX, 1620), [path("M" + " L".join(f"{f(x)},{f(meadow_low(x))}"
                                                          for x in range(-24, W_PX + 48, 24)), "none",
                                          "#6A9F36", 4)])


def keep_clear():
    """Spots where no flower goes: lanes, pond, garden, props' feet, buttons."""
    spots = []
    for pts, w in [(L.PATH_MAIN, 78)] + [(b, 56) for b in L.PATH_BRANCHES]:
        for p in sample_curve(lane_points(pts), 16):
            spots.append((p[0], p[1], w / 2 + 26))
    for cx, cy, hw, hh in (L.POND, L.GARDEN):
        for t in range(16):
            a = t * math.pi / 8
            spots.append((gx(cx + math.cos(a) * hw * 0.7), gy(cy + math.sin(a) * hh * 0.7), hh * 100 * 0.9 + 40))
    for _, (bx, by) in L.BUTTONS.items():
        spots.append((gx(bx), gy(by), 90))
    return spots


def sprinkle(farm):
    rnd = random.Random(77)
    clear = keep_clear()
    petals = ["#FFFFFF", "#FFEB3B", "#F48FB1", "#CE93D8", "#FFFFFF", "#90CAF9", "#FFAB91"]
    placed = 0
    tries = 0
    while placed < 420 and tries < 20000:
        tries += 1
        x = rnd.uniform(20, W_PX - 20)
        y = rnd.uniform(meadow_front(x) + 40, 1600)
        if any((x - cx) ** 2 + (y - cy) ** 2 < r * r for cx, cy, r in clear):
            continue
        placed += 1
        if rnd.random() < 0.55:
            farm.add((x - 20, y - 25, x + 20, y + 5), fk.grass_tuft(x, y, rnd.uniform(0.8, 1.2), "#5E9B2F"))
        else:
            r = rnd.uniform(7, 10) * (1.0 if y > 1000 else 0.8)
            farm.add((x - 15, y - 15, x + 15, y + 15), fk.flower(x, y, r, rnd.choice(petals), "#FFC107", 2))


def build_farm():
    far = Farm()
    far_hills_drawing(far)
    ground = Farm()
    meadow(ground)
    pond(ground)
    lanes(ground)
    garden(ground)
    sprinkle(ground)
    return far, ground


def tiles():
    far, ground = build_farm()
    for i, cx in enumerate(L.THIRDS_X):
        x0 = gx(cx) - 960
        # far hills strip: 19.2 x 3.8 around FAR_HILLS_Y
        h = 380
        y0 = gy(L.FAR_HILLS_Y) - h / 2
        s = Svg(1920, h)
        s.add(group(far.window(x0, y0, 1920, h), f"translate({f(-x0)} {f(-y0)})"))
        save(f"far_hills_{i + 1}", s)
        h = 1080
        y0 = gy(L.GROUND_Y) - h / 2
        s = Svg(1920, h)
        s.add(group(ground.window(x0, y0, 1920, h), f"translate({f(-x0)} {f(-y0)})"))
        save(f"ground_{i + 1}", s)


def sky():
    # A plain gradient, which the game paints as geometry rather than a picture; the sun is its own.
    s = Svg(2400, 1400)
    s.defs.append(linear_gradient("sky", [(0, "#5FB4EE"), (0.6, "#A6DAF7"), (1, "#DDF2FC")]))
    s.add(rect(0, 0, 2400, 1400, 0, "url(#sky)"))
    save("sky", s)


def sun():
    s = Svg(240, 240)
    cx, cy = 120, 120
    for k in range(12):
        a = math.radians(k * 30 + 8)
        s.add(line(cx + math.cos(a) * 78, cy + math.sin(a) * 78, cx + math.cos(a) * 112, cy + math.sin(a) * 112,
                   "#FFD54F", 14))
    s.add(circle(cx, cy, 66, "#FFCA28", OUTLINE, LINE_W))
    s.add(circle(cx - 6, cy - 6, 54, "#FFE082"))
    save("sun", s)


# ================================================================ night, while the farm sleeps

MOON, MOON_SHADE, MOON_LIGHT = "#FFF1B8", "#F3DC8C", "#FFFBE6"
STAR = "#FFF6CF"
STARS_W, STARS_H = 1320, 500   # two copies side by side span the widest screen (26.4 units)


def moon():
    """A crescent with a soft halo, turned a little, as in a picture book."""
    s = Svg(220, 220)
    cx, cy, r = 110, 110, 62
    s.add(circle(cx, cy, 100, MOON_LIGHT, opacity=0.18))
    s.add(circle(cx, cy, 82, MOON_LIGHT, opacity=0.2))
    # the lit part: the disc less a disc moved towards the upper right
    d = (f"M{f(cx)},{f(cy - r)} A{f(r)},{f(r)} 0 1,0 {f(cx + r * 0.72)},{f(cy + r * 0.69)} "
         f"A{f(r * 0.82)},{f(r * 0.82)} 0 1,1 {f(cx)},{f(cy - r)} Z")
    s.add(group([path(d, MOON, OUTLINE, LINE_W)], f"rotate(-18 {cx} {cy})"))
    s.add(group([path(f"M{f(cx - 40)},{f(cy - 18)} Q{f(cx - 46)},{f(cy + 22)} {f(cx - 14)},{f(cy + 44)}",
                      "none", MOON_SHADE, 9)], f"rotate(-18 {cx} {cy})"))
    save("moon", s)


def star_shape(cx, cy, r):
    """A small, plump five-pointed star."""
    pts = []
    for i in range(10):
        a = -math.pi / 2 + math.pi * i / 5
        rr = r if i % 2 == 0 else r * 0.5
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return polygon(pts, STAR, OUTLINE, max(2.0, r * 0.22))


def stars():
    """Stars scattered thinly, a few bigger ones among dots; the strip sits behind the far hills, so
    the lower ones show only above them."""
    rng = random.Random(57)
    s = Svg(STARS_W, STARS_H)
    # none on the moon: where it stands over the left copy of the strip
    mx = (L.MOON[0] - L.STARS_X[0]) * 100 + STARS_W / 2
    my = STARS_H / 2 - (L.MOON[1] - L.STARS_Y) * 100
    placed = []
    while len(placed) < 26:
        x, y = rng.uniform(30, STARS_W - 30), rng.uniform(25, STARS_H - 25)
        if any((x - px) ** 2 + (y - py) ** 2 < 110 ** 2 for px, py in placed):
            continue
        if (x - mx) ** 2 + (y - my) ** 2 < 130 ** 2:
            continue
        placed.append((x, y))
        if rng.random() < 0.45:
            s.add(star_shape(x, y, rng.uniform(13, 19)))
        else:
            s.add(circle(x, y, rng.uniform(3.5, 5.5), STAR, opacity=0.9))
    save("stars", s)


def build():
    for fn in (tree_apple, tree_pear, tree_round, fence, bush, basket_apples, barn, coop, haystack, sunflowers,
               duck, reeds, sky, sun, moon, stars, tiles):
        fn()
