"""Game 6, completing the picture: its pictures, controllers and scene.

The pictures: the farm's sky and ground, the new things of the farm (sun, rainbow, pond, cart,
pig), the fish and the frog with their frames, the notifier's two looks, the icon disc, and one marker
per place holder: the silhouette of the thing that belongs there, pale with a soft outline, so that the
shape on the icon and the shape of its place match at a glance.

The other things of the farm are the farm's own pictures (barn, coop, trees, haystack, ...), and the
animals are the shared chick and hen. Also writes the controllers of the fish, the frog and the
popping things under assets/animations/picture/.

The scene, assets/scenes/Game6.json: the farm with its twenty-four place holders, the notifier with its
two looks and twenty-four icons, the hint hand, the sounds, the balloons and the exit button.

Every place holder is an empty object at the thing's place and scale with two children: 0 the thing
(hidden until its icon is placed) and 1 the marker, the thing's pale silhouette, which carries the
icon's DropTarget. Things and markers stand at scale 1 inside it, so that the popping controller can
scale them. Nothing is placed under the notifier (the top middle) or the exit button (top left).
Things lower on the screen are drawn over those above them.
"""

import json
import math
import re

from kit import (animation_rel, compact, OUTLINE, picture_size, read_picture, rng, scene_rel, WIDE,
                 write_picture, write_text)
from kit.hundredths import circle, ellipse, fmt, line, path, rect, sky_gradient, svg

O = OUTLINE
SW = 5

# --- backdrop -----------------------------------------------------------------------------------


def sky():
    """From blue to pale, no sun (the sun is one of the things to place): 2640 x 1080."""
    return sky_gradient(WIDE, 1080, "#74C3EC", "#D6F1FB")


def ground():
    """The farm's ground from the foot of the hills down past the view, also on a 4:3 screen: 2640 x
    1000, with a sandy path winding from the barn down to the front."""
    w, h = WIDE, 1000
    r = rng(6)
    out = path(f"M 0 24 C 500 0 1000 40 1320 20 C 1700 0 2200 34 {w} 16 L {w} {h} L 0 {h} Z", fill="#7CC35E")
    out += path(f"M 0 24 C 500 0 1000 40 1320 20 C 1700 0 2200 34 {w} 16", stroke="#4F8F36", sw=5)
    out += path(f"M 0 520 C 700 490 1700 540 {w} 500 L {w} {h} L 0 {h} Z", fill="#6DB551")
    out += path(f"M 0 860 C 700 840 1700 880 {w} 850 L {w} {h} L 0 {h} Z", fill="#62A848")
    # the path: from behind the barn's door down to the right front
    out += path("M 2060 40 C 1980 160 1760 230 1700 330 C 1640 440 1840 560 1900 800 "
                "C 1920 880 1930 940 1940 1000 L 2110 1000 C 2090 930 2080 860 2060 800 C 2010 560 1800 450 1850 340 C 1900 250 2090 170 2130 40 Z", fill="#E2C08A", stroke="#B88B52", sw=4)
    for _ in range(80):
        x, y = r.uniform(10, w - 10), r.uniform(120, h - 20)
        if 1650 < x < 2150 and y > 250:
            continue
        s = r.uniform(0.7, 1.2)
        out += path(f"M {fmt(x - 8 * s)} {fmt(y)} Q {fmt(x - 6 * s)} {fmt(y - 12 * s)} {fmt(x - 12 * s)} "
                    f"{fmt(y - 20 * s)} M {fmt(x)} {fmt(y)} Q {fmt(x)} {fmt(y - 16 * s)} {fmt(x + 2 * s)} "
                    f"{fmt(y - 26 * s)} M {fmt(x + 8 * s)} {fmt(y)} Q {fmt(x + 8 * s)} {fmt(y - 10 * s)} "
                    f"{fmt(x + 14 * s)} {fmt(y - 18 * s)}", stroke="#4F8F36", sw=3.5)
    return svg(w, h, out)


# --- new things of the farm ---------------------------------------------------------------------


