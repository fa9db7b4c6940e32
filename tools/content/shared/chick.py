"""The chick: one drawing, six poses, ten game colours and the neutral look.

Canvas 170 x 150 px (1.7 x 1.5 world units); the chick itself stands about 1.2 units tall from
the tip of its tuft to its toes, centred on the canvas so that the pivot sits in its middle.
"""

from kit import BLUSH, COLOR_NAMES, EYE, NEUTRAL, OUTLINE, PALETTE, write_picture
from kit.hundredths import circle, ellipse, fmt, group, path, svg

W, H = 170, 150
CX = 85.0
BODY_CY = 82.0
BODY_R = 47.0

# Wing per pose: angle in degrees (0 points straight out, positive raises the wing), shoulder, size.
WING = {
    "idle_0": (-70, (50.0, 92.0), 0.92),
    "idle_1": (-70, (50.0, 92.0), 0.92),
    "wings": (8, (47.0, 86.0), 1.08),
    "jump": (38, (49.0, 92.0), 1.12),
    "fly_0": (52, (49.0, 92.0), 1.18),
    "fly_1": (-24, (47.0, 88.0), 1.12),
}

POSES = ["idle_0", "idle_1", "wings", "jump", "fly_0", "fly_1"]


def wing(p, pose, mirror):
    """A feathered wing drawn pointing left from its shoulder, turned up by the pose's angle."""
    angle, (sx, sy), size = WING[pose]
    d = ("M 6 -9 C -8 -18 -30 -18 -42 -9 "
         "Q -41 -1 -34 0 Q -32 8 -24 6 Q -20 14 -11 10 Q -4 13 6 8 Q 13 -1 6 -9 Z")
    feathers = ("M -33 -1 Q -26 -4 -20 -6 M -23 6 Q -17 1 -11 -2")
    body = path(d, fill=p["wing"], stroke=OUTLINE, sw=4.5)
    body += path(feathers, stroke=p["wingline"], sw=3)
    t = f"translate({fmt(sx)} {fmt(sy)}) rotate({fmt(float(angle))}) scale({fmt(size)})"
    if mirror:
        t = f"translate({fmt(2 * CX)} 0) scale(-1 1) " + t
    return group(body, transform=t)


def tuft(p):
    out = ""
    for ang, ry in ((-28, 10), (28, 10), (0, 12.5)):
        out += group(ellipse(CX, 37 - ry, 5.5, ry, fill=p.get("tuft", p["base"]), stroke=OUTLINE, sw=4.5),
                     transform=f"rotate({ang} {fmt(CX)} 39)")
    return out


def feet(p, tucked):
    out = ""
    toe = OUTLINE
    for side in (-1, 1):
        if tucked:
            fx, fy = CX + side * 15, 128
            out += group(ellipse(0, 0, 8, 4.5, fill=p["beak"], stroke=OUTLINE, sw=4),
                         transform=f"translate({fmt(fx)} {fmt(fy)}) rotate({side * 25})")
        else:
            fx, fy = CX + side * 17, 133
            out += ellipse(fx, fy, 12, 5.5, fill=p["beak"], stroke=OUTLINE, sw=4)
            out += path(f"M {fmt(fx - 4)} {fmt(fy + 1)} L {fmt(fx - 4)} {fmt(fy + 4)} "
                        f"M {fmt(fx + 4)} {fmt(fy + 1)} L {fmt(fx + 4)} {fmt(fy + 4)}", stroke=toe, sw=2.5)
    return out


def body(p):
    r = BODY_R
    out = circle(CX, BODY_CY, r, fill=p["shade"])
    # the light side: a smaller circle touching the outline at the upper left
    inner = r - 11
    off = (r - inner) / 2 ** 0.5
    out += circle(CX - off, BODY_CY - off, inner, fill=p["base"])
    # belly: the place a picture is shown when the wings are open
    out += ellipse(CX, BODY_CY + 21, 27, 19, fill=p["light"], opacity=0.85)
    # gloss on the upper left
    out += path(f"M {fmt(CX - 36)} {fmt(BODY_CY - 10)} A 37 37 0 0 1 {fmt(CX - 18)} {fmt(BODY_CY - 33)}",
                stroke=p["light"], sw=5.5)
    out += circle(CX, BODY_CY, r, stroke=OUTLINE, sw=5)
    return out


