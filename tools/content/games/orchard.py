"""Game 7, the walking chicken: the one layout table, the pictures drawn from it into
assets/pictures/orchard/, the egg's hatching into assets/animations/orchard/egg.json, and the scene
assets/scenes/Game7.json written from the same table, so the apples hang where the trees are drawn.

The layout is in world units, y up, the view's centre at (0, 0). A layer's x is its own (its frames
start at 0); the runner moves it from 0 to -PERIOD and jumps it back, so every drawing is periodic in
its PERIOD.

The orchard, the far hills and the clouds are each one long drawing, periodic in its layer's period;
each frame picture is a 19.2-unit window onto it, so trees, hills and clouds run on across the seams
between frames and across the jump back at the end of the layer. The nine apples are drawn in the
order of the colour voices, then the bubble that calls a colour and a small sun. The hen, the chicks
and the eggs are the shared pictures.

The scene's three layers are the orchard (trees, path, meadow, the apples and the egg), the far hills
and the clouds; each layer's frames are windows onto its drawing, and the first and the last frame
carry one more window beyond them, so a 22:9 screen never sees past the drawing, neither at the start
nor just before the jump back.
"""

import json
import math
import random
import re

from kit import animation_rel, COLORS, LINE_W, OUTLINE, scene_rel, write_text
from kit import farm as fk
from kit.tenths import circle, ellipse, f, group, line, path, pic_path, polygon, rect, Svg

# ================================================================ the layout

FRAME_W = 19.2
# Half the widest view (22:9 at a height of 10.8) and the lowest and highest y of a 4:3 view.
HALF_VIEW_W = 13.2
VIEW_BOTTOM, VIEW_TOP = -7.2, 7.2

# ---------------------------------------------------------------- layers
# Layer 0, the orchard: trees, the path and the meadow in front, moving together with the apples.
ORCHARD_FRAMES = 7
ORCHARD_PERIOD = (ORCHARD_FRAMES - 1) * FRAME_W
ORCHARD_SPEED = 1.5
# The orchard starts this far along, so that the first trees are in the view from the start.
ORCHARD_START = 10.0
# Windows of the orchard drawing, as (top, bottom) in world y: the trees over the back meadow, and
# the path with the meadow in front, reaching below a 4:3 view. They overlap by 0.04 units, so no
# hairline of the hills behind can show between them.
ORCHARD_TOP = (3.6, -2.4)
ORCHARD_GROUND = (-2.36, -7.4)

# Layer 1, the far hills; layer 2, the clouds.
HILLS_FRAMES = 3
HILLS_PERIOD = (HILLS_FRAMES - 1) * FRAME_W
HILLS_SPEED = 0.45
HILLS_WINDOW = (1.6, -2.4)
CLOUDS_FRAMES = 3
CLOUDS_PERIOD = (CLOUDS_FRAMES - 1) * FRAME_W
CLOUDS_SPEED = 0.15
# The clouds' frames carry the sky itself, from the top of a 4:3 view down behind the hills.
CLOUDS_WINDOW = (7.3, -0.7)
CLOUD_LOW, CLOUD_HIGH = 2.2, 5.0  # the clouds' centres, world y
SKY_TOP = "#5FB4EE"  # also the flat fill above, for a window taller than 4:3

# ---------------------------------------------------------------- the ground
BACK_MEADOW_Y = -0.9      # the back meadow's top edge (wavy around this)
TRUNK_BASE_Y = -1.85      # where the trees stand
PATH_TOP_Y = -2.55        # the path the hen walks on, top and bottom edges
PATH_BOTTOM_Y = -3.75
APPLE_REST_Y = -2.7       # a dropped apple's centre (fixed by the game)
FEET_Y = -3.15            # where the hen's feet and the egg stand

# ---------------------------------------------------------------- trees and apples
CROWN_R = 2.2             # crown radius; the crown's centre stands this high over the trunk base
CROWN_UP = 3.1
APPLE_R = 0.4             # drawn radius of an apple
APPLE_TOUCH_R = 0.64      # radius of its collider: 1.28 units across for a small finger
APPLES_PER_TREE = 5
# Apple places on a crown, from its centre: five, each at least 1.33 from the others, so two
# colliders never overlap.
APPLE_SPOTS = [(-1.4, -0.4), (0.0, -0.8), (1.4, -0.4), (-0.72, 0.8), (0.72, 0.85)]
TREE_STEP = 4.5
# When the orchard jumps back every apple takes a new colour; none of it may happen in the view, even
# on a 22:9 screen. So no apple hangs within SEAM_CLEAR_AFTER right of the jump point, and none within
# SEAM_CLEAR_BEFORE left of it, since a dropped apple lies two units right of its tree.
SEAM_CLEAR_AFTER = HALF_VIEW_W + APPLE_R + 0.1
SEAM_CLEAR_BEFORE = SEAM_CLEAR_AFTER + 2


