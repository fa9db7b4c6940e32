"""Game 10, sizes: its pictures, the chick's controller and the scene.

The pictures: the meadow where the three chicks stand, their shadow, and the eleven things that the
chicks are given, each drawn once and used both on the ground and on the chick.

The game scales the large copy of picture k by its size multiplier m_k (1, 1.5, 1, 1, 1, 1, 0.7, 1, 2,
1.5, 1.5), the medium by 0.72 m_k and the small by 0.4 m_k. Each picture is drawn about 2.4 / m_k
units across its longer side, so the large copies of all eleven lie on the ground at about the same
size (2.4 units), the medium at 1.7 and the small at 1.
The chick's controller is assets/animations/sizes/chick.json.

The scene, assets/scenes/Game10.json: the meadow, the three chicks with what each can be given, the
three items, the hint hand, the sounds, the balloons and the exit button.

Each chick carries eleven children, one per picture in level order, placed in the chick's own units
(the chick picture is 1.7 x 1.5 units at scale 1) so that the same placing fits all three sizes, and
a twelfth child, its shadow, shown once all three have landed. Everything a chick is given stays on
it, so the places are chosen to live together: the hat on the head with the bow and the flower in its
band, sunglasses over the eyes, the scarf under the beak, boots on the feet, the umbrella in the left
wing, the ice cream in the right, the balloon floating up at the right, the ball and the teddy on the
ground beside the feet.
"""

import json
import math

from kit import animation_rel, compact, OUTLINE, rng, scene_rel, WIDE, write_picture, write_text
from kit.hundredths import circle, ellipse, fmt, group, line, path, rect, svg

O = OUTLINE
SW = 5

# --- the eleven things --------------------------------------------------------------------------


def hat():
    """A straw sun hat with a red band: 240 x 150."""
    w, h = 240, 150
    out = ellipse(120, 112, 112, 30, fill="#E9B85C", stroke=O, sw=SW)
    out += ellipse(120, 106, 92, 18, fill="#D9A441")
    out += path("M 60 108 C 58 40 80 18 120 18 C 160 18 182 40 180 108 Z", fill="#F2C96B", stroke=O, sw=SW)
    out += path("M 150 30 C 166 42 172 70 172 100", stroke="#D9A441", sw=8)
    out += path("M 62 84 C 90 92 150 92 178 84 L 179 104 C 150 112 90 112 61 104 Z", fill="#E53935",
                stroke=O, sw=4)
    out += path("M 80 40 C 95 30 110 28 122 28", stroke="#FFE3A1", sw=6)
    return svg(w, h, out)


def ball():
    """A beach ball in red, yellow, blue and white: 160 x 160."""
    c, r = 80, 72
    out = circle(c, c, r, fill="#FAFAFA")
    colours = ["#E53935", "#FDD835", "#1E88E5", "#FAFAFA", "#E53935", "#FDD835"]
    for i, col in enumerate(colours):
        a0 = math.radians(-90 + i * 60)
        a1 = math.radians(-90 + (i + 1) * 60)
        x0, y0 = c + r * math.cos(a0), c + r * math.sin(a0)
        x1, y1 = c + r * math.cos(a1), c + r * math.sin(a1)
        out += path(f"M {c} {c} L {fmt(x0)} {fmt(y0)} A {r} {r} 0 0 1 {fmt(x1)} {fmt(y1)} Z", fill=col)
    out += circle(c, c, 16, fill="#FAFAFA", stroke=O, sw=4)
    out += path("M 38 52 A 50 50 0 0 1 62 28", stroke="#FFFFFF", sw=7, opacity=0.7)
    out += circle(c, c, r, stroke=O, sw=SW)
    return svg(160, 160, out)


