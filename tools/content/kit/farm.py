"""Drawing pieces of the farm: hens, chicks, eggs, fruit, trees, wood.  Each function returns a list of SVG
elements drawn around a given point (picture coordinates, y down)."""

import math
import random

from kit import LINE_W, OUTLINE
from kit.tenths import circle, ellipse, group, line, path, polygon, rect, smooth_closed

WOOD, WOOD_SHADE, WOOD_LIGHT = "#D9A066", "#B97A45", "#EEC28E"
LEAF, LEAF_SHADE, LEAF_LIGHT = "#66BB6A", "#3E9142", "#9CD67F"
STRAW, STRAW_SHADE = "#F7D46B", "#DDAF3F"
CHICK, CHICK_SHADE = "#FFD54F", "#F4B223"
HEN, HEN_SHADE = "#FFFDF6", "#EBD9BF"
COMB = "#E53935"
BEAK = "#FFA000"
CHEEK = "#FF8A80"


def union(shapes, fill, shade=None, sw=LINE_W, shift=(-0.1, -0.14), k=0.84, outline=OUTLINE):
    """Circles ('c', cx, cy, r) and ellipses ('e', cx, cy, rx, ry, rot) merged under one outline."""
    items = []

    def draw(sh, grow, colour, dx=0.0, dy=0.0, kk=1.0):
        if sh[0] == "c":
            _, x, y, r = sh
            return circle(x + dx * r, y + dy * r, (r + grow) * kk, colour)
        _, x, y, rx, ry, rot = sh
        return ellipse(x + dx * rx, y + dy * ry, (rx + grow) * kk, (ry + grow) * kk, colour, rot=rot)

    if outline:
        items += [draw(sh, sw / 2, outline) for sh in shapes]
    if shade:
        items += [draw(sh, -sw / 2, shade) for sh in shapes]
        items += [draw(sh, -sw / 2, fill, shift[0], shift[1], k) for sh in shapes]
    else:
        items += [draw(sh, -sw / 2, fill) for sh in shapes]
    return items


def egg(cx, cy, w, h, main, shade, light="#FFFFFF", sw=4, rot=0):
    def pts(sx, sy, ox, oy):
        base = [(0, -0.5), (0.36, -0.3), (0.5, 0.08), (0.34, 0.4), (0, 0.5), (-0.34, 0.4), (-0.5, 0.08),
                (-0.36, -0.3)]
        return [(ox + x * sx, oy + y * sy) for x, y in base]
    items = [
        path(smooth_closed(pts(w, h, 0, 0)), shade, OUTLINE, sw),
        path(smooth_closed(pts(w * 0.8, h * 0.82, -w * 0.07, -h * 0.07)), main),
        ellipse(-w * 0.17, -h * 0.2, w * 0.09, h * 0.14, light, rot=20, opacity=0.75),
    ]
    return [group(items, f"translate({cx:.1f} {cy:.1f}) rotate({rot})")]


def apple(cx, cy, r, main="#E53935", shade="#B71C1C", light="#FF8A80", sw=4, leaf=True):
    body = [(0, -0.78), (0.45, -1.0), (0.98, -0.55), (1.0, 0.2), (0.62, 0.88), (0.2, 0.98), (0, 0.88),
            (-0.2, 0.98), (-0.62, 0.88), (-1.0, 0.2), (-0.98, -0.55), (-0.45, -1.0)]
    pts = [(cx + x * r, cy + y * r) for x, y in body]
    inner = [(cx - 0.08 * r + x * r * 0.8, cy - 0.1 * r + y * r * 0.8) for x, y in body]
    items = [
        path(f"M{cx:.1f},{cy - 0.75 * r:.1f} Q{cx + 0.05 * r:.1f},{cy - 1.2 * r:.1f} {cx + 0.25 * r:.1f},"
             f"{cy - 1.35 * r:.1f}", "none", OUTLINE, max(3, sw)),
    ]
    if leaf:
        items.append(ellipse(cx + 0.45 * r, cy - 1.2 * r, 0.32 * r, 0.15 * r, LEAF, OUTLINE, 2.5, rot=-25))
    items += [
        path(smooth_closed(pts), shade, OUTLINE, sw),
        path(smooth_closed(inner), main),
        ellipse(cx - 0.42 * r, cy - 0.35 * r, 0.16 * r, 0.26 * r, light, rot=25, opacity=0.8),
    ]
    return items


