"""Writes assets/scenes/Game6.json: the farm with its twenty-four place holders, the notifier with its
two looks and twenty-four icons, the hint hand, the sounds, the balloons and the exit button.

Every place holder is an empty object at the thing's place and scale with two children: 0 the thing
(hidden until its icon is placed) and 1 the marker, the thing's pale silhouette, which carries the
icon's DropTarget. Things and markers stand at scale 1 inside it, so that the popping controller can
scale them. Nothing is placed under the notifier (the top middle) or the exit button (top left).
Things lower on the screen are drawn over those above them.

Run from anywhere: python3 tools/art_game6/make_scene.py
"""

import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "art_game10"))

from make_game6 import THINGS  # noqa: E402
from make_scene import compact  # noqa: E402  (Game 10's layout writer: the same JSON style)

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(REPO, "assets", "scenes", "Game6.json")

# name: (x, y, scale, layer); "sky" things stand behind the ground
PLACES = {
    "barn": (5.8, 1.9, 0.8, "ground"), "sun": (8.2, 4.1, 0.8, "sky"), "tree": (-6.9, 1.9, 0.75, "ground"),
    "pond": (-2.6, -2.3, 1.0, "ground"), "fence": (1.6, 0.9, 0.8, "ground"), "haystack": (8.5, -0.5, 0.75, "ground"),
    "duck": (-1.3, -2.0, 0.9, "ground"), "fish": (-3.4, -2.05, 0.9, "ground"), "reeds": (-5.4, -1.6, 0.8, "ground"),
    "coop": (-3.7, 1.3, 0.75, "ground"), "chicken": (-0.9, -0.15, 0.6, "ground"), "nest": (-6.0, -0.2, 0.6, "ground"),
    "apple_tree": (-8.5, 0.6, 0.7, "ground"), "chick": (-6.7, -3.7, 1.0, "ground"),
    "sunflowers": (-8.7, -3.0, 0.7, "ground"),
    "frog": (-0.9, -3.0, 0.75, "ground"), "cart": (3.0, -2.3, 0.75, "ground"), "pumpkins": (8.2, -3.6, 0.7, "ground"),
    "cloud": (-5.6, 4.4, 0.55, "sky"), "rainbow": (5.4, 4.3, 0.85, "sky"), "bush": (1.2, -0.5, 0.8, "ground"),
    "pear_tree": (-1.25, 1.0, 0.6, "ground"), "pig": (3.0, -0.3, 0.75, "ground"), "basket": (4.2, -4.2, 0.9, "ground"),
}
# The icons' three places in the notifier, in its own units.
SLOTS = [(-2.1, 0.22), (0, 0.22), (2.1, 0.22)]
ICON_SIZE = 1.25  # the picture's longer side on the icon, in world units
DISC = 1.6


def size_of(picture):
    with open(os.path.join(REPO, "assets", "pictures", picture + ".svg")) as f:
        head = f.read(300)
    w = float(re.search(r'width="([0-9.]+)"', head).group(1))
    h = float(re.search(r'height="([0-9.]+)"', head).group(1))
    return w / 100, h / 100


def sprite(picture, layer="Default", order=0, **kw):
    s = {"type": "Sprite", "picture": picture, "layer": layer, "order": order}
    s.update(kw)
    return s


# Flat on the ground: drawn under everything that stands on it or swims in it.
FLAT = {"pond"}


def order_of(name):
    x, y, s, where = PLACES[name]
    if where != "ground":
        return 3
    return 10 if name in FLAT else 12 + int(round(30 - y * 5))


def layer_of(name):
    return "Default" if PLACES[name][3] == "ground" else "Background"


