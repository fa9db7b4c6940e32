"""Game 8's pictures: the chicks' meadow with their little house and its door, the toy chest, the
speech bubble, the numbers 1 to 3 and the fifteen toys.

sky            2640 x 1080 px, the whole view and 360 px more on each side, for wide screens.
ground         2640 x 700 px; centred 1.9 units below the view's middle, its crest 1.6 units above it.
house          520 x 560 px, centred at (-7.8, 0.95): the chicks' house with its closed door, whose
               opening is centred at (-7, -0.265) and whose threshold lies 1.3 units below the middle.
door_open      360 x 300 px, centred at (-7.5, -0.265): the dark doorway and the door swung open to
               the left.
shadow         200 x 50 px, under a sitting chick.
bubble         380 x 290 px with its tail pointing down to the chick.
number_1..3    190 x 115 px: the digit and as many dots beside it.
chest_closed   270 x 210 px; chest_open_back 270 x 290 px and chest_open_front 270 x 210 px, all
               drawn around the same centre: the front covers a toy waiting inside.
toy_NAME       130 x 130 px each, fifteen kinds told apart by shape and colour.
"""

import math

from kit import BLUSH, EYE, mix, OUTLINE, rng, WIDE, write_picture
from kit.hundredths import (circle, daisy, ellipse, fmt, group, haloed_sun, line, path, poly_d, polygon, rect,
                            sky_gradient, svg, tuft, wave)

SKY_TOP, SKY_LOW = "#6FC0EA", "#D9F2FB"
HILL_FAR, HILL_NEAR = "#93CC7E", "#7BBC68"
MEADOW, MEADOW_SHADE = "#7FC460", "#64A94A"
GRASS_LINE = "#4F8F36"
WOOD, WOOD_SHADE, WOOD_DARK = "#D9A066", "#B5773F", "#8F5A2B"
ROOF, ROOF_SHADE = "#E0574F", "#B83F3A"
DOORWAY = "#4A2F23"

# The order of the toys is the order of their pictures in the scene (toy index 0 to 14).
TOYS = ["ball", "teddy", "car", "duck", "kite", "drum", "train", "top", "rings", "rocket", "boat",
        "pinwheel", "robot", "blocks", "trumpet"]


# -- the meadow -----------------------------------------------------------------------------------

def sky():
    return sky_gradient(WIDE, 1080, SKY_TOP, SKY_LOW)


# The sun high up at the right, beyond the third chick's bubble. Game 8 places it at (7.6, 4.1) from
# the sky's centre: at (SIDE + 1720, 130) px on the sky picture.


def sun():
    return haloed_sun(130, 86)


def ground():
    w, h = WIDE, 700
    r = rng(8)
    out = ""
    far = wave(40, 18, 950, 1.4, w)
    out += path(poly_d(far + [(w, h), (0, h)]) + " Z", fill=HILL_FAR)
    out += path(poly_d(far), stroke=OUTLINE, sw=4)
    near = wave(96, 12, 760, 0.2, w)
    out += path(poly_d(near + [(w, h), (0, h)]) + " Z", fill=HILL_NEAR)
    out += path(poly_d(near), stroke=OUTLINE, sw=4)
    # the meadow where the chicks sit and the toys land
    top = wave(168, 4, 1300, 0.7, w)
    out += path(poly_d(top + [(w, h), (0, h)]) + " Z", fill=MEADOW)
    out += path(poly_d(top), stroke=OUTLINE, sw=4)
    for k, y in enumerate((330, 470, 600)):
        out += path(poly_d(wave(y, 10, 820, k * 1.1, w) + [(w, h), (0, h)]) + " Z",
                    fill=mix(MEADOW, MEADOW_SHADE, 0.25 + 0.2 * k), opacity=0.5)
    for _ in range(60):
        x, y = r.uniform(0, w), r.uniform(200, h - 10)
        out += tuft(x, y, 0.7 + (y - 200) / (h - 200) * 0.6, GRASS_LINE)
    for _ in range(16):
        x, y = r.uniform(20, w - 20), r.uniform(220, h - 30)
        out += daisy(x, y, 0.9 + (y - 220) / (h - 220) * 0.4, r.choice(["#FFFFFF", "#FFF6FB", "#FFFDE7"]))
    return svg(w, h, out)


