"""The one layout table of Game 7, the walking chicken: the scrolling layers, the trees and their
apple places, the hen, the path.  gen_game7.py draws the pictures from it and layout_game7.py writes
assets/scenes/Game7.json from it, so the apples hang where the trees are drawn.

World units, y up, the view's centre at (0, 0).  A layer's x is its own (its frames start at 0); the
runner moves it from 0 to -PERIOD and jumps it back, so every drawing is periodic in its PERIOD."""

import random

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
