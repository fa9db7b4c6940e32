"""The controllers that several games share, written as assets/animations/shared/*.json: the
balloon's pop, the puff of an explosion, the chicken and the chick.

Both controllers animate only the picture of their own object: the games move, scale and mirror
these objects themselves (a chicken walking right is mirrored by a scale of -1, the chicks come in
three sizes), and a scale or position track would undo that every frame.

chicken  Four states, picked by the parameters in this order of precedence:
           "eating"    eat   one calm peck with two nibbles on the ground, 1.0 s; the game waits
                             this long before the bite is heard and the apple is gone
           "idle"      idle  standing still with the head a little bowed, a slow blink; loops (the
                             drinking pause, whose length the game fixes itself)
           "isWalking" walk  the four walking frames of Game 1's hen; loops
           otherwise   lay   she squats, fluffs up and rises with a proud look, 2.6 s. A game that
                             plays it at half speed and waits its length shows its first half, the
                             proud look from just before a quarter on, when such a game shows the egg.
chick    The colour comes from "chickIdle" when it holds 0 to 9, else from "colorIndex" when that
         holds 0 to 9, else the chick shows the neutral look (-1 and any other value). The pose, in
         this order of precedence: "fly" or "flying" flutters; "jump" leaps; "falling" drops with
         raised wings; "wingsopen" spreads the wings; "idle" (or a colour given by "chickIdle")
         sits and peeps, blinking and flapping now and then; otherwise it sits with closed wings and
         only blinks.

The state is a function of the parameters alone: every transition comes from any state and the
conditions of two transitions never hold together, so setting the parameters in any order ends in
the same state, and a state is never left while its conditions still hold. build() checks this over
every combination of a grid of values before it writes the files.
"""

import itertools

from kit import check_animation, COLOR_NAMES, picture_track, pretty, write_animation, write_text, animation_rel

HEADER = "// Written by tools/content/shared/animations.py.\n"
NEG, POS = float("-inf"), float("inf")


def write(name, controller, comment):
    write_text(animation_rel("shared/" + name), "".join(f"// {line}\n" for line in comment) + HEADER +
               pretty(controller) + "\n")


def pictures(keys):
    return [{"path": "", "property": "picture", "keys": [[round(t, 3), p] for t, p in keys]}]


# --- conditions as ranges ---------------------------------------------------------------------
# A set of conditions is a dict parameter -> (lowest, highest) allowed value, both included; a bool
# is the range (v, v). Combining two sets intersects the ranges; an empty range drops the pair.

def both(a, b):
    out = dict(a)
    for name, (lo, hi) in b.items():
        olo, ohi = out.get(name, (NEG, POS))
        lo, hi = max(lo, olo), min(hi, ohi)
        if lo > hi:
            return None
        out[name] = (lo, hi)
    return out


def conditions(ranges):
    out = []
    for name, (lo, hi) in ranges.items():
        if lo == hi:
            out.append([name, "==", bool(lo) if name in BOOLS else int(lo)])
            continue
        if lo != NEG:
            out.append([name, ">", int(lo) - 1])
        if hi != POS:
            out.append([name, "<", int(hi) + 1])
    return out


def holds(ranges, values):
    return all(lo <= values[name] <= hi for name, (lo, hi) in ranges.items())


def on(name):
    return {name: (1, 1)}


def off(*names):
    return {n: (0, 0) for n in names}


BOOLS = {"isWalking", "eating", "idle", "jump", "fly", "falling", "wingsopen", "flying"}
COLOURS = range(len(COLOR_NAMES))
IN_RANGE = (0, len(COLOR_NAMES) - 1)
BELOW, ABOVE = (NEG, -1), (len(COLOR_NAMES), POS)


def picked(states, choices):
    """Transitions from any state: `choices` is a list of (state, [condition sets]) whose sets
    never hold together."""
    transitions = []
    for state, alternatives in choices:
        assert state in states, state
        for ranges in alternatives:
            transitions.append({"from": "*", "to": state, "conditions": conditions(ranges)})
    return transitions


# --- the chicken ------------------------------------------------------------------------------

CHICKEN_EAT = 1.0
CHICKEN_LAY = 2.6


def chicken_rule(v):
    if v["eating"]:
        return "eat"
    if v["idle"]:
        return "idle"
    return "walk" if v["isWalking"] else "lay"


