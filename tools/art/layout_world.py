#!/usr/bin/env python3
"""Writes assets/scenes/World.json, the farm hub, from the one layout table in world_layout.py.

The landscape root carries the drag (Navigation) and everything that moves with it: far hills, ground
tiles, props, the ten entry buttons and the laying hen.  The sky, the clouds and the two corner buttons
stay with the view.  Past the landscape's edges lie mirrored copies of the end tiles and a strip of
meadow, so that a screen wider or taller than 16:9 still sees farm at the drag limits."""

import json
import os
import re
import sys

import world_layout as L
from gen_world_buttons import ENTRY_PICTURES

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(REPO, "assets", "scenes", "World.json")

SKY_COLOUR = [0.37, 0.7, 0.93]
MEADOW_LOW = [0x78 / 255, 0xB2 / 255, 0x3F / 255, 1]  # the colour along the ground tiles' lower edge

# The view's corners for the authored 19.2 x 10.8 area, where the two fixed buttons sit.
CORNER_X, CORNER_Y = 8.7, 4.5
# The volume marker's travel is fixed in world x (-6.8315 at silence to -5.1445 at full); the bar is
# drawn 1.9 units long around that range.
VOLUME_BAR_X = -5.988


def picture_size(name):
    with open(os.path.join(REPO, "assets", "pictures", name + ".svg"), encoding="utf-8") as fh:
        head = fh.read(400)
    w = float(re.search(r'width="([0-9.]+)"', head).group(1))
    h = float(re.search(r'height="([0-9.]+)"', head).group(1))
    return w / 100, h / 100


def r(v):
    return round(v, 4)


def obj(name, position=None, components=(), children=None, scale=None, **extra):
    o = {"name": name}
    o.update(extra)
    if position is not None:
        o["position"] = [r(position[0]), r(position[1]), 0]
    if scale is not None:
        o["scale"] = [scale[0], scale[1], 1]
    o["components"] = list(components)
    if children:
        o["children"] = children
    return o


def sprite(picture, layer, order, **extra):
    s = {"type": "Sprite", "picture": picture, "layer": layer, "order": order}
    s.update(extra)
    return s


def depth_order(base, y):
    """Things lower on the ground stand in front."""
    return base + int(round((8.1 - y) * 10))


def landscape():
    children = []
    # the far hills and the ground, one tile per screen width, with mirrored tiles beyond both ends
    for i, x in enumerate(L.THIRDS_X):
        children.append(obj(f"FarHills{i + 1}", (x, L.FAR_HILLS_Y),
                            [sprite(f"world/far_hills_{i + 1}", "Background", 2)]))
        children.append(obj(f"Ground{i + 1}", (x, L.GROUND_Y), [sprite(f"world/ground_{i + 1}", "Background", 3)]))
    for side, tile in ((-1, 1), (1, 3)):
        x = side * L.WIDTH / 2 + side * 9.6
        name = "Left" if side < 0 else "Right"
        children.append(obj(f"FarHills{name}Beyond", (x, L.FAR_HILLS_Y),
                            [sprite(f"world/far_hills_{tile}", "Background", 2)], scale=(-1, 1)))
        children.append(obj(f"Ground{name}Beyond", (x, L.GROUND_Y),
                            [sprite(f"world/ground_{tile}", "Background", 3)], scale=(-1, 1)))
    children.append(obj("MeadowBelow", (0, -L.HEIGHT / 2 - 2.5),
                        [sprite("shared/fade", "Background", 3, size=[L.WIDTH + 40, 5], tint=MEADOW_LOW)]))

    props = []
    for k, (pic, x, y) in enumerate(L.PROPS):
        w, h = picture_size("world/" + pic)
        props.append(obj(f"{pic}_{k}", (x, y), [sprite("world/" + pic, "Default", depth_order(0, y - h / 2))]))
    children.append(obj("Props", components=[], children=props))

    buttons = []
    for n in range(1, 11):
        x, y = L.BUTTONS[n]
        pic = "world/" + ENTRY_PICTURES[n - 1]
        w, h = picture_size(pic)
        # The entry pictures are drawn at BUTTON_SIZE; the collider reaches a little past the picture,
        # for a child's finger.
        assert abs(max(w, h) - L.BUTTON_SIZE) < 1e-6, pic
        buttons.append(obj(f"Game{n}Button", (x, y), [
            sprite(pic, "Default", depth_order(300, y - h / 2)),
            {"type": "BoxCollider", "size": [r(w + 0.1), r(h + 0.1)]},
            {"type": "EnterSceneButton", "sound": "click", "quit": False, "sceneName": f"Game{n}"},
        ]))
    children.append(obj("EntryButtons", components=[], children=buttons))

    hx, hy = L.WORLD_CHICKEN
    _, hh = picture_size("world/chicken_lay_0")
    children.append(obj("WorldChicken", (hx, hy), [
        sprite("world/chicken_lay_0", "Default", depth_order(0, hy - hh / 2)),
        {"type": "Animator", "controller": "world/chicken"},
        {"type": "WorldChicken"},
    ]))

    x0, x1 = L.X_BOUNDS
    y0, y1 = L.Y_BOUNDS
    return obj("Landscape", (0, 0), [
        # covers the landscape and the strips beyond it, so a drag can start anywhere on the screen
        {"type": "BoxCollider", "size": [L.WIDTH + 12, L.HEIGHT + 8]},
        {"type": "MotionHelper"},
        {"type": "Navigation", "moveTime": 0.25, "acceleration": 0.6, "leftXBound": x0, "rightXBound": x1,
         "upperYBound": y1, "lowerYBound": y0},
    ], children=children)