def bow():
    """A pink bow with a knot and two tails: 240 x 160."""
    pink, shade, light = "#F06292", "#D94C7C", "#F9A8C4"
    out = path("M 112 86 L 84 150 L 104 140 L 114 156 L 124 92 Z", fill=shade, stroke=O, sw=4)
    out += path("M 128 86 L 156 150 L 136 140 L 126 156 L 116 92 Z", fill=shade, stroke=O, sw=4)
    out += path("M 116 70 C 80 20 20 18 16 62 C 12 106 70 112 116 86 Z", fill=pink, stroke=O, sw=SW)
    out += path("M 124 70 C 160 20 220 18 224 62 C 228 106 170 112 124 86 Z", fill=pink, stroke=O, sw=SW)
    out += path("M 100 74 C 74 54 46 50 36 62", stroke=shade, sw=5)
    out += path("M 140 74 C 166 54 194 50 204 62", stroke=shade, sw=5)
    out += path("M 34 52 C 40 38 54 34 66 36", stroke=light, sw=6)
    out += rect(102, 58, 36, 40, fill=pink, rx=12, stroke=O, sw=SW)
    return svg(240, 160, out)


def sunglasses():
    """Round blue sunglasses with dark lenses: 240 x 100."""
    out = path("M 88 44 Q 120 30 152 44", stroke=O, sw=12)
    out += path("M 88 44 Q 120 30 152 44", stroke="#1E88E5", sw=6)
    for cx in (58, 182):
        out += ellipse(cx, 52, 52, 42, fill="#1E88E5", stroke=O, sw=SW)
        out += ellipse(cx, 52, 40, 31, fill="#263238")
        out += path(f"M {cx - 26} {fmt(44)} Q {cx - 18} {fmt(30)} {cx - 4} {fmt(28)}", stroke="#90A4AE", sw=6)
    return svg(240, 104, out)


def flower():
    """A daisy on a short stem: 170 x 240 (white petals, yellow heart)."""
    out = path("M 85 120 C 88 160 80 200 86 232", stroke=O, sw=14)
    out += path("M 85 120 C 88 160 80 200 86 232", stroke="#43A047", sw=7)
    out += path("M 84 190 C 60 170 36 176 28 190 C 46 204 70 204 84 190 Z", fill="#43A047", stroke=O, sw=4)
    for i in range(10):
        a = i * 36
        out += group(ellipse(85, 42, 17, 34, fill="#FAFAFA", stroke=O, sw=4),
                     transform=f"rotate({a} 85 80)")
    out += circle(85, 80, 26, fill="#FDD835", stroke=O, sw=SW)
    out += circle(78, 72, 8, fill="#FFF59D")
    return svg(170, 240, out)


def scarf():
    """A red scarf with white stripes, round the neck and two tails hanging in front: 240 x 210."""
    red, shade = "#E53935", "#C0292B"
    band = "M 22 50 C 50 112 190 112 218 50"
    out = path(band, stroke=O, sw=46)
    out += path(band, stroke=red, sw=36)
    p0, p1, p2, p3 = (22, 50), (50, 112), (190, 112), (218, 50)
    for t in (0.12, 0.3, 0.5, 0.7, 0.88):
        x = (1 - t) ** 3 * p0[0] + 3 * (1 - t) ** 2 * t * p1[0] + 3 * (1 - t) * t * t * p2[0] + t ** 3 * p3[0]
        y = (1 - t) ** 3 * p0[1] + 3 * (1 - t) ** 2 * t * p1[1] + 3 * (1 - t) * t * t * p2[1] + t ** 3 * p3[1]
        dx = 3 * (1 - t) ** 2 * (p1[0] - p0[0]) + 6 * (1 - t) * t * (p2[0] - p1[0]) + 3 * t * t * (p3[0] - p2[0])
        dy = 3 * (1 - t) ** 2 * (p1[1] - p0[1]) + 6 * (1 - t) * t * (p2[1] - p1[1]) + 3 * t * t * (p3[1] - p2[1])
        n = math.hypot(dx, dy)
        nx, ny = -dy / n * 17, dx / n * 17
        out += f'<path d="M {fmt(x - nx)} {fmt(y - ny)} L {fmt(x + nx)} {fmt(y + ny)}" stroke="#FAFAFA" ' \
               f'stroke-width="10" fill="none"/>\n'
    for dx, rot, col in ((-14, 8, shade), (14, -10, red)):
        tail = group(rect(-19, 0, 38, 104, fill=col, rx=6, stroke=O, sw=SW)
                     + rect(-17, 30, 34, 12, fill="#FAFAFA") + rect(-17, 64, 34, 12, fill="#FAFAFA")
                     + path("M -12 104 L -12 116 M 0 104 L 0 118 M 12 104 L 12 116", stroke=O, sw=4),
                     transform=f"translate({120 + dx} 88) rotate({rot})")
        out += tail
    out += ellipse(120, 92, 26, 20, fill=red, stroke=O, sw=SW)
    return svg(240, 210, out)