def trees():
    """The apple trees as (x, crown centre y, seed), x in the orchard's own frame."""
    rnd = random.Random(7)
    first = SEAM_CLEAR_AFTER + 1.45
    last = ORCHARD_PERIOD - SEAM_CLEAR_BEFORE - 1.45
    out = []
    x = first
    while x <= last:
        out.append((round(x, 2), round(TRUNK_BASE_Y + CROWN_UP + rnd.uniform(-0.15, 0.15), 2), rnd.randint(1, 999)))
        x += TREE_STEP + rnd.uniform(-0.15, 0.15)
    return out


def apple_places():
    """Every apple's place, tree by tree, as (x, y) in the orchard's own frame."""
    rnd = random.Random(11)
    out = []
    for x, cy, _ in trees():
        for dx, dy in APPLE_SPOTS:
            out.append((round(x + dx + rnd.uniform(-0.02, 0.02), 2), round(cy + dy + rnd.uniform(-0.05, 0.05), 2)))
    return out


# ---------------------------------------------------------------- the hen, the egg and the runner
# The hen walks left of the middle: far enough right that her egg, left behind on the scrolling path,
# is still in the view when it hatches (1 + 1.8 seconds after she walks on).
HEN_X = -3.5
HEN_SCALE = 1.25
# The hen's picture is 2.3 x 2.0 units with her feet 0.84 below its centre.
HEN_Y = FEET_Y + 0.84 * HEN_SCALE
# The trigger in front of her beak, in her own (mirrored) frame: she faces right, so -x is forward.
# An apple touches it about 1.5 units ahead of her beak, and rolls on into her beak during the second
# that she pecks, when it is gone with the bite.
BEAK_OFFSET = (-1.3, -0.45)
BEAK_SIZE = (0.5, 0.9)
# The egg lands 0.15 left of the runner's object, under her tail.
EGG_X = HEN_X - 1.0
RUNNER_X = EGG_X + 0.15
EGG_SCALE = 0.85
EGG_Y = FEET_Y + 0.58 * EGG_SCALE

# The bubble that calls the colour, up in the middle, its tail towards the hen.
BUBBLE = (0.4, 3.75)

# Apples of each colour the hen eats before she lays its egg.
MAX_OF_EACH_COLOR = 2


# ================================================================ the pictures

APPLE_COLOURS = COLORS[:9]  # red … black; brown never hangs in this orchard
PX = 100  # pixels per world unit at 1:1


def save(name, svg):
    svg.save(pic_path("orchard/" + name))


# ================================================================ single pictures

def apples():
    r = APPLE_R * PX
    size = int(round(r * 2 + 22))
    height = int(round(r * 2 + 34))
    for name, main, shade, light in APPLE_COLOURS:
        s = Svg(size, height)
        # a white apple needs a grey shade to show its roundness; the others take their own
        s.add(fk.apple(size / 2, height / 2 + 5, r, main, shade, light, sw=4.5))
        save(f"apple_{name}", s)


def bubble():
    w, h = 270, 250
    s = Svg(w, h)
    # a round cloud-like bubble with a tail down to the left, towards the hen
    body = [("c", 135, 100, 88), ("c", 72, 112, 52), ("c", 198, 112, 52), ("c", 100, 60, 50), ("c", 172, 62, 50)]
    tail = [(72, 160), (30, 238), (118, 176)]
    s.add(polygon(tail, OUTLINE))
    s.add(fk.union(body, "#FFFFFF", "#E3EEF5", sw=LINE_W, shift=(-0.04, -0.08), k=0.94))
    s.add(polygon([(78, 158), (38, 228), (110, 170)], "#FFFFFF"))
    s.add(ellipse(88, 62, 18, 10, "#FFFFFF", rot=-25))
    save("bubble", s)


def sun():
    s = Svg(220, 220)
    cx = cy = 110
    for k in range(12):
        a = math.radians(k * 30 + 8)
        s.add(line(cx + math.cos(a) * 62, cy + math.sin(a) * 62, cx + math.cos(a) * 96, cy + math.sin(a) * 96,
                   OUTLINE, 18))
        s.add(line(cx + math.cos(a) * 62, cy + math.sin(a) * 62, cx + math.cos(a) * 96, cy + math.sin(a) * 96,
                   "#FFD54F", 10))
    s.add(circle(cx, cy, 54, "#FFCA28", OUTLINE, LINE_W))
    s.add(circle(cx - 6, cy - 6, 42, "#FFE082"))
    save("sun", s)


# ================================================================ periodic drawings