# -- the house and its door -------------------------------------------------------------------------

HOUSE_W, HOUSE_H = 520, 560
# The door opening in house pixels: centre x, top of the arch, threshold.
DOOR_CX, DOOR_TOP, DOOR_BOTTOM, DOOR_HALF = 340.0, 298.0, 505.0, 118.0


def door_outline(cx, top, bottom, half):
    """An opening with a round arch: straight sides, a half-circle on top."""
    arch_y = top + half
    return (f"M {fmt(cx - half)} {fmt(bottom)} L {fmt(cx - half)} {fmt(arch_y)} "
            f"A {fmt(half)} {fmt(half)} 0 0 1 {fmt(cx + half)} {fmt(arch_y)} "
            f"L {fmt(cx + half)} {fmt(bottom)} Z")


def house():
    w, h = HOUSE_W, HOUSE_H
    out = ""
    # walls of wooden boards
    wall_top, wall_bottom = 200.0, 520.0
    out += rect(40, wall_top, 450, wall_bottom - wall_top, fill=WOOD, stroke=OUTLINE, sw=5)
    for x in range(40 + 56, 490, 56):
        out += line(x, wall_top + 6, x, wall_bottom - 6, WOOD_SHADE, sw=4)
    out += rect(40, wall_bottom - 26, 450, 26, fill=WOOD_SHADE, stroke=OUTLINE, sw=5)
    # a round window on the left
    out += circle(140, 330, 46, fill="#FFF3C4", stroke=OUTLINE, sw=5)
    out += line(140, 286, 140, 374, WOOD_DARK, sw=6)
    out += line(96, 330, 184, 330, WOOD_DARK, sw=6)
    out += circle(140, 330, 46, stroke=OUTLINE, sw=5)
    # the roof overhangs both walls
    roof = f"M 10 {fmt(wall_top + 12)} L 265 40 L 520 {fmt(wall_top + 12)} Z"
    out += path(roof, fill=ROOF, stroke=OUTLINE, sw=5)
    out += path(f"M 60 {fmt(wall_top - 6)} L 265 70 L 470 {fmt(wall_top - 6)}", stroke=ROOF_SHADE, sw=8)
    out += circle(265, 135, 26, fill="#FFF3C4", stroke=OUTLINE, sw=4.5)
    out += ellipse(265, 140, 10, 13, fill=mix(WOOD, "#FFFFFF", 0.4), stroke=OUTLINE, sw=3)
    # the door frame and the closed door
    out += path(door_outline(DOOR_CX, DOOR_TOP - 14, DOOR_BOTTOM + 6, DOOR_HALF + 14), fill=WOOD_DARK,
                stroke=OUTLINE, sw=5)
    out += path(door_outline(DOOR_CX, DOOR_TOP, DOOR_BOTTOM, DOOR_HALF), fill="#C9874B", stroke=OUTLINE, sw=5)
    for dx in (-59, 0, 59):
        out += line(DOOR_CX + dx, DOOR_TOP + (30 if dx else 8), DOOR_CX + dx, DOOR_BOTTOM - 6, WOOD_DARK, sw=4)
    out += rect(DOOR_CX - DOOR_HALF + 6, 360, 2 * DOOR_HALF - 12, 16, fill=WOOD_DARK, rx=6)
    out += rect(DOOR_CX - DOOR_HALF + 6, 450, 2 * DOOR_HALF - 12, 16, fill=WOOD_DARK, rx=6)
    out += circle(DOOR_CX + 80, 410, 11, fill="#FFC928", stroke=OUTLINE, sw=4)
    # a step in front of the door
    out += rect(DOOR_CX - DOOR_HALF - 24, DOOR_BOTTOM, 2 * DOOR_HALF + 48, 26, fill="#B0A79A", rx=8,
                stroke=OUTLINE, sw=5)
    return svg(w, h, out)


