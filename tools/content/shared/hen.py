"""Game 1's hen: a cream hen seen from the side, looking left, the way she walks across the yard.

Canvas 230 x 200 px (2.3 x 2.0 units). Her feet stand on the canvas's bottom edge, 0.92 units below
the pivot, so the object's y sits a little above the ground line she walks on.

Poses: four walking frames (the legs swing, the body bobs, the head nods), three laying frames
(standing, fluffed up and squatting with closed eyes, rising again with a proud look), three pecking
frames (the neck stretched half way down, the beak on the ground, the beak open there for a nibble)
and two standing frames for a quiet pause (the head a little bowed, eyes open and then closed).
"""

import math

from kit import BLUSH, EYE, OUTLINE, write_picture
from kit.hundredths import circle, ellipse, fmt, group, line, path, polygon, svg

W, H = 230, 200
GROUND = 192.0

FEATHER = "#FFF8EC"
FEATHER_SHADE = "#E6D3B5"
FEATHER_LINE = "#C9B08A"
COMB = "#E53935"
COMB_SHADE = "#C62828"
BEAK = "#FFA000"
LEG = "#FFB300"


def blob(shapes, fill, shade, sw=5.0, light=(-0.12, -0.16), k=0.82):
    """Ellipses (cx, cy, rx, ry, rot) merged under one outline, shaded away from the upper-left light."""
    out = ""
    for cx, cy, rx, ry, rot in shapes:
        out += ellipse(cx, cy, rx + sw / 2, ry + sw / 2, fill=OUTLINE, transform=f"rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})")
    for cx, cy, rx, ry, rot in shapes:
        out += ellipse(cx, cy, rx - sw / 2, ry - sw / 2, fill=shade, transform=f"rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})")
    for cx, cy, rx, ry, rot in shapes:
        lx, ly = cx + light[0] * rx, cy + light[1] * ry
        out += ellipse(lx, ly, (rx - sw / 2) * k, (ry - sw / 2) * k, fill=fill,
                       transform=f"rotate({fmt(rot)} {fmt(lx)} {fmt(ly)})")
    return out


def leg(hip, foot, lifted):
    """An orange leg from the hip down to a three-toed foot; a lifted foot curls its toes."""
    (hx, hy), (fx, fy) = hip, foot
    out = line(hx, hy, fx, fy, OUTLINE, 10) + line(hx, hy, fx, fy, LEG, 5)
    toes = [(-13, 2), (-4, 5), (7, 3)] if not lifted else [(-9, 6), (-2, 8), (5, 5)]
    for tx, ty in toes:
        out += line(fx, fy, fx + tx, fy + ty, OUTLINE, 9) + line(fx, fy, fx + tx, fy + ty, LEG, 4)
    return out


def comb(hx, hy):
    out = ""
    for dx, dy, r in ((-12, -27, 9), (-1, -32, 10.5), (11, -27, 9), (19, -19, 7)):
        out += circle(hx + dx, hy + dy, r, fill=COMB, stroke=OUTLINE, sw=4.5)
    return out


def face(hx, hy, eyes, beak_open):
    out = ""
    # beak pointing left
    if beak_open:
        out += polygon([(hx - 22, hy - 1), (hx - 40, hy + 8), (hx - 21, hy + 11)], BEAK, OUTLINE, 4)
        out += polygon([(hx - 22, hy - 9), (hx - 43, hy - 4), (hx - 22, hy + 1)], BEAK, OUTLINE, 4)
    else:
        out += polygon([(hx - 22, hy - 8), (hx - 44, hy + 1), (hx - 22, hy + 9)], BEAK, OUTLINE, 4)
        out += path(f"M {fmt(hx - 24)} {fmt(hy + 1)} L {fmt(hx - 36)} {fmt(hy + 1)}", stroke=OUTLINE, sw=2.5)
    # wattle under the beak
    out += ellipse(hx - 18, hy + 18, 6.5, 9, fill=COMB, stroke=OUTLINE, sw=3.5)
    ex, ey = hx - 6, hy - 9
    if eyes == "closed":
        out += path(f"M {fmt(ex - 7)} {fmt(ey + 1)} Q {fmt(ex)} {fmt(ey - 7)} {fmt(ex + 7)} {fmt(ey + 1)}",
                    stroke=EYE, sw=4)
    else:
        out += ellipse(ex, ey, 6, 7.5, fill=EYE)
        out += circle(ex - 1.8, ey - 2.8, 2.4, fill="#FFFFFF")
        out += circle(ex + 2, ey + 2.6, 1.1, fill="#FFFFFF")
    out += ellipse(hx + 4, hy + 6, 7.5, 4.5, fill=BLUSH, opacity=0.65)
    return out


def wing(cx, cy, lift, fluff):
    """The near wing, folded along the body; `lift` turns it up at the back (degrees)."""
    d = ("M -38 -6 C -30 -24 10 -30 36 -16 C 46 -10 48 0 40 6 Q 34 16 24 12 Q 18 22 6 16 "
         "Q -4 24 -16 16 Q -30 14 -38 -6 Z")
    lines_ = "M -14 0 Q 0 4 14 -2 M -6 10 Q 6 12 20 6"
    body = path(d, fill=FEATHER_SHADE, stroke=OUTLINE, sw=4.5)
    body += path("M -30 -8 C -20 -20 8 -24 30 -13", stroke="#FFFFFF", sw=4, opacity=0.7)
    body += path(lines_, stroke=FEATHER_LINE, sw=3)
    t = f"translate({fmt(cx)} {fmt(cy)}) rotate({fmt(float(-lift))} 30 0) scale({fmt(fluff)})"
    return group(body, transform=t)


