"""Writes assets/scenes/Game10.json: the meadow, the three chicks with what each can be given, the
three items, the hint hand, the sounds, the balloons and the exit button.

Each chick carries eleven children, one per picture in level order, placed in the chick's own units
(the chick picture is 1.7 x 1.5 units at scale 1) so that the same placing fits all three sizes, and
a twelfth child, its shadow, shown once all three have landed. Everything a chick is given stays on
it, so the places are chosen to live together: the hat on the head with the bow and the flower in its
band, sunglasses over the eyes, the scarf under the beak, boots on the feet, the umbrella in the left
wing, the ice cream in the right, the balloon floating up at the right, the ball and the teddy on the
ground beside the feet.

Run from anywhere: python3 tools/art_game10/make_scene.py
"""

import json
import os

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(REPO, "assets", "scenes", "Game10.json")

THINGS = ["hat", "ball", "bow", "sunglasses", "flower", "scarf", "ice_cream", "umbrella", "balloon",
          "boots", "teddy"]
# picture: (x, y, scale, rotation, sorting order) on the chick, whose own picture has order 10
WORN = {
    "hat": (0, 0.49, 0.42, 0, 13),
    "ball": (0.64, -0.42, 0.31, 0, 15),
    "bow": (-0.27, 0.43, 0.2, 12, 14),
    "sunglasses": (0, 0.02, 0.28, 0, 12),
    "flower": (0.27, 0.5, 0.18, -15, 14),
    "scarf": (0, -0.25, 0.27, 0, 11),
    "ice_cream": (0.56, -0.06, 0.2, -12, 15),
    "umbrella": (-0.62, 0.44, 0.42, 18, 9),
    "balloon": (0.72, 0.52, 0.45, -8, 9),
    "boots": (0, -0.5, 0.25, 0, 12),
    "teddy": (-0.64, -0.36, 0.33, 0, 15),
}
# The chicks' scales: their feet all stand near y -0.8 at the places where they land.
CHICKS = [("ChickLarge", "chickL", 3.0, 1.8), ("ChickMedium", "chickM", 1.8, 1.3), ("ChickSmall", "chickS", 1.3, 1.0)]
ITEMS = [("ItemLarge", "chickL", ["chickM", "chickS"]), ("ItemMedium", "chickM", ["chickL", "chickS"]),
         ("ItemSmall", "chickS", ["chickL", "chickM"])]


def sprite(picture, layer="Default", order=0, **kw):
    s = {"type": "Sprite", "picture": picture, "layer": layer, "order": order}
    s.update(kw)
    return s


def fill(name, y, size, tint, order):
    return {"name": name, "position": [0, y, 0],
            "components": [sprite("shared/fade", "Background", order, size=size, tint=tint)]}


def backdrop():
    children = [
        fill("SkyFill", 0, [48, 24], [0.455, 0.765, 0.925, 1], 0),
        {"name": "Sky", "components": [sprite("game1/sky", "Background", 1)]},
        # where the yard's sky picture shows its sun (tools/art_chars/make_yard.py)
        {"name": "Sun", "position": [7.8, 3.5, 0], "components": [sprite("game1/sun", "Background", 1)]},
        {"name": "Cloud1", "position": [-3.4, 3.9, 0], "scale": [0.7, 0.7],
         "components": [sprite("shared/cloud_1", "Background", 2)]},
        {"name": "Cloud2", "position": [3.6, 4.4, 0], "scale": [0.55, 0.55],
         "components": [sprite("shared/cloud_2", "Background", 2)]},
        {"name": "Hills", "position": [0, 0.9, 0], "components": [sprite("game10/hills", "Background", 3)]},
        {"name": "Barn", "position": [8.6, 1.15, 0], "scale": [0.55, 0.55],
         "components": [sprite("world/barn", "Background", 4)]},
        {"name": "Tree", "position": [-8.9, 1.7, 0], "scale": [0.75, 0.75],
         "components": [sprite("world/tree_round", "Background", 4)]},
    ]
    for i, x in enumerate([-11, -6.6, -2.2, 2.2, 6.6, 11]):
        children.append({"name": f"Fence{i + 1}", "position": [x, -0.3, 0],
                         "components": [sprite("world/fence", "Background", 5)]})
    children += [
        fill("GroundFill", -8.4, [48, 7], [0.427, 0.71, 0.318, 1], 6),
        {"name": "Meadow", "position": [0, -3.6, 0], "components": [sprite("game10/meadow", "Background", 7)]},
    ]
    return {"name": "Meadow", "children": children}


