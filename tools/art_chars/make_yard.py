"""Game 1's yard: the sky, the ground with the hens' path along a fence, and the trampled spot where
a nest lands.

sky    2640 x 1080 px: the whole view and 360 px more on each side, for wide screens.
ground 2640 x 700 px, as wide as the sky; its top edge (the crest of the far hills) sits 1.6 units
       above the view's middle when the picture is centred 1.9 units below it. The hens' path runs 1.5 to 2.1 units
       below the top edge; the meadow in front holds the nests.
nest_place 300 x 90 px, a patch of flattened grass that shows where a nest will come down.
"""

import math

from common import (OUTLINE, circle, ellipse, fmt, group, haloed_sun, mix, path, rect, rng, sky_gradient, svg,
                    write_picture)

# Both wide pictures reach SIDE px beyond the 1920 px view on each side, for screens up to 22:9.
SIDE = 360
WIDE = 1920 + 2 * SIDE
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


def wave(y0, amp, period, phase, w, n=96):
    pts = []
    for i in range(n + 1):
        x = w * i / n
        pts.append((x, y0 + amp * math.sin(2 * math.pi * (x / period) + phase)
                    + amp * 0.4 * math.sin(2 * math.pi * (x / (period * 0.47)) + phase * 1.7)))
    return pts


def poly_d(points):
    return "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in points)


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


def main():
    write_picture("game1/sky", sky())
    write_picture("game1/sun", sun())
    write_picture("game1/ground", ground())
    write_picture("game1/nest_place", nest_place())
    print("yard: 3 pictures")


if __name__ == "__main__":
    main()