def cone_lattice(left, right, apex, gap):
    """The waffle pattern of a cone: lines parallel to each side, clipped to the triangle."""
    def cut(p, d, a, b):
        # where the line p + t d meets the segment a-b, or None
        ex, ey = b[0] - a[0], b[1] - a[1]
        den = d[0] * ey - d[1] * ex
        if abs(den) < 1e-9:
            return None
        t = ((a[0] - p[0]) * ey - (a[1] - p[1]) * ex) / den
        u = ((a[0] - p[0]) * d[1] - (a[1] - p[1]) * d[0]) / den
        return (p[0] + t * d[0], p[1] + t * d[1]) if -1e-6 <= u <= 1 + 1e-6 else None

    out = []
    for side_from, other in ((left, right), (right, left)):
        d = (apex[0] - side_from[0], apex[1] - side_from[1])
        x = left[0] + gap / 2
        while x < right[0]:
            p = (x, left[1])
            hit = cut(p, d, other, apex)
            if hit and hit[1] > left[1] + 4:
                out.append((p, hit))
            x += gap
    return out


def ice_cream():
    """A cone with a pink scoop and a cherry: 200 x 340."""
    out = path("M 52 150 L 100 328 L 148 150 Z", fill="#E2A55B", stroke=O, sw=SW)
    for a, b in cone_lattice((52, 150), (148, 150), (100, 328), 22):
        out += line(a[0], a[1], b[0], b[1], stroke="#B87A34", sw=4)
    out += path("M 52 150 L 100 328 L 148 150 Z", stroke=O, sw=SW)
    out += path("M 36 150 C 20 120 34 80 64 74 C 70 40 130 40 136 74 C 166 80 180 120 164 150 "
                "C 150 166 130 150 118 164 C 104 176 96 176 82 164 C 70 150 50 166 36 150 Z",
                fill="#F48FB1", stroke=O, sw=SW)
    out += path("M 56 96 C 66 80 80 72 96 72", stroke="#FCE4EC", sw=8)
    out += path("M 100 48 C 104 30 112 20 124 14", stroke=O, sw=5)
    out += circle(100, 46, 17, fill="#E53935", stroke=O, sw=SW)
    out += circle(94, 40, 5, fill="#FFCDD2")
    return svg(200, 340, out)


def umbrella():
    """An open umbrella in orange and yellow, handle down: 240 x 240."""
    out = path("M 120 110 L 120 206 C 120 232 90 232 90 210", stroke=O, sw=14)
    out += path("M 120 110 L 120 206 C 120 232 90 232 90 210", stroke="#8D5524", sw=7)
    canopy = "M 10 112 C 14 50 64 14 120 14 C 176 14 226 50 230 112 "
    scallop = ("Q 212 94 193 112 Q 175 94 157 112 Q 139 94 120 112 Q 101 94 83 112 Q 65 94 47 112 "
               "Q 28 94 10 112 Z")
    out += path(canopy + scallop, fill="#FB8C00", stroke=O, sw=SW)
    out += path("M 120 14 C 96 40 84 80 83 110 Q 101 94 120 112 Q 139 94 157 110 C 156 80 144 40 120 14 Z",
                fill="#FDD835", stroke=O, sw=4)
    out += path("M 40 80 C 48 56 64 40 84 32", stroke="#FFB85C", sw=6)
    out += circle(120, 12, 7, fill="#8D5524", stroke=O, sw=3)
    return svg(240, 240, out)


def balloon():
    """A red balloon on a string: 110 x 180."""
    out = path("M 55 116 C 50 136 64 150 56 176", stroke=O, sw=3)
    out += path("M 55 8 C 22 8 6 36 6 60 C 6 90 32 112 55 116 C 78 112 104 90 104 60 C 104 36 88 8 55 8 Z",
                fill="#E53935", stroke=O, sw=SW)
    out += path("M 49 116 L 61 116 L 65 126 L 45 126 Z", fill="#C0292B", stroke=O, sw=3.5)
    out += path("M 26 44 C 30 30 40 22 52 20", stroke="#EF9A9A", sw=7)
    return svg(110, 180, out)