def door_open():
    # Same pixels as the house around the door: the picture's centre sits 50 px left of the opening's,
    # which leaves room for the leaf.
    w, h = 360, 300
    ox, oy = 180 + 50, 150
    # where the opening lies in this picture
    cx = ox
    top = oy - (DOOR_BOTTOM - DOOR_TOP) / 2
    bottom = oy + (DOOR_BOTTOM - DOOR_TOP) / 2
    out = path(door_outline(cx, top, bottom, DOOR_HALF), fill=DOORWAY, stroke=OUTLINE, sw=5)
    # a warm floor inside
    out += path(f"M {fmt(cx - DOOR_HALF + 4)} {fmt(bottom - 2)} L {fmt(cx + DOOR_HALF - 4)} {fmt(bottom - 2)} "
                f"L {fmt(cx + DOOR_HALF - 30)} {fmt(bottom - 40)} L {fmt(cx - DOOR_HALF + 30)} {fmt(bottom - 40)} Z",
                fill="#6B4330")
    # the door leaf, swung out to the left on its hinges: narrow, seen from the side
    hinge = cx - DOOR_HALF
    leaf = (f"M {fmt(hinge)} {fmt(bottom)} L {fmt(hinge)} {fmt(top + DOOR_HALF)} "
            f"Q {fmt(hinge - 8)} {fmt(top + 14)} {fmt(hinge - 32)} {fmt(top + 24)} "
            f"L {fmt(hinge - 52)} {fmt(top + 40)} L {fmt(hinge - 52)} {fmt(bottom + 18)} Z")
    out += path(leaf, fill="#C9874B", stroke=OUTLINE, sw=5)
    out += line(hinge - 26, top + 44, hinge - 26, bottom + 4, WOOD_DARK, sw=4)
    out += circle(hinge - 44, oy + 40, 7, fill="#FFC928", stroke=OUTLINE, sw=3)
    return svg(w, h, out)


def shadow():
    return svg(200, 50, ellipse(100, 25, 92, 20, fill="#3E6B2C", opacity=0.35))


def bubble():
    w, h = 380, 290
    x0, y0, x1, y1, rr = 8, 8, 372, 246, 44
    cx = w / 2
    d = (f"M {x0 + rr} {y0} L {x1 - rr} {y0} Q {x1} {y0} {x1} {y0 + rr} L {x1} {y1 - rr} "
         f"Q {x1} {y1} {x1 - rr} {y1} L {fmt(cx + 26)} {y1} L {fmt(cx)} 282 L {fmt(cx - 26)} {y1} "
         f"L {x0 + rr} {y1} Q {x0} {y1} {x0} {y1 - rr} L {x0} {y0 + rr} Q {x0} {y0} {x0 + rr} {y0} Z")
    out = path(d, fill="#FFFDF5", stroke=OUTLINE, sw=5)
    # a soft line between the number above and the wanted toys below
    out += line(60, 122, 320, 122, "#EADFCB", sw=4)
    return svg(w, h, out)


# -- the numbers ------------------------------------------------------------------------------------

DIGITS = {
    1: "M -16 -24 L 4 -40 L 4 40",
    2: "M -21 -20 C -21 -46 23 -46 23 -18 C 23 2 -6 16 -22 40 L 24 40",
    3: "M -20 -32 C -2 -48 25 -38 22 -18 C 20 -5 8 -2 -1 -1 C 12 0 27 8 25 22 C 22 46 -9 47 -25 31",
}
NUMBER_COLOURS = {1: ("#E53935", "#EF6A61"), 2: ("#1E88E5", "#72B9F5"), 3: ("#43A047", "#86CB82")}
DOTS = {1: [(0, 0)], 2: [(0, -19), (0, 19)], 3: [(-17, -19), (17, -19), (0, 17)]}