def sun():
    """A smiling sun with rays: 220 x 220."""
    c = 110
    out = ""
    for i in range(12):
        a = math.radians(i * 30)
        x0, y0 = c + 70 * math.cos(a), c + 70 * math.sin(a)
        x1, y1 = c + 102 * math.cos(a), c + 102 * math.sin(a)
        out += line(x0, y0, x1, y1, stroke=O, sw=16)
        out += line(x0, y0, x1, y1, stroke="#FFC107", sw=9)
    out += circle(c, c, 66, fill="#FDD835", stroke=O, sw=SW)
    out += circle(c - 10, c - 10, 44, fill="#FFE57F")
    for x in (c - 22, c + 22):
        out += ellipse(x, c - 8, 6, 8, fill="#3B2620")
    out += path(f"M {c - 24} {c + 16} Q {c} {c + 40} {c + 24} {c + 16}", stroke="#3B2620", sw=5)
    out += ellipse(c - 38, c + 14, 10, 6, fill="#FF8A80", opacity=0.7)
    out += ellipse(c + 38, c + 14, 10, 6, fill="#FF8A80", opacity=0.7)
    return svg(220, 220, out)


def rainbow():
    """A rainbow standing on two small clouds: 420 x 230."""
    colours = ["#E53935", "#FB8C00", "#FDD835", "#43A047", "#1E88E5", "#8E24AA"]
    cx, cy, band = 210, 210, 22
    out = path(f"M {cx - 200} {cy} A 200 200 0 0 1 {cx + 200} {cy}", stroke=O, sw=6)
    for i, col in enumerate(colours):
        rr = 200 - band / 2 - i * band
        out += path(f"M {fmt(cx - rr)} {cy} A {fmt(rr)} {fmt(rr)} 0 0 1 {fmt(cx + rr)} {cy}", stroke=col, sw=band + 1)
    rin = 200 - band * len(colours)
    out += path(f"M {cx - rin} {cy} A {rin} {rin} 0 0 1 {cx + rin} {cy}", stroke=O, sw=5)
    for x in (cx - 150, cx + 150):
        out += path(f"M {x - 60} 222 C {x - 76} 196 {x - 44} 176 {x - 24} 188 C {x - 16} 160 {x + 28} 164 {x + 30} 186 "
                    f"C {x + 56} 176 {x + 76} 200 {x + 60} 222 Z", fill="#FFFFFF", stroke=O, sw=SW)
    return svg(420, 230, out)


def pond():
    """A round pond with a sandy bank and two lily pads: 560 x 230."""
    out = ellipse(280, 118, 272, 108, fill="#D9C08A", stroke=O, sw=SW)
    out += ellipse(280, 122, 248, 92, fill="#4FA3E0")
    out += ellipse(276, 128, 214, 70, fill="#64B5F6")
    out += path("M 150 96 Q 190 84 230 96 M 330 150 Q 370 140 410 150", stroke="#BBDEFB", sw=6)
    for x, y in ((120, 150), (440, 104)):
        out += path(f"M {x} {y} m -34 0 a 34 18 0 1 0 68 0 a 34 18 0 1 0 -68 0", fill="#43A047", stroke=O, sw=4)
        out += path(f"M {x} {y} L {x + 28} {y - 10}", stroke="#2E7D32", sw=4)
    return svg(560, 230, out)


def cart():
    """A wooden farm cart with hay: 320 x 220."""
    wood, shade = "#C68642", "#9C6430"
    out = path("M 40 70 C 60 20 260 20 280 70 Z", fill="#F2C94C", stroke=O, sw=SW)
    for x in (90, 150, 210):
        out += path(f"M {x} 64 Q {x + 10} 40 {x + 24} 34", stroke="#D9A441", sw=5)
    out += rect(30, 64, 260, 76, fill=wood, rx=10, stroke=O, sw=SW)
    for y in (90, 114):
        out += line(40, y, 280, y, stroke=shade, sw=5)
    out += path("M 290 110 L 318 100", stroke=O, sw=12)
    out += path("M 290 110 L 318 100", stroke=wood, sw=6)
    for x in (82, 238):
        out += circle(x, 160, 44, fill="#8D5524", stroke=O, sw=SW)
        out += circle(x, 160, 28, fill="#FFCA28", stroke=O, sw=4)
        for a in range(0, 180, 45):
            dx, dy = 28 * math.cos(math.radians(a)), 28 * math.sin(math.radians(a))
            out += line(x - dx, 160 - dy, x + dx, 160 + dy, stroke=O, sw=4)
        out += circle(x, 160, 8, fill="#8D5524", stroke=O, sw=3)
    return svg(320, 220, out)


