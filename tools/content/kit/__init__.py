"""The one kit every content generator writes with: the colours, the output tree, and the SVG shapes.

The game rasterises pictures with a small SVG reader, so the shapes stick to plain elements (path,
rect, circle, ellipse, polygon, polyline, line), groups with transforms, linear and radial gradients
and presentation attributes: no CSS, filters, masks, clips, text, images or `use`. 100 px is one world
unit; a picture's pivot is its centre.

  kit            colours, the output tree (where every generator writes and reads), picture sizes
  kit.tenths     shapes with numbers to a tenth of a pixel, each element a string (the farm, the
                 corner, the shared buttons, the icons, the web page, and Games 4, 7 and 9)
  kit.hundredths shapes with numbers to a hundredth, each element a line, and a few scenery pieces
                 (the cast: chick, egg, hen; and Games 1, 2, 3, 5, 6, 8 and 10)
  kit.farm       drawing pieces built on kit.tenths: hens, chicks, eggs, fruit, trees, wood

The two precisions are how the pictures were first written; a picture keeps its own, so that
regenerating it gives the same bytes.
"""

import json
import math
import os
import random
import re

OUTLINE = "#4E342E"
LINE_W = 5
EYE = "#3B2620"
BLUSH = "#FF8A80"

# Wide pictures (skies, grounds) reach SIDE px beyond the 1920 px view on each side, for screens up
# to 22:9.
SIDE = 360
WIDE = 1920 + 2 * SIDE

# The ten game colours in index order, flat: (name, main, shade, highlight).
COLORS = [
    ("red", "#E53935", "#B71C1C", "#FF8A80"),
    ("orange", "#FB8C00", "#D86A00", "#FFCC80"),
    ("yellow", "#FDD835", "#E0B000", "#FFF59D"),
    ("green", "#43A047", "#2E7D32", "#A5D6A7"),
    ("blue", "#1E88E5", "#1565C0", "#90CAF9"),
    ("purple", "#8E24AA", "#6A1B9A", "#CE93D8"),
    ("pink", "#F06292", "#D84377", "#F8BBD0"),
    ("white", "#FAFAFA", "#D5DDE2", "#FFFFFF"),
    ("black", "#263238", "#11181C", "#607D8B"),
    ("brown", "#8D5524", "#6B3E17", "#C08A5A"),
]
COLOR_NAMES = [c[0] for c in COLORS]
MAIN = {c[0]: c[1] for c in COLORS}
SHADE = {c[0]: c[2] for c in COLORS}
LIGHT = {c[0]: c[3] for c in COLORS}

# The cast's colours (chicks, eggs, nests, balloons), one entry per game colour:
#   base   the game colour itself
#   shade  the second flat tone on the side away from the light
#   light  belly, gloss and other light details
#   wing   the chick's wing fill; wingline its feather lines
#   beak   beak and feet of the chick (kept apart from the body colour)
PALETTE = {
    "red":    dict(base="#E53935", shade="#C0292B", light="#EF6A61", wing="#D32F2F", wingline="#A82225", beak="#FFB300"),
    "orange": dict(base="#FB8C00", shade="#E06C00", light="#FFB85C", wing="#F07B00", wingline="#C25A00", beak="#FFE14D"),
    "yellow": dict(base="#FDD835", shade="#F2B31B", light="#FFF59D", wing="#F9C62A", wingline="#D99A10", beak="#FF8F00"),
    "green":  dict(base="#43A047", shade="#2F8034", light="#86CB82", wing="#388E3C", wingline="#256B29", beak="#FFA000"),
    "blue":   dict(base="#1E88E5", shade="#1568C2", light="#72B9F5", wing="#1976D2", wingline="#0F55A3", beak="#FFA000"),
    "purple": dict(base="#8E24AA", shade="#6E1A8C", light="#BF72D3", wing="#7B1FA2", wingline="#5A1378", beak="#FFA000"),
    "pink":   dict(base="#F06292", shade="#DB4C7E", light="#F9B1CB", wing="#E95589", wingline="#C23A6C", beak="#FFA000"),
    "white":  dict(base="#FAFAFA", shade="#D5DCE2", light="#FFFFFF", wing="#E7ECF0", wingline="#B4BEC6", beak="#FFA000"),
    "black":  dict(base="#263238", shade="#1A2328", light="#5C7480", wing="#37474F", wingline="#7D97A3", beak="#FFA000",
                  tuft="#455A64"),
    "brown":  dict(base="#8D5524", shade="#6E4019", light="#C08B5C", wing="#7D4A1E", wingline="#5C3512", beak="#FFA000"),
}

# The look of a chick that is out of play: soft cream with grey-beige shading.
NEUTRAL = dict(base="#EFE7D8", shade="#D6CCBA", light="#FBF7EF", wing="#E3DACA", wingline="#BDB29F", beak="#F2B35B")