def chicken():
    hen = lambda pose: f"eggs/hen_{pose}"  # noqa: E731
    states = {
        "walk": {"length": 0.5, "loop": True,
                 "tracks": pictures([(i * 0.125, hen(f"walk_{i}")) for i in range(4)])},
        "eat": {"length": CHICKEN_EAT, "loop": False, "tracks": pictures(
            [(0.0, hen("eat_0")), (0.15, hen("eat_1")), (0.35, hen("eat_2")), (0.5, hen("eat_1")),
             (0.65, hen("eat_2")), (0.8, hen("eat_0"))])},
        "idle": {"length": 2.4, "loop": True, "tracks": pictures(
            [(0.0, hen("idle_0")), (1.4, hen("idle_1")), (2.1, hen("idle_0"))])},
        # the proud look comes just before a quarter of the length: a game that plays her at half
        # speed and shows the egg after half the length in seconds finds her risen by then
        "lay": {"length": CHICKEN_LAY, "loop": False, "tracks": pictures(
            [(0.0, hen("lay_0")), (0.15, hen("lay_1")), (CHICKEN_LAY / 4 - 0.05, hen("lay_2")),
             (1.9, hen("lay_0"))])},
    }
    choices = [
        ("eat", [on("eating")]),
        ("idle", [{**off("eating"), **on("idle")}]),
        ("walk", [{**off("eating", "idle"), **on("isWalking")}]),
        ("lay", [off("eating", "idle", "isWalking")]),
    ]
    return {
        "parameters": {n: {"type": "bool", "default": False} for n in ("isWalking", "eating", "idle")},
        "defaultState": "lay", "states": states, "transitions": picked(states, choices)}


# --- the chick --------------------------------------------------------------------------------

CHICK_POSES = ["sit", "idle", "open", "fall", "jump", "fly"]
CHICK_INTS = ("chickIdle", "colorIndex")
CHICK_BOOLS = ("jump", "fly", "falling", "wingsopen", "flying", "idle")


def chick_colour(v):
    for name in CHICK_INTS:
        if IN_RANGE[0] <= v[name] <= IN_RANGE[1]:
            return COLOR_NAMES[v[name]]
    return "neutral"


def chick_rule(v):
    chick_idle_colour = IN_RANGE[0] <= v["chickIdle"] <= IN_RANGE[1]
    if v["fly"] or v["flying"]:
        pose = "fly"
    elif v["jump"]:
        pose = "jump"
    elif v["falling"]:
        pose = "fall"
    elif v["wingsopen"]:
        pose = "open"
    elif v["idle"] or chick_idle_colour:
        pose = "idle"
    else:
        pose = "sit"
    return f"{pose}_{chick_colour(v)}"


def chick_colour_alternatives():
    """Condition sets per colour name, following chick_colour."""
    out = {name: [{"chickIdle": (i, i)}] for i, name in enumerate(COLOR_NAMES)}
    for i, name in enumerate(COLOR_NAMES):
        out[name] += [{"chickIdle": outside, "colorIndex": (i, i)} for outside in (BELOW, ABOVE)]
    out["neutral"] = [{"chickIdle": a, "colorIndex": b} for a in (BELOW, ABOVE) for b in (BELOW, ABOVE)]
    return out


def chick_pose_alternatives():
    """Condition sets per pose, following chick_rule."""
    quiet = off("fly", "flying", "jump", "falling", "wingsopen")
    return {
        "fly": [on("fly"), {**off("fly"), **on("flying")}],
        "jump": [{**off("fly", "flying"), **on("jump")}],
        "fall": [{**off("fly", "flying", "jump"), **on("falling")}],
        "open": [{**off("fly", "flying", "jump", "falling"), **on("wingsopen")}],
        "idle": [{**quiet, **on("idle")}, {**quiet, **off("idle"), "chickIdle": IN_RANGE}],
        "sit": [{**quiet, **off("idle"), "chickIdle": outside} for outside in (BELOW, ABOVE)],
    }