def pear(cx, cy, r, main="#D4E157", shade="#A8B530", light="#F0F4C3", sw=4):
    body = [(0, -1.05), (0.32, -0.85), (0.42, -0.35), (0.85, 0.2), (0.8, 0.75), (0, 1.0), (-0.8, 0.75),
            (-0.85, 0.2), (-0.42, -0.35), (-0.32, -0.85)]
    pts = [(cx + x * r, cy + y * r) for x, y in body]
    inner = [(cx - 0.07 * r + x * r * 0.8, cy - 0.08 * r + y * r * 0.82) for x, y in body]
    return [
        path(f"M{cx:.1f},{cy - 1.0 * r:.1f} Q{cx + 0.05 * r:.1f},{cy - 1.3 * r:.1f} {cx + 0.2 * r:.1f},"
             f"{cy - 1.4 * r:.1f}", "none", OUTLINE, max(3, sw)),
        ellipse(cx + 0.42 * r, cy - 1.25 * r, 0.28 * r, 0.13 * r, LEAF, OUTLINE, 2.5, rot=-25),
        path(smooth_closed(pts), shade, OUTLINE, sw),
        path(smooth_closed(inner), main),
        ellipse(cx - 0.35 * r, cy + 0.1 * r, 0.13 * r, 0.25 * r, light, rot=15, opacity=0.8),
    ]


def orange_fruit(cx, cy, r, sw=4):
    return [
        circle(cx, cy, r, "#EF7C00", OUTLINE, sw),
        circle(cx - r * 0.1, cy - r * 0.1, r * 0.8, "#FB8C00"),
        ellipse(cx - r * 0.4, cy - r * 0.35, r * 0.15, r * 0.24, "#FFCC80", rot=30, opacity=0.85),
        circle(cx + r * 0.1, cy - r * 0.85, r * 0.12, "#6D4C41"),
        ellipse(cx + r * 0.4, cy - r * 0.95, r * 0.3, r * 0.13, LEAF, OUTLINE, 2.5, rot=-20),
    ]


def banana(cx, cy, r, sw=4):
    outer = (f"M{cx - r:.1f},{cy - 0.55 * r:.1f} Q{cx - 0.7 * r:.1f},{cy + 0.75 * r:.1f} {cx + 0.95 * r:.1f},"
             f"{cy + 0.35 * r:.1f} Q{cx + 1.05 * r:.1f},{cy + 0.15 * r:.1f} {cx + 0.85 * r:.1f},{cy + 0.1 * r:.1f} "
             f"Q{cx - 0.3 * r:.1f},{cy + 0.3 * r:.1f} {cx - 0.65 * r:.1f},{cy - 0.6 * r:.1f} Z")
    return [
        path(outer, "#FDD835", OUTLINE, sw),
        path(f"M{cx - 0.75 * r:.1f},{cy - 0.2 * r:.1f} Q{cx - 0.3 * r:.1f},{cy + 0.5 * r:.1f} {cx + 0.7 * r:.1f},"
             f"{cy + 0.3 * r:.1f}", "none", "#E0B000", 3),
        rect(cx - 1.08 * r, cy - 0.75 * r, 0.38 * r, 0.24 * r, 0.08 * r, "#6D4C41", OUTLINE, 2.5, rot=-35),
    ]


