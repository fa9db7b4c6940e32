#!/usr/bin/env python3
"""Writes the animation controllers of the shared kit and the World chicken:
assets/animations/shared/balloon.json, shared/explosion.json and world/chicken.json."""

import json
import os
import sys

from svgkit import COLOR_NAMES, REPO

ANIMS = os.path.join(REPO, "assets", "animations")


def write(name, header, data):
    path = os.path.join(ANIMS, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = pretty(data)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write("".join(f"// {line}\n" for line in header) + text + "\n")
    return data


def pretty(v, ind=0):
    """JSON with objects spread over lines and arrays without objects kept on one line."""
    pad = "  " * ind
    if isinstance(v, dict):
        if not v:
            return "{}"
        rows = [f'{pad}  {json.dumps(k)}: {pretty(x, ind + 1)}' for k, x in v.items()]
        return "{\n" + ",\n".join(rows) + f"\n{pad}}}"
    if isinstance(v, list):
        if any(isinstance(x, dict) for x in v):
            rows = [f"{pad}  {pretty(x, ind + 1)}" for x in v]
            return "[\n" + ",\n".join(rows) + f"\n{pad}]"
        return json.dumps(v, separators=(", ", ": "))
    return json.dumps(v)


def picture_track(keys, path=""):
    return {"path": path, "property": "picture", "keys": [[round(t, 3), p] for t, p in keys]}


def balloon():
    colors = COLOR_NAMES[:9]
    states = {"none": {"length": 0.1, "loop": False, "tracks": []}}
    for name in colors:
        states[f"pop_{name}"] = {"length": 0.3, "loop": False, "tracks": [picture_track([
            (0.0, f"shared/balloon_pop_{name}_0"),
            (0.08, f"shared/balloon_pop_{name}_1"),
            (0.16, f"shared/balloon_pop_{name}_2"),
            (0.26, "shared/empty"),
        ])]}
    transitions = [{"from": "*", "to": f"pop_{name}", "conditions": [["color", "==", k]]}
                   for k, name in enumerate(colors)]
    transitions.append({"from": "*", "to": "none", "conditions": [["color", "==", -1]]})
    return write("shared/balloon", [
        "Pop of a balloon: \"color\" 0..8 plays the burst of that colour, -1 goes back to \"none\".",
        "Each pop ends on the empty picture; the balloon shows its colour again when it is next released.",
        "Written by tools/art/gen_animations.py.",
    ], {"parameters": {"color": {"type": "int", "default": -1}}, "defaultState": "none",
        "states": states, "transitions": transitions})


def explosion():
    # The puff frames grow by themselves (about 1.3 to 2.5 units); the track leaves the object's scale
    # alone so that each scene can size its own explosions.
    burst = picture_track([
        (0.0, "shared/puff_0"),
        (0.08, "shared/puff_1"),
        (0.18, "shared/puff_2"),
        (0.3, "shared/puff_3"),
        (0.44, "shared/puff_4"),
        (0.56, "shared/empty"),
    ])
    return write("shared/explosion", [
        "A one-shot puff: \"explode\" true plays \"burst\" (0.6 s, ends on the empty picture), false hides it.",
        "Written by tools/art/gen_animations.py.",
    ], {"parameters": {"explode": {"type": "bool", "default": False}}, "defaultState": "hidden",
        "states": {
            "hidden": {"length": 0.1, "loop": True, "tracks": [picture_track([(0.0, "shared/empty")])]},
            "burst": {"length": 0.6, "loop": False, "tracks": [burst]},
        },
        "transitions": [
            {"from": "hidden", "to": "burst", "conditions": [["explode", "==", True]]},
            {"from": "burst", "to": "hidden", "conditions": [["explode", "==", False]]},
        ]})


def world_chicken():
    laying = picture_track([
        (0.0, "world/chicken_lay_0"),
        (0.7, "world/chicken_lay_1"),
        (0.95, "world/chicken_lay_0"),
        (1.15, "world/chicken_lay_1"),
        (1.45, "world/chicken_lay_2"),
        (1.9, "world/chicken_lay_3"),
    ])
    return write("world/chicken", [
        "The hen by the coop: sits, fluffs up twice, rises and shows a new egg, again and again.",
        "Written by tools/art/gen_animations.py.",
    ], {"parameters": {"layingLoop": {"type": "bool", "default": False}}, "defaultState": "idle",
        "states": {
            "idle": {"length": 1.0, "loop": True, "tracks": [picture_track([(0.0, "world/chicken_lay_0")])]},
            "laying": {"length": 3.2, "loop": True, "tracks": [laying]},
        },
        "transitions": [
            {"from": "idle", "to": "laying", "conditions": [["layingLoop", "==", True]]},
            {"from": "laying", "to": "idle", "conditions": [["layingLoop", "==", False]]},
        ]})


def check(name, data):
    """Every picture named by a track exists, and every transition names known states and parameters."""
    errors = []
    states = data["states"]
    if data["defaultState"] not in states:
        errors.append(f"{name}: default state {data['defaultState']} missing")
    for sname, st in states.items():
        for tr in st["tracks"]:
            if tr["property"] == "picture":
                for t, pic in tr["keys"]:
                    if not os.path.exists(os.path.join(REPO, "assets", "pictures", pic + ".svg")):
                        errors.append(f"{name}: state {sname}: picture {pic} missing")
                    if t > st["length"]:
                        errors.append(f"{name}: state {sname}: key at {t} after the end")
    for tr in data["transitions"]:
        for end in ("from", "to"):
            if tr[end] != "*" and tr[end] not in states:
                errors.append(f"{name}: transition names unknown state {tr[end]}")
        for cond in tr.get("conditions", []):
            if cond[0] not in data["parameters"]:
                errors.append(f"{name}: transition uses unknown parameter {cond[0]}")
    return errors


def main():
    errors = []
    for name, fn in (("shared/balloon", balloon), ("shared/explosion", explosion),
                     ("world/chicken", world_chicken)):
        errors += check(name, fn())
    for e in errors:
        print(e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
