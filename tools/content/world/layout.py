"""Where things stand on the World farm, in landscape coordinates (world units, y up, origin at the
landscape's centre).  The landscape is 57.6 x 16.2 units: x -28.8..28.8, y -8.1..8.1.  The view
(19.2 x 10.8) shows its middle third when the landscape root is at (0, 0); the root may move in x
within -19.2..19.2 and in y within -2.7..2.7, which brings every edge of the landscape to the view's
edge and no further.

Used by world/landscape.py (to keep flowers off the paths and props) and by world/scene.py (the scene)."""

WIDTH, HEIGHT = 57.6, 16.2
X_BOUNDS = (-19.2, 19.2)   # landscape root x: right third .. left third
Y_BOUNDS = (-2.7, 2.7)     # landscape root y: top edge .. bottom edge

# The big pictures: three far-hill strips and three ground tiles, one per screen width.
FAR_HILLS_Y = 2.4          # centre of the far-hill strips (3.8 high)
GROUND_Y = -2.7            # centre of the ground tiles (10.8 high)
THIRDS_X = (-19.2, 0.0, 19.2)

# Props: (picture under world/, x, y of the picture's centre).  Their sizes are read from the SVGs.
PROPS = [
    # left third: the orchard
    ("tree_apple", -26.0, 1.35),
    ("tree_pear", -22.6, 1.75),
    ("tree_apple", -19.2, 1.4),
    ("tree_pear", -15.8, 1.8),
    ("tree_apple", -12.4, 1.3),
    ("fence", -25.6, -0.9),
    ("fence", -21.4, -0.9),
    ("fence", -16.2, -0.9),
    ("fence", -12.0, -0.95),
    ("bush", -28.0, -0.6),
    ("bush", -10.6, -0.9),
    ("basket_apples", -17.3, -1.15),
    # middle third: barn, coop, bales
    ("sunflowers", -6.6, 0.15),
    ("barn", -3.2, 1.35),
    ("coop", 3.7, 0.75),
    ("haystack", 8.4, 0.1),
    ("bush", 0.6, -0.55),
    ("fence", -7.8, -6.7),
    ("bush", 9.9, -6.9),
    # right third: trees, pond, garden
    ("tree_round", 11.6, 1.5),
    ("tree_round", 26.9, 1.3),
    ("bush", 14.6, -0.4),
    ("duck", 18.3, -4.55),
    ("reeds", 22.1, -4.0),
    ("fence", 25.4, -0.9),
    ("sunflowers", 28.0, -0.5),
]

# Entry buttons: game number -> centre.
BUTTONS = {
    1: (2.2, -2.9),
    2: (20.6, -0.55),
    3: (8.0, -3.3),
    4: (-7.0, -2.1),
    5: (-13.8, -2.7),
    6: (13.2, -2.4),
    7: (-20.0, -3.3),
    8: (-1.6, -2.9),
    9: (-25.4, -2.5),
    10: (25.2, -3.4),
}
BUTTON_SIZE = 2.4

WORLD_CHICKEN = (6.35, -0.95)

# The lanes, as points the curve passes through.
PATH_MAIN = [(-30.0, -5.0), (-26.0, -4.7), (-22.0, -5.3), (-17.5, -4.9), (-13.0, -5.2), (-9.0, -4.9),
             (-5.0, -5.3), (-1.0, -5.0), (3.0, -5.3), (7.0, -5.0), (10.5, -5.5), (13.5, -6.5),
             (17.5, -7.0), (22.0, -6.6), (26.0, -6.0), (30.0, -6.2)]
PATH_BRANCHES = [
    [(-3.2, -0.75), (-3.4, -2.2), (-4.3, -3.7), (-5.0, -5.25)],        # barn doors
    [(3.6, -0.85), (4.5, -2.2), (5.2, -3.8), (6.2, -5.05)],            # coop ramp
    [(-18.8, -0.95), (-18.5, -2.4), (-17.5, -4.9)],                    # through the orchard gate
    [(20.6, -1.9), (21.2, -3.0), (23.0, -5.0), (24.0, -6.3)],          # garden
]
POND = (18.6, -4.35, 3.7, 1.35)   # centre x, y, half width, half height
GARDEN = (20.6, -1.45, 3.3, 0.75)  # flower beds around the balloon button
CLOUD_SPAWNER = (11.8, 3.6)

# The grown-ups' corner: five small, quiet buttons in a row in the sky, left of the quit button and
# far above every entry (the entries stay below y = 3.4 at any drag).  Centres in view units.
GROWN_UPS_Y = 4.55
GROWN_UPS_X = {"taptomove": 1.1, "winddown": 2.3, "language": 3.5, "store": 4.7, "privacy": 5.9, "rate": 7.1}

# The night sky while the farm sleeps, in view units: the moon high in the middle, clear of the
# corner, and two strips of stars side by side across the widest screen.
MOON = (-4.9, 4.15)
STARS_Y = 3.0
STARS_X = (-6.6, 6.6)
GROWN_UPS_SIZE = 1.0

# The sun's centre on the sky picture (2400 x 1400 px), high on the left, clear of the corner buttons
# and below the top of a 16:9 view.
SUN_ON_SKY = (1000, 420)