def thing(name, picture):
    order, layer = order_of(name), layer_of(name)
    base = {"name": name, "active": False}
    if name == "chicken":
        base["components"] = [sprite(picture, layer, order), {"type": "Animator", "controller": "shared/chicken"},
                              {"type": "MotionHelper"}, {"type": "Game6Chicken"}]
    elif name == "chick":
        base["components"] = [sprite(picture, layer, order), {"type": "Animator", "controller": "shared/chick"},
                              {"type": "Game6Chick"}]
    elif name == "fish":
        base["components"] = [sprite(picture, layer, order), {"type": "Animator", "controller": "game6/fish"},
                              {"type": "PondAnimal", "cue": "Splash", "sound": "splash"}]
    elif name == "frog":
        base["components"] = [sprite(picture, layer, order), {"type": "Animator", "controller": "game6/frog"},
                              {"type": "PondAnimal", "cue": "Quack", "sound": "frog"}]
    else:
        base["components"] = [sprite(picture, layer, order), {"type": "Animator", "controller": "game6/pop"}]
    return base


def marker(name, picture):
    x, y, s, _ = PLACES[name]
    w, h = size_of(picture)
    radius = max(0.75, min(1.4, 0.42 * min(w, h) * s))
    return {"id": "mark_" + name, "name": "Marker", "components": [
        sprite("game6/marker_" + name, layer_of(name), order_of(name)),
        {"type": "Animator", "controller": "game6/pop"},
        {"type": "DropTarget", "dropTargetRadius": round(radius, 2), "dropTargetOffset": [0, 0, 0]}]}


def holder(name, picture):
    x, y, s, _ = PLACES[name]
    return {"name": "Place_" + name, "active": False, "position": [x, y, 0], "scale": [s, s],
            "children": [thing(name, picture), marker(name, picture)]}


def icon(k, name, picture):
    w, h = size_of(picture)
    f = ICON_SIZE / max(w, h)
    stage = k // 3
    others = [THINGS[j][0] for j in range(stage * 3, stage * 3 + 3) if j != k]
    sx, sy = SLOTS[k % 3]
    return {"name": "Icon_" + name, "active": False, "position": [sx, sy, 0], "components": [
        sprite(picture, "UI", 22, size=[round(w * f, 3), round(h * f, 3)]),
        {"type": "BoxCollider", "size": [DISC, DISC]},
        {"type": "Droppable", "dropTarget": "@mark_" + name, "invalidTargets": ["@mark_" + o for o in others],
         "Mode": 0, "active": True}],
        "children": [{"name": "Disc", "components": [sprite("game6/icon_disc", "UI", 21, size=[DISC, DISC])]}]}