def chick():
    states = {}
    for name in COLOR_NAMES + ["neutral"]:
        pic = lambda pose: f"chars/chick_{name}_{pose}"  # noqa: E731
        states[f"sit_{name}"] = {"length": 3.0, "loop": True, "tracks": pictures(
            [(0.0, pic("idle_0")), (2.6, pic("idle_1")), (2.78, pic("idle_0"))])}
        states[f"idle_{name}"] = {"length": 2.8, "loop": True, "tracks": pictures(
            [(0.0, pic("idle_0")), (0.9, pic("wings")), (1.1, pic("idle_0")), (1.25, pic("wings")),
             (1.45, pic("idle_0")), (2.4, pic("idle_1")), (2.55, pic("idle_0"))])}
        states[f"open_{name}"] = {"length": 1.0, "loop": True, "tracks": pictures([(0.0, pic("wings"))])}
        states[f"fall_{name}"] = {"length": 0.4, "loop": True, "tracks": pictures(
            [(0.0, pic("jump")), (0.2, pic("fly_0"))])}
        states[f"jump_{name}"] = {"length": 1.0, "loop": False, "tracks": pictures([(0.0, pic("jump"))])}
        states[f"fly_{name}"] = {"length": 0.3, "loop": True, "tracks": pictures(
            [(0.0, pic("fly_0")), (0.15, pic("fly_1"))])}
    colours, poses = chick_colour_alternatives(), chick_pose_alternatives()
    choices = []
    for pose in CHICK_POSES:
        for name in COLOR_NAMES + ["neutral"]:
            sets = [s for c, p in itertools.product(colours[name], poses[pose]) if (s := both(c, p)) is not None]
            choices.append((f"{pose}_{name}", sets))
    parameters = {n: {"type": "int", "default": -1} for n in CHICK_INTS}
    parameters.update({n: {"type": "bool", "default": False} for n in CHICK_BOOLS})
    return {"parameters": parameters, "defaultState": "sit_neutral", "states": states,
            "transitions": picked(states, choices)}


# --- the check --------------------------------------------------------------------------------

OPS = {"==": lambda a, b: a == b, "!=": lambda a, b: a != b, "<": lambda a, b: a < b, ">": lambda a, b: a > b}


def check(controller, rule, grid):
    """For every combination of the grid's values exactly one transition holds, and it leads to the
    state the rule names. The engine takes the first transition that holds from any state other than
    its target, so from every state it then goes to that one state, and stays there."""
    names = list(grid)
    count = 0
    for combo in itertools.product(*(grid[n] for n in names)):
        values = dict(zip(names, combo))
        held = [t["to"] for t in controller["transitions"]
                if all(OPS[op](values[p], int(x)) for p, op, x in t["conditions"])]
        want = rule(values)
        assert held == [want], f"{values}: transitions to {held}, expected only {want}"
        assert want in controller["states"], want
        count += 1
    return count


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
    return write_animation("shared/balloon", [
        "Pop of a balloon: \"color\" 0..8 plays the burst of that colour, -1 goes back to \"none\".",
        "Each pop ends on the empty picture; the balloon shows its colour again when it is next released.",
        "Written by tools/content/shared/animations.py.",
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
    return write_animation("shared/explosion", [
        "A one-shot puff: \"explode\" true plays \"burst\" (0.6 s, ends on the empty picture), false hides it.",
        "Written by tools/content/shared/animations.py.",
    ], {"parameters": {"explode": {"type": "bool", "default": False}}, "defaultState": "hidden",
        "states": {
            "hidden": {"length": 0.1, "loop": True, "tracks": [picture_track([(0.0, "shared/empty")])]},
            "burst": {"length": 0.6, "loop": False, "tracks": [burst]},
        },
        "transitions": [
            {"from": "hidden", "to": "burst", "conditions": [["explode", "==", True]]},
            {"from": "burst", "to": "hidden", "conditions": [["explode", "==", False]]},
        ]})


def build():
    for name, fn in (("shared/balloon", balloon), ("shared/explosion", explosion)):
        check_animation(name, fn())
    hen = chicken()
    n = check(hen, chicken_rule, {"isWalking": (0, 1), "eating": (0, 1), "idle": (0, 1)})
    young = chick()
    ints = (-5, -1, *COLOURS, 10, 12)
    grid = {"chickIdle": ints, "colorIndex": ints, **{b: (0, 1) for b in CHICK_BOOLS}}
    m = check(young, chick_rule, grid)
    write("chicken", hen, [
        "The hen that later games share. Precedence: \"eating\" pecks (eat, 1.0 s), \"idle\" stands",
        "still (idle, loops), \"isWalking\" walks (walk, loops), otherwise she lays (lay, 2.6 s)."])
    write("chick", young, [
        "The chick that later games share: the colour from \"chickIdle\" 0-9, else \"colorIndex\" 0-9, else",
        "the neutral look; the pose: \"fly\"/\"flying\" fly, \"jump\" jump, \"falling\" fall, \"wingsopen\"",
        "open, \"idle\" (or a \"chickIdle\" colour) idle, otherwise sit with closed wings."])
    print(f"chicken {len(hen['transitions'])} transitions ({n} settings checked), "
          f"chick {len(young['states'])} states, {len(young['transitions'])} transitions ({m} settings checked)")
