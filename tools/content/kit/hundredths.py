"""The kit's shapes with numbers to a hundredth of a pixel. Each function returns one element as a
line of text; group() and svg() wrap them. Also a few scenery pieces that several pictures share:
wavy edges, grass tufts, daisies."""

import math

from kit import OUTLINE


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


# ---------------------------------------------------------------- scenery pieces

def wave(y0, amp, period, phase, w, n=96):
    pts = []
    for i in range(n + 1):
        x = w * i / n
        pts.append((x, y0 + amp * math.sin(2 * math.pi * (x / period) + phase)
                    + amp * 0.4 * math.sin(2 * math.pi * (x / (period * 0.47)) + phase * 1.7)))
    return pts


def poly_d(points):
    return "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in points)


def tuft(x, y, s, colour):
    d = (f"M {fmt(x - 10 * s)} {fmt(y)} Q {fmt(x - 10 * s)} {fmt(y - 10 * s)} {fmt(x - 16 * s)} {fmt(y - 18 * s)} "
         f"M {fmt(x)} {fmt(y)} Q {fmt(x)} {fmt(y - 13 * s)} {fmt(x + 2 * s)} {fmt(y - 22 * s)} "
         f"M {fmt(x + 10 * s)} {fmt(y)} Q {fmt(x + 11 * s)} {fmt(y - 10 * s)} {fmt(x + 17 * s)} {fmt(y - 15 * s)}")
    return path(d, stroke=colour, sw=4 * s)


def daisy(x, y, s, petal):
    out = ""
    for k in range(6):
        a = math.radians(k * 60)
        out += ellipse(x + math.cos(a) * 7 * s, y + math.sin(a) * 7 * s, 5.5 * s, 3.5 * s, fill=petal,
                       stroke=OUTLINE, sw=2, transform=f"rotate({k * 60} {fmt(x + math.cos(a) * 7 * s)} "
                                                         f"{fmt(y + math.sin(a) * 7 * s)})")
    out += circle(x, y, 4.5 * s, fill="#FFC928", stroke=OUTLINE, sw=2)
    return out
