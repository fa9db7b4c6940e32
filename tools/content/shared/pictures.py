"""Writes the shared kit: buttons, fade, hint hand, balloons and their pop frames, puffs, clouds and the
music volume pieces, into assets/pictures/shared/."""

import math
import random

from kit import COLOR_NAMES, LIGHT, LINE_W, MAIN, OUTLINE, SHADE
from kit.tenths import (circle, ellipse, f, group, line, linear_gradient, path, pic_path, polygon, puffy,
                        rect, smooth_closed, smooth_open, Svg)


def save(name, svg):
    svg.save(pic_path("shared/" + name))


def round_button(size, main, shade, light=None):
    """A round, slightly raised button face; returns (items, centre, radius)."""
    c = size / 2
    r = c - 6
    items = [
        circle(c, c + 3, r, shade, OUTLINE, LINE_W),
        circle(c - 2, c - 3, r - 8, main),
    ]
    if light:
        items.append(ellipse(c - r * 0.38, c - r * 0.5, r * 0.28, r * 0.13, light, rot=-35, opacity=0.8))
    return items, c, r


# ---------------------------------------------------------------- buttons

def exit_button():
    s = Svg(140, 140)
    items, c, r = round_button(140, "#FFCA28", "#F29F05", "#FFF3C4")
    # a little house: "back home"
    house = [
        rect(47, 66, 46, 36, 5, "#FFF8E1", OUTLINE, LINE_W),
        rect(49, 90, 42, 10, 3, "#F3DDB3"),
        rect(63, 78, 15, 24, 4, "#8D5524", OUTLINE, 4),
        circle(74.5, 91, 1.8, OUTLINE),
        path("M36,72 L70,40 L104,72 Z", "#E53935", OUTLINE, LINE_W),
        path("M48,66 L70,46 L92,66 Z", "#C62828"),
        rect(82, 42, 9, 16, 2, "#8D5524", OUTLINE, 4),
    ]
    s.add(items, house)
    save("exit_button", s)


def quit_button():
    s = Svg(140, 140)
    items, c, r = round_button(140, "#81D4FA", "#4FA9D8", "#E1F5FE")
    door = [
        rect(42, 32, 46, 74, 6, "#5D4037", OUTLINE, LINE_W),          # the door frame's dark opening
        rect(47, 37, 36, 69, 3, "#3E2723"),
        path("M47,37 L72,28 L72,112 L47,106 Z", "#FFB74D", OUTLINE, LINE_W),  # the door, swung open
        path("M53,40 L67,35 L67,106 L53,103 Z", "#FFA726"),
        circle(65, 72, 3.2, OUTLINE),
        line(34, 106, 100, 106, OUTLINE, LINE_W),
        # an arrow stepping out
        path("M82,70 L106,70", "none", OUTLINE, 9),
        path("M82,70 L106,70", "none", "#FFFFFF", 4),
        path("M98,60 L110,70 L98,80 Z", "#FFFFFF", OUTLINE, 4),
    ]
    s.add(items, door)
    save("quit_button", s)


def music_button():
    s = Svg(130, 130)
    items, c, r = round_button(130, "#BA68C8", "#8E3FA6", "#F3D9F8")
    note = [
        # beam and stems
        path("M52,42 L92,32 L92,42 L52,52 Z", "#FFFFFF", OUTLINE, 4),
        rect(48, 46, 7, 42, 2, "#FFFFFF", OUTLINE, 4),
        rect(88, 36, 7, 42, 2, "#FFFFFF", OUTLINE, 4),
        ellipse(42, 90, 14, 10, "#FFFFFF", OUTLINE, 4, rot=-20),
        ellipse(82, 80, 14, 10, "#FFFFFF", OUTLINE, 4, rot=-20),
    ]
    s.add(items, note)
    save("music_button", s)


def volume_bar():
    s = Svg(190, 36)
    s.defs.append(linear_gradient("lvl", [(0, "#AED581"), (0.5, "#FFD54F"), (1, "#FF8A65")], 0, 0, 1, 0))
    # a wedge: quiet on the left, loud on the right
    d = "M8,22 Q4,18 9,16.5 L178,4 Q186,3.5 186,12 L186,26 Q186,33 178,33 L10,28 Q4,27 8,22 Z"
    s.add(path(d, "url(#lvl)", OUTLINE, 4))
    s.add(path("M14,25 L180,29.5 L180,31 L12,27.2 Z", "#000000", opacity=0.12))
    save("volume_bar", s)


def volume_knob():
    s = Svg(34, 54)
    s.add(rect(4, 4, 26, 46, 13, "#E0E0E0", OUTLINE, 4))
    s.add(rect(6, 6, 20, 38, 10, "#FFFFFF"))
    s.add(ellipse(13, 16, 3, 6, "#F5F5F5"))
    save("volume_knob", s)