def pig():
    """A pink pig standing, facing right: 220 x 160."""
    pink, shade, light = "#F48FB1", "#E5739A", "#F8BBD0"
    out = ""
    for x in (54, 82, 140, 166):
        out += rect(x - 11, 100, 22, 46, fill=shade, rx=8, stroke=O, sw=4)
    out += path("M 30 82 Q 4 70 16 52 Q 26 46 24 60", stroke=O, sw=5)
    out += ellipse(104, 86, 84, 50, fill=pink, stroke=O, sw=SW)
    out += ellipse(90, 70, 48, 22, fill=light, opacity=0.8)
    out += circle(168, 66, 40, fill=pink, stroke=O, sw=SW)
    out += path("M 150 34 L 146 8 L 172 28 Z", fill=shade, stroke=O, sw=4)
    out += path("M 182 32 L 192 8 L 200 38 Z", fill=shade, stroke=O, sw=4)
    out += ellipse(196, 76, 20, 16, fill=light, stroke=O, sw=4)
    for x in (190, 202):
        out += ellipse(x, 76, 3.5, 5, fill="#3B2620")
    out += circle(172, 56, 6, fill="#3B2620")
    out += circle(170, 54, 2, fill="#FFFFFF")
    out += ellipse(160, 80, 8, 5, fill="#FF8A80", opacity=0.7)
    return svg(220, 160, out)


def fish(bend):
    """An orange fish leaping; `bend` curves the tail: 140 x 90."""
    orange, shade = "#FB8C00", "#E06C00"
    t = 10 * bend
    out = path(f"M 30 45 L 6 {18 + t} Q 14 45 6 {72 + t} Z", fill=shade, stroke=O, sw=4)
    out += path("M 24 45 C 40 10 100 6 132 40 C 134 44 134 48 132 50 C 100 84 40 80 24 45 Z",
                fill=orange, stroke=O, sw=SW)
    out += path("M 70 18 Q 84 4 100 18", fill=shade, stroke=O, sw=4)
    out += path("M 60 30 Q 66 45 60 60", stroke=shade, sw=4)
    out += circle(108, 38, 7, fill="#FFFFFF", stroke=O, sw=2.5)
    out += circle(110, 38, 3.5, fill="#3B2620")
    out += path("M 120 54 Q 126 56 130 52", stroke=O, sw=3)
    return svg(140, 90, out)


def splash():
    """Drops thrown up where the fish goes back in: 140 x 90."""
    out = ellipse(70, 74, 50, 12, stroke="#E3F2FD", sw=6)
    for x, y, r in ((40, 40, 8), (70, 22, 10), (100, 40, 8), (54, 56, 6), (88, 58, 6)):
        out += path(f"M {x} {y - r * 1.6} Q {x + r} {y} {x} {y + r} Q {x - r} {y} {x} {y - r * 1.6} Z",
                    fill="#BBDEFB", stroke="#1E88E5", sw=3)
    return svg(140, 90, out)


def ripple():
    """Rings on the water where the fish swims: 140 x 90."""
    out = ellipse(70, 62, 46, 12, stroke="#E3F2FD", sw=5)
    out += ellipse(70, 62, 24, 6, stroke="#E3F2FD", sw=4)
    return svg(140, 90, out)


def frog(puffed):
    """A green frog sitting on a lily pad; `puffed` swells its throat for a croak: 150 x 130."""
    green, shade, light = "#66BB6A", "#43A047", "#C5E1A5"
    out = ellipse(75, 110, 70, 18, fill="#2E7D32", stroke=O, sw=4)
    out += path("M 75 110 L 120 100", stroke="#1B5E20", sw=4)
    for x in (30, 120):
        out += ellipse(x, 96, 22, 12, fill=shade, stroke=O, sw=4)
    out += ellipse(75, 76, 46, 34, fill=green, stroke=O, sw=SW)
    if puffed:
        out += ellipse(75, 92, 28, 18, fill="#FFF59D", stroke=O, sw=4)
    else:
        out += ellipse(75, 88, 26, 14, fill=light)
    for x in (52, 98):
        out += circle(x, 42, 17, fill=green, stroke=O, sw=SW)
        out += circle(x, 42, 9, fill="#FFFFFF")
        out += circle(x + 1, 43, 5, fill="#3B2620")
    out += path("M 56 70 Q 75 82 94 70", stroke="#1B5E20", sw=4)
    out += ellipse(46, 70, 7, 4, fill="#FF8A80", opacity=0.6)
    out += ellipse(104, 70, 7, 4, fill="#FF8A80", opacity=0.6)
    return svg(150, 130, out)