def number(n):
    w, h = 190, 115
    main, light = NUMBER_COLOURS[n]
    digit = DIGITS[n]
    # the digit: a thick outlined stroke, drawn twice (outline, then colour)
    body = path(digit, stroke=OUTLINE, sw=27)
    body += path(digit, stroke=main, sw=15)
    out = group(body, transform="translate(52 57) scale(1.1)")
    # as many dots beside it, to count with a finger
    for dx, dy in DOTS[n]:
        out += circle(135 + dx, 57 + dy, 14, fill=main, stroke=OUTLINE, sw=4.5)
        out += circle(135 + dx - 4, 57 + dy - 4, 4, fill=light)
    return svg(w, h, out)


# -- the chest --------------------------------------------------------------------------------------

CHEST_W = 270
CHEST_BODY = (22, 92, 248, 200)  # x0, y0, x1, y1 in the 210 px tall pictures
BAND = "#F2C14E"


def chest_body():
    x0, y0, x1, y1 = CHEST_BODY
    out = rect(x0, y0, x1 - x0, y1 - y0, fill="#B8733A", rx=14, stroke=OUTLINE, sw=5)
    for y in (y0 + 36, y0 + 72):
        out += line(x0 + 8, y, x1 - 8, y, "#96592A", sw=4)
    for x in (x0 + 40, x1 - 40):
        out += rect(x - 11, y0 + 2, 22, y1 - y0 - 4, fill=BAND, stroke=OUTLINE, sw=4)
    out += rect(CHEST_W / 2 - 17, y0 - 4, 34, 40, fill=BAND, rx=6, stroke=OUTLINE, sw=4)
    out += circle(CHEST_W / 2, y0 + 18, 5, fill=OUTLINE)
    return out


def chest_closed():
    x0, y0, x1, _ = CHEST_BODY
    lid = (f"M {x0} {y0 + 4} L {x0} {y0 - 34} Q {x0} {y0 - 78} {CHEST_W / 2} {y0 - 80} "
           f"Q {x1} {y0 - 78} {x1} {y0 - 34} L {x1} {y0 + 4} Z")
    out = path(lid, fill="#C98446", stroke=OUTLINE, sw=5)
    out += path(f"M {x0 + 10} {y0 - 40} Q {CHEST_W / 2} {y0 - 66} {x1 - 10} {y0 - 40}", stroke="#E3A669", sw=6)
    for x in (x0 + 40, x1 - 40):
        out += path(f"M {x - 11} {y0 + 2} L {x - 11} {y0 - 60} L {x + 11} {y0 - 62} L {x + 11} {y0 + 2} Z",
                    fill=BAND, stroke=OUTLINE, sw=4)
    out += chest_body()
    return svg(CHEST_W, 210, out)


def chest_open_back():
    # 290 px tall, 40 px more on top than the others, for the lid that stands up behind the chest
    x0, y0, x1, _ = CHEST_BODY
    dy = 40
    top = y0 + dy
    lid = (f"M {x0 + 6} {top - 14} L {x0 - 4} {top - 110} Q {CHEST_W / 2} {top - 136} {x1 + 4} {top - 110} "
           f"L {x1 - 6} {top - 14} Z")
    out = path(lid, fill="#A5652F", stroke=OUTLINE, sw=5)
    for x in (x0 + 40, x1 - 40):
        out += path(f"M {x - 11} {top - 16} L {x - 13} {top - 114} L {x + 13} {top - 116} L {x + 11} {top - 16} Z",
                    fill=BAND, stroke=OUTLINE, sw=4)
    # the inside of the chest, seen over its front edge
    out += rect(x0 + 4, top - 26, x1 - x0 - 8, 60, fill="#5A3522", rx=10, stroke=OUTLINE, sw=5)
    return svg(CHEST_W, 210 + dy, group(out, transform="translate(0 0)"))


def chest_open_front():
    return svg(CHEST_W, 210, chest_body())


# -- the toys ---------------------------------------------------------------------------------------

S = 130
C = S / 2
LW = 4.5


