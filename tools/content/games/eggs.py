"""Game 1, the eggs: the yard, the nests in the ten colours, and the controllers of its hen, eggs and
chicks (the hen, chicks and eggs themselves are the shared cast, in shared/).

The yard: the sky, the ground with the hens' path along a fence, and the trampled spot where a
nest lands.

sky    2640 x 1080 px: the whole view and 360 px more on each side, for wide screens.
ground 2640 x 700 px, as wide as the sky; its top edge (the crest of the far hills) sits 1.6 units
       above the view's middle when the picture is centred 1.9 units below it. The hens' path runs 1.5 to 2.1 units
       below the top edge; the meadow in front holds the nests.
nest_place 300 x 90 px, a patch of flattened grass that shows where a nest will come down.

The nests: a straw nest woven with a ribbon of one game colour, in two layers.

Both pictures are 260 x 130 px (2.6 x 1.3 units) and share the pivot in the middle, so they line up
when drawn at the same place. The back picture holds the rear rim and the hollow; the front picture
the near rim and the bowl. Anything drawn between them sits inside the nest.

The controllers, assets/animations/eggs/:
chicken  "isWalking" true walks (four frames); false lays: she fluffs up, squats, and rises with a
         proud look at the middle of the state, when the game shows her egg.
egg      "hatching" = colour index: the egg of that colour wobbles, cracks and opens.
chick    "chickIdle" = colour index: the chick waits small, inside its egg; "jump" true leaps out and
         grows to its size in the nest; "jump" false sits and peeps, blinking and flapping now and
         then; "fly" true flutters away.
"""

import json
import math

from kit import animation_rel, COLOR_NAMES, mix, OUTLINE, PALETTE, rng, WIDE, write_picture, write_text
from kit.hundredths import (daisy, ellipse, fmt, haloed_sun, path, poly_d, rect, sky_gradient, svg, tuft,
                            wave)

# ---------------------------------------------------------------- the yard

SKY_TOP, SKY_LOW = "#74C3EC", "#D6F1FB"
HILL_FAR, HILL_NEAR = "#8CC97A", "#74B863"
MEADOW, MEADOW_SHADE, MEADOW_LIGHT = "#7CC35E", "#62A848", "#9BD67A"
PATH_FILL, PATH_SHADE, PATH_EDGE = "#E2C08A", "#CFA66C", "#B88B52"
WOOD, WOOD_SHADE = "#D9A066", "#B5773F"
GRASS_LINE = "#4F8F36"


def sky():
    return sky_gradient(WIDE, 1080, SKY_TOP, SKY_LOW)


# A warm sun at the top right, away from the exit button; low and far enough in that a 4:3 screen,
# which shows more sky above the picture and less at the sides, still shows all of it. The scenes
# that show this sky (Games 1, 5 and 10, the colours scene) place it at (7.8, 3.5) from the sky's
# centre: at (SIDE + 1740, 190) px on the sky picture.


def sun():
    return haloed_sun(150, 100)






def fence(y_feet, w, r):
    out = ""
    step = 96
    post_h = 78
    for y in (y_feet - post_h * 0.72, y_feet - post_h * 0.3):
        out += rect(-20, y - 8, w + 40, 16, fill=WOOD, rx=7, stroke=OUTLINE, sw=4.5)
        out += rect(-20, y + 2, w + 40, 4, fill=WOOD_SHADE, rx=2)
    x = 30.0
    while x < w + step:
        lean = r.uniform(-2, 2)
        d = (f"M {fmt(x - 11)} {fmt(y_feet)} L {fmt(x - 11 + lean)} {fmt(y_feet - post_h + 10)} "
             f"Q {fmt(x + lean)} {fmt(y_feet - post_h - 6)} {fmt(x + 11 + lean)} {fmt(y_feet - post_h + 10)} "
             f"L {fmt(x + 11)} {fmt(y_feet)} Z")
        out += path(d, fill=WOOD, stroke=OUTLINE, sw=4.5)
        out += rect(x + 2, y_feet - post_h + 16, 4.5, post_h - 22, fill=WOOD_SHADE, rx=2)
        x += step
    return out