def notifier(left):
    """The notifier: a white speech bubble with room for three icons, its tail pointing down to the
    left or to the right, bubble and tail one outline: 680 x 250."""
    w, h = 680, 250
    tail = "H 220 L 96 246 L 150 204" if left else "H 530 L 584 246 L 460 204"
    d = (f"M 68 8 H 612 A 60 60 0 0 1 672 68 V 144 A 60 60 0 0 1 612 204 {tail} H 68 "
         "A 60 60 0 0 1 8 144 V 68 A 60 60 0 0 1 68 8 Z")
    out = path(d, fill="#FFFFFF", stroke=O, sw=6)
    out += rect(30, 20, w - 60, 16, fill="#EEF6FB", rx=8)
    return svg(w, h, out)


def icon_disc():
    """The soft round ground an icon sits on: 160 x 160."""
    return svg(160, 160, circle(80, 80, 74, fill="#FFF8E1", stroke="#D7C7A4", sw=5))


# --- markers --------------------------------------------------------------------------------------

MARK_FILL = "#FFF8EC"
MARK_EDGE = "#B9A88C"


def silhouette(text):
    """The shape of a picture in one pale colour with a soft outline round the whole of it."""
    head = re.match(r"(<svg[^>]*>)", text).group(1)
    body = text[len(head):text.rindex("</svg>")]
    body = re.sub(r'\s(opacity|fill-opacity|stroke-opacity)="[^"]*"', "", body)

    def recolour(b, colour, widen):
        b = re.sub(r'fill="(?!none)[^"]*"', f'fill="{colour}"', b)
        b = re.sub(r'stroke="(?!none)[^"]*"', f'stroke="{colour}"', b)
        if widen:
            b = re.sub(r'stroke-width="([0-9.]+)"', lambda m: f'stroke-width="{float(m.group(1)) + widen:g}"', b)
            # shapes without an outline get one, so the edge goes round the whole figure
            b = re.sub(r"<(path|ellipse|circle|rect|polygon)(?![^>]*stroke=)",
                       rf'<\1 stroke="{colour}" stroke-width="{widen}"', b)
        return b

    return head + "\n" + recolour(body, MARK_EDGE, 9) + recolour(body, MARK_FILL, 0) + "</svg>\n"


# The things of the farm, in the order their place holders appear, three to a stage: (marker name,
# picture of the thing).
THINGS = [
    ("barn", "world/barn"), ("sun", "picture/sun"), ("tree", "world/tree_round"),
    ("pond", "picture/pond"), ("fence", "world/fence"), ("haystack", "world/haystack"),
    ("duck", "world/duck"), ("fish", "picture/fish_0"), ("reeds", "world/reeds"),
    ("coop", "world/coop"), ("chicken", "eggs/hen_walk_0"), ("nest", "world/entry_nest"),
    ("apple_tree", "world/tree_apple"), ("chick", "chars/chick_white_idle_0"), ("sunflowers", "world/sunflowers"),
    ("frog", "picture/frog_0"), ("cart", "picture/cart"), ("pumpkins", "world/entry_pumpkins"),
    ("cloud", "shared/cloud_1"), ("rainbow", "picture/rainbow"), ("bush", "world/bush"),
    ("pear_tree", "world/tree_pear"), ("pig", "picture/pig"), ("basket", "world/basket_apples"),
]

# --- controllers ------------------------------------------------------------------------------------