class Drawing:
    """Elements of one long drawing in its own pixels (x from the layer's origin, y down from the top of
    its first window); each is kept with its bounding box and repeated one period to either side."""

    def __init__(self, period_units, top_units):
        self.period = period_units * PX
        self.top = top_units
        # (box, elements), or a function (x0, x1) -> elements drawn anew for each window (the bands)
        self.parts = []

    def px(self, x, y):
        return x * PX, (self.top - y) * PX

    def add(self, box, items):
        for k in (-1, 0, 1):
            dx = k * self.period
            self.parts.append(((box[0] + dx, box[1], box[2] + dx, box[3]), group(items, f"translate({f(dx)} 0)")
                               if dx else items))

    def window(self, x0, y0, w, h):
        out = []
        for part in self.parts:
            if callable(part):
                out += part(x0 - 30, x0 + w + 30)
                continue
            (bx0, by0, bx1, by1), items = part
            if bx1 >= x0 and bx0 <= x0 + w and by1 >= y0 and by0 <= y0 + h:
                out += items if isinstance(items, list) else [items]
        return out


def wave(period, terms):
    """A periodic height: terms of (amplitude px, whole cycles per period, phase)."""
    return lambda x: sum(a * math.sin(2 * math.pi * n * x / period + p) for a, n, p in terms)


def band(top_fn, x0, x1, bottom, fill, outline=True, step=24):
    xs = [x0 + i * step for i in range(int((x1 - x0) / step) + 2)]
    d = "M" + " L".join(f"{f(x)},{f(top_fn(x))}" for x in xs)
    items = [path(d + f" L{f(xs[-1])},{f(bottom)} L{f(xs[0])},{f(bottom)} Z", fill)]
    if outline:
        items.append(path(d, "none", OUTLINE, LINE_W))
    return items


def frames(drawing, name, count, window, backdrop=None):
    """Writes the distinct frame pictures orchard/NAME_k: frame k is centred at k x 19.2 units.
    backdrop(svg, w, h) paints what lies behind the drawing in every frame alike."""
    top, bottom = window
    h = int(round((top - bottom) * PX))
    y0 = (drawing.top - top) * PX
    w = int(round(FRAME_W * PX))
    for k in range(count):
        x0 = (k * FRAME_W - FRAME_W / 2) * PX
        s = Svg(w, h)
        if backdrop:
            backdrop(s, w, h)
        s.add(group(drawing.window(x0 - 2, y0 - 2, w + 4, h + 4), f"translate({f(-x0)} {f(-y0)})"))
        save(f"{name}_{k}", s)


# ---------------------------------------------------------------- the orchard (layer 0)

def orchard():
    P = ORCHARD_PERIOD
    d = Drawing(P, ORCHARD_TOP[0])
    period = P * PX
    # the back meadow, the path, the front meadow: bands drawn once over a span longer than a period
    # (their heights are periodic, so the repeats line up)
    _, back_y = d.px(0, BACK_MEADOW_Y)
    _, path_top = d.px(0, PATH_TOP_Y)
    _, path_bottom = d.px(0, PATH_BOTTOM_Y)
    _, bottom = d.px(0, ORCHARD_GROUND[1] - 0.2)
    back = wave(period, [(14, 9, 0.3), (7, 23, 1.1)])
    path_edge = wave(period, [(4, 31, 0.7), (3, 57, 2.0)])
    front_edge = wave(period, [(5, 27, 1.9), (3, 61, 0.4)])
    d.parts += [
        lambda a, b: band(lambda x: back_y + back(x), a, b, bottom, "#9CCC65"),
        lambda a, b: band(lambda x: back_y + 34 + back(x) * 0.8, a, b, bottom, "#8BC34A", outline=False),
        lambda a, b: band(lambda x: path_top + path_edge(x), a, b, bottom, "#E8C98F"),
        lambda a, b: band(lambda x: path_bottom + front_edge(x), a, b, bottom, "#7CB342"),
        lambda a, b: band(lambda x: path_bottom + 150 + front_edge(x) * 1.5, a, b, bottom, "#72A83C", outline=False),
    ]

    rnd = random.Random(3)
    # pebbles along the path and tufts and flowers in the meadow in front, over one period
    for _ in range(int(P * 1.1)):
        x = rnd.uniform(0, period)
        y = rnd.uniform(path_top + 22, path_bottom - 16)
        rx = rnd.uniform(5, 10)
        d.add((x - 12, y - 8, x + 12, y + 8), [ellipse(x, y, rx, rx * 0.6, "#CFAE74", OUTLINE, 2.5)])
    for _ in range(int(P * 1.6)):
        x = rnd.uniform(0, period)
        y = rnd.uniform(path_bottom + 40, bottom - 30)
        d.add((x - 20, y - 25, x + 20, y + 2), fk.grass_tuft(x, y, rnd.uniform(0.9, 1.4), "#558B2F"))
    petals = ["#FFFFFF", "#FFEB3B", "#F48FB1", "#CE93D8"]
    for _ in range(int(P * 0.7)):
        x = rnd.uniform(0, period)
        y = rnd.uniform(path_bottom + 50, bottom - 40)
        r = rnd.uniform(9, 13)
        d.add((x - r * 1.4, y - r * 1.4, x + r * 1.4, y + r * 1.4), fk.flower(x, y, r, rnd.choice(petals)))
    # tufts along the back meadow's foot, clear of the overlap of the two windows
    _, split = d.px(0, ORCHARD_TOP[1])
    for _ in range(int(P * 0.9)):
        x = rnd.uniform(0, period)
        y = rnd.uniform(back_y + 40, split - 16)
        d.add((x - 20, y - 25, x + 20, y + 2), fk.grass_tuft(x, y, rnd.uniform(0.7, 1.0), "#689F38"))

    # the quiet stretch around the jump: a fence, bushes and sunflowers, no apples
    _, base = d.px(0, TRUNK_BASE_Y)
    fx0, fx1 = -(SEAM_CLEAR_BEFORE - 1.2) * PX, (SEAM_CLEAR_AFTER - 1.2) * PX
    for a, b in ((fx0, -260), (260, fx1)):
        d.add((a - 20, base - 90, b + 20, base + 5), fk.fence_run(a, b, base - 8, post_h=78, step=72))
    d.add((-260, base - 100, -60, base + 10), bush(-160, base, 1.0, 5))
    d.add((40, base - 120, 280, base + 10), bush(160, base + 4, 1.2, 6))
    for x in (-900, 720):
        d.add((x - 70, base - 200, x + 70, base + 10), sunflowers(x, base + 6))
    d.add((-1250, base - 130, -1000, base + 10), haystack(-1125, base + 4))
    d.add((1050, base - 100, 1250, base + 10), bush(1150, base, 0.9, 7))

    # the apple trees
    for x, cy, seed in trees():
        px, _ = d.px(x, 0)
        r = CROWN_R * PX
        _, base_px = d.px(0, TRUNK_BASE_Y)
        crown = fk.LEAF, fk.LEAF_SHADE
        if seed % 3 == 0:
            crown = "#5DB35F", "#378A3C"
        d.add((px - r * 1.3, base_px - r * 2.8, px + r * 1.3, base_px + 12),
              orchard_tree(px, base_px, r, (TRUNK_BASE_Y + CROWN_UP - cy) * PX, seed, crown))
    frames(d, "orchard_top", ORCHARD_FRAMES - 1, ORCHARD_TOP)
    frames(d, "orchard_ground", ORCHARD_FRAMES - 1, ORCHARD_GROUND)


