"""Animation controllers of Game 1, written as assets/animations/game1/*.json.

chicken  "isWalking" true walks (four frames); false lays: she fluffs up, squats, and rises with a
         proud look at the middle of the state, when the game shows her egg.
egg      "hatching" = colour index: the egg of that colour wobbles, cracks and opens.
chick    "chickIdle" = colour index: the chick waits small, inside its egg; "jump" true leaps out and
         grows to its size in the nest; "jump" false sits and peeps, blinking and flapping now and
         then; "fly" true flutters away.
"""

import json
import os

from common import ANIMATIONS, COLOR_NAMES

HEADER = "// Written by tools/art_chars/make_game1_animations.py.\n"

# the chick's size inside its egg and in the nest
CHICK_IN_EGG = 0.5
CHICK_IN_NEST = 0.8


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def write(name, controller, comment):
    out = os.path.join(ANIMATIONS, "game1", name + ".json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write(f"// {comment}\n" + HEADER)
        f.write(json.dumps(controller, indent=2))
        f.write("\n")
    return out


def chicken():
    frames = [f"game1/hen_walk_{i}" for i in range(4)]
    walk = [[round(i * 0.125, 3), f] for i, f in enumerate(frames)]
    lay = [[0.0, "game1/hen_lay_0"], [0.25, "game1/hen_lay_1"], [0.8, "game1/hen_lay_2"], [1.3, "game1/hen_lay_0"]]
    squash = [[0.0, [1, 1]], [0.3, [1, 1]], [0.42, [1.05, 0.96]], [0.54, [1, 1]], [0.66, [1.05, 0.96]],
              [0.78, [1, 1]]]
    return {
        "parameters": {"isWalking": {"type": "bool", "default": False}},
        "defaultState": "lay",
        "states": {
            "lay": {"length": 1.6, "loop": False,
                    "tracks": [track("", "picture", lay), track("", "scale", squash)]},
            "walk": {"length": 0.5, "loop": True,
                     "tracks": [track("", "picture", walk), track("", "scale", [[0.0, [1, 1]]])]},
        },
        "transitions": [
            {"from": "lay", "to": "walk", "conditions": [["isWalking", "==", True]]},
            {"from": "walk", "to": "lay", "conditions": [["isWalking", "==", False]]},
        ],
    }


def egg():
    states = {"whole": {"length": 0.1, "loop": True, "tracks": []}}
    transitions = []
    for i, name in enumerate(COLOR_NAMES):
        base = f"chars/egg_{name}"
        pictures = [[0.0, base], [0.45, base + "_crack_0"], [0.8, base + "_crack_1"], [1.15, base + "_crack_2"],
                    [1.4, base + "_crack_3"]]
        wobble = [[0.0, 0], [0.08, -11], [0.18, 10], [0.28, -8], [0.38, 6], [0.45, 0], [0.55, -7], [0.65, 7],
                  [0.75, 0], [0.85, -5], [0.95, 5], [1.05, 0]]
        states[f"hatch_{name}"] = {"length": 1.6, "loop": False,
                                   "tracks": [track("", "picture", pictures), track("", "rotation", wobble)]}
        transitions.append({"from": "whole", "to": f"hatch_{name}", "conditions": [["hatching", "==", i]]})
    return {"parameters": {"hatching": {"type": "int", "default": -1}}, "defaultState": "whole",
            "states": states, "transitions": transitions}


def chick():
    states = {"hidden": {"length": 0.1, "loop": True,
                         "tracks": [track("", "picture", [[0.0, "shared/empty"]])]}}
    transitions = []
    for i, name in enumerate(COLOR_NAMES):
        pic = lambda pose: f"chars/chick_{name}_{pose}"  # noqa: E731
        states[f"inside_{name}"] = {"length": 1.5, "loop": True, "tracks": [
            track("", "picture", [[0.0, pic("idle_0")], [1.2, pic("idle_1")]]),
            track("", "scale", [[0.0, [CHICK_IN_EGG, CHICK_IN_EGG]]])]}
        states[f"jump_{name}"] = {"length": 1.0, "loop": False, "tracks": [
            track("", "picture", [[0.0, pic("jump")]]),
            track("", "scale", [[0.0, [CHICK_IN_EGG, CHICK_IN_EGG]], [0.7, [CHICK_IN_NEST, CHICK_IN_NEST]]])]}
        states[f"idle_{name}"] = {"length": 2.8, "loop": True, "tracks": [
            track("", "picture", [[0.0, pic("idle_0")], [0.9, pic("wings")], [1.1, pic("idle_0")],
                                  [1.25, pic("wings")], [1.45, pic("idle_0")], [2.4, pic("idle_1")],
                                  [2.55, pic("idle_0")]]),
            track("", "scale", [[0.0, [CHICK_IN_NEST, CHICK_IN_NEST]]])]}
        states[f"fly_{name}"] = {"length": 0.3, "loop": True, "tracks": [
            track("", "picture", [[0.0, pic("fly_0")], [0.15, pic("fly_1")]]),
            track("", "scale", [[0.0, [CHICK_IN_NEST, CHICK_IN_NEST]]])]}
        transitions += [
            {"from": "hidden", "to": f"inside_{name}", "conditions": [["chickIdle", "==", i]]},
            # a chick still in its egg when the others leave flies with them
            {"from": f"inside_{name}", "to": f"fly_{name}", "conditions": [["fly", "==", True]]},
            {"from": f"inside_{name}", "to": f"jump_{name}", "conditions": [["jump", "==", True]]},
            {"from": f"jump_{name}", "to": f"fly_{name}", "conditions": [["fly", "==", True]]},
            {"from": f"jump_{name}", "to": f"idle_{name}", "conditions": [["jump", "==", False]]},
            {"from": f"idle_{name}", "to": f"fly_{name}", "conditions": [["fly", "==", True]]},
        ]
    return {
        "parameters": {"chickIdle": {"type": "int", "default": -1}, "jump": {"type": "bool", "default": False},
                       "fly": {"type": "bool", "default": False}},
        "defaultState": "hidden", "states": states, "transitions": transitions}


def main():
    write("chicken", chicken(), "The hen of Game 1: walks while \"isWalking\", lays otherwise.")
    write("egg", egg(), "An egg of Game 1: \"hatching\" = colour index wobbles, cracks and opens the egg.")
    write("chick", chick(), "A chick of Game 1: waits in its egg, jumps into the nest, peeps, flies off.")
    print("game1 animations: 3 controllers")


if __name__ == "__main__":
    main()
