"""Writes Game 4's pictures into assets/pictures/sorting/: the meadow, the container with its shadow, the
chain links (hanging loose and carrying), the hook, the dust of a landing, the nine kinds of item in
four colours each with their shadow, and one icon per kind.

The icons show each kind's own outline in one quiet brown tone on a cream badge, so a child matches
the shape, whatever colour the item has.  Kinds, in index order: 0 apple, 1 ball, 2 sock, 3 pear,
4 toy car, 5 shirt, 6 building block, 7 grapes, 8 woolly hat.  Every level pairs a fruit, a toy and a
piece of clothing."""

import math
import random

from kit import farm as fk
from kit import LIGHT, MAIN, OUTLINE, SHADE
from kit.tenths import circle, ellipse, group, line, path, pic_path, polygon, rect, smooth_closed, Svg


def save(name, svg):
    svg.save(pic_path("sorting/" + name))


def pal(name):
    return (MAIN[name], SHADE[name], LIGHT[name])


# Fruit in the colours fruit has; the apple green and pear green are softer than the game green.
APPLE_GREEN = ("#7CB342", "#558B2F", "#C5E1A5")
PEAR_GREEN = ("#C0CA33", "#9E9D24", "#F0F4C3")
VARIANTS = {
    "apple": [pal("red"), APPLE_GREEN, pal("yellow"), pal("orange")],
    "ball": [pal("red"), pal("blue"), pal("yellow"), pal("green")],
    "sock": [pal("blue"), pal("pink"), pal("green"), pal("orange")],
    "pear": [PEAR_GREEN, pal("yellow"), pal("orange"), pal("brown")],
    "car": [pal("red"), pal("blue"), pal("yellow"), pal("green")],
    "shirt": [pal("red"), pal("blue"), pal("purple"), pal("yellow")],
    "block": [pal("orange"), pal("purple"), pal("pink"), pal("blue")],
    "grapes": [pal("purple"), APPLE_GREEN, pal("red"), pal("blue")],
    "hat": [pal("red"), pal("blue"), pal("green"), pal("pink")],
}
KINDS = ["apple", "ball", "sock", "pear", "car", "shirt", "block", "grapes", "hat"]
ICON_TONE = ("#A1887F", "#7B5E57", "#D7CCC8")
WHITE = "#FFFFFF"
TYRE = "#37474F"


# ---------------------------------------------------------------- the nine kinds, centred on (c, c)

def draw_apple(c, r, p):
    return fk.apple(c, c + 0.08 * r, r * 0.82, p[0], p[1], p[2], sw=4.5)


def draw_pear(c, r, p):
    return fk.pear(c, c + 0.1 * r, r * 0.8, p[0], p[1], p[2], sw=4.5)


def draw_ball(c, r, p):
    R = r * 0.86
    band = (f"M{c - R * 0.98:.1f},{c - R * 0.2:.1f} Q{c:.1f},{c - R * 0.62:.1f} {c + R * 0.98:.1f},{c - R * 0.2:.1f} "
            f"L{c + R * 0.96:.1f},{c + R * 0.28:.1f} Q{c:.1f},{c - R * 0.12:.1f} {c - R * 0.96:.1f},{c + R * 0.28:.1f} Z")
    return [
        circle(c, c, R, p[1], OUTLINE, 4.5),
        circle(c - R * 0.08, c - R * 0.08, R * 0.84, p[0]),
        path(band, WHITE if p[0] != MAIN["yellow"] else "#FFFDE7", OUTLINE, 3),
        ellipse(c - R * 0.45, c - R * 0.5, R * 0.16, R * 0.1, WHITE, rot=-30, opacity=0.8),
    ]


def draw_sock(c, r, p):
    s = r / 50
    def P(x, y):
        return (c + (x - 50) * s, c + (y - 50) * s)
    outline = [P(30, 8), P(62, 8), P(62, 58), P(88, 70), P(90, 86), P(74, 96), P(44, 92), P(28, 76), P(28, 40)]
    top = [P(28, 6), P(64, 6), P(64, 24), P(28, 24)]
    toe = [P(70, 66), P(88, 72), P(91, 86), P(76, 95), P(66, 92)]
    heel = [P(28, 70), P(34, 84), P(46, 92), P(44, 78)]
    return [
        path(smooth_closed(outline, 0.6), p[1], OUTLINE, 4.5),
        path(smooth_closed([P(34, 12), P(58, 12), P(58, 60), P(82, 72), P(84, 84), P(70, 90), P(46, 86), P(33, 72),
                            P(33, 40)], 0.6), p[0]),
        polygon(top, p[2], OUTLINE, 4),
        line(*P(34, 15), *P(58, 15), stroke=p[1], sw=3),
        path(smooth_closed(toe, 0.6), p[2], OUTLINE, 3),
        path(smooth_closed(heel, 0.6), p[2], OUTLINE, 3),
        line(*P(33, 38), *P(58, 38), stroke=p[2], sw=6),
        line(*P(33, 48), *P(58, 48), stroke=p[2], sw=6),
    ]