def orchard_tree(cx, base_y, r, lift, seed, crown):
    """An apple tree without its apples (they are the game's own objects): a trunk and a big round
    crown whose centre stands CROWN_UP over the base."""
    rnd = random.Random(seed)
    top_c = base_y - CROWN_UP * PX - lift
    tw = r * 0.16
    items = [ellipse(cx, base_y - 2, tw * 4, 10, "#000000", opacity=0.13)]
    trunk = (f"M{f(cx - tw)},{f(top_c + r * 0.4)} L{f(cx - tw * 1.1)},{f(base_y - 10)} "
             f"Q{f(cx - tw * 1.5)},{f(base_y)} {f(cx - tw * 2.2)},{f(base_y)} L{f(cx + tw * 2.2)},{f(base_y)} "
             f"Q{f(cx + tw * 1.5)},{f(base_y)} {f(cx + tw * 1.1)},{f(base_y - 10)} L{f(cx + tw)},"
             f"{f(top_c + r * 0.4)} Z")
    items.append(path(trunk, "#8D6E63", OUTLINE, LINE_W))
    items.append(path(f"M{f(cx + tw * 0.3)},{f(top_c + r * 0.7)} L{f(cx + tw * 0.4)},{f(base_y - 12)}", "none",
                      "#6D4C41", 5))
    # two branches into the crown
    for side in (-1, 1):
        items.append(path(f"M{f(cx)},{f(top_c + r * 0.75)} Q{f(cx + side * r * 0.3)},{f(top_c + r * 0.55)} "
                          f"{f(cx + side * r * 0.5)},{f(top_c + r * 0.3)}", "none", OUTLINE, 14))
        items.append(path(f"M{f(cx)},{f(top_c + r * 0.75)} Q{f(cx + side * r * 0.3)},{f(top_c + r * 0.55)} "
                          f"{f(cx + side * r * 0.5)},{f(top_c + r * 0.3)}", "none", "#8D6E63", 7))
    circles = [("c", cx, top_c, r * 0.78)]
    for i in range(9):
        a = math.radians(-90 + i * 40 + rnd.uniform(-8, 8))
        rr = r * rnd.uniform(0.36, 0.44)
        circles.append(("c", cx + math.cos(a) * r * 0.66, top_c + math.sin(a) * r * 0.56, rr))
    items += fk.union(circles, crown[0], crown[1], LINE_W, shift=(-0.06, -0.12), k=0.9)
    for i in range(7):
        a = rnd.uniform(0, 2 * math.pi)
        dd = rnd.uniform(0.15, 0.7) * r
        x, y = cx + math.cos(a) * dd, top_c + math.sin(a) * dd * 0.8
        items.append(path(f"M{f(x)},{f(y)} q7,-7 14,0", "none", fk.LEAF_LIGHT, 4))
    return items