def t_ball():
    out = circle(C, C, 52, fill="#E53935")
    out += ellipse(C, C, 22, 52, fill="#FAFAFA")
    out += ellipse(C - 37, C, 10, 38, fill="#FDD835")
    out += ellipse(C + 37, C, 10, 38, fill="#1E88E5")
    out += path(f"M {C - 22} {C - 47} Q {C - 34} {C} {C - 22} {C + 47} M {C + 22} {C - 47} Q {C + 34} {C} "
                f"{C + 22} {C + 47}", stroke=OUTLINE, sw=3)
    out += circle(C, C, 52, stroke=OUTLINE, sw=LW)
    out += circle(C, C - 40, 9, fill="#FAFAFA", stroke=OUTLINE, sw=3)
    out += path(f"M {C - 38} {C - 20} A 42 42 0 0 1 {C - 18} {C - 40}", stroke="#FFFFFF", sw=5, opacity=0.8)
    return out


def t_teddy():
    fur, light = "#A66A3C", "#E0B083"
    out = ""
    for side in (-1, 1):
        out += circle(C + side * 29, 26, 14, fill=fur, stroke=OUTLINE, sw=LW)
        out += circle(C + side * 29, 26, 6, fill=light)
    out += ellipse(C, 98, 34, 26, fill=fur, stroke=OUTLINE, sw=LW)
    out += ellipse(C, 102, 18, 14, fill=light)
    for side in (-1, 1):
        out += ellipse(C + side * 30, 112, 12, 10, fill=fur, stroke=OUTLINE, sw=LW)
    out += circle(C, 54, 33, fill=fur, stroke=OUTLINE, sw=LW)
    out += ellipse(C, 64, 15, 11, fill=light, stroke=OUTLINE, sw=3)
    out += ellipse(C, 59, 6, 4.5, fill=EYE)
    out += circle(C - 13, 47, 4.5, fill=EYE)
    out += circle(C + 13, 47, 4.5, fill=EYE)
    out += path(f"M {C - 5} 68 Q {C} 72 {C + 5} 68", stroke=EYE, sw=2.5)
    return out


def t_car():
    body, shade = "#1E88E5", "#1568C2"
    cab = f"M 34 58 L 44 30 Q 47 24 54 24 L 84 24 Q 90 24 93 30 L 104 58 Z"
    out = path(cab, fill=body, stroke=OUTLINE, sw=LW)
    out += path(f"M 50 54 L 57 33 L 66 33 L 66 54 Z M 72 54 L 72 33 L 82 33 L 90 54 Z", fill="#BFE4FA",
                stroke=OUTLINE, sw=3)
    out += rect(10, 54, 110, 36, fill=body, rx=16, stroke=OUTLINE, sw=LW)
    out += rect(16, 76, 98, 8, fill=shade, rx=4)
    out += circle(112, 66, 5, fill="#FFE066", stroke=OUTLINE, sw=2.5)
    for x in (36, 94):
        out += circle(x, 92, 17, fill="#37474F", stroke=OUTLINE, sw=LW)
        out += circle(x, 92, 7, fill="#CFD8DC")
    return out


def t_duck():
    out = ellipse(C + 4, 88, 50, 30, fill="#FDD835", stroke=OUTLINE, sw=LW)
    out += path(f"M 104 76 Q 124 62 118 92 Q 110 96 100 94 Z", fill="#FDD835", stroke=OUTLINE, sw=LW)
    out += path(f"M 50 84 Q 70 72 88 86 Q 72 102 50 84 Z", fill="#F2B31B", stroke=OUTLINE, sw=3.5)
    out += circle(48, 50, 27, fill="#FDD835", stroke=OUTLINE, sw=LW)
    out += path(f"M 22 52 Q 6 50 6 60 Q 14 68 26 62 Z", fill="#FB8C00", stroke=OUTLINE, sw=3.5)
    out += circle(44, 43, 5, fill=EYE)
    out += circle(42.5, 41.5, 1.8, fill="#FFFFFF")
    out += ellipse(58, 56, 6, 3.5, fill=BLUSH, opacity=0.6)
    return out