def ground():
    w, h = WIDE, 700
    r = rng(11)
    out = ""
    # far hills, two rows
    far = wave(38, 16, 900, 0.6, w)
    out += path(poly_d(far + [(w, h), (0, h)]) + " Z", fill=HILL_FAR)
    out += path(poly_d(far), stroke=OUTLINE, sw=4)
    near = wave(82, 12, 700, 2.1, w)
    out += path(poly_d(near + [(w, h), (0, h)]) + " Z", fill=HILL_NEAR)
    out += path(poly_d(near), stroke=OUTLINE, sw=4)
    # the fence behind the hens' path
    out += fence(146, w, r)
    # the meadow
    out += rect(0, 140, w, h - 140, fill=MEADOW)
    out += path(f"M 0 140 L {w} 140", stroke=OUTLINE, sw=4)
    # the hens' path: a sandy band with soft edges
    top, bottom = 150.0, 212.0
    edge_t = wave(top, 3, 380, 0.3, w)
    edge_b = wave(bottom, 4, 420, 1.2, w)
    band = edge_t + edge_b[::-1]
    out += path(poly_d(band) + " Z", fill=PATH_FILL)
    out += path(poly_d(wave(bottom - 14, 3, 420, 1.2, w) + edge_b[::-1]) + " Z", fill=PATH_SHADE)
    out += path(poly_d(edge_t), stroke=PATH_EDGE, sw=3)
    out += path(poly_d(edge_b), stroke=PATH_EDGE, sw=3)
    for _ in range(40):
        x, y = r.uniform(10, w - 10), r.uniform(top + 10, bottom - 10)
        out += ellipse(x, y, r.uniform(3, 6), r.uniform(2, 3.5), fill=PATH_EDGE, opacity=0.6)
    # the meadow darkens a little towards the viewer, in broad soft bands
    for k, y in enumerate((330, 470, 600)):
        out += path(poly_d(wave(y, 10, 800, k * 1.3, w) + [(w, h), (0, h)]) + " Z",
                    fill=mix(MEADOW, MEADOW_SHADE, 0.25 + 0.2 * k), opacity=0.55)
    for _ in range(70):
        x, y = r.uniform(0, w), r.uniform(230, h - 10)
        s = 0.7 + (y - 230) / (h - 230) * 0.7
        out += tuft(x, y, s, GRASS_LINE)
    for _ in range(22):
        x, y = r.uniform(20, w - 20), r.uniform(240, h - 30)
        out += daisy(x, y, 0.9 + (y - 240) / (h - 240) * 0.5, r.choice(["#FFFFFF", "#FFF6FB", "#FFFDE7"]))
    return svg(w, h, out)


def nest_place():
    w, h = 300, 90
    r = rng(5)
    out = ellipse(w / 2, h / 2, 140, 38, fill=MEADOW_SHADE, opacity=0.9)
    out += ellipse(w / 2, h / 2 + 4, 118, 28, fill=mix(MEADOW_SHADE, "#4E7A33", 0.35), opacity=0.8)
    for _ in range(14):
        a = r.uniform(0, 2 * math.pi)
        x, y = w / 2 + math.cos(a) * r.uniform(30, 110), h / 2 + math.sin(a) * r.uniform(6, 24)
        out += path(f"M {fmt(x - 9)} {fmt(y)} Q {fmt(x)} {fmt(y - 4)} {fmt(x + 9)} {fmt(y + 1)}",
                    stroke="#E3C07F", sw=3)
    return svg(w, h, out)


def yard():
    write_picture("eggs/sky", sky())
    write_picture("eggs/sun", sun())
    write_picture("eggs/ground", ground())
    write_picture("eggs/nest_place", nest_place())


# ---------------------------------------------------------------- the nests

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


def nests():
    for k, name in enumerate(COLOR_NAMES):
        p = PALETTE[name]
        write_picture(f"eggs/nest_{name}_back", back(p, 100 + k))
        write_picture(f"eggs/nest_{name}_front", front(p, 200 + k))


# ---------------------------------------------------------------- the controllers

HEADER = "// Written by tools/content/games/eggs.py.\n"

# the chick's size inside its egg and in the nest
CHICK_IN_EGG = 0.5
CHICK_IN_NEST = 0.8


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def write(name, controller, comment):
    write_text(animation_rel("eggs/" + name), f"// {comment}\n" + HEADER + json.dumps(controller, indent=2) + "\n")


def chicken():
    frames = [f"eggs/hen_walk_{i}" for i in range(4)]
    walk = [[round(i * 0.125, 3), f] for i, f in enumerate(frames)]
    lay = [[0.0, "eggs/hen_lay_0"], [0.25, "eggs/hen_lay_1"], [0.8, "eggs/hen_lay_2"], [1.3, "eggs/hen_lay_0"]]
    squash = [[0.0, [1, 1]], [0.3, [1, 1]], [0.42, [1.05, 0.96]], [0.54, [1, 1]], [0.66, [1.05, 0.96]],
              [0.78, [1, 1]]]
    return {
        "parameters": {"isWalking": {"type": "bool", "default": False}},
        "defaultState": "lay",
        "states": {
            "lay": {"length": 1.6, "loop": False,
                    "tracks": [track("", "picture", lay), track("", "scale", squash)]},
            "walk": {"length": 0.5, "loop": True,
                     "tracks": [track("", "picture", walk), track("", "scale", [[0.0, [1, 1]]])]},
        },
        "transitions": [
            {"from": "lay", "to": "walk", "conditions": [["isWalking", "==", True]]},
            {"from": "walk", "to": "lay", "conditions": [["isWalking", "==", False]]},
        ],
    }