def bush(cx, base, s, seed):
    rnd = random.Random(seed)
    circles = [("c", cx - 55 * s, base - 30 * s, 36 * s), ("c", cx - 8 * s, base - 52 * s, 46 * s),
               ("c", cx + 40 * s, base - 40 * s, 40 * s), ("c", cx + 62 * s, base - 20 * s, 26 * s),
               ("c", cx, base - 22 * s, 32 * s)]
    items = [ellipse(cx, base - 2, 92 * s, 8, "#000000", opacity=0.12)]
    items += fk.union(circles, "#66BB6A", "#3E9142")
    for _ in range(5):
        x = cx + rnd.uniform(-60, 60) * s
        y = base - rnd.uniform(25, 70) * s
        items += [circle(x, y, 6 * s, "#F06292", OUTLINE, 2.5), circle(x - 1.5, y - 1.5, 2 * s, "#F8BBD0")]
    return items


def sunflowers(cx, base):
    items = []
    for dx, h in ((-36, 150), (0, 185), (38, 140)):
        x = cx + dx
        top = base - h
        items += [line(x, base, x, top, OUTLINE, 10), line(x, base, x, top, "#43A047", 5),
                  ellipse(x - 14, base - h * 0.45, 16, 7, fk.LEAF, OUTLINE, 3, rot=-30),
                  ellipse(x + 14, base - h * 0.62, 16, 7, fk.LEAF, OUTLINE, 3, rot=30)]
        for k in range(12):
            a = math.radians(k * 30)
            items.append(ellipse(x + math.cos(a) * 20, top + math.sin(a) * 20, 11, 6, "#FDD835", OUTLINE, 2.5,
                                 rot=k * 30))
        items += [circle(x, top, 14, "#795548", OUTLINE, 3), circle(x - 3, top - 3, 6, "#8D6E63")]
    return items


def haystack(cx, base):
    items = [ellipse(cx, base - 2, 120, 10, "#000000", opacity=0.12),
             path(f"M{f(cx - 115)},{f(base)} Q{f(cx - 110)},{f(base - 120)} {f(cx)},{f(base - 125)} "
                  f"Q{f(cx + 110)},{f(base - 120)} {f(cx + 115)},{f(base)} Z", fk.STRAW, OUTLINE, LINE_W)]
    for k in range(-3, 4):
        x = cx + k * 28
        items.append(path(f"M{f(x)},{f(base - 8)} Q{f(x + 4)},{f(base - 60)} {f(x + k * 6)},{f(base - 100 + abs(k) * 10)}",
                          "none", fk.STRAW_SHADE, 4))
    return items


# ---------------------------------------------------------------- the far hills (layer 1)

def hills():
    P = HILLS_PERIOD
    d = Drawing(P, HILLS_WINDOW[0])
    period = P * PX
    _, bottom = d.px(0, HILLS_WINDOW[1] - 0.2)
    _, far_y = d.px(0, 0.35)
    _, near_y = d.px(0, -0.35)
    far = wave(period, [(48, 3, 0.4), (22, 7, 2.1)])
    near = wave(period, [(36, 4, 1.7), (16, 9, 0.2)])
    d.parts.append(lambda a, b: band(lambda x: far_y + far(x), a, b, bottom, "#B9DDB0"))
    rnd = random.Random(5)
    x = 100
    while x < period - 100:
        fy = near_y + near(x) + 4
        r = rnd.uniform(15, 20)
        d.add((x - 30, fy - r * 3, x + 30, fy + 5),
              [line(x, fy + 6, x, fy - r * 1.2, OUTLINE, 8), line(x, fy + 6, x, fy - r * 1.2, "#8D6E63", 4),
               circle(x, fy - r * 1.9, r, "#7DBF6A", OUTLINE, 3.5)])
        x += rnd.uniform(160, 420)
    d.parts.append(lambda a, b: band(lambda x: near_y + near(x), a, b, bottom, "#A2D48F"))
    # a little red barn far away on each half of the period
    for bx in (700, 2700):
        by = near_y + near(bx) + 14
        d.add((bx - 50, by - 90, bx + 50, by + 5), far_barn(bx, by))
    frames(d, "hills", HILLS_FRAMES - 1, HILLS_WINDOW)


def far_barn(cx, base):
    return [polygon([(cx - 34, base), (cx - 34, base - 40), (cx, base - 66), (cx + 34, base - 40), (cx + 34, base)],
                    "#D94A3D", OUTLINE, 3.5),
            polygon([(cx - 40, base - 38), (cx, base - 72), (cx + 40, base - 38)], "none", OUTLINE, 3.5),
            rect(cx - 11, base - 26, 22, 26, 3, "#FFF8E8", OUTLINE, 3)]


# ---------------------------------------------------------------- the sky and its clouds (layer 2)