def hen(cx, cy, s=1.0, sw=LINE_W, pose="stand", eyes="open", fluff=1.0, legs=True, step=0):
    """A white hen seen from the side, looking right.  (cx, cy) is the body centre; s the scale.

    pose: "stand" or "sit" (no legs, body lower and wider).  step: -1, 0, 1 lifts a foot for walking."""
    def P(x, y):
        return cx + x * s, cy + y * s

    items = []
    bx, by = 48 * fluff, 38 * fluff
    if pose == "sit":
        bx, by = 54 * fluff, 36 * fluff
    # legs under the body
    if legs and pose == "stand":
        for lx, lift in ((-10, step == -1), (12, step == 1)):
            x0, y0 = P(lx, 30)
            x1, y1 = P(lx + (8 if lift else 0), 56 - (10 if lift else 0))
            items.append(line(x0, y0, x1, y1, OUTLINE, 9 * s))
            items.append(line(x0, y0, x1, y1, BEAK, 4.5 * s))
            for tx in (-9, 0, 10):
                items.append(line(x1, y1, x1 + tx * s, y1 + 5 * s, OUTLINE, 8 * s))
                items.append(line(x1, y1, x1 + tx * s, y1 + 5 * s, BEAK, 3.5 * s))
    # comb behind the head
    for (x, y, r) in ((30, -64, 8), (39, -68, 9), (48, -62, 7.5)):
        items.append(circle(*P(x, y), r * s, COMB, OUTLINE, sw))
    # tail, body and head under one outline
    shapes = [
        ("e", *P(-44, -22), 13 * s * fluff, 26 * s * fluff, -28),
        ("e", *P(-52, -8), 11 * s * fluff, 21 * s * fluff, -58),
        ("e", *P(0, 0), bx * s, by * s, 0),
        ("c", *P(36, -40), 22 * s),
        ("e", *P(22, -20), 18 * s, 20 * s, 30),
    ]
    items += union(shapes, HEN, HEN_SHADE, sw)
    # beak, wattle, eye, cheek
    items.append(polygon([P(54, -47), P(71, -39), P(54, -32)], BEAK, OUTLINE, sw * 0.8))
    items.append(ellipse(*P(52, -26), 5 * s, 8 * s, COMB, OUTLINE, sw * 0.7))
    if eyes == "open":
        items.append(circle(*P(42, -46), 5 * s, OUTLINE))
        items.append(circle(*P(43.5, -47.5), 1.7 * s, "#FFFFFF"))
    else:   # happily closed
        x0, y0 = P(37, -45)
        items.append(path(f"M{x0:.1f},{y0:.1f} q{5 * s:.1f},{-6 * s:.1f} {10 * s:.1f},0", "none", OUTLINE, 3.5 * s))
    items.append(ellipse(*P(38, -34), 6 * s, 4 * s, CHEEK, opacity=0.7))
    # wing
    wx, wy = P(-6, 2 if pose == "stand" else 0)
    items.append(ellipse(wx, wy, 27 * s * fluff, 18 * s * fluff, HEN_SHADE, OUTLINE, sw * 0.8, rot=-12))
    for i in range(3):
        x0 = wx - 14 * s + i * 11 * s
        items.append(path(f"M{x0:.1f},{wy + 4 * s:.1f} q{5 * s:.1f},{7 * s:.1f} {10 * s:.1f},0", "none",
                          OUTLINE, 2.5 * s))
    return items