def boots():
    """A pair of yellow rain boots: 160 x 130."""
    out = ""
    for x0 in (10, 86):
        shaft = f"M {x0 + 4} 10 L {x0 + 46} 10 L {x0 + 46} 84 C {x0 + 62} 86 {x0 + 66} 100 {x0 + 64} 116 " \
                f"L {x0 + 2} 116 Z"
        out += path(shaft, fill="#FDD835", stroke=O, sw=SW)
        out += rect(x0 + 1, 104, 64, 14, fill="#F2B31B", rx=6, stroke=O, sw=4)
        out += rect(x0 + 1, 8, 48, 14, fill="#F2B31B", rx=5, stroke=O, sw=4)
        out += path(f"M {x0 + 14} 30 L {x0 + 14} 90", stroke="#FFF59D", sw=6)
    return svg(160, 128, out)


def teddy():
    """A brown teddy bear sitting: 160 x 180."""
    fur, shade, light = "#A86B3C", "#8D5524", "#E2B988"
    out = ""
    for x in (38, 122):  # feet
        out += ellipse(x, 158, 26, 18, fill=fur, stroke=O, sw=SW)
        out += ellipse(x, 160, 13, 9, fill=light)
    out += ellipse(80, 126, 50, 44, fill=fur, stroke=O, sw=SW)
    out += ellipse(80, 134, 28, 24, fill=light)
    for x in (26, 134):  # arms
        out += ellipse(x, 118, 16, 26, fill=shade, stroke=O, sw=SW)
    for x in (40, 120):  # ears
        out += circle(x, 28, 18, fill=fur, stroke=O, sw=SW)
        out += circle(x, 28, 8, fill=light)
    out += circle(80, 58, 42, fill=fur, stroke=O, sw=SW)
    out += ellipse(80, 72, 20, 15, fill=light)
    out += ellipse(80, 66, 8, 6, fill="#3B2620")
    out += path("M 72 78 Q 80 84 88 78", stroke="#3B2620", sw=3.5)
    for x in (64, 96):
        out += circle(x, 50, 5.5, fill="#3B2620")
        out += circle(x - 1.6, 48.4, 1.8, fill="#FFFFFF")
    out += path("M 68 96 L 80 104 L 92 96 L 92 112 L 80 104 L 68 112 Z", fill="#1E88E5", stroke=O, sw=3.5)
    return svg(160, 180, out)


# Picture index order: the size table of the game follows it.
THINGS = [
    ("hat", hat), ("ball", ball), ("bow", bow), ("sunglasses", sunglasses), ("flower", flower),
    ("scarf", scarf), ("ice_cream", ice_cream), ("umbrella", umbrella), ("balloon", balloon),
    ("boots", boots), ("teddy", teddy),
]

# --- the meadow -----------------------------------------------------------------------------------



def meadow():
    """The grass the chicks stand on, from just behind their feet down past the bottom of the view:
    2640 x 700. Its top edge sits 0.2 units below the middle of the view when the picture is centred
    3.7 units below it; a mown strip at the back is where the chicks stand."""
    w, h = WIDE, 700
    r = rng(10)
    out = path(f"M 0 30 C 400 0 900 40 1320 18 C 1760 0 2200 36 {w} 20 L {w} {h} L 0 {h} Z", fill="#7CC35E")
    out += path(f"M 0 30 C 400 0 900 40 1320 18 C 1760 0 2200 36 {w} 20", stroke="#4F8F36", sw=5)
    # the strip where the chicks stand, a little lighter
    out += path(f"M 0 70 C 600 48 1400 86 {w} 60 L {w} 150 C 1800 170 900 136 0 160 Z", fill="#93D173")
    # the front, a shade darker
    out += path(f"M 0 420 C 600 396 1600 440 {w} 410 L {w} {h} L 0 {h} Z", fill="#6DB551")
    # tufts of grass and a few small flowers
    for _ in range(70):
        x, y = r.uniform(10, w - 10), r.uniform(190, h - 20)
        s = r.uniform(0.7, 1.2)
        out += path(f"M {fmt(x - 8 * s)} {fmt(y)} Q {fmt(x - 6 * s)} {fmt(y - 12 * s)} {fmt(x - 12 * s)} "
                    f"{fmt(y - 20 * s)} M {fmt(x)} {fmt(y)} Q {fmt(x)} {fmt(y - 16 * s)} {fmt(x + 2 * s)} "
                    f"{fmt(y - 26 * s)} M {fmt(x + 8 * s)} {fmt(y)} Q {fmt(x + 8 * s)} {fmt(y - 10 * s)} "
                    f"{fmt(x + 14 * s)} {fmt(y - 18 * s)}", stroke="#4F8F36", sw=3.5)
    for _ in range(26):
        x, y = r.uniform(20, w - 20), r.uniform(200, h - 30)
        col = r.choice(["#FAFAFA", "#FDD835", "#F48FB1"])
        for i in range(5):
            a = math.radians(i * 72)
            out += circle(x + 6 * math.cos(a), y + 6 * math.sin(a), 4.5, fill=col)
        out += circle(x, y, 3.5, fill="#FB8C00")
    return svg(w, h, out)


