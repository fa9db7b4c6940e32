"""The kit's shapes with numbers to a tenth of a pixel. Each function returns one element as a
string; group() and Svg gather them, one a line."""

import math
import random

from kit import LINE_W, OUTLINE, picture_rel, write_text


def f(v):
    """A number as short text."""
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def _attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = f(v)
        out.append(f'{name}="{v}"')
    return " ".join(out)


def style(fill="none", stroke=None, sw=None, opacity=None, fill_opacity=None, join="round", cap="round"):
    kw = {"fill": fill}
    if stroke:
        kw.update(stroke=stroke, stroke_width=f(sw if sw is not None else LINE_W),
                  stroke_linejoin=join, stroke_linecap=cap)
    if opacity is not None and opacity < 1:
        kw["opacity"] = f"{opacity:.2f}"
    if fill_opacity is not None and fill_opacity < 1:
        kw["fill_opacity"] = f"{fill_opacity:.2f}"
    return _attrs(**kw)


def circle(cx, cy, r, fill="none", stroke=None, sw=None, opacity=None):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {style(fill, stroke, sw, opacity)}/>'


def ellipse(cx, cy, rx, ry, fill="none", stroke=None, sw=None, opacity=None, rot=None):
    t = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ""
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{t} '
            f'{style(fill, stroke, sw, opacity)}/>')


def rect(x, y, w, h, rx=0, fill="none", stroke=None, sw=None, opacity=None, rot=None):
    r = f' rx="{f(rx)}" ry="{f(rx)}"' if rx else ""
    t = f' transform="rotate({f(rot)} {f(x + w / 2)} {f(y + h / 2)})"' if rot else ""
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r}{t} '
            f'{style(fill, stroke, sw, opacity)}/>')


def path(d, fill="none", stroke=None, sw=None, opacity=None, join="round", cap="round"):
    return f'<path d="{d}" {style(fill, stroke, sw, opacity, join=join, cap=cap)}/>'


def polygon(points, fill="none", stroke=None, sw=None, opacity=None):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon points="{pts}" {style(fill, stroke, sw, opacity)}/>'


def polyline(points, stroke=OUTLINE, sw=None, opacity=None):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polyline points="{pts}" {style("none", stroke, sw, opacity)}/>'


def line(x1, y1, x2, y2, stroke=OUTLINE, sw=None, opacity=None):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" '
            f'{style("none", stroke, sw, opacity)}/>')


def group(items, transform=None, opacity=None):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{opacity:.2f}"' if opacity is not None and opacity < 1 else ""
    return f"<g{t}{o}>\n" + "\n".join(items) + "\n</g>"


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1, user=None):
    """stops: list of (offset 0..1, colour). user: (x1, y1, x2, y2) in user space."""
    if user:
        x1, y1, x2, y2 = user
        head = (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" y1="{f(y1)}" '
                f'x2="{f(x2)}" y2="{f(y2)}">')
    else:
        # Fractions of the shape's box are written as percentages: the game's rasteriser reads a bare
        # "1" as one pixel, which paints the whole shape in the last stop's colour.
        def pct(v):
            return f"{v * 100:g}%"
        head = (f'<linearGradient id="{gid}" x1="{pct(x1)}" y1="{pct(y1)}" x2="{pct(x2)}" '
                f'y2="{pct(y2)}">')
    body = "".join(f'<stop offset="{o:.3f}" stop-color="{c}"/>' for o, c in stops)
    return head + body + "</linearGradient>"


def radial_gradient(gid, stops, cx, cy, r):
    head = (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" '
            f'r="{f(r)}" fx="{f(cx)}" fy="{f(cy)}">')
    body = "".join(f'<stop offset="{o:.3f}" stop-color="{c}" stop-opacity="{a:.2f}"/>' for o, c, a in stops)
    return head + body + "</radialGradient>"


# ---------------------------------------------------------------- curves

def smooth_closed(points, tension=1.0):
    """A closed Catmull-Rom curve through points, as path data."""
    n = len(points)
    d = [f"M{f(points[0][0])},{f(points[0][1])}"]
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append(f"C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}")
    return " ".join(d) + " Z"


def smooth_open(points, tension=1.0, start=True):
    """An open Catmull-Rom curve through points (start=False omits the initial M)."""
    n = len(points)
    d = [f"M{f(points[0][0])},{f(points[0][1])}"] if start else [f"L{f(points[0][0])},{f(points[0][1])}"]
    for i in range(n - 1):
        p0 = points[i - 1] if i > 0 else points[i]
        p1, p2 = points[i], points[i + 1]
        p3 = points[i + 2] if i + 2 < n else points[i + 1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append(f"C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}")
    return " ".join(d)


def blob_points(cx, cy, rx, ry, n=10, jitter=0.08, seed=1, phase=0.0):
    rnd = random.Random(seed)
    pts = []
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        k = 1 + rnd.uniform(-jitter, jitter)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return pts


def puffy(circles, fill, shade=None, outline=OUTLINE, sw=LINE_W, light_shift=(-0.12, -0.14), light_k=0.84,
          opacity=None):
    """A union of circles with one outline around the whole shape and a shaded lower side.

    circles: list of (cx, cy, r)."""
    items = []
    if outline:
        items += [circle(x, y, r + sw / 2, outline) for x, y, r in circles]
    if shade:
        items += [circle(x, y, r - sw / 2, shade) for x, y, r in circles]
        items += [circle(x + r * light_shift[0], y + r * light_shift[1], (r - sw / 2) * light_k, fill)
                  for x, y, r in circles]
    else:
        items += [circle(x, y, r - sw / 2, fill) for x, y, r in circles]
    return group(items, opacity=opacity)


def outlined(shape_fn, fill, shade=None, sw=LINE_W):
    """Draw a shape given as a function(fill, stroke, sw) -> svg: outline and fill in one element."""
    return shape_fn(fill, OUTLINE, sw)


# ---------------------------------------------------------------- files

class Svg:
    def __init__(self, w, h):
        self.w, self.h = int(round(w)), int(round(h))
        self.defs = []
        self.items = []

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.items.extend(it)
            else:
                self.items.append(it)
        return self

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">')
        defs = ("<defs>\n" + "\n".join(self.defs) + "\n</defs>\n") if self.defs else ""
        return head + "\n" + defs + "\n".join(self.items) + "\n</svg>\n"

    def save(self, rel):
        """Write the picture to REL in the output tree (pic_path gives a picture's)."""
        write_text(rel, self.text())


def pic_path(name):
    return picture_rel(name)