def draw_car(c, r, p):
    s = r / 50
    def P(x, y):
        return (c + (x - 50) * s, c + (y - 50) * s)
    body = [P(8, 52), P(14, 40), P(30, 37), P(38, 20), P(68, 20), P(78, 37), P(92, 42), P(94, 60), P(86, 68),
            P(14, 68), P(8, 62)]
    win1 = [P(41, 25), P(52, 25), P(52, 38), P(35, 38)]
    win2 = [P(57, 25), P(66, 25), P(73, 38), P(57, 38)]
    items = [
        polygon(body, p[1], OUTLINE, 4.5),
        polygon([P(12, 52), P(17, 43), P(32, 40), P(40, 23), P(66, 23), P(75, 40), P(89, 45), P(90, 58), P(12, 58)],
                p[0]),
        polygon(win1, "#E3F2FD", OUTLINE, 3),
        polygon(win2, "#E3F2FD", OUTLINE, 3),
        circle(*P(90, 50), 3.5 * s, "#FFF59D", OUTLINE, 2),
    ]
    for x in (28, 72):
        items += [circle(*P(x, 70), 12 * s, TYRE, OUTLINE, 4), circle(*P(x, 70), 5 * s, "#CFD8DC")]
    return items


def draw_shirt(c, r, p):
    s = r / 50
    def P(x, y):
        return (c + (x - 50) * s, c + (y - 50) * s)
    shape = [P(34, 12), P(42, 16), P(58, 16), P(66, 12), P(92, 28), P(82, 46), P(72, 41), P(72, 90), P(28, 90),
             P(28, 41), P(18, 46), P(8, 28)]
    inner = [P(35, 17), P(42, 21), P(58, 21), P(65, 17), P(86, 30), P(80, 40), P(68, 36), P(68, 84), P(32, 84),
             P(32, 36), P(20, 40), P(14, 30)]
    return [
        polygon(shape, p[1], OUTLINE, 4.5),
        polygon(inner, p[0]),
        path(f"M{P(40, 14)[0]:.1f},{P(40, 14)[1]:.1f} Q{P(50, 30)[0]:.1f},{P(50, 30)[1]:.1f} "
             f"{P(60, 14)[0]:.1f},{P(60, 14)[1]:.1f}", p[2], OUTLINE, 3.5),
        circle(*P(50, 52), 9 * s, p[2], OUTLINE, 3),
    ]


def draw_block(c, r, p):
    s = r / 50
    def P(x, y):
        return (c + (x - 50) * s, c + (y - 50) * s)
    front = [P(14, 34), P(66, 34), P(66, 90), P(14, 90)]
    top = [P(14, 34), P(34, 14), P(86, 14), P(66, 34)]
    side = [P(66, 34), P(86, 14), P(86, 70), P(66, 90)]
    star = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = (15 if i % 2 == 0 else 6.5) * s
        star.append((P(40, 62)[0] + math.cos(a) * rr, P(40, 62)[1] + math.sin(a) * rr))
    return [
        polygon(front, p[0], OUTLINE, 4.5),
        polygon(top, p[2], OUTLINE, 4.5),
        polygon(side, p[1], OUTLINE, 4.5),
        polygon(star, WHITE, OUTLINE, 3),
    ]


def draw_grapes(c, r, p):
    s = r / 50
    def P(x, y):
        return (c + (x - 50) * s, c + (y - 50) * s)
    # Back to front: the top row first, the single grape at the bottom last.
    berries = [(30, 36), (50, 34), (70, 36), (40, 52), (60, 52), (40, 68), (60, 68), (50, 68), (50, 84)]
    items = [
        path(f"M{P(50, 26)[0]:.1f},{P(50, 26)[1]:.1f} Q{P(50, 14)[0]:.1f},{P(50, 14)[1]:.1f} "
             f"{P(58, 8)[0]:.1f},{P(58, 8)[1]:.1f}", "none", "#6D4C41", 5),
        ellipse(*P(66, 16), 13 * s, 6 * s, fk.LEAF, OUTLINE, 3, rot=-20),
    ]
    R = 11.5 * s
    items += [circle(*P(x, y), R, p[1], OUTLINE, 3.5) for x, y in berries]
    items += [circle(P(x, y)[0] - R * 0.12, P(x, y)[1] - R * 0.12, R * 0.74, p[0]) for x, y in berries]
    items += [circle(P(x, y)[0] - R * 0.38, P(x, y)[1] - R * 0.38, R * 0.2, p[2], opacity=0.9) for x, y in berries]
    return items