def t_kite():
    top, right, bottom, left, mid = (62, 6), (106, 52), (62, 100), (18, 52), (62, 52)
    out = polygon([top, right, mid], fill="#FB8C00")
    out += polygon([right, bottom, mid], fill="#E53935")
    out += polygon([bottom, left, mid], fill="#FB8C00")
    out += polygon([left, top, mid], fill="#E53935")
    out += polygon([top, right, bottom, left], fill="none", stroke=OUTLINE, sw=LW)
    out += line(62, 10, 62, 96, OUTLINE, sw=3)
    out += line(22, 52, 102, 52, OUTLINE, sw=3)
    out += path("M 62 100 Q 74 110 64 116 Q 54 122 70 126", stroke=OUTLINE, sw=3)
    for x, y, c in ((70, 108, "#1E88E5"), (62, 120, "#FDD835")):
        out += polygon([(x - 9, y - 6), (x + 9, y + 6), (x + 9, y - 6), (x - 9, y + 6)], fill=c, stroke=OUTLINE,
                       sw=2.5)
    return out


def t_drum():
    out = ""
    out += line(72, 18, 112, 4, "#D9A066", sw=9)
    out += line(72, 18, 112, 4, OUTLINE, sw=2)
    out += line(58, 18, 18, 4, "#D9A066", sw=9)
    out += line(58, 18, 18, 4, OUTLINE, sw=2)
    out += path(f"M 16 44 L 16 98 Q {C} 122 114 98 L 114 44 Z", fill="#E53935", stroke=OUTLINE, sw=LW)
    zig = "M 18 58 " + " ".join(f"L {18 + 12 * k} {58 + (30 if k % 2 else 0)}" for k in range(1, 9))
    out += path(zig, stroke="#FDD835", sw=6)
    out += path(f"M 16 98 Q {C} 122 114 98", stroke="#FDD835", sw=8)
    out += path(f"M 16 98 Q {C} 122 114 98 L 114 104", stroke=OUTLINE, sw=LW)
    out += ellipse(C, 44, 49, 15, fill="#FAFAFA", stroke=OUTLINE, sw=LW)
    return out


def t_train():
    green, dark = "#43A047", "#2F8034"
    out = rect(62, 22, 52, 58, fill=green, rx=8, stroke=OUTLINE, sw=LW)
    out += rect(72, 32, 32, 22, fill="#BFE4FA", rx=5, stroke=OUTLINE, sw=3)
    out += rect(56, 14, 64, 14, fill="#E53935", rx=6, stroke=OUTLINE, sw=LW)
    out += rect(12, 52, 104, 34, fill=green, rx=10, stroke=OUTLINE, sw=LW)
    out += rect(24, 28, 18, 26, fill="#37474F", rx=4, stroke=OUTLINE, sw=LW)
    out += rect(18, 22, 30, 10, fill="#37474F", rx=4, stroke=OUTLINE, sw=3.5)
    out += rect(16, 74, 96, 7, fill=dark, rx=3)
    out += circle(14, 68, 5, fill="#FFE066", stroke=OUTLINE, sw=2.5)
    for x, r in ((32, 15), (62, 12), (94, 15)):
        out += circle(x, 94, r, fill="#E53935", stroke=OUTLINE, sw=LW)
        out += circle(x, 94, 4, fill="#FAFAFA")
    return out


def t_top():
    out = rect(C - 6, 8, 12, 26, fill="#D9A066", rx=5, stroke=OUTLINE, sw=LW)
    body = f"M 14 52 Q {C} 22 116 52 Q 112 78 {C} 118 Q 18 78 14 52 Z"
    out += path(body, fill="#8E24AA", stroke=OUTLINE, sw=LW)
    out += path(f"M 18 56 Q {C} 40 112 56", stroke="#FDD835", sw=8)
    out += path(f"M 30 76 Q {C} 64 100 76", stroke="#F06292", sw=8)
    out += path(body, stroke=OUTLINE, sw=LW)
    out += path(f"M 32 44 Q 44 36 56 34", stroke="#CE93D8", sw=5)
    return out