def egg():
    states = {"whole": {"length": 0.1, "loop": True, "tracks": []}}
    transitions = []
    for i, name in enumerate(COLOR_NAMES):
        base = f"chars/egg_{name}"
        pictures = [[0.0, base], [0.45, base + "_crack_0"], [0.8, base + "_crack_1"], [1.15, base + "_crack_2"],
                    [1.4, base + "_crack_3"]]
        wobble = [[0.0, 0], [0.08, -11], [0.18, 10], [0.28, -8], [0.38, 6], [0.45, 0], [0.55, -7], [0.65, 7],
                  [0.75, 0], [0.85, -5], [0.95, 5], [1.05, 0]]
        states[f"hatch_{name}"] = {"length": 1.6, "loop": False,
                                   "tracks": [track("", "picture", pictures), track("", "rotation", wobble)]}
        transitions.append({"from": "whole", "to": f"hatch_{name}", "conditions": [["hatching", "==", i]]})
    return {"parameters": {"hatching": {"type": "int", "default": -1}}, "defaultState": "whole",
            "states": states, "transitions": transitions}


def chick():
    states = {"hidden": {"length": 0.1, "loop": True,
                         "tracks": [track("", "picture", [[0.0, "shared/empty"]])]}}
    transitions = []
    for i, name in enumerate(COLOR_NAMES):
        pic = lambda pose: f"chars/chick_{name}_{pose}"  # noqa: E731
        states[f"inside_{name}"] = {"length": 1.5, "loop": True, "tracks": [
            track("", "picture", [[0.0, pic("idle_0")], [1.2, pic("idle_1")]]),
            track("", "scale", [[0.0, [CHICK_IN_EGG, CHICK_IN_EGG]]])]}
        states[f"jump_{name}"] = {"length": 1.0, "loop": False, "tracks": [
            track("", "picture", [[0.0, pic("jump")]]),
            track("", "scale", [[0.0, [CHICK_IN_EGG, CHICK_IN_EGG]], [0.7, [CHICK_IN_NEST, CHICK_IN_NEST]]])]}
        states[f"idle_{name}"] = {"length": 2.8, "loop": True, "tracks": [
            track("", "picture", [[0.0, pic("idle_0")], [0.9, pic("wings")], [1.1, pic("idle_0")],
                                  [1.25, pic("wings")], [1.45, pic("idle_0")], [2.4, pic("idle_1")],
                                  [2.55, pic("idle_0")]]),
            track("", "scale", [[0.0, [CHICK_IN_NEST, CHICK_IN_NEST]]])]}
        states[f"fly_{name}"] = {"length": 0.3, "loop": True, "tracks": [
            track("", "picture", [[0.0, pic("fly_0")], [0.15, pic("fly_1")]]),
            track("", "scale", [[0.0, [CHICK_IN_NEST, CHICK_IN_NEST]]])]}
        transitions += [
            {"from": "hidden", "to": f"inside_{name}", "conditions": [["chickIdle", "==", i]]},
            # a chick still in its egg when the others leave flies with them
            {"from": f"inside_{name}", "to": f"fly_{name}", "conditions": [["fly", "==", True]]},
            {"from": f"inside_{name}", "to": f"jump_{name}", "conditions": [["jump", "==", True]]},
            {"from": f"jump_{name}", "to": f"fly_{name}", "conditions": [["fly", "==", True]]},
            {"from": f"jump_{name}", "to": f"idle_{name}", "conditions": [["jump", "==", False]]},
            {"from": f"idle_{name}", "to": f"fly_{name}", "conditions": [["fly", "==", True]]},
        ]
    return {
        "parameters": {"chickIdle": {"type": "int", "default": -1}, "jump": {"type": "bool", "default": False},
                       "fly": {"type": "bool", "default": False}},
        "defaultState": "hidden", "states": states, "transitions": transitions}


def animations():
    write("chicken", chicken(), "The hen of Game 1: walks while \"isWalking\", lays otherwise.")
    write("egg", egg(), "An egg of Game 1: \"hatching\" = colour index wobbles, cracks and opens the egg.")
    write("chick", chick(), "A chick of Game 1: waits in its egg, jumps into the nest, peeps, flies off.")


def build():
    yard()
    nests()
    animations()