def sky_backdrop(svg, w, h):
    """The sky from the top of a 4:3 view down behind the hills, lighter towards the horizon; the
    same in every frame, so it runs on without a seam. Narrow flat bands of slowly changing colour,
    since the game's picture reader draws no gradients."""
    stops = [(0, SKY_TOP), (0.55, "#8FCDF4"), (0.85, "#C6E8FA"), (1, "#DDF2FC")]

    def colour(t):
        for (a, ca), (b, cb) in zip(stops, stops[1:]):
            if t <= b:
                k = (t - a) / (b - a)
                rgb = [int(ca[i:i + 2], 16) * (1 - k) + int(cb[i:i + 2], 16) * k for i in (1, 3, 5)]
                return "#" + "".join(f"{int(round(v)):02X}" for v in rgb)
        return stops[-1][1]
    band = 20
    for y in range(0, h, band):
        svg.add(rect(0, y, w, band + 1, 0, colour((y + band / 2) / h)))


def clouds():
    P = CLOUDS_PERIOD
    d = Drawing(P, CLOUDS_WINDOW[0])
    period = P * PX
    rnd = random.Random(9)
    x = 200
    while x < period - 150:
        s = rnd.uniform(0.7, 1.15)
        y = (CLOUDS_WINDOW[0] - rnd.uniform(CLOUD_LOW, CLOUD_HIGH)) * PX
        circles = [("c", x - 70 * s, y + 16 * s, 40 * s), ("c", x - 20 * s, y - 14 * s, 56 * s),
                   ("c", x + 44 * s, y, 46 * s), ("c", x + 90 * s, y + 20 * s, 32 * s),
                   ("c", x + 10 * s, y + 26 * s, 40 * s)]
        d.add((x - 120 * s, y - 80 * s, x + 130 * s, y + 70 * s),
              fk.union(circles, "#FFFFFF", "#DDEBF5", 4.5, shift=(-0.05, -0.12), k=0.92))
        x += rnd.uniform(520, 900)
    frames(d, "clouds", CLOUDS_FRAMES - 1, CLOUDS_WINDOW, sky_backdrop)


# ================================================================ the egg's hatching

def egg_animation():
    """Game 7's egg: "hatching" = colour index wobbles it, cracks it and lifts the lid while the chick
    inside rises. Every hatching comes from any state, so the one egg can hatch nine colours in turn."""
    states = {"whole": {"length": 0.1, "loop": True, "tracks": []}}
    transitions = []
    for i, (name, *_rest) in enumerate(APPLE_COLOURS):
        states[f"hatch_{name}"] = {
            "length": 1.8, "loop": False, "tracks": [
                {"path": "", "property": "picture",
                 "keys": [[0.0, f"chars/egg_{name}"], [0.5, f"chars/egg_{name}_crack_0"],
                          [0.85, f"chars/egg_{name}_crack_1"], [1.2, f"chars/egg_{name}_crack_2"],
                          [1.5, f"chars/egg_{name}_crack_3"]]},
                {"path": "", "property": "rotation",
                 "keys": [[0.0, 0], [0.08, -12], [0.18, 11], [0.28, -9], [0.38, 7], [0.48, 0], [0.58, -8],
                          [0.68, 8], [0.78, 0], [0.9, -5], [1.0, 5], [1.1, 0]]},
                {"path": "Chick", "property": "position",
                 "keys": [[0.0, [0, -0.1]], [1.2, [0, -0.1]], [1.5, [0, 0.3]], [1.8, [0, 0.42]]]},
            ]}
        transitions.append({"from": "*", "to": f"hatch_{name}", "conditions": [["hatching", "==", i]]})
    data = {"parameters": {"hatching": {"type": "int", "default": -1}}, "defaultState": "whole",
            "states": states, "transitions": transitions}
    write_text(animation_rel("orchard/egg"),
               "// Game 7's egg: \"hatching\" = colour index (0-8) wobbles, cracks and opens it, and the chick\n"
               "// inside (child \"Chick\") rises into the opening. Written by tools/content/games/orchard.py.\n" +
               json.dumps(data, indent=1) + "\n")


# ================================================================ the scene

COLOURS = ["red", "orange", "yellow", "green", "blue", "purple", "pink", "white", "black"]


def r(v):
    return round(v, 4)


def sprite(picture, layer, order, **extra):
    c = {"type": "Sprite", "picture": picture, "layer": layer, "order": order}
    c.update(extra)
    return c