def controllers():
    pop = {"parameters": {}, "defaultState": "pop", "states": {"pop": {"length": 0.35, "loop": False, "tracks": [
        {"path": "", "property": "scale", "keys": [[0, [0.55, 0.55]], [0.18, [1.1, 1.1]], [0.35, [1, 1]]]}]}},
           "transitions": []}
    # The fish leaps at once when it appears, then every seven seconds; it is a ring on the water in between.
    fish_ctl = {"parameters": {}, "defaultState": "leap", "states": {"leap": {"length": 7.0, "loop": True, "tracks": [
        {"path": "", "property": "picture", "keys": [[0, "picture/fish_0"], [0.35, "picture/fish_1"], [0.7, "picture/fish_0"],
                                                     [1.1, "picture/fish_splash"], [1.6, "picture/fish_ripple"]]},
        {"path": "", "property": "position", "keys": [[0, [-0.55, -0.1]], [0.55, [0, 0.75]], [1.1, [0.55, -0.1]],
                                                      [1.6, [0.3, -0.1]], [7.0, [-0.55, -0.1]]]},
        {"path": "", "property": "rotation", "keys": [[0, 40], [0.55, 0], [1.1, -40], [1.11, 0]]},
        {"path": "", "property": "event", "keys": [[1.1, "Splash"]]}]}}, "transitions": []}
    frog_ctl = {"parameters": {}, "defaultState": "sit", "states": {"sit": {"length": 6.0, "loop": True, "tracks": [
        {"path": "", "property": "picture", "keys": [[0, "picture/frog_0"], [1.0, "picture/frog_1"], [1.35, "picture/frog_0"],
                                                     [1.6, "picture/frog_1"], [1.95, "picture/frog_0"]]},
        {"path": "", "property": "event", "keys": [[1.0, "Quack"]]}]}}, "transitions": []}
    return {"pop": pop, "fish": fish_ctl, "frog": frog_ctl}


# --- the scene -------------------------------------------------------------------------------------

# name: (x, y, scale, layer); "sky" things stand behind the ground
PLACES = {
    "barn": (5.8, 1.9, 0.8, "ground"), "sun": (8.2, 4.1, 0.8, "sky"), "tree": (-6.9, 1.9, 0.75, "ground"),
    "pond": (-2.6, -2.3, 1.0, "ground"), "fence": (1.6, 0.9, 0.8, "ground"), "haystack": (8.5, -0.5, 0.75, "ground"),
    "duck": (-1.3, -2.0, 0.9, "ground"), "fish": (-3.4, -2.05, 0.9, "ground"), "reeds": (-5.4, -1.6, 0.8, "ground"),
    "coop": (-3.7, 1.3, 0.75, "ground"), "chicken": (-0.9, -0.15, 0.6, "ground"), "nest": (-6.0, -0.2, 0.6, "ground"),
    "apple_tree": (-8.5, 0.6, 0.7, "ground"), "chick": (-6.7, -3.7, 1.0, "ground"),
    "sunflowers": (-8.7, -3.0, 0.7, "ground"),
    "frog": (-0.9, -3.0, 0.75, "ground"), "cart": (3.0, -2.3, 0.75, "ground"), "pumpkins": (8.2, -3.6, 0.7, "ground"),
    "cloud": (-5.6, 4.4, 0.55, "sky"), "rainbow": (5.4, 4.3, 0.85, "sky"), "bush": (1.2, -0.5, 0.8, "ground"),
    "pear_tree": (-1.25, 1.0, 0.6, "ground"), "pig": (3.0, -0.3, 0.75, "ground"), "basket": (4.2, -4.2, 0.9, "ground"),
}
# The icons' three places in the notifier, in its own units.
SLOTS = [(-2.1, 0.22), (0, 0.22), (2.1, 0.22)]
ICON_SIZE = 1.25  # the picture's longer side on the icon, in world units
DISC = 1.6


def sprite(picture, layer="Default", order=0, **kw):
    s = {"type": "Sprite", "picture": picture, "layer": layer, "order": order}
    s.update(kw)
    return s


# Flat on the ground: drawn under everything that stands on it or swims in it.
FLAT = {"pond"}


def order_of(name):
    x, y, s, where = PLACES[name]
    if where != "ground":
        return 3
    return 10 if name in FLAT else 12 + int(round(30 - y * 5))


def layer_of(name):
    return "Default" if PLACES[name][3] == "ground" else "Background"