# Where the head and neck go when she pecks: the head swings down and forward until the beak touches
# the ground in front of her feet, the neck follows, the back tips up a little.
HEAD_UP, HEAD_DOWN = (60.0, 62.0), (50.0, 147.0)
NECK_UP, NECK_DOWN = (78.0, 88.0, 24.0, 34.0, 32.0), (68.0, 118.0, 23.0, 38.0, 36.0)
HEAD_TURN_DOWN = -58.0  # degrees; the beak then points down and forward
BODY_TURN_UP, BODY_TURN_DOWN = -8.0, -15.0
TAIL_LIFT_DOWN = 8.0


def lerp(a, b, t):
    return a + (b - a) * t


def hen(bob=0.0, nod=0.0, legs=((98, 0, False), (124, 0, False)), squat=0.0, fluff=1.0, eyes="open",
        beak_open=False, wing_lift=0.0, tilt=0.0, peck=0.0):
    """One pose. bob lifts the body; nod moves the head forward; each leg is (foot x, lift, lifted);
    squat lowers the body onto the ground (the legs vanish); fluff puffs the feathers; peck lowers
    the head towards the ground (0 upright, 1 the beak on the ground)."""
    by = 118 - bob + squat
    bx = 118
    hx = lerp(HEAD_UP[0], HEAD_DOWN[0], peck) - nod
    hy = lerp(HEAD_UP[1], HEAD_DOWN[1], peck) - bob + squat * 0.8 + abs(nod) * 0.3
    neck = tuple(lerp(a, b, peck) for a, b in zip(NECK_UP, NECK_DOWN))
    head_turn = HEAD_TURN_DOWN * peck
    out = ""
    if squat < 12:
        for foot_x, lift, lifted in legs:
            hip = (foot_x + 4, by + 30)
            out += leg(hip, (foot_x, GROUND - 8 - lift), lifted)
    # tail feathers, behind the body
    tail = ""
    for ang, ln in ((-62, 44), (-38, 48), (-14, 40)):
        a = math.radians(ang)
        tx = bx + 50 + math.cos(a) * ln * 0.45
        ty = by - 30 - TAIL_LIFT_DOWN * peck + math.sin(a) * ln * 0.55
        tail += ellipse(tx, ty, 13 * fluff, 27 * fluff, fill=FEATHER_SHADE, stroke=OUTLINE, sw=4.5,
                        transform=f"rotate({fmt(ang + 90)} {fmt(tx)} {fmt(ty)})")
        tail += ellipse(tx - 2, ty - 3, 7 * fluff, 18 * fluff, fill=FEATHER,
                        transform=f"rotate({fmt(ang + 90)} {fmt(tx - 2)} {fmt(ty - 3)})")
    out += tail
    turn = f"rotate({fmt(head_turn)} {fmt(hx)} {fmt(hy)})"
    out += group(comb(hx, hy), transform=turn) if peck else comb(hx, hy)
    nx, ny, nrx, nry, nrot = neck
    shapes = [
        (bx, by, 60 * fluff, 46 * fluff, lerp(BODY_TURN_UP, BODY_TURN_DOWN, peck)),  # body
        (nx - 78 + bx - 40, ny - 88 + by - 30, nrx, nry, nrot),                      # neck and breast
        (hx, hy, 27, 26, 0),                                                         # head
    ]
    body = blob(shapes, FEATHER, FEATHER_SHADE)
    # the belly's soft light
    body += ellipse(bx - 24, by + 14, 28 * fluff, 16 * fluff, fill="#FFFFFF", opacity=0.55)
    body += group(face(hx, hy, eyes, beak_open), transform=turn) if peck else face(hx, hy, eyes, beak_open)
    body += wing(bx + 4, by - 2, wing_lift, fluff)
    if tilt:
        body = group(body, transform=f"rotate({fmt(tilt)} {fmt(bx)} {fmt(GROUND)})")
    out += body
    return svg(W, H, out)


POSES = {
    # feet apart, the near one forward
    "walk_0": dict(bob=0, nod=0, legs=((84, 0, False), (136, 0, False))),
    # the back foot lifts and swings forward, the body rises
    "walk_1": dict(bob=5, nod=5, legs=((100, 0, False), (122, 12, True))),
    # feet apart the other way round
    "walk_2": dict(bob=0, nod=0, legs=((136, 0, False), (86, 0, False))),
    "walk_3": dict(bob=5, nod=5, legs=((120, 12, True), (104, 0, False))),
    "lay_0": dict(),
    "lay_1": dict(squat=20, fluff=1.1, eyes="closed", tilt=-3),
    "lay_2": dict(bob=6, eyes="open", beak_open=True, wing_lift=16, fluff=1.04),
    # pecking: on the way down, the beak on the ground, the beak open there for a nibble
    "eat_0": dict(peck=0.55, legs=((92, 0, False), (126, 0, False))),
    "eat_1": dict(peck=1.0, legs=((92, 0, False), (126, 0, False)), wing_lift=4),
    "eat_2": dict(peck=1.0, legs=((92, 0, False), (126, 0, False)), wing_lift=4, beak_open=True, eyes="closed"),
    # a quiet pause: the head a little bowed, then a slow blink
    "idle_0": dict(peck=0.15, legs=((102, 0, False), (122, 0, False))),
    "idle_1": dict(peck=0.15, legs=((102, 0, False), (122, 0, False)), eyes="closed"),
}


def build():
    for name, pose in POSES.items():
        write_picture(f"eggs/hen_{name}", hen(**pose))
    print(f"{len(POSES)} pictures")