def fade():
    s = Svg(100, 100)
    s.add(rect(0, 0, 100, 100, 0, "#FFFFFF"))
    save("fade", s)


def empty():
    save("empty", Svg(1, 1))


# ---------------------------------------------------------------- hint hand

HAND_TILT = -28.0
HAND_TIP_LOCAL = (0.0, -60.0)   # fingertip in the upright drawing, relative to the centre


def hand():
    s = Svg(150, 150)
    skin, skin_shade, skin_light = "#FFD3A1", "#F2A96B", "#FFE6C9"
    up = [
        # index finger
        rect(-13, -66, 26, 74, 13, skin_shade, OUTLINE, LINE_W),
        rect(-11, -63, 19, 68, 9.5, skin),
        ellipse(0, -52, 6, 4.5, "#FFF3E6", OUTLINE, 2.5),   # the nail
        # fist
        rect(-28, -10, 66, 58, 24, skin_shade, OUTLINE, LINE_W),
        rect(-25, -8, 56, 50, 20, skin),
        # curled fingers, knuckles on the right
        rect(10, -8, 32, 18, 9, skin, OUTLINE, 4),
        rect(12, 9, 30, 18, 9, skin, OUTLINE, 4),
        rect(10, 26, 28, 17, 8.5, skin, OUTLINE, 4),
        # thumb across the front
        ellipse(-8, 20, 24, 11, skin_shade, OUTLINE, LINE_W, rot=-28),
        ellipse(-10, 17, 19, 7, skin, rot=-28),
        # cuff of a striped sleeve
        rect(-28, 44, 66, 24, 10, "#4FC3F7", OUTLINE, LINE_W),
        rect(-22, 47, 54, 7, 3.5, "#B3E5FC"),
    ]
    s.add(group(up, f"translate(75 75) rotate({f(HAND_TILT)})"))
    save("hand", s)
    a = math.radians(HAND_TILT)
    x, y = HAND_TIP_LOCAL
    tx, ty = x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)
    return tx / 100, -ty / 100   # world offset (y up)


# ---------------------------------------------------------------- balloons

BALLOON_W, BALLOON_H = 120, 170
BODY_C = (60, 64)


def balloon(name):
    s = Svg(BALLOON_W, BALLOON_H)
    main, shade, light = MAIN[name], SHADE[name], LIGHT[name]
    if name == "white":
        shade = "#CFD8DC"
    cx, cy = BODY_C
    body = smooth_closed([(cx, cy - 58), (cx + 38, cy - 42), (cx + 50, cy - 4), (cx + 34, cy + 40),
                          (cx, cy + 58), (cx - 34, cy + 40), (cx - 50, cy - 4), (cx - 38, cy - 42)])
    inner = smooth_closed([(cx - 4, cy - 52), (cx + 30, cy - 38), (cx + 40, cy - 8), (cx + 26, cy + 30),
                           (cx - 6, cy + 46), (cx - 34, cy + 30), (cx - 44, cy - 6), (cx - 34, cy - 38)])
    s.add(
        path(smooth_open([(cx, 128), (cx - 7, 140), (cx + 5, 152), (cx - 3, 166)]), "none", OUTLINE, 3),
        path(body, shade, OUTLINE, LINE_W),
        path(inner, main),
        polygon([(cx, cy + 55), (cx - 9, cy + 67), (cx + 9, cy + 67)], shade, OUTLINE, 4),
        ellipse(cx - 22, cy - 28, 8, 15, light, rot=28, opacity=0.85),
        circle(cx - 30, cy - 6, 4, light, opacity=0.85),
    )
    save(f"balloon_{name}", s)


def shard(x, y, ang, size, fill, sw):
    """A small curled piece of balloon skin."""
    pts = [(-size, -size * 0.35), (size * 0.9, -size * 0.55), (size * 0.6, size * 0.5), (-size * 0.7, size * 0.4)]
    d = smooth_closed(pts)
    return group([path(d, fill, OUTLINE, sw)], f"translate({f(x)} {f(y)}) rotate({f(ang)})")