def draw_hat(c, r, p):
    s = r / 50
    def P(x, y):
        return (c + (x - 50) * s, c + (y - 50) * s)
    dome = (f"M{P(14, 70)[0]:.1f},{P(14, 70)[1]:.1f} C{P(12, 34)[0]:.1f},{P(12, 34)[1]:.1f} "
            f"{P(30, 22)[0]:.1f},{P(30, 22)[1]:.1f} {P(50, 22)[0]:.1f},{P(50, 22)[1]:.1f} "
            f"C{P(70, 22)[0]:.1f},{P(70, 22)[1]:.1f} {P(88, 34)[0]:.1f},{P(88, 34)[1]:.1f} "
            f"{P(86, 70)[0]:.1f},{P(86, 70)[1]:.1f} Z")
    items = [
        circle(*P(50, 16), 12 * s, p[2], OUTLINE, 4),
        path(dome, p[1], OUTLINE, 4.5),
        ellipse(*P(45, 46), 28 * s, 18 * s, p[0]),
    ]
    for x in (32, 50, 68):
        items.append(line(*P(x, 30 if x == 50 else 34), *P(x, 64), stroke=p[1], sw=3))
    items.append(rect(*P(10, 64), 80 * s, 22 * s, 9 * s, p[2], OUTLINE, 4.5))
    for x in range(20, 84, 10):
        items.append(line(*P(x, 68), *P(x, 82), stroke=p[1], sw=2.5))
    return items


DRAW = {"apple": draw_apple, "ball": draw_ball, "sock": draw_sock, "pear": draw_pear, "car": draw_car,
        "shirt": draw_shirt, "block": draw_block, "grapes": draw_grapes, "hat": draw_hat}


def items():
    size, c, r = 130, 65, 54
    for kind in KINDS:
        for v, p in enumerate(VARIANTS[kind]):
            s = Svg(size, size)
            s.add(DRAW[kind](c, r, p))
            save(f"item_{kind}_{v}", s)
    s = Svg(110, 30)
    s.add(ellipse(55, 15, 50, 11, "#3E2723", opacity=0.22))
    save("item_shadow", s)


def icons():
    size, c = 150, 75
    for kind in KINDS:
        s = Svg(size, size)
        s.add(circle(c, c, 70, "#8D6E63", OUTLINE, 5))
        s.add(circle(c, c, 62, "#FFF8E1", OUTLINE, 3))
        s.add(DRAW[kind](c, 44, ICON_TONE))
        save(f"icon_{kind}", s)


# ---------------------------------------------------------------- container, chains, dust

BIN, BIN_SHADE, BIN_LIGHT = "#4FB3A9", "#2E8C83", "#9ADBD3"
RIM, RIM_SHADE = "#F9A825", "#E08E0B"
STEEL, STEEL_SHADE, STEEL_LIGHT = "#B0BEC5", "#78909C", "#ECEFF1"


def container():
    # A sturdy tub, wider at the rim, with a bail handle over it for the hook; 3.6 x 3.4 units.
    w, h = 360, 340
    s = Svg(w, h)
    cx = w / 2
    top, bottom = 120, 330
    s.add(path(f"M{cx - 120},{top + 4} C{cx - 120},{-2} {cx + 120},{-2} {cx + 120},{top + 4}", "none", OUTLINE, 16))
    s.add(path(f"M{cx - 120},{top + 4} C{cx - 120},{-2} {cx + 120},{-2} {cx + 120},{top + 4}", "none", STEEL_SHADE, 9))
    s.add(path(f"M{cx - 114},{top - 8} C{cx - 112},{6} {cx + 112},{6} {cx + 114},{top - 8}", "none", STEEL_LIGHT, 3,
               opacity=0.8))
    body = [(cx - 150, top + 18), (cx + 150, top + 18), (cx + 128, bottom - 12), (cx + 116, bottom), (cx - 116, bottom),
            (cx - 128, bottom - 12)]
    s.add(polygon(body, BIN_SHADE, OUTLINE, 5))
    s.add(polygon([(cx - 142, top + 22), (cx + 112, top + 22), (cx + 94, bottom - 14), (cx - 112, bottom - 14)],
                  BIN))
    for x in (-88, 88):
        s.add(line(cx + x, top + 44, cx + x * 0.84, bottom - 24, BIN_SHADE, 6))
    s.add(rect(cx - 168, top - 2, 336, 34, 15, RIM, OUTLINE, 5))
    s.add(rect(cx - 160, top + 2, 300, 12, 6, "#FFD54F"))
    for x in (-120, 120):
        s.add(circle(cx + x, top + 15, 11, STEEL, OUTLINE, 4))
    save("container", s)
    s = Svg(380, 60)
    s.add(ellipse(190, 30, 178, 22, "#3E2723", opacity=0.22))
    save("container_shadow", s)