def thing(name, picture):
    order, layer = order_of(name), layer_of(name)
    base = {"name": name, "active": False}
    if name == "chicken":
        base["components"] = [sprite(picture, layer, order), {"type": "Animator", "controller": "shared/chicken"},
                              {"type": "MotionHelper"}, {"type": "Game6Chicken"}]
    elif name == "chick":
        base["components"] = [sprite(picture, layer, order), {"type": "Animator", "controller": "shared/chick"},
                              {"type": "Game6Chick"}]
    elif name == "fish":
        base["components"] = [sprite(picture, layer, order), {"type": "Animator", "controller": "picture/fish"},
                              {"type": "PondAnimal", "cue": "Splash", "sound": "splash"}]
    elif name == "frog":
        base["components"] = [sprite(picture, layer, order), {"type": "Animator", "controller": "picture/frog"},
                              {"type": "PondAnimal", "cue": "Quack", "sound": "frog"}]
    else:
        base["components"] = [sprite(picture, layer, order), {"type": "Animator", "controller": "picture/pop"}]
    return base


def marker(name, picture):
    x, y, s, _ = PLACES[name]
    w, h = picture_size(picture)
    radius = max(0.75, min(1.4, 0.42 * min(w, h) * s))
    return {"id": "mark_" + name, "name": "Marker", "components": [
        sprite("picture/marker_" + name, layer_of(name), order_of(name)),
        {"type": "Animator", "controller": "picture/pop"},
        {"type": "DropTarget", "dropTargetRadius": round(radius, 2), "dropTargetOffset": [0, 0, 0]}]}


def holder(name, picture):
    x, y, s, _ = PLACES[name]
    return {"name": "Place_" + name, "active": False, "position": [x, y, 0], "scale": [s, s],
            "children": [thing(name, picture), marker(name, picture)]}


def icon(k, name, picture):
    w, h = picture_size(picture)
    f = ICON_SIZE / max(w, h)
    stage = k // 3
    others = [THINGS[j][0] for j in range(stage * 3, stage * 3 + 3) if j != k]
    sx, sy = SLOTS[k % 3]
    return {"name": "Icon_" + name, "active": False, "position": [sx, sy, 0], "components": [
        sprite(picture, "UI", 22, size=[round(w * f, 3), round(h * f, 3)]),
        {"type": "BoxCollider", "size": [DISC, DISC]},
        {"type": "Droppable", "dropTarget": "@mark_" + name, "invalidTargets": ["@mark_" + o for o in others],
         "mode": 0, "active": True}],
        "children": [{"name": "Disc", "components": [sprite("picture/icon_disc", "UI", 21, size=[DISC, DISC])]}]}