def t_rings():
    out = rect(18, 106, 94, 16, fill="#B5773F", rx=7, stroke=OUTLINE, sw=LW)
    out += rect(C - 6, 18, 12, 92, fill="#D9A066", rx=5, stroke=OUTLINE, sw=3.5)
    colours = ["#1E88E5", "#43A047", "#FDD835", "#FB8C00", "#E53935"]
    for k, c in enumerate(colours):
        y = 96 - k * 17
        rx = 44 - k * 7
        out += ellipse(C, y, rx, 10, fill=c, stroke=OUTLINE, sw=LW)
    out += circle(C, 14, 10, fill="#E53935", stroke=OUTLINE, sw=LW)
    return out


def t_rocket():
    out = path("M 40 120 Q 48 96 56 110 Q 64 88 72 110 Q 80 96 88 120 Z", fill="#FB8C00", stroke=OUTLINE, sw=3.5)
    out += path("M 42 72 L 22 100 L 44 96 Z M 88 72 L 108 100 L 86 96 Z", fill="#E53935", stroke=OUTLINE, sw=LW)
    body = f"M 44 100 L 42 56 Q {C} 0 88 56 L 86 100 Z"
    out += path(body, fill="#FAFAFA", stroke=OUTLINE, sw=LW)
    out += path(f"M 50 30 Q {C} 0 80 30 Q {C} 24 50 30 Z", fill="#E53935", stroke=OUTLINE, sw=3.5)
    out += circle(C, 62, 12, fill="#72B9F5", stroke=OUTLINE, sw=LW)
    out += line(C, 100, C, 86, OUTLINE, sw=3)
    return out


def t_boat():
    out = line(66, 12, 66, 90, OUTLINE, sw=6)
    out += polygon([(62, 16), (62, 84), (16, 84)], fill="#FAFAFA", stroke=OUTLINE, sw=LW)
    out += polygon([(72, 28), (72, 84), (108, 84)], fill="#FDD835", stroke=OUTLINE, sw=LW)
    out += polygon([(68, 10), (90, 16), (68, 22)], fill="#E53935", stroke=OUTLINE, sw=3)
    out += path("M 8 88 L 122 88 Q 110 118 92 118 L 36 118 Q 18 118 8 88 Z", fill="#00897B", stroke=OUTLINE,
                sw=LW)
    out += line(20, 100, 112, 100, "#4DB6AC", sw=5)
    return out


def t_pinwheel():
    out = rect(C - 5, 62, 10, 64, fill="#D9A066", rx=4, stroke=OUTLINE, sw=LW)
    cx, cy = C, 56
    blades = [("#F06292", 0), ("#1E88E5", 90), ("#F06292", 180), ("#1E88E5", 270)]
    for c, a in blades:
        d = f"M {cx} {cy} L {cx} {cy - 46} Q {cx + 30} {cy - 40} {cx + 28} {cy - 10} Z"
        out += group(path(d, fill=c, stroke=OUTLINE, sw=LW), transform=f"rotate({a} {cx} {cy})")
    out += circle(cx, cy, 8, fill="#FDD835", stroke=OUTLINE, sw=3.5)
    return out


def t_robot():
    grey, dark = "#B0BEC5", "#78909C"
    out = line(C, 8, C, 24, OUTLINE, sw=4)
    out += circle(C, 8, 6, fill="#E53935", stroke=OUTLINE, sw=3)
    out += rect(30, 22, 70, 44, fill=grey, rx=12, stroke=OUTLINE, sw=LW)
    for x in (50, 80):
        out += circle(x, 42, 9, fill="#FAFAFA", stroke=OUTLINE, sw=3)
        out += circle(x, 42, 4, fill="#26A69A")
    out += rect(52, 54, 26, 5, fill=dark, rx=2)
    out += rect(34, 70, 62, 42, fill=grey, rx=10, stroke=OUTLINE, sw=LW)
    out += rect(52, 80, 26, 16, fill="#26A69A", rx=4, stroke=OUTLINE, sw=3)
    for side in (-1, 1):
        out += rect(C + side * 43 - 7, 74, 14, 32, fill=dark, rx=7, stroke=OUTLINE, sw=3.5)
        out += rect(C + side * 15 - 8, 110, 16, 14, fill=dark, rx=4, stroke=OUTLINE, sw=3.5)
    return out