def eyes(p, pose, dark):
    out = ""
    for side in (-1, 1):
        ex, ey = CX + side * 17, BODY_CY - 9
        if dark:
            out += ellipse(ex, ey, 10, 12, fill="#ECEFF1", stroke=OUTLINE, sw=2)
        if pose == "idle_1":
            out += path(f"M {fmt(ex - 7)} {fmt(ey)} Q {fmt(ex)} {fmt(ey + 6)} {fmt(ex + 7)} {fmt(ey)}",
                        stroke=EYE, sw=4)
        elif pose == "jump":
            out += path(f"M {fmt(ex - 7)} {fmt(ey + 3)} Q {fmt(ex)} {fmt(ey - 7)} {fmt(ex + 7)} {fmt(ey + 3)}",
                        stroke=EYE, sw=4)
        else:
            out += ellipse(ex, ey, 7, 9, fill=EYE)
            out += circle(ex - 2.2, ey - 3.4, 2.9, fill="#FFFFFF")
            out += circle(ex + 2.6, ey + 3.2, 1.3, fill="#FFFFFF")
    return out


def cheeks():
    return (ellipse(CX - 28, BODY_CY + 6, 8, 4.8, fill=BLUSH, opacity=0.6)
            + ellipse(CX + 28, BODY_CY + 6, 8, 4.8, fill=BLUSH, opacity=0.6))


def beak(p, open_):
    y = BODY_CY + 2
    if open_:
        out = path(f"M {fmt(CX - 6)} {fmt(y + 7)} Q {fmt(CX)} {fmt(y + 15)} {fmt(CX + 6)} {fmt(y + 7)} Z",
                   fill="#C6443F", stroke=OUTLINE, sw=3)
        out += path(f"M {fmt(CX - 9)} {fmt(y - 1)} Q {fmt(CX)} {fmt(y - 6)} {fmt(CX + 9)} {fmt(y - 1)} "
                    f"L {fmt(CX)} {fmt(y + 7)} Z", fill=p["beak"], stroke=OUTLINE, sw=3.5)
        return out
    return path(f"M {fmt(CX - 9)} {fmt(y)} Q {fmt(CX)} {fmt(y - 5)} {fmt(CX + 9)} {fmt(y)} "
                f"Q {fmt(CX + 4)} {fmt(y + 8)} {fmt(CX)} {fmt(y + 10)} Q {fmt(CX - 4)} {fmt(y + 8)} {fmt(CX - 9)} {fmt(y)} Z",
                fill=p["beak"], stroke=OUTLINE, sw=3.5)


def chick(p, pose, dark=False):
    wings_behind = WING[pose][0] > 0
    tucked = pose in ("jump", "fly_0", "fly_1")
    out = ""
    if wings_behind:
        out += wing(p, pose, False) + wing(p, pose, True)
    out += feet(p, tucked) if tucked else ""
    out += tuft(p)
    out += body(p)
    out += feet(p, tucked) if not tucked else ""
    out += cheeks()
    out += eyes(p, pose, dark)
    out += beak(p, pose in ("jump", "fly_0", "fly_1"))
    if not wings_behind:
        out += wing(p, pose, False) + wing(p, pose, True)
    return svg(W, H, out)


def looks():
    for name in COLOR_NAMES:
        yield name, PALETTE[name], name == "black"
    yield "neutral", NEUTRAL, False


def build():
    n = 0
    for name, pal, dark in looks():
        for pose in POSES:
            write_picture(f"chars/chick_{name}_{pose}", chick(pal, pose, dark))
            n += 1
    print(f"{n} pictures")