def balloon_pop(name):
    main, shade = MAIN[name], SHADE[name]
    # the burst sits where the balloon's body was: 23 px above the picture's centre
    cx, cy = 110, 110 - (BALLOON_H / 2 - BODY_C[1])
    rnd = random.Random(COLOR_NAMES.index(name) + 11)
    frames = [
        # (shard distance, shard size, opacity, burst star)
        (46, 14, 1.0, True),
        (61, 11, 0.75, False),
        (74, 8, 0.4, False),
    ]
    angles = [i * 45 + rnd.uniform(-12, 12) for i in range(8)]
    for k, (dist, size, op, star) in enumerate(frames):
        s = Svg(220, 220)
        items = []
        if star:
            pts = []
            for i in range(16):
                rr = 40 if i % 2 == 0 else 22
                a = math.radians(i * 22.5 + 8)
                pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
            items.append(polygon(pts, main, OUTLINE, 4))
            inner = [(cx + (x - cx) * 0.55, cy + (y - cy) * 0.55) for x, y in pts]
            items.append(polygon(inner, "#FFF8E1"))
            items.append(path(smooth_open([(cx, cy + 64), (cx - 6, cy + 78), (cx + 4, cy + 92)]), "none", OUTLINE, 3))
        elif k == 1:
            items.append(path(smooth_open([(cx + 2, cy + 76), (cx - 5, cy + 88), (cx + 3, cy + 101)]), "none", OUTLINE, 3,
                              opacity=0.7))
        for i, a in enumerate(angles):
            d = dist * (1 + 0.12 * ((i * 7) % 3 - 1))
            x = cx + math.cos(math.radians(a)) * d
            y = cy + math.sin(math.radians(a)) * d
            items.append(shard(x, y, a + 90 + k * 35, size * (1.1 if i % 2 else 0.9), main if i % 3 else shade,
                               3.5 if k < 2 else 2.5))
        # sparkles between the shards
        for i, a in enumerate(angles):
            a2 = math.radians(a + 22)
            d = dist * 0.8 + 10
            items.append(circle(cx + math.cos(a2) * d, cy + math.sin(a2) * d, 4 - k, "#FFFFFF", OUTLINE, 2))
        s.add(group(items, opacity=op))
        save(f"balloon_pop_{name}_{k}", s)


# ---------------------------------------------------------------- puffs and clouds

PUFF_FILL, PUFF_SHADE = "#FFFFFF", "#F1E4C8"


def puffs():
    c = 125
    specs = [
        # (ring distance, ring puff radius, count, centre radius, opacity, outline width)
        (26, 30, 6, 36, 1.0, 5),
        (52, 36, 7, 44, 1.0, 5),
        (76, 32, 8, 30, 1.0, 4.5),
        (94, 22, 9, 0, 0.75, 4),
        (106, 12, 10, 0, 0.45, 3),
    ]
    for k, (dist, pr, n, cr, op, sw) in enumerate(specs):
        s = Svg(250, 250)
        circles = []
        if cr:
            circles.append((c, c, cr))
        for i in range(n):
            a = math.radians(i * 360 / n + k * 17)
            circles.append((c + math.cos(a) * dist, c + math.sin(a) * dist, pr * (1.08 if i % 2 else 0.92)))
        if k >= 3:
            # separate little puffs, each outlined
            items = [puffy([cc], PUFF_FILL, PUFF_SHADE, sw=sw) for cc in circles]
            for i in range(n):
                a = math.radians(i * 360 / n + k * 17 + 180 / n)
                d = dist * 0.72
                items.append(circle(c + math.cos(a) * d, c + math.sin(a) * d, 4, "#FFFFFF", OUTLINE, 2))
            s.add(group(items, opacity=op))
        else:
            s.add(puffy(circles, PUFF_FILL, PUFF_SHADE, sw=sw))
        save(f"puff_{k}", s)


CLOUD_SHADE = "#DCE9F2"


CLOUD_SHAPES = {
    # circles as (x / width, y / height, radius / height)
    1: [(0.2, 0.7, 0.25), (0.4, 0.5, 0.36), (0.62, 0.45, 0.33), (0.8, 0.68, 0.25), (0.5, 0.72, 0.25)],
    2: [(0.15, 0.7, 0.22), (0.32, 0.54, 0.32), (0.52, 0.42, 0.38), (0.7, 0.52, 0.3), (0.86, 0.7, 0.2),
        (0.45, 0.72, 0.24), (0.68, 0.73, 0.22)],
    3: [(0.12, 0.68, 0.2), (0.27, 0.52, 0.3), (0.45, 0.4, 0.36), (0.63, 0.45, 0.33), (0.78, 0.55, 0.28),
        (0.9, 0.7, 0.18), (0.35, 0.72, 0.22), (0.6, 0.72, 0.22)],
}


def cloud(k, w, h):
    s = Svg(w, h)
    circles = [(w * x, h * y, h * r) for x, y, r in CLOUD_SHAPES[k]]
    s.add(puffy(circles, "#FFFFFF", CLOUD_SHADE, sw=4, light_shift=(-0.04, -0.14), light_k=0.88))
    save(f"cloud_{k}", s)


def build():
    exit_button()
    quit_button()
    music_button()
    volume_bar()
    volume_knob()
    fade()
    empty()
    tip = hand()
    for name in COLOR_NAMES[:9]:
        balloon(name)
        balloon_pop(name)
    puffs()
    cloud(1, 250, 130)
    cloud(2, 320, 150)
    cloud(3, 400, 180)
    print(f"hand fingertip offset from the centre (world units): ({tip[0]:.2f}, {tip[1]:.2f})")