def chick(name, cid, scale, radius):
    kids = []
    for thing in THINGS:
        x, y, s, rot, order = WORN[thing]
        kids.append({"name": thing, "active": False, "position": [x, y, 0], "scale": [s, s], "rotation": rot,
                     "components": [sprite(f"game10/{thing}", order=order)]})
    kids.append({"name": "Shadow", "active": False, "position": [0, -0.6, 0],
                 "components": [sprite("game10/shadow", order=2)]})
    return {"id": cid, "name": name, "scale": [scale, scale],
            "components": [sprite("chars/chick_green_jump", order=10),
                           {"type": "Animator", "controller": "game10/chick"},
                           {"type": "DropTarget", "dropTargetRadius": radius, "dropTargetOffset": [0, 0, 0]}],
            "children": kids}


def item(name, target, wrong):
    return {"name": name, "components": [
        sprite("game10/hat", order=30),
        {"type": "BoxCollider", "size": [2.4, 2.4]},
        {"type": "Droppable", "dropTarget": "@" + target, "invalidTargets": ["@" + w for w in wrong],
         "Mode": 0, "active": False}]}


def scene():
    manager = {"name": "GameManager",
               "components": [
                   {"type": "MotionHelper"},
                   {"type": "Game10Manager", "screenFade": "@fade", "fadeOutDelay": 3, "fadeTime": 1.5,
                    "balloonSpawner": "@spawner", "helpingHand": "@hand",
                    "_itemSprites": [f"game10/{t}" for t in THINGS]}],
               "children": [chick(*c) for c in CHICKS]
               + [{"name": "Items", "children": [item(*i) for i in ITEMS]}]}
    sounds = [
        {"name": "Main", "clip": "music/game10", "loop": True, "playOnStart": True},
        {"name": "applause", "clip": "sfx/applause"},
        {"name": "falling", "clip": "sfx/falling", "volume": 0.6},
        {"name": "jump", "clip": "sfx/jump", "volume": 0.7},
        {"name": "springy", "clip": "sfx/springy", "volume": 0.8},
        {"name": "uhah", "clip": "sfx/uhah", "volume": 0.8},
        {"name": "chick1", "clip": "sfx/chick1", "volume": 0.5},
        {"name": "chick2", "clip": "sfx/chick2", "volume": 0.45},
        {"name": "chick3", "clip": "sfx/chick3", "volume": 0.45},
    ]
    return {
        "camera": {"position": [0, 0, -10], "orthographicSize": 5.4, "background": [0.45, 0.76, 0.93]},
        "objects": [
            {"name": "Camera", "components": [{"type": "CameraManager", "size": [19.2, 10.8]}]},
            backdrop(),
            {"name": "AudioManager", "components": [{"type": "AudioManager", "sounds": sounds}]},
            {"id": "spawner", "name": "BalloonSpawner", "position": [0, -8.4, 0], "components": [
                {"type": "MotionHelper"},
                {"type": "BalloonSpawner", "balloon": "shared/Balloon", "poolSize": 16,
                 "spawnIntervalInSeconds": 0.45, "totalBalloons": 16, "balloonFloatDuration": 7.9,
                 "minX": -8.2, "maxX": 8.2, "endY": 8.4, "balloonWidth": 1.3}]},
            manager,
            {"id": "hand", "name": "HelpingHand", "components": [
                sprite("shared/hand", "UI", 5), {"type": "MotionHelper"},
                {"type": "HelpingHand", "_startImmediately": False, "_timeOut": 5, "_animateTime": 1.6,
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


HEADER = """// Game 10, sizes. A meadow before a fence; three green chicks, large, medium and small, drop in and
// stay; in each of eleven levels a large, a medium and a small copy of one thing falls in from the
// upper right, and the child gives each to the chick of its size (a wrong chick says "uhah").
//
// Pace, chosen for a three-year-old: the chicks fall for two seconds each; the copies arrive one by
// one in two hops (2.3 seconds each), so every copy can be followed with the eyes; the hint waits five
// seconds of doing nothing and slides for 1.6 seconds; the chicks peep once each as they land, not
// over the whole game; after the last level sixteen balloons rise over seven seconds, and three more
// seconds pass before the music and the screen fade out over a second and a half.
// Written by tools/art_game10/make_scene.py.
"""


def compact(v, ind=0):
    """JSON that keeps anything short on one line and spreads the rest, two spaces a level."""
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) + 2 * ind <= 108 or not isinstance(v, (dict, list)):
        return flat
    pad = "  " * (ind + 1)
    if isinstance(v, dict):
        rows = [f"{pad}{json.dumps(k)}: {compact(x, ind + 1)}" for k, x in v.items()]
        return "{\n" + ",\n".join(rows) + "\n" + "  " * ind + "}"
    rows = [pad + compact(x, ind + 1) for x in v]
    return "[\n" + ",\n".join(rows) + "\n" + "  " * ind + "]"


def main():
    with open(OUT, "w") as f:
        f.write(HEADER + compact(scene()) + "\n")
    print("wrote", os.path.relpath(OUT, REPO))


if __name__ == "__main__":
    main()