def scene():
    backdrop = {"name": "Farm", "children": [
        {"name": "SkyFill", "components": [sprite("shared/fade", "Background", 0, size=[48, 24],
                                                  tint=[0.455, 0.765, 0.925, 1])]},
        {"name": "Sky", "components": [sprite("game6/sky", "Background", 1)]},
        {"name": "Cloud", "position": [-1.4, 4.6, 0], "scale": [0.45, 0.45],
         "components": [sprite("shared/cloud_2", "Background", 2)]},
        {"name": "Hills", "position": [0, 2.7, 0], "components": [sprite("game10/hills", "Background", 4)]},
        {"name": "GroundFill", "position": [0, -8.4, 0], "components": [
            sprite("shared/fade", "Background", 5, size=[48, 7], tint=[0.384, 0.659, 0.282, 1])]},
        {"name": "Ground", "position": [0, -3.3, 0], "components": [sprite("game6/ground", "Background", 6)]},
    ]}
    objects = {"id": "objects", "name": "Objects", "children": [holder(n, p) for n, p in THINGS]}
    notifier = {"id": "notifier", "name": "Notifier", "active": False, "position": [0, 3.85, 0], "children": [
        {"name": "Left", "components": [sprite("game6/notifier_left", "UI", 20)]},
        {"name": "Right", "components": [sprite("game6/notifier_right", "UI", 20)]},
    ] + [icon(k, n, p) for k, (n, p) in enumerate(THINGS)]}
    sounds = [
        {"name": "Main", "clip": "music/game6", "loop": True, "playOnStart": True},
        {"name": "applause", "clip": "sfx/applause"},
        {"name": "bell", "clip": "sfx/bell", "volume": 0.7},
        {"name": "jump", "clip": "sfx/jump", "volume": 0.7},
        {"name": "springy", "clip": "sfx/springy", "volume": 0.8},
        {"name": "uhah", "clip": "sfx/uhah", "volume": 0.8},
        {"name": "chick", "clip": "sfx/chick", "volume": 0.6},
        {"name": "chicken-clucking", "clip": "sfx/chicken-clucking", "volume": 0.6},
        {"name": "splash", "clip": "sfx/splash", "volume": 0.45},
        {"name": "frog", "clip": "sfx/frog", "volume": 0.45},
    ]
    return {
        "camera": {"position": [0, 0, -10], "orthographicSize": 5.4, "background": [0.455, 0.765, 0.925]},
        "objects": [
            {"name": "Camera", "components": [{"type": "CameraManager", "size": [19.2, 10.8]}]},
            backdrop, objects, notifier,
            {"name": "AudioManager", "components": [{"type": "AudioManager", "sounds": sounds}]},
            {"id": "spawner", "name": "BalloonSpawner", "position": [0, -8.4, 0], "components": [
                {"type": "MotionHelper"},
                {"type": "BalloonSpawner", "balloon": "shared/Balloon", "poolSize": 16,
                 "spawnIntervalInSeconds": 0.45, "totalBalloons": 16, "balloonFloatDuration": 7.9,
                 "minX": -8.2, "maxX": 8.2, "endY": 8.4, "balloonWidth": 1.3}]},
            {"name": "GameManager", "components": [
                {"type": "MotionHelper"},
                {"type": "Game6Manager", "screenFade": "@fade", "fadeOutDelay": 3, "fadeTime": 1.5,
                 "_objects": "@objects", "_notifier": "@notifier", "_balloonSpawner": "@spawner",
                 "helpingHand": "@hand"}]},
            {"id": "hand", "name": "HelpingHand", "components": [
                sprite("shared/hand", "UI", 30), {"type": "MotionHelper"},
                {"type": "HelpingHand", "_startImmediately": False, "_timeOut": 6, "_animateTime": 1.8,
                 "_pauseTime": 0.8, "_offset": [0.28, -0.53, 0]}]},
            {"name": "ExitButton", "position": [-8.7, 4.5, 0], "components": [
                sprite("shared/exit_button", "UI", 10), {"type": "BoxCollider", "size": [1.4, 1.4]},
                {"type": "ExitSceneButton", "sound": "click", "quit": False},
                # in the top-left corner of whatever the screen shows, 0.9 units in
                {"type": "ScreenCorner", "corner": [-1, 1], "inset": [0.9, 0.9]}]},
            {"id": "fade", "name": "ScreenFade", "components": [
                sprite("shared/fade", "UI", 1000, size=[60, 34], tint=[0, 0, 0, 0])]},
            {"template": "shared/GlobalAudio"},
        ],
    }


HEADER = """// Game 6, completing the picture. A farm under a blue sky, empty at first; in each of eight stages
// three pale shapes pop up where something belongs, the bell rings and the bubble at the top shows the
// three things; the child drags each onto its shape and the real thing appears: the barn, the sun, a
// tree; the pond, a fence, a haystack; a duck, a fish and reeds on the pond; the coop, a hen, a nest;
// an apple tree, a chick, sunflowers; a frog, a cart, pumpkins; a cloud, a rainbow, a bush; a pear
// tree, a pig and a basket of apples. The bubble points left for the fourth and fifth stages.
//
// Pace, chosen for a three-year-old: the shapes come half a second apart and the bell a second after
// the last, so each can be seen arriving; three seconds between stages to look at what is new; the
// hint waits six seconds and slides for 1.8; the fish leaps every seven seconds and the frog croaks
// every six, softly, so the farm lives without nagging; after the last thing, applause, three
// seconds to look at the whole farm, sixteen balloons over seven seconds, three seconds more, and a
// fade of a second and a half.
// Written by tools/art_game6/make_scene.py.
"""


def main():
    with open(OUT, "w") as f:
        f.write(HEADER + compact(scene()) + "\n")
    print("wrote", os.path.relpath(OUT, REPO))


if __name__ == "__main__":
    main()