def hills():
    """Two rows of soft hills behind the fence: 2640 x 300."""
    w, h = WIDE, 300
    def ridge(y0, amp, period, phase):
        pts = [(w * i / 64, y0 + amp * math.sin(2 * math.pi * (w * i / 64) / period + phase)) for i in range(65)]
        return "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + f" L {w} {h} L 0 {h} Z"
    out = path(ridge(90, 34, 900, 0.6), fill="#A5D68E", stroke=O, sw=4)
    out += path(ridge(160, 30, 640, 2.1), fill="#8CC97A", stroke=O, sw=4)
    return svg(w, h, out)


def shadow():
    """The soft shadow under a chick's feet (drawn at the chick's scale): 140 x 40."""
    return svg(140, 40, ellipse(70, 20, 64, 15, fill="#3E6B2A", opacity=0.35))


# --- the chick's controller ---------------------------------------------------------------------


def chick_controller():
    """Green throughout: it falls with fluttering wings until the game makes it "idle" in colour 3."""
    idle = [[0.0, "chars/chick_green_idle_0"], [0.9, "chars/chick_green_wings"], [1.1, "chars/chick_green_idle_0"],
            [1.25, "chars/chick_green_wings"], [1.45, "chars/chick_green_idle_0"],
            [2.4, "chars/chick_green_idle_1"], [2.55, "chars/chick_green_idle_0"]]
    fall = [[0.0, "chars/chick_green_jump"], [0.15, "chars/chick_green_fly_0"], [0.3, "chars/chick_green_jump"]]
    return {
        "parameters": {"colorIndex": {"type": "int", "default": -1}, "idle": {"type": "bool", "default": False}},
        "defaultState": "fall",
        "states": {
            "fall": {"length": 0.45, "loop": True,
                     "tracks": [{"path": "", "property": "picture", "keys": fall}]},
            "idle": {"length": 2.8, "loop": True,
                     "tracks": [{"path": "", "property": "picture", "keys": idle}]},
        },
        "transitions": [
            {"from": "*", "to": "idle", "conditions": [["idle", "==", True]]},
            {"from": "*", "to": "fall", "conditions": [["idle", "==", False]]},
        ],
    }


# --- the scene -----------------------------------------------------------------------------------

# picture: (x, y, scale, rotation, sorting order) on the chick, whose own picture has order 10
WORN = {
    "hat": (0, 0.49, 0.42, 0, 13),
    "ball": (0.64, -0.42, 0.31, 0, 15),
    "bow": (-0.27, 0.43, 0.2, 12, 14),
    "sunglasses": (0, 0.02, 0.28, 0, 12),
    "flower": (0.27, 0.5, 0.18, -15, 14),
    "scarf": (0, -0.25, 0.27, 0, 11),
    "ice_cream": (0.56, -0.06, 0.2, -12, 15),
    "umbrella": (-0.62, 0.44, 0.42, 18, 9),
    "balloon": (0.72, 0.52, 0.45, -8, 9),
    "boots": (0, -0.5, 0.25, 0, 12),
    "teddy": (-0.64, -0.36, 0.33, 0, 15),
}
# The chicks' scales: their feet all stand near y -0.8 at the places where they land.
CHICKS = [("ChickLarge", "chickL", 3.0, 1.8), ("ChickMedium", "chickM", 1.8, 1.3), ("ChickSmall", "chickS", 1.3, 1.0)]
ITEMS = [("ItemLarge", "chickL", ["chickM", "chickS"]), ("ItemMedium", "chickM", ["chickL", "chickS"]),
         ("ItemSmall", "chickS", ["chickL", "chickM"])]