def chain_links():
    # Loose: round links that hang a little askew.  Carrying: long, taut links with a bright edge.
    s = Svg(40, 46)
    s.add(ellipse(20, 23, 13, 18, "none", OUTLINE, 11, rot=8))
    s.add(ellipse(20, 23, 13, 18, "none", STEEL_SHADE, 6, rot=8))
    s.add(ellipse(18, 20, 10, 14, "none", STEEL, 2.5, rot=8))
    save("chain_loose", s)
    s = Svg(34, 46)
    s.add(rect(9, 1, 16, 44, 8, "none", OUTLINE, 10))
    s.add(rect(9, 1, 16, 44, 8, "none", STEEL, 5.5))
    s.add(line(10, 10, 10, 36, STEEL_LIGHT, 2.5))
    save("chain_hoist", s)
    s = Svg(60, 80)
    hook = "M30,4 L30,30 C30,60 6,62 8,44"
    s.add(path(hook, "none", OUTLINE, 15))
    s.add(path(hook, "none", STEEL_SHADE, 8))
    s.add(path("M27,10 L27,30 C27,52 12,56 11,46", "none", STEEL_LIGHT, 2.5))
    s.add(rect(20, 0, 20, 12, 5, STEEL, OUTLINE, 4))
    save("chain_hook", s)


DUST, DUST_SHADE = "#E8DCC4", "#CDBB98"


def dust():
    # Drawn for the right side: the cloud rolls out to the right and thins; the left one is mirrored.
    rnd = random.Random(4)
    for k in range(4):
        s = Svg(160, 90)
        grow = [0.55, 0.85, 1.0, 0.9][k]
        shift = [10, 26, 42, 56][k]
        op = [1.0, 1.0, 0.8, 0.45][k]
        circles = []
        for x, y, r in [(20, 66, 16), (42, 58, 20), (66, 64, 17), (88, 68, 13), (52, 70, 14)]:
            circles.append((x + shift + rnd.uniform(-2, 2), y - (grow - 0.5) * 16, r * grow))
        s.add(group(fk.union([("c", x, y, r) for x, y, r in circles], DUST, DUST_SHADE, sw=3.5), opacity=op))
        save(f"dust_{k}", s)


# ---------------------------------------------------------------- meadow

def ground():
    # The meadow from the foot of the hills to the bottom of the view and beyond: 26.4 x 7 units, with a
    # trodden strip across the back where the containers stand.
    w, h = 2640, 700
    s = Svg(w, h)
    rnd = random.Random(11)
    # The outlined shapes run past the picture's edges, so that no outline shows along a border.
    xs = list(range(-40, w + 81, 40))
    top = [(x, 40 + 14 * math.sin(x / 310) + 8 * math.sin(x / 97)) for x in xs]
    foot = f" L{w + 40},{h + 20} L-40,{h + 20} Z"
    s.add(path("M" + " L".join(f"{x},{y:.1f}" for x, y in top) + foot, "#7CB342", OUTLINE, 5))
    s.add(path("M" + " L".join(f"{x},{y + 60:.1f}" for x, y in top) + foot, "#8BC34A"))
    strip = [(x, 140 + 10 * math.sin(x / 260)) for x in xs]
    s.add(path("M" + " L".join(f"{x},{y - 48:.1f}" for x, y in strip) + " " +
               " ".join(f"L{x},{y + 48:.1f}" for x, y in reversed(strip)) + " Z", "#D7C29A"))
    s.add(path("M" + " L".join(f"{x},{y - 30:.1f}" for x, y in strip) + " " +
               " ".join(f"L{x},{y + 30:.1f}" for x, y in reversed(strip)) + " Z", "#E3D2AE"))
    for _ in range(34):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(110, 170)
        s.add(ellipse(x, y, rnd.uniform(5, 10), rnd.uniform(3, 5), "#BFA77A"))
    s.add(path("M" + " L".join(f"{x},{y + 330:.1f}" for x, y in strip) + foot, "#7CB342"))
    for _ in range(90):
        x, y = rnd.uniform(10, w - 10), rnd.uniform(230, h - 10)
        s.add(fk.grass_tuft(x, y, rnd.uniform(0.7, 1.2), "#689F38"))
    for _ in range(22):
        x, y = rnd.uniform(30, w - 30), rnd.uniform(240, h - 20)
        s.add(fk.flower(x, y, rnd.uniform(6, 9), rnd.choice(["#FFFFFF", "#FFF176", "#F8BBD0"])))
    save("ground", s)


def build():
    items()
    icons()
    container()
    chain_links()
    dust()
    ground()