def chick(cx, cy, r, wings="down", face="happy", main=CHICK, shade=CHICK_SHADE, sw=4, feet=True):
    """A round chick, front view, centre (cx, cy), radius r."""
    items = []
    if feet:
        for fx in (-0.35, 0.35):
            x, y = cx + fx * r, cy + 0.95 * r
            items.append(path(f"M{x - 0.22 * r:.1f},{y + 0.08 * r:.1f} L{x:.1f},{y - 0.12 * r:.1f} "
                              f"L{x + 0.22 * r:.1f},{y + 0.08 * r:.1f} Z", BEAK, OUTLINE, sw * 0.8))
    if wings == "open":
        for side in (-1, 1):
            x = cx + side * 0.95 * r
            items.append(ellipse(x, cy - 0.25 * r, 0.5 * r, 0.26 * r, shade, OUTLINE, sw, rot=side * -35))
            items.append(ellipse(x + side * 0.05 * r, cy - 0.3 * r, 0.36 * r, 0.14 * r, main, rot=side * -35))
    # tuft
    for ang in (-25, 0, 25):
        a = math.radians(ang - 90)
        x, y = cx + math.cos(a) * 0.98 * r, cy + math.sin(a) * 0.98 * r
        items.append(ellipse(x, y, 0.1 * r, 0.2 * r, main, OUTLINE, sw * 0.7, rot=ang))
    items += union([("c", cx, cy, r)], main, shade, sw)
    if wings == "down":
        for side in (-1, 1):
            items.append(ellipse(cx + side * 0.78 * r, cy + 0.2 * r, 0.22 * r, 0.34 * r, shade, OUTLINE, sw * 0.8,
                                 rot=side * -20))
    # face
    for side in (-1, 1):
        ex, ey = cx + side * 0.33 * r, cy - 0.22 * r
        if face == "closed":
            items.append(path(f"M{ex - 0.12 * r:.1f},{ey:.1f} q{0.12 * r:.1f},{-0.12 * r:.1f} {0.24 * r:.1f},0",
                              "none", OUTLINE, max(2.5, 0.06 * r)))
        else:
            items.append(circle(ex, ey, 0.11 * r, OUTLINE))
            items.append(circle(ex + 0.04 * r, ey - 0.04 * r, 0.04 * r, "#FFFFFF"))
        items.append(ellipse(cx + side * 0.55 * r, cy + 0.05 * r, 0.13 * r, 0.08 * r, CHEEK, opacity=0.75))
    items.append(polygon([(cx - 0.17 * r, cy - 0.05 * r), (cx + 0.17 * r, cy - 0.05 * r), (cx, cy + 0.2 * r)],
                         BEAK, OUTLINE, sw * 0.7))
    return items


def tree(cx, base_y, crown_r, fruit=None, seed=1, crown=(LEAF, LEAF_SHADE), sw=LINE_W):
    """A round tree whose trunk stands at (cx, base_y)."""
    rnd = random.Random(seed)
    top_c = base_y - crown_r * 1.7
    items = []
    tw = crown_r * 0.22
    trunk = (f"M{cx - tw:.1f},{base_y - crown_r:.1f} L{cx - tw * 0.9:.1f},{base_y - 8:.1f} "
             f"Q{cx - tw * 1.5:.1f},{base_y:.1f} {cx - tw * 1.7:.1f},{base_y:.1f} L{cx + tw * 1.7:.1f},{base_y:.1f} "
             f"Q{cx + tw * 1.5:.1f},{base_y:.1f} {cx + tw * 0.9:.1f},{base_y - 8:.1f} L{cx + tw:.1f},"
             f"{base_y - crown_r:.1f} Z")
    items.append(ellipse(cx, base_y - 2, tw * 3.2, 9, "#000000", opacity=0.12))
    items.append(path(trunk, "#8D6E63", OUTLINE, sw))
    items.append(path(f"M{cx + tw * 0.3:.1f},{base_y - crown_r * 0.9:.1f} L{cx + tw * 0.4:.1f},{base_y - 10:.1f}",
                      "none", "#6D4C41", 5))
    circles = [(cx, top_c, crown_r)]
    for i in range(7):
        a = math.radians(-90 + (i - 3) * 42 + rnd.uniform(-6, 6))
        rr = crown_r * rnd.uniform(0.42, 0.52)
        circles.append((cx + math.cos(a) * crown_r * 0.72, top_c + math.sin(a) * crown_r * 0.62, rr))
    circles.append((cx - crown_r * 0.6, top_c + crown_r * 0.45, crown_r * 0.48))
    circles.append((cx + crown_r * 0.6, top_c + crown_r * 0.45, crown_r * 0.48))
    items += union([("c", *c) for c in circles], crown[0], crown[1], sw, shift=(-0.06, -0.12), k=0.9)
    # a few light leaf marks
    for i in range(5):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.2, 0.75) * crown_r
        x, y = cx + math.cos(a) * d, top_c + math.sin(a) * d * 0.8
        items.append(path(f"M{x:.1f},{y:.1f} q6,-6 12,0", "none", LEAF_LIGHT, 4))
    if fruit:
        spots = [(-0.55, -0.35), (0.05, -0.62), (0.55, -0.3), (-0.2, 0.05), (0.38, 0.25), (-0.62, 0.35),
                 (0.05, 0.5), (0.72, 0.6)]
        for i, (fx, fy) in enumerate(spots):
            x, y = cx + fx * crown_r, top_c + fy * crown_r
            items += fruit(x + rnd.uniform(-4, 4), y + rnd.uniform(-4, 4))
    return items