def sprite(picture, layer="Default", order=0, **kw):
    s = {"type": "Sprite", "picture": picture, "layer": layer, "order": order}
    s.update(kw)
    return s


def fill(name, y, size, tint, order):
    return {"name": name, "position": [0, y, 0],
            "components": [sprite("shared/fade", "Background", order, size=size, tint=tint)]}


def backdrop():
    children = [
        fill("SkyFill", 0, [48, 24], [0.455, 0.765, 0.925, 1], 0),
        {"name": "Sky", "components": [sprite("eggs/sky", "Background", 1)]},
        # where the yard's sky picture shows its sun (games/eggs.py)
        {"name": "Sun", "position": [7.8, 3.5, 0], "components": [sprite("eggs/sun", "Background", 1)]},
        {"name": "Cloud1", "position": [-3.4, 3.9, 0], "scale": [0.7, 0.7],
         "components": [sprite("shared/cloud_1", "Background", 2)]},
        {"name": "Cloud2", "position": [3.6, 4.4, 0], "scale": [0.55, 0.55],
         "components": [sprite("shared/cloud_2", "Background", 2)]},
        {"name": "Hills", "position": [0, 0.9, 0], "components": [sprite("sizes/hills", "Background", 3)]},
        {"name": "Barn", "position": [8.6, 1.15, 0], "scale": [0.55, 0.55],
         "components": [sprite("world/barn", "Background", 4)]},
        {"name": "Tree", "position": [-8.9, 1.7, 0], "scale": [0.75, 0.75],
         "components": [sprite("world/tree_round", "Background", 4)]},
    ]
    for i, x in enumerate([-11, -6.6, -2.2, 2.2, 6.6, 11]):
        children.append({"name": f"Fence{i + 1}", "position": [x, -0.3, 0],
                         "components": [sprite("world/fence", "Background", 5)]})
    children += [
        fill("GroundFill", -8.4, [48, 7], [0.427, 0.71, 0.318, 1], 6),
        {"name": "Meadow", "position": [0, -3.6, 0], "components": [sprite("sizes/meadow", "Background", 7)]},
    ]
    return {"name": "Meadow", "children": children}


def chick(name, cid, scale, radius):
    kids = []
    for thing, _ in THINGS:
        x, y, s, rot, order = WORN[thing]
        kids.append({"name": thing, "active": False, "position": [x, y, 0], "scale": [s, s], "rotation": rot,
                     "components": [sprite(f"sizes/{thing}", order=order)]})
    kids.append({"name": "Shadow", "active": False, "position": [0, -0.6, 0],
                 "components": [sprite("sizes/shadow", order=2)]})
    return {"id": cid, "name": name, "scale": [scale, scale],
            "components": [sprite("chars/chick_green_jump", order=10),
                           {"type": "Animator", "controller": "sizes/chick"},
                           {"type": "DropTarget", "dropTargetRadius": radius, "dropTargetOffset": [0, 0, 0]}],
            "children": kids}


def item(name, target, wrong):
    return {"name": name, "components": [
        sprite("sizes/hat", order=30),
        {"type": "BoxCollider", "size": [2.4, 2.4]},
        {"type": "Droppable", "dropTarget": "@" + target, "invalidTargets": ["@" + w for w in wrong],
         "mode": 0, "active": False}]}