def scene():
    backdrop = {"name": "Farm", "children": [
        {"name": "SkyFill", "components": [sprite("shared/fade", "Background", 0, size=[48, 24],
                                                  tint=[0.455, 0.765, 0.925, 1])]},
        {"name": "Sky", "components": [sprite("picture/sky", "Background", 1)]},
        {"name": "Cloud", "position": [-1.4, 4.6, 0], "scale": [0.45, 0.45],
         "components": [sprite("shared/cloud_2", "Background", 2)]},
        {"name": "Hills", "position": [0, 2.7, 0], "components": [sprite("sizes/hills", "Background", 4)]},
        {"name": "GroundFill", "position": [0, -8.4, 0], "components": [
            sprite("shared/fade", "Background", 5, size=[48, 7], tint=[0.384, 0.659, 0.282, 1])]},
        {"name": "Ground", "position": [0, -3.3, 0], "components": [sprite("picture/ground", "Background", 6)]},
    ]}
    objects = {"id": "objects", "name": "Objects", "children": [holder(n, p) for n, p in THINGS]}
    notifier = {"id": "notifier", "name": "Notifier", "active": False, "position": [0, 3.85, 0], "children": [
        {"name": "Left", "components": [sprite("picture/notifier_left", "UI", 20)]},
        {"name": "Right", "components": [sprite("picture/notifier_right", "UI", 20)]},
    ] + [icon(k, n, p) for k, (n, p) in enumerate(THINGS)]}
    sounds = [
        {"name": "Main", "clip": "music/picture", "loop": True, "playOnStart": True},
        {"name": "applause", "clip": "sfx/applause"},
        {"name": "bell", "clip": "sfx/bell", "volume": 0.7},
        {"name": "jump", "clip": "sfx/jump", "volume": 0.7},
        {"name": "springy", "clip": "sfx/springy", "volume": 0.8},
        {"name": "uhah", "clip": "sfx/uhah", "volume": 0.8},
        {"name": "chick", "clip": "sfx/chick", "volume": 0.6},
        {"name": "chicken-clucking", "clip": "sfx/chicken-clucking", "volume": 0.6},
        {"name": "splash", "clip": "sfx/splash", "volume": 0.45},
        {"name": "frog", "clip": "sfx/frog", "volume": 0.45},
    ]
    return {
        "camera": {"position": [0, 0, -10], "orthographicSize": 5.4, "background": [0.455, 0.765, 0.925]},
        "objects": [
            {"name": "Camera", "components": [{"type": "CameraManager", "size": [19.2, 10.8]}]},
            backdrop, objects, notifier,
            {"name": "AudioManager", "components": [{"type": "AudioManager", "sounds": sounds}]},
            {"id": "spawner", "name": "BalloonSpawner", "position": [0, -8.4, 0], "components": [
                {"type": "MotionHelper"},
                {"type": "BalloonSpawner", "balloon": "shared/Balloon", "poolSize": 16,
                 "spawnIntervalInSeconds": 0.45, "totalBalloons": 16, "balloonFloatDuration": 7.9,
                 "minX": -8.2, "maxX": 8.2, "endY": 8.4, "balloonWidth": 1.3}]},
            {"name": "GameManager", "components": [
                {"type": "MotionHelper"},
                {"type": "Game6Manager", "screenFade": "@fade", "fadeOutDelay": 3, "fadeTime": 1.5,
                 "objects": "@objects", "notifier": "@notifier", "balloonSpawner": "@spawner",
                 "helpingHand": "@hand"}]},
            {"id": "hand", "name": "HelpingHand", "components": [
                sprite("shared/hand", "UI", 30), {"type": "MotionHelper"},
                {"type": "HelpingHand", "startImmediately": False, "timeOut": 6, "animateTime": 1.8,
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


SCENE_HEADER = """// Game 6, completing the picture. A farm under a blue sky, empty at first; in each of eight stages
// three pale shapes pop up where something belongs, the bell rings and the bubble at the top shows the
// three things; the child drags each onto its shape and the real thing appears: the barn, the sun, a
// tree; the pond, a fence, a haystack; a duck, a fish and reeds on the pond; the coop, a hen, a nest;
// an apple tree, a chick, sunflowers; a frog, a cart, pumpkins; a cloud, a rainbow, a bush; a pear
// tree, a pig and a basket of apples. The bubble points left for the fourth and fifth stages.
//
// Pace, chosen for a three-year-old: the shapes come half a second apart and the bell a second after
// the last, so each can be seen arriving; three seconds between stages to look at what is new; the
// hint waits six seconds and slides for 1.8; the fish leaps every seven seconds and the frog croaks
// every six, softly, so the farm lives without nagging; after the last thing, applause, three
// seconds to look at the whole farm, sixteen balloons over seven seconds, three seconds more, and a
// fade of a second and a half.
// Written by tools/content/games/picture.py.
"""


def build():
    pics = {
        "picture/sky": sky(), "picture/ground": ground(), "picture/sun": sun(), "picture/rainbow": rainbow(),
        "picture/pond": pond(), "picture/cart": cart(), "picture/pig": pig(), "picture/fish_0": fish(0),
        "picture/fish_1": fish(1), "picture/fish_splash": splash(), "picture/fish_ripple": ripple(),
        "picture/frog_0": frog(False), "picture/frog_1": frog(True), "picture/notifier_left": notifier(True),
        "picture/notifier_right": notifier(False), "picture/icon_disc": icon_disc(),
    }
    for rel, text in pics.items():
        write_picture(rel, text)
    for name, rel in THINGS:
        write_picture(f"picture/marker_{name}", silhouette(pics.get(rel) or read_picture(rel)))
    for name, ctl in controllers().items():
        write_text(animation_rel("picture/" + name),
                   "// Written by tools/content/games/picture.py.\n" + json.dumps(ctl, indent=1) + "\n")
    write_text(scene_rel("Game6"), SCENE_HEADER + compact(scene()) + "\n")