def fence_run(x0, x1, y, post_h=70, step=70, sw=4):
    """A wooden fence along y (the posts' feet) from x0 to x1."""
    items = []
    n = max(1, int(round((x1 - x0) / step)))
    xs = [x0 + (x1 - x0) * i / n for i in range(n + 1)]
    for x in xs:
        items.append(path(f"M{x - 9:.1f},{y:.1f} L{x - 9:.1f},{y - post_h + 8:.1f} Q{x:.1f},{y - post_h - 4:.1f} "
                          f"{x + 9:.1f},{y - post_h + 8:.1f} L{x + 9:.1f},{y:.1f} Z", WOOD, OUTLINE, sw))
        items.append(rect(x + 2, y - post_h + 12, 4, post_h - 16, 2, WOOD_SHADE))
    for ry in (y - post_h * 0.72, y - post_h * 0.32):
        items.append(rect(x0 - 14, ry - 7, x1 - x0 + 28, 14, 6, WOOD, OUTLINE, sw))
        items.append(rect(x0 - 10, ry + 1, x1 - x0 + 20, 4, 2, WOOD_SHADE))
    return items


def grass_tuft(x, y, s=1.0, colour="#558B2F"):
    d = (f"M{x - 9 * s:.1f},{y:.1f} Q{x - 9 * s:.1f},{y - 9 * s:.1f} {x - 14 * s:.1f},{y - 16 * s:.1f} "
         f"M{x:.1f},{y:.1f} Q{x:.1f},{y - 12 * s:.1f} {x + 2 * s:.1f},{y - 20 * s:.1f} "
         f"M{x + 9 * s:.1f},{y:.1f} Q{x + 10 * s:.1f},{y - 9 * s:.1f} {x + 15 * s:.1f},{y - 14 * s:.1f}")
    return [path(d, "none", colour, 4 * s)]


def flower(x, y, r, petal, centre="#FFD54F", sw=2.5):
    items = []
    for i in range(5):
        a = math.radians(i * 72 - 90)
        items.append(circle(x + math.cos(a) * r * 0.62, y + math.sin(a) * r * 0.62, r * 0.5, petal, OUTLINE, sw))
    items.append(circle(x, y, r * 0.42, centre, OUTLINE, sw))
    return items


def tulip(x, y, h, colour, shade, sw=3):
    """A tulip whose stem stands at (x, y)."""
    top = y - h
    return [
        path(f"M{x:.1f},{y:.1f} L{x:.1f},{top + 8:.1f}", "none", OUTLINE, 8),
        path(f"M{x:.1f},{y:.1f} L{x:.1f},{top + 8:.1f}", "none", "#43A047", 4),
        ellipse(x - 8, y - h * 0.35, 9, 4, LEAF, OUTLINE, 2.5, rot=-40),
        path(f"M{x - 12:.1f},{top - 8:.1f} L{x - 6:.1f},{top - 2:.1f} L{x:.1f},{top - 12:.1f} L{x + 6:.1f},"
             f"{top - 2:.1f} L{x + 12:.1f},{top - 8:.1f} Q{x + 13:.1f},{top + 10:.1f} {x:.1f},{top + 10:.1f} "
             f"Q{x - 13:.1f},{top + 10:.1f} {x - 12:.1f},{top - 8:.1f} Z", colour, OUTLINE, sw),
        path(f"M{x + 3:.1f},{top - 1:.1f} Q{x + 9:.1f},{top + 1:.1f} {x + 8:.1f},{top + 6:.1f}", "none", shade, 3),
    ]