def hex_to_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(c))):02X}" for c in rgb)


def mix(a, b, t):
    """Blend colour a towards b by t (0 gives a)."""
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def polar(cx, cy, r, deg, ry=None):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + (ry if ry is not None else r) * math.sin(a)


def rng(seed):
    return random.Random(seed)


# ---------------------------------------------------------------- the output tree

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))

# Where generators write, laid out like the repository (assets/, packaging/, web/). build.py points it
# at a temporary folder for --check; generators that read what an earlier one made read it from here.
_root = REPO


def set_root(path):
    global _root
    _root = os.path.abspath(path)


def path(rel):
    """The absolute path of REL in the output tree."""
    return os.path.join(_root, rel)


def target(rel):
    """The absolute path of REL (a path such as "assets/pictures/world/barn.svg") in the output tree,
    its folder made."""
    full = path(rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    return full


def write_text(rel, text):
    with open(target(rel), "w", encoding="utf-8") as fh:
        fh.write(text)


def read_text(rel):
    with open(path(rel), encoding="utf-8") as fh:
        return fh.read()


def exists(rel):
    return os.path.exists(path(rel))


def picture_rel(name):
    return f"assets/pictures/{name}.svg"


def animation_rel(name):
    return f"assets/animations/{name}.json"


def scene_rel(name):
    return f"assets/scenes/{name}.json"


def write_picture(name, text):
    """Write the picture NAME ("shared/hand") as assets/pictures/NAME.svg."""
    write_text(picture_rel(name), text)


def read_picture(name):
    return read_text(picture_rel(name))


def picture_size(name):
    """A picture's size in world units, from the width and height at the top of its SVG."""
    head = read_picture(name)[:400]
    w = float(re.search(r'width="([0-9.]+)"', head).group(1))
    h = float(re.search(r'height="([0-9.]+)"', head).group(1))
    return w / 100, h / 100


# ---------------------------------------------------------------- animation controllers

def pretty(v, ind=0):
    """JSON with objects spread over lines and arrays without objects kept on one line."""
    pad = "  " * ind
    if isinstance(v, dict):
        if not v:
            return "{}"
        rows = [f'{pad}  {json.dumps(k)}: {pretty(x, ind + 1)}' for k, x in v.items()]
        return "{\n" + ",\n".join(rows) + f"\n{pad}}}"
    if isinstance(v, list):
        if any(isinstance(x, dict) for x in v):
            rows = [f"{pad}  {pretty(x, ind + 1)}" for x in v]
            return "[\n" + ",\n".join(rows) + f"\n{pad}]"
        return json.dumps(v, separators=(", ", ": "))
    return json.dumps(v)


def compact(v, ind=0):
    """JSON that keeps anything short on one line and spreads the rest, two spaces a level."""
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) + 2 * ind <= 108 or not isinstance(v, (dict, list)):
        return flat
    pad = "  " * (ind + 1)
    if isinstance(v, dict):
        rows = [f"{pad}{json.dumps(k)}: {compact(x, ind + 1)}" for k, x in v.items()]
        return "{\n" + ",\n".join(rows) + "\n" + "  " * ind + "}"
    rows = [pad + compact(x, ind + 1) for x in v]
    return "[\n" + ",\n".join(rows) + "\n" + "  " * ind + "]"


def picture_track(keys, path=""):
    return {"path": path, "property": "picture", "keys": [[round(t, 3), p] for t, p in keys]}


def write_animation(name, comment, controller):
    """assets/animations/NAME.json: the comment lines, then the controller as pretty() writes it."""
    write_text(animation_rel(name), "".join(f"// {line}\n" for line in comment) + pretty(controller) + "\n")
    return controller


def check_animation(name, data):
    """Every picture named by a track exists, and every transition names known states and parameters."""
    errors = []
    states = data["states"]
    if data["defaultState"] not in states:
        errors.append(f"{name}: default state {data['defaultState']} missing")
    for sname, st in states.items():
        for tr in st["tracks"]:
            if tr["property"] == "picture":
                for t, pic in tr["keys"]:
                    if not exists(picture_rel(pic)):
                        errors.append(f"{name}: state {sname}: picture {pic} missing")
                    if t > st["length"]:
                        errors.append(f"{name}: state {sname}: key at {t} after the end")
    for tr in data["transitions"]:
        for end in ("from", "to"):
            if tr[end] != "*" and tr[end] not in states:
                errors.append(f"{name}: transition names unknown state {tr[end]}")
        for cond in tr.get("conditions", []):
            if cond[0] not in data["parameters"]:
                errors.append(f"{name}: transition uses unknown parameter {cond[0]}")
    if errors:
        raise ValueError("\n".join(errors))