def obj(name, position=None, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    if position is not None:
        o["position"] = [r(v) for v in position]
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def layer_frames(name, pictures, count, windows, order_base):
    """The frames of one layer. pictures: the number of distinct pictures (count - 1); windows: list of
    (picture prefix, centre y, sorting order)."""
    frames = []
    for k in range(count):
        pic = k % pictures

        def parts(p, dx=0.0, tag=""):
            return [obj(f"{prefix.split('_')[-1].capitalize()}{tag}", [dx, cy, 0],
                        [sprite(f"orchard/{prefix}_{p}", "Background", order)])
                    for prefix, cy, order in windows]
        children = parts(pic)
        if k == 0:
            children += parts(pictures - 1, -FRAME_W, "Before")
        if k == count - 1:
            children += parts(1 % pictures, FRAME_W, "After")
        frames.append(obj(f"{name}{k}", [k * FRAME_W, 0, 0], [], children))
    return frames


def centre(window):
    return (window[0] + window[1]) / 2


def apple_holders():
    holders = []
    for i, (x, y) in enumerate(apple_places()):
        apple = obj("Apple", [0, 0, 0], [
            sprite("orchard/apple_red", "Default", 2),
            {"type": "CircleCollider", "radius": APPLE_TOUCH_R},
            {"type": "Droppable", "mode": 1},
        ])
        holders.append(obj(f"Place{i}", [x, y, 0], [], [apple]))
    return obj("Apples", [0, 0, 0], [], holders, id="apples")


def egg():
    chick = obj("Chick", [0, -0.1, 0], [sprite("chars/chick_red_idle_0", "Default", 5)], active=False,
                scale=[0.55, 0.55])
    return obj("Egg", [EGG_X, EGG_Y, 0], [
        sprite("chars/egg_red", "Default", 6),
        {"type": "Animator", "controller": "orchard/egg", "enabled": False},
        {"type": "Game7Egg", "sprites": [f"chars/egg_{c}" for c in COLOURS],
         "chickSprites": [f"chars/chick_{c}_idle_0" for c in COLOURS]},
    ], [chick], id="egg", scale=[EGG_SCALE, EGG_SCALE])


def scene():
    orchard = layer_frames("Frame", ORCHARD_FRAMES - 1, ORCHARD_FRAMES,
                           [("orchard_top", centre(ORCHARD_TOP), 8),
                            ("orchard_ground", centre(ORCHARD_GROUND), 9)], 8)
    orchard[0]["children"] += [apple_holders(), egg()]
    hills = layer_frames("Frame", HILLS_FRAMES - 1, HILLS_FRAMES, [("hills", centre(HILLS_WINDOW), 6)], 6)
    clouds = layer_frames("Frame", CLOUDS_FRAMES - 1, CLOUDS_FRAMES, [("clouds", centre(CLOUDS_WINDOW), 2)], 2)
    # The far layers stand at world x 0 when the game starts, the orchard a little further along; the
    # runner's own x marks where the egg lands.
    lx = -RUNNER_X
    runner = obj("Background", [RUNNER_X, 0, 0], [
        {"type": "ParallaxRunner", "speedMultiplier": 1, "frameWidth": FRAME_W, "pause": False},
    ], [
        obj("Orchard", [lx - ORCHARD_START, 0, 0], [{"type": "ParallaxLayer", "speed": ORCHARD_SPEED}], orchard),
        obj("Hills", [lx, 0, 0], [{"type": "ParallaxLayer", "speed": HILLS_SPEED}], hills),
        obj("Clouds", [lx, 0, 0], [{"type": "ParallaxLayer", "speed": CLOUDS_SPEED}], clouds),
    ], id="runner")

    # The sky's gradient scrolls with the clouds; this flat fill in its top colour lies behind it for a
    # window taller than 4:3, and the sun stays put in front of the passing clouds.
    top = [int(SKY_TOP[i:i + 2], 16) / 255 for i in (1, 3, 5)]
    sky = obj("Sky", None, [], [
        obj("SkyFill", None, [sprite("shared/fade", "Background", 0, size=[60, 34], tint=[r(c) for c in top] + [1])]),
        obj("Sun", [7.4, 3.9, 0], [sprite("orchard/sun", "Background", 5)], scale=[0.8, 0.8]),
    ])

    chicken = obj("Chicken", [HEN_X, HEN_Y, 0], [
        sprite("eggs/hen_walk_0", "Default", 4),
        {"type": "Animator", "controller": "shared/chicken"},
        {"type": "BoxCollider", "size": list(BEAK_SIZE), "offset": list(BEAK_OFFSET), "isTrigger": True},
        {"type": "CustomCollider"},
    ], id="chicken", scale=[-HEN_SCALE, HEN_SCALE])

    # The chicks flutter in front of the trees but behind the apples and the hen, so that no chick ever
    # hides an apple the child might want.
    chicks = obj("Chicks", None, [], [
        obj(f"Chick_{c}", [0, 0, 0], [sprite(f"chars/chick_{c}_fly_0", "Default", 1),
                                      {"type": "Animator", "controller": "shared/chick"}], scale=[0.75, 0.75])
        for c in COLOURS], id="chicks")

    bubble = obj("Notification", list(BUBBLE) + [0], [sprite("orchard/bubble", "UI", 5)], [
        obj("Apple", [0.06, 0.42, 0], [sprite("orchard/apple_red", "UI", 6)], scale=[1.55, 1.55])], id="bubble")

    audio = obj("AudioManager", None, [{"type": "AudioManager", "sounds": [
        {"name": "Main", "clip": "music/orchard", "loop": True, "playOnStart": True},
        {"name": "chicken-clucking", "clip": "sfx/chicken-clucking", "loop": True, "volume": 0.45},
        {"name": "apple", "clip": "sfx/apple"},
        {"name": "chicken-egg", "clip": "sfx/chicken-egg", "volume": 0.9},
        {"name": "shake", "clip": "sfx/shake", "volume": 0.9},
        {"name": "chick1", "clip": "sfx/chick1", "volume": 0.5},
        {"name": "chick2", "clip": "sfx/chick2", "volume": 0.45},
        {"name": "chick3", "clip": "sfx/chick3", "volume": 0.45},
        {"name": "applause", "clip": "sfx/applause", "volume": 0.85},
        {"name": "plop", "clip": "sfx/plop"},
        {"name": "jump", "clip": "sfx/jump", "volume": 0.7},
        {"name": "uhah", "clip": "sfx/uhah", "volume": 0.8},
    ]}])

    spawner = obj("BalloonSpawner", [0, -8.4, 0], [
        {"type": "MotionHelper"},
        {"type": "BalloonSpawner", "balloon": "shared/Balloon", "poolSize": 16, "spawnIntervalInSeconds": 0.45,
         "totalBalloons": 16, "balloonFloatDuration": 7.9, "minX": -8.2, "maxX": 8.2, "endY": 8.4,
         "balloonWidth": 1.3},
    ], id="spawner")

    manager = obj("GameManager", None, [
        {"type": "MotionHelper"},
        {"type": "AppleManager", "applesContainer": "@apples", "applesPerTree": APPLES_PER_TREE},
        {"type": "ChickManager", "chicksContainer": "@chicks"},
        {"type": "Game7Manager", "screenFade": "@fade", "fadeOutDelay": 3, "fadeTime": 1.5,
         "balloonSpawner": "@spawner", "notification": "@bubble", "parallaxRunner": "@runner",
         "chicken": "@chicken", "egg": "@egg", "appleSprites": [f"orchard/apple_{c}" for c in COLOURS],
         "maxOfEachColor": MAX_OF_EACH_COLOR},
    ])

    exit_button = obj("ExitButton", [-8.7, 4.5, 0], [
        sprite("shared/exit_button", "UI", 10),
        {"type": "BoxCollider", "size": [1.4, 1.4]},
        {"type": "ExitSceneButton", "sound": "click", "quit": False},
        # In the top-left corner of whatever the screen shows.
        {"type": "ScreenCorner", "corner": [-1, 1], "inset": [0.9, 0.9]},
    ])
    fade = obj("ScreenFade", None, [sprite("shared/fade", "UI", 1000, size=[60, 34], tint=[0, 0, 0, 0])],
               id="fade")
    return [obj("Camera", None, [{"type": "CameraManager", "size": [19.2, 10.8]}]), sky, runner, chicken, chicks,
            bubble, audio, {"template": "shared/ColorAudioManager"}, {"template": "shared/GlobalAudio"}, spawner,
            manager, exit_button, fade]


SCENE_HEADER = """// Game 7, the walking chicken. Written by tools/content/games/orchard.py.
//
// A hen walks on the spot on the orchard path while the orchard scrolls past to the left; the bubble
// calls a colour, the child touches an apple of that colour on a passing tree, it hops down onto the
// path and rolls with the ground to the hen, who eats it. Two apples of a colour and she lays an egg of
// that colour, which hatches into a chick that flutters in the sky over her.
//
// Pace, chosen for a three-year-old: the orchard moves {speed} units a second, so a tree stays in reach
// for about ten seconds on a 16:9 screen; the hills go at {hills} and the clouds at {clouds}, for
// depth. Each tree carries five apples of five colours, so the called colour is nearly always in
// reach; {max} apples of each of the nine colours make a game of a few minutes. No apple hangs within
// {after:.1f} units after or {before:.1f} units before the orchard's jump back, so no apple changes colour
// in the view.
"""


def write_scene():
    data = {"camera": {"position": [0, 0, -10], "orthographicSize": 5.4, "background": [0.373, 0.706, 0.933]},
            "objects": scene()}
    text = json.dumps(data, indent=1)
    # keep short arrays on one line
    text = re.sub(r"\[\s+([^\[\]{}]*?)\s+\]", lambda m: "[" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "]", text)
    write_text(scene_rel("Game7"),
               SCENE_HEADER.format(speed=ORCHARD_SPEED, hills=HILLS_SPEED, clouds=CLOUDS_SPEED, max=MAX_OF_EACH_COLOR,
                                   after=SEAM_CLEAR_AFTER, before=SEAM_CLEAR_BEFORE) + text + "\n")


def build():
    apples()
    bubble()
    sun()
    orchard()
    hills()
    clouds()
    egg_animation()
    write_scene()
