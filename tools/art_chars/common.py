"""Shared drawing helpers for the farm's cast and Game 1's pictures.

Every picture is plain SVG in the small subset the game's rasteriser reads: shapes, groups with
transforms, flat fills and strokes, and linear/radial gradients. No CSS, filters, masks, clips,
text, images or `use`.
"""

import math
import os
import random

OUTLINE = "#4E342E"
EYE = "#3B2620"
BLUSH = "#FF8A80"

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PICTURES = os.path.join(REPO, "assets", "pictures")
ANIMATIONS = os.path.join(REPO, "assets", "animations")

COLOR_NAMES = ["red", "orange", "yellow", "green", "blue", "purple", "pink", "white", "black", "brown"]

# One entry per game colour, in colour-index order.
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


def fmt(v):
    """Short decimal form for coordinates."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{fmt(v)}"')
    return " ".join(out)


def svg(width, height, body):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n{body}</svg>\n'
    )


def write_picture(rel, text):
    """Write assets/pictures/REL.svg and return its path."""
    path = os.path.join(PICTURES, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    return path


def path(d, fill="none", stroke=None, sw=None, **kw):
    extra = {}
    if stroke:
        extra = dict(stroke=stroke, stroke_width=sw if sw is not None else 5,
                     stroke_linejoin="round", stroke_linecap="round")
    return f'<path d="{d}" {attrs(fill=fill, **extra, **kw)}/>\n'


def ellipse(cx, cy, rx, ry, fill="none", stroke=None, sw=None, **kw):
    extra = {}
    if stroke:
        extra = dict(stroke=stroke, stroke_width=sw if sw is not None else 5)
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **extra, **kw)}/>\n'


def circle(cx, cy, r, fill="none", stroke=None, sw=None, **kw):
    extra = {}
    if stroke:
        extra = dict(stroke=stroke, stroke_width=sw if sw is not None else 5)
    return f'<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, **extra, **kw)}/>\n'


def rect(x, y, w, h, fill="none", rx=None, stroke=None, sw=None, **kw):
    extra = {}
    if stroke:
        extra = dict(stroke=stroke, stroke_width=sw if sw is not None else 5, stroke_linejoin="round")
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=rx, fill=fill, **extra, **kw)}/>\n'


def line(x1, y1, x2, y2, stroke, sw=4, **kw):
    a = attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw, stroke_linecap="round", **kw)
    return f'<line {a}/>\n'


def polygon(points, fill, stroke=None, sw=None, **kw):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    extra = {}
    if stroke:
        extra = dict(stroke=stroke, stroke_width=sw if sw is not None else 5, stroke_linejoin="round")
    return f'<polygon points="{pts}" {attrs(fill=fill, **extra, **kw)}/>\n'


def group(body, transform=None, **kw):
    t = f' transform="{transform}"' if transform else ""
    a = attrs(**kw)
    return f"<g{t}{(' ' + a) if a else ''}>\n{body}</g>\n"


def sky_gradient(width, height, top, low, bands=18):
    """A sky from `top` down to `low`: one rectangle with a gradient, which the game paints as
    coloured geometry instead of rasterising a picture. The two colours sit where the middles of the
    top and bottom of `bands` flat bands would."""
    half = 0.5 / bands
    body = (f'<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="{fmt(round(half, 4))}" stop-color="{top}"/>'
            f'<stop offset="{fmt(round(1 - half, 4))}" stop-color="{low}"/></linearGradient></defs>\n')
    return svg(width, height, body + rect(0, 0, width, height, fill="url(#sky)"))


def haloed_sun(halo, radius):
    """A plain yellow sun of `radius` px in a pale halo of `halo` px, centred in its own picture."""
    out = circle(halo, halo, halo, fill="#FFFFFF", opacity=0.3)
    out += circle(halo, halo, radius, fill="#FFE066", stroke="#F2B705", sw=6)
    return svg(2 * halo, 2 * halo, out)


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