def t_blocks():
    out = ""

    def cube(x, y, s, face, top, mark):
        o = rect(x, y, s, s, fill=face, rx=7, stroke=OUTLINE, sw=LW)
        o += rect(x + 6, y + 6, s - 12, 8, fill=top, rx=4)
        o += mark(x + s / 2, y + s / 2 + 4)
        return o

    star = lambda x, y: polygon([(x + 14 * math.cos(math.radians(-90 + 36 * k)) * (1 if k % 2 == 0 else 0.45),
                                  y + 14 * math.sin(math.radians(-90 + 36 * k)) * (1 if k % 2 == 0 else 0.45))
                                 for k in range(10)], fill="#FFFFFF", stroke=OUTLINE, sw=2.5)
    heart = lambda x, y: path(f"M {x} {y + 11} C {x - 18} {y - 2} {x - 8} {y - 16} {x} {y - 6} "
                              f"C {x + 8} {y - 16} {x + 18} {y - 2} {x} {y + 11} Z", fill="#FFFFFF", stroke=OUTLINE,
                              sw=2.5)
    dot = lambda x, y: circle(x, y, 9, fill="#FFFFFF", stroke=OUTLINE, sw=2.5)
    out += cube(10, 68, 52, "#E53935", "#EF6A61", star)
    out += cube(68, 68, 52, "#1E88E5", "#72B9F5", heart)
    out += cube(39, 14, 52, "#FDD835", "#FFF59D", dot)
    return out


def t_trumpet():
    gold, light, dark = "#F2B705", "#FFE066", "#C98F00"
    out = rect(14, 56, 62, 14, fill=gold, rx=6, stroke=OUTLINE, sw=LW)
    out += path("M 30 56 Q 30 34 52 34 L 74 34 Q 84 34 84 46", stroke=OUTLINE, sw=14)
    out += path("M 30 56 Q 30 34 52 34 L 74 34 Q 84 34 84 46", stroke=gold, sw=6)
    for x in (42, 54, 66):
        out += rect(x - 4, 40, 8, 18, fill=light, rx=3, stroke=OUTLINE, sw=3)
    bell = "M 72 56 L 112 26 Q 124 63 112 100 L 72 70 Z"
    out += path(bell, fill=gold, stroke=OUTLINE, sw=LW)
    out += ellipse(114, 63, 9, 36, fill=dark, stroke=OUTLINE, sw=LW)
    out += rect(4, 58, 14, 10, fill=dark, rx=4, stroke=OUTLINE, sw=3)
    out += path("M 78 60 L 104 42", stroke=light, sw=4)
    return out


TOY_DRAWINGS = {name: globals()["t_" + name] for name in TOYS}


def toy(name):
    return svg(S, S, TOY_DRAWINGS[name]())


def build():
    n = 0
    for rel, text in [("counting/sky", sky()), ("counting/sun", sun()), ("counting/ground", ground()), ("counting/house", house()),
                      ("counting/door_open", door_open()), ("counting/shadow", shadow()), ("counting/bubble", bubble()),
                      ("counting/chest_closed", chest_closed()), ("counting/chest_open_back", chest_open_back()),
                      ("counting/chest_open_front", chest_open_front())]:
        write_picture(rel, text)
        n += 1
    for k in (1, 2, 3):
        write_picture(f"counting/number_{k}", number(k))
        n += 1
    for name in TOYS:
        write_picture(f"counting/toy_{name}", toy(name))
        n += 1
    print(f"{n} pictures")