# The opening cloud glides to x = -13 and vanishes there; it must be out of sight by then, also on a
# 20:9 phone, whose view reaches x = -12. It sails high, clear of the hills in the opening view.
FIRST_CLOUD, FIRST_CLOUD_SCALE = "shared/cloud_1", 0.8
FIRST_CLOUD_END_X, WIDEST_VIEW_LEFT_X = -13, -12


def sky_and_clouds():
    half_width = picture_size(FIRST_CLOUD)[0] * FIRST_CLOUD_SCALE / 2
    assert FIRST_CLOUD_END_X + half_width <= WIDEST_VIEW_LEFT_X, "the first cloud would vanish in sight"
    return [
        obj("Sky", (0, 0.8), [sprite("world/sky", "Background", 0)], scale=(1.1, 1.1)),
        obj("CloudSpawner", (15.0, 2.3), [
            {"type": "CloudSpawner", "cloud1": "world/Cloud", "active": False, "poolSize": 6,
             "spawnIntervalInSeconds": 9, "maxCloudSpeed": 0.35, "maxYDeviation": 2.3, "minScale": 0.6,
             "maxScale": 1.1, "initialNumberOfClouds": 3},
        ], id="spawner"),
        obj("FirstCloud", (1.8, 4.5), [
            sprite(FIRST_CLOUD, "Background", 1),
            {"type": "MotionHelper"},
            {"type": "Cloud", "_cloudSpawner": "@spawner"},
        ], scale=(FIRST_CLOUD_SCALE, FIRST_CLOUD_SCALE)),
    ]


def corner_buttons():
    music = obj("MusicButton", (-CORNER_X, CORNER_Y), [
        sprite("shared/music_button", "UI", 10),
        {"type": "BoxCollider", "size": [1.4, 1.4]},
        {"type": "MusicButton"},
    ], children=[
        # child 0 the bar, whose child 1 is the marker
        obj("VolumeBar", (VOLUME_BAR_X - (-CORNER_X), 0), [sprite("world/volume_bar", "UI", 12)], active=False,
            children=[
                obj("Shadow", (0.04, -0.4), [sprite("shared/fade", "UI", 11, size=[2.1, 0.1], tint=[0, 0, 0, 0.12])]),
                obj("Marker", (0, 0.02), [sprite("shared/volume_knob", "UI", 13)]),
            ]),
    ])
    quit_button = obj("QuitButton", (CORNER_X, CORNER_Y), [
        sprite("shared/quit_button", "UI", 10),
        {"type": "BoxCollider", "size": [1.4, 1.4]},
        {"type": "ExitSceneButton", "sound": "click", "quit": True},
    ])
    return [music, quit_button]


def fade_in():
    """Coming home from a game that faded to black, the farm comes up out of the dark."""
    cover = {"id": "homeCover", "name": "HomeCover", "active": False, "components": [
        sprite("shared/fade", "UI", 1000, size=[60, 34], tint=[0, 0, 0, 1])]}
    return [cover, obj("SceneFadeIn", components=[{"type": "SceneFadeIn", "cover": "@homeCover", "fadeTime": 0.6}])]


def scene():
    objects = [
        obj("Camera", components=[{"type": "CameraManager", "size": [19.2, 10.8]}]),
        {"template": "shared/GlobalAudio"},
        obj("AudioManager", components=[{"type": "AudioManager", "sounds": [
            {"name": "Main", "clip": "music/world", "loop": True, "playOnStart": True}]}]),
    ]
    objects += sky_and_clouds()
    objects.append(landscape())
    objects += corner_buttons()
    objects += fade_in()
    return {"camera": {"position": [0, 0, -10], "orthographicSize": 5.4, "background": SKY_COLOUR},
            "objects": objects}


def pretty(v, ind=0):
    """JSON with anything short on one line."""
    flat = json.dumps(v)
    if len(flat) + ind <= 110 or not isinstance(v, (dict, list)):
        return flat
    pad = " " * (ind + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + pretty(x, ind + 2) for x in v) + "\n" + " " * ind + "]"
    return ("{\n" + ",\n".join(f"{pad}{json.dumps(k)}: {pretty(x, ind + 2)}" for k, x in v.items()) + "\n" +
            " " * ind + "}")


def main():
    text = pretty(scene())
    with open(OUT, "w", encoding="utf-8") as fh:
        fh.write("// The farm hub: drag the landscape, touch a thing on it to open its game.\n")
        fh.write("// Written by tools/art/layout_world.py from tools/art/world_layout.py; edit those.\n")
        fh.write(text + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