def scene():
    manager = {"name": "GameManager",
               "components": [
                   {"type": "MotionHelper"},
                   {"type": "Game10Manager", "screenFade": "@fade", "fadeOutDelay": 3, "fadeTime": 1.5,
                    "balloonSpawner": "@spawner", "helpingHand": "@hand",
                    "itemSprites": [f"sizes/{t}" for t, _ in THINGS]}],
               "children": [chick(*c) for c in CHICKS]
               + [{"name": "Items", "children": [item(*i) for i in ITEMS]}]}
    sounds = [
        {"name": "Main", "clip": "music/sizes", "loop": True, "playOnStart": True},
        {"name": "applause", "clip": "sfx/applause"},
        {"name": "falling", "clip": "sfx/falling", "volume": 0.6},
        {"name": "jump", "clip": "sfx/jump", "volume": 0.7},
        {"name": "springy", "clip": "sfx/springy", "volume": 0.8},
        {"name": "uhah", "clip": "sfx/uhah", "volume": 0.8},
        {"name": "chick1", "clip": "sfx/chick1", "volume": 0.5},
        {"name": "chick2", "clip": "sfx/chick2", "volume": 0.45},
        {"name": "chick3", "clip": "sfx/chick3", "volume": 0.45},
    ]
    return {
        "camera": {"position": [0, 0, -10], "orthographicSize": 5.4, "background": [0.45, 0.76, 0.93]},
        "objects": [
            {"name": "Camera", "components": [{"type": "CameraManager", "size": [19.2, 10.8]}]},
            backdrop(),
            {"name": "AudioManager", "components": [{"type": "AudioManager", "sounds": sounds}]},
            {"id": "spawner", "name": "BalloonSpawner", "position": [0, -8.4, 0], "components": [
                {"type": "MotionHelper"},
                {"type": "BalloonSpawner", "balloon": "shared/Balloon", "poolSize": 16,
                 "spawnIntervalInSeconds": 0.45, "totalBalloons": 16, "balloonFloatDuration": 7.9,
                 "minX": -8.2, "maxX": 8.2, "endY": 8.4, "balloonWidth": 1.3}]},
            manager,
            {"id": "hand", "name": "HelpingHand", "components": [
                sprite("shared/hand", "UI", 5), {"type": "MotionHelper"},
                {"type": "HelpingHand", "startImmediately": False, "timeOut": 5, "animateTime": 1.6,
                 "pauseTime": 0.8, "offset": [0.28, -0.53, 0]}]},
            {"name": "ExitButton", "position": [-8.7, 4.5, 0], "components": [
                sprite("shared/exit_button", "UI", 10), {"type": "BoxCollider", "size": [1.4, 1.4]},
                {"type": "ExitSceneButton", "sound": "click", "quit": False},
                # in the top-left corner of whatever the screen shows, 0.9 units in
                {"type": "ScreenCorner", "corner": [-1, 1], "inset": [0.9, 0.9]}]},
            {"id": "fade", "name": "ScreenFade", "components": [
                sprite("shared/fade", "UI", 1000, size=[60, 34], tint=[0, 0, 0, 0])]},
            {"template": "shared/GlobalAudio"},
        ],
    }


SCENE_HEADER = """// Game 10, sizes. A meadow before a fence; three green chicks, large, medium and small, drop in and
// stay; in each of eleven levels a large, a medium and a small copy of one thing falls in from the
// upper right, and the child gives each to the chick of its size (a wrong chick says "uhah").
//
// Pace, chosen for a three-year-old: the chicks fall for two seconds each; the copies arrive one by
// one in two hops (2.3 seconds each), so every copy can be followed with the eyes; the hint waits five
// seconds of doing nothing and slides for 1.6 seconds; the chicks peep once each as they land, not
// over the whole game; after the last level sixteen balloons rise over seven seconds, and three more
// seconds pass before the music and the screen fade out over a second and a half.
// Written by tools/content/games/sizes.py.
"""


def build():
    for name, draw in THINGS:
        write_picture(f"sizes/{name}", draw())
    write_picture("sizes/meadow", meadow())
    write_picture("sizes/shadow", shadow())
    write_picture("sizes/hills", hills())
    write_text(animation_rel("sizes/chick"),
               "// The chicks of Game 10: green, fluttering while they fall, peeping once \"idle\" is set.\n"
               "// Written by tools/content/games/sizes.py.\n" + json.dumps(chick_controller(), indent=2) + "\n")
    write_text(scene_rel("Game10"), SCENE_HEADER + compact(scene()) + "\n")
