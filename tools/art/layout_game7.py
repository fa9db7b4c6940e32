#!/usr/bin/env python3
"""Writes assets/scenes/Game7.json, the walking chicken, from the layout table in game7_layout.py.

The runner's three layers are the orchard (trees, path, meadow, the apples and the egg), the far
hills and the clouds; each layer's frames are windows onto one periodic drawing (gen_game7.py), and
the first and the last frame carry one more window beyond them, so a 22:9 screen never sees past the
drawing, neither at the start nor just before the jump back."""

import json
import os
import re
import sys

import game7_layout as L

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(REPO, "assets", "scenes", "Game7.json")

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
                        [sprite(f"game7/{prefix}_{p}", "Background", order)])
                    for prefix, cy, order in windows]
        children = parts(pic)
        if k == 0:
            children += parts(pictures - 1, -L.FRAME_W, "Before")
        if k == count - 1:
            children += parts(1 % pictures, L.FRAME_W, "After")
        frames.append(obj(f"{name}{k}", [k * L.FRAME_W, 0, 0], [], children))
    return frames


def centre(window):
    return (window[0] + window[1]) / 2


def apples():
    holders = []
    for i, (x, y) in enumerate(L.apple_places()):
        apple = obj("Apple", [0, 0, 0], [
            sprite("game7/apple_red", "Default", 2),
            {"type": "CircleCollider", "radius": L.APPLE_TOUCH_R},
            {"type": "Droppable", "Mode": 1},
        ])
        holders.append(obj(f"Place{i}", [x, y, 0], [], [apple]))
    return obj("Apples", [0, 0, 0], [], holders, id="apples")


def egg():
    chick = obj("Chick", [0, -0.1, 0], [sprite("chars/chick_red_idle_0", "Default", 5)], active=False,
                scale=[0.55, 0.55])
    return obj("Egg", [L.EGG_X, L.EGG_Y, 0], [
        sprite("chars/egg_red", "Default", 6),
        {"type": "Animator", "controller": "game7/egg", "enabled": False},
        {"type": "Game7Egg", "_sprites": [f"chars/egg_{c}" for c in COLOURS],
         "_chickSprites": [f"chars/chick_{c}_idle_0" for c in COLOURS]},
    ], [chick], id="egg", scale=[L.EGG_SCALE, L.EGG_SCALE])


def scene():
    orchard = layer_frames("Frame", L.ORCHARD_FRAMES - 1, L.ORCHARD_FRAMES,
                           [("orchard_top", centre(L.ORCHARD_TOP), 8),
                            ("orchard_ground", centre(L.ORCHARD_GROUND), 9)], 8)
    orchard[0]["children"] += [apples(), egg()]
    hills = layer_frames("Frame", L.HILLS_FRAMES - 1, L.HILLS_FRAMES, [("hills", centre(L.HILLS_WINDOW), 6)], 6)
    clouds = layer_frames("Frame", L.CLOUDS_FRAMES - 1, L.CLOUDS_FRAMES, [("clouds", centre(L.CLOUDS_WINDOW), 2)], 2)
    # The far layers stand at world x 0 when the game starts, the orchard a little further along; the
    # runner's own x marks where the egg lands.
    lx = -L.RUNNER_X
    runner = obj("Background", [L.RUNNER_X, 0, 0], [
        {"type": "ParallaxRunner", "_speedMultiplier": 1, "_frameWidth": L.FRAME_W, "_pause": False},
    ], [
        obj("Orchard", [lx - L.ORCHARD_START, 0, 0], [{"type": "ParallaxLayer", "speed": L.ORCHARD_SPEED}], orchard),
        obj("Hills", [lx, 0, 0], [{"type": "ParallaxLayer", "speed": L.HILLS_SPEED}], hills),
        obj("Clouds", [lx, 0, 0], [{"type": "ParallaxLayer", "speed": L.CLOUDS_SPEED}], clouds),
    ], id="runner")

    # The sky's gradient scrolls with the clouds; this flat fill in its top colour lies behind it for a
    # window taller than 4:3, and the sun stays put in front of the passing clouds.
    top = [int(L.SKY_TOP[i:i + 2], 16) / 255 for i in (1, 3, 5)]
    sky = obj("Sky", None, [], [
        obj("SkyFill", None, [sprite("shared/fade", "Background", 0, size=[60, 34], tint=[r(c) for c in top] + [1])]),
        obj("Sun", [7.4, 3.9, 0], [sprite("game7/sun", "Background", 5)], scale=[0.8, 0.8]),
    ])

    chicken = obj("Chicken", [L.HEN_X, L.HEN_Y, 0], [
        sprite("game1/hen_walk_0", "Default", 4),
        {"type": "Animator", "controller": "shared/chicken"},
        {"type": "BoxCollider", "size": list(L.BEAK_SIZE), "offset": list(L.BEAK_OFFSET), "isTrigger": True},
        {"type": "CustomCollider"},
    ], id="chicken", scale=[-L.HEN_SCALE, L.HEN_SCALE])

    # The chicks flutter in front of the trees but behind the apples and the hen, so that no chick ever
    # hides an apple the child might want.
    chicks = obj("Chicks", None, [], [
        obj(f"Chick_{c}", [0, 0, 0], [sprite(f"chars/chick_{c}_fly_0", "Default", 1),
                                      {"type": "Animator", "controller": "shared/chick"}], scale=[0.75, 0.75])
        for c in COLOURS], id="chicks")

    bubble = obj("Notification", list(L.BUBBLE) + [0], [sprite("game7/bubble", "UI", 5)], [
        obj("Apple", [0.06, 0.42, 0], [sprite("game7/apple_red", "UI", 6)], scale=[1.55, 1.55])], id="bubble")

    audio = obj("AudioManager", None, [{"type": "AudioManager", "sounds": [
        {"name": "Main", "clip": "music/game7", "loop": True, "playOnStart": True},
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
        {"type": "AppleManager", "_applesContainer": "@apples", "_applesPerTree": L.APPLES_PER_TREE},
        {"type": "ChickManager", "_chicksContainer": "@chicks"},
        {"type": "Game7Manager", "screenFade": "@fade", "fadeOutDelay": 3, "fadeTime": 1.5,
         "_balloonSpawner": "@spawner", "_notification": "@bubble", "_parallaxRunner": "@runner",
         "_chicken": "@chicken", "_egg": "@egg", "_appleSprites": [f"game7/apple_{c}" for c in COLOURS],
         "_maxOfEachColor": L.MAX_OF_EACH_COLOR},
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


HEADER = """// Game 7, the walking chicken. Written by tools/art/layout_game7.py from tools/art/game7_layout.py.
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


def main():
    data = {"camera": {"position": [0, 0, -10], "orthographicSize": 5.4, "background": [0.373, 0.706, 0.933]},
            "objects": scene()}
    text = json.dumps(data, indent=1)
    # keep short arrays on one line
    text = re.sub(r"\[\s+([^\[\]{}]*?)\s+\]", lambda m: "[" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "]", text)
    with open(OUT, "w", encoding="utf-8") as fh:
        fh.write(HEADER.format(speed=L.ORCHARD_SPEED, hills=L.HILLS_SPEED, clouds=L.CLOUDS_SPEED,
                               max=L.MAX_OF_EACH_COLOR, after=L.SEAM_CLEAR_AFTER, before=L.SEAM_CLEAR_BEFORE))
        fh.write(text + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
