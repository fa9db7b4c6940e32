"""Writes assets/scenes/World.json, the farm hub, from the one layout table in world/layout.py.

The landscape root carries the drag (Navigation) and everything that moves with it: far hills, ground
tiles, props, the ten entry buttons and the laying hen.  The sky, the clouds and the two corner buttons
stay with the view.  Past the landscape's edges lie mirrored copies of the end tiles and a strip of
meadow, so that a screen wider or taller than 16:9 still sees farm at the drag limits."""

import json

from corner import texts as T
from kit import picture_size, scene_rel, write_text
from world import layout as L
from world.entries import ENTRY_PICTURES

SKY_COLOUR = [0.37, 0.7, 0.93]
MEADOW_LOW = [0x78 / 255, 0xB2 / 255, 0x3F / 255, 1]  # the colour along the ground tiles' lower edge

# The view's corners for the authored 19.2 x 10.8 area, where the two fixed buttons sit.
CORNER_X, CORNER_Y = 8.7, 4.5
# The volume marker's travel is fixed in world x (-6.8315 at silence to -5.1445 at full); the bar is
# drawn 1.9 units long around that range.
VOLUME_BAR_X = -5.988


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
    # One entry per game: its place (layout.BUTTONS) and its picture (entries.ENTRY_PICTURES), by the
    # number of the scene it opens.
    assert len(ENTRY_PICTURES) == len(L.BUTTONS) and sorted(L.BUTTONS) == list(range(1, len(L.BUTTONS) + 1))
    for n in sorted(L.BUTTONS):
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
    children.append(obj("EntryButtons", components=[], children=buttons, id="entries"))

    hx, hy = L.WORLD_CHICKEN
    _, hh = picture_size("world/chicken_lay_0")
    children.append(obj("WorldChicken", (hx, hy), [
        sprite("world/chicken_lay_0", "Default", depth_order(0, hy - hh / 2)),
        {"type": "Animator", "controller": "world/chicken"},
        {"type": "WorldChicken"},
    ], id="hen"))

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


SKY_AT, SKY_SCALE = (0, 0.8), 1.1


def sun_position():
    """Where the sun stood when it was painted on the sky: its place on the sky picture, scaled with it."""
    sw, sh = picture_size("world/sky")
    px, py = L.SUN_ON_SKY
    return (r(SKY_AT[0] + (px / 100 - sw / 2) * SKY_SCALE), r(SKY_AT[1] + (sh / 2 - py / 100) * SKY_SCALE))


def sky_and_clouds():
    half_width = picture_size(FIRST_CLOUD)[0] * FIRST_CLOUD_SCALE / 2
    assert FIRST_CLOUD_END_X + half_width <= WIDEST_VIEW_LEFT_X, "the first cloud would vanish in sight"
    return [
        obj("Sky", SKY_AT, [sprite("world/sky", "Background", -1)], scale=(SKY_SCALE, SKY_SCALE), id="sky"),
        obj("Sun", sun_position(), [sprite("world/sun", "Background", 0)], scale=(SKY_SCALE, SKY_SCALE), id="sun"),
    ] + night_sky() + [
        obj("CloudSpawner", (15.0, 2.3), [
            {"type": "CloudSpawner", "cloud": "world/Cloud", "active": False, "poolSize": 6,
             "spawnIntervalInSeconds": 9, "maxCloudSpeed": 0.35, "maxYDeviation": 2.3, "minScale": 0.6,
             "maxScale": 1.1, "initialNumberOfClouds": 3},
        ], id="spawner"),
        obj("FirstCloud", (1.8, 4.5), [
            sprite(FIRST_CLOUD, "Background", 1),
            {"type": "MotionHelper"},
            {"type": "Cloud", "cloudSpawner": "@spawner"},
        ], scale=(FIRST_CLOUD_SCALE, FIRST_CLOUD_SCALE)),
    ]


def night_sky():
    """Shown only while the farm sleeps (WorldSleep fades them in): behind the clouds and the hills."""
    stars = [obj(f"Stars{side}", (x, L.STARS_Y), [sprite("world/stars", "Background", 0, enabled=False)],
                 id=f"stars{side}")
             for side, x in zip(("Left", "Right"), L.STARS_X)]
    return stars + [obj("Moon", L.MOON, [sprite("world/moon", "Background", 0, enabled=False)], id="moon")]


# The farm asleep: the sky's colour at night (a tint of the day's sky), the veil over the farm below the
# corner, and how long dusk and dawn take.
NIGHT_SKY = [0.3, 0.36, 0.7, 1]
DUSK = [0.07, 0.09, 0.28, 0.4]


def sleep():
    veil = obj("Dusk", (0, 0), [sprite("shared/fade", "Foreground", 0, size=[60, 34], tint=DUSK, enabled=False)],
               id="dusk")
    return [veil, obj("WorldSleep", components=[{
        "type": "WorldSleep", "entries": "@entries", "hen": "@hen", "sky": "@sky", "sun": "@sun", "dusk": "@dusk",
        "night": ["@moon", "@starsLeft", "@starsRight"], "nightSky": NIGHT_SKY, "sunSink": 1.6, "fallTime": 6,
        "wakeTime": 3, "lullabyFadeIn": 3}])]


def corner_buttons():
    """The view's fixed buttons, under one Canvas that the store button hides while the gate is open."""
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
        # untouchable while an overlay or the gate is open, and a second after
        {"type": "QuitButtonGuard"},
        # full screen the door asks for a year too, so it waits with the others
        {"type": "RestClock", "clock": "@quitClock", "whenKeptIn": True},
    ], id="quit", children=[rest_clock("quitClock", (0.46, -0.42), 1.0, 10)])
    return obj("Canvas", components=[], id="canvas", children=[music, quit_button] + grown_ups_buttons())


def rest_clock(clock_id, position, scale, base):
    """The small clock on a button that leads to the gate, shown while the gate rests; child 0 its hand."""
    return obj("RestClock", position, [sprite("corner/rest_clock", "UI", base + 4)], id=clock_id, active=False,
               scale=(scale, scale), children=[obj("Hand", (0, 0), [sprite("corner/rest_clock_hand", "UI", base + 5)])])


def grown_ups_buttons():
    size = [L.GROWN_UPS_SIZE, L.GROWN_UPS_SIZE]
    y = L.GROWN_UPS_Y

    def button(name, kind, picture, component, children=None, clock=None):
        components = [sprite("corner/" + picture, "UI", 10), {"type": "BoxCollider", "size": size}, component]
        if clock:
            components.append({"type": "RestClock", "clock": "@" + clock})
            children = (children or []) + [rest_clock(clock, CLOCK_ON_BUTTON, 0.85, 10)]
        return obj(name, (L.GROWN_UPS_X[kind], y), components, children=children)

    flag = obj("Flag", (0, 0), [
        sprite("corner/flag_en", "UI", 11),
        {"type": "LocalizedImage", "localizedSprites": [
            {"sprite": f"corner/flag_{c}", "language": lang} for c, lang in zip(T.CODES, T.LANGUAGES)]},
    ], scale=(0.5, 0.5))
    return [
        button("TapToMoveButton", "taptomove", "button_taptomove",
               {"type": "TapToMoveButton", "ageVerifier": "@gate", "overlay": "@tapToMoveOverlay",
                "ring": "@tapToMoveRing", "quitButton": "@quit"},
               clock="tapToMoveClock"),
        button("WindDownButton", "winddown", "button_winddown",
               {"type": "WindDownButton", "ageVerifier": "@gate", "overlay": "@windDownOverlay",
                "ring": "@windDownRing", "quitButton": "@quit"},
               clock="windDownClock"),
        button("LanguageButton", "language", "button_language",
               {"type": "LanguageOverlayButton", "languageOverlay": "@languageOverlay", "quitButton": "@quit"},
               children=[flag]),
        button("StoreButton", "store", "button_store",
               {"type": "GooglePlayButton", "sound": "click", "ageVerifier": "@gate", "canvas": "@canvas"},
               clock="storeClock"),
        button("PrivacyButton", "privacy", "button_privacy", {"type": "PrivacyButton", "ageVerifier": "@gate"},
               clock="privacyClock"),
        button("RateButton", "rate", "button_rate",
               {"type": "RateOverlayButton", "rateOverlay": "@rateOverlay", "quitButton": "@quit"}),
    ]


# Where the rest clock sits on a grown-ups' button: its lower right, over the edge.
CLOCK_ON_BUTTON = (0.33, -0.3)

# Overlays and the gate lie over everything; each dims the farm and catches every touch that misses
# its own buttons, so nothing behind it can be reached.
DIM = [0.12, 0.08, 0.06, 0.55]


def dimmer(order):
    return [sprite("shared/fade", "UI", order, size=[28, 16], tint=DIM), {"type": "BoxCollider", "size": [28, 16]}]


def localized_label(name, position, key, texts, size, order):
    return obj(name, position, [
        {"type": "Label", "text": "", "fontSize": size, "layer": "UI", "order": order},
        {"type": "LocalizedTexts", "localizedTexts": [
            {"key": key, "text": texts[lang], "language": lang} for lang in T.LANGUAGES]},
    ])


def close_button(name, position, order, component):
    return obj(name, position, [
        sprite("corner/close", "UI", order), {"type": "CircleCollider", "radius": 0.5}, component], scale=(0.9, 0.9))


def language_overlay():
    base = 200
    children = [close_button("Close", (4.05, 3.15), base + 12, {"type": "Button"})]
    for i in range(9):
        col, row = i % 3, i // 3
        children.append(obj(f"Slot{i + 1}", (-2.3 + 2.3 * col, 1.65 - 1.65 * row), [
            sprite("corner/flag_en", "UI", base + 12),
            {"type": "BoxCollider", "size": [1.4, 0.95]},
            {"type": "Button"},
        ], scale=(1.25, 1.25)))
    children.append(obj("Panel", (0, 0), [sprite("corner/panel", "UI", base + 1)]))
    children.append(obj("Back", (-3.8, 0), [
        sprite("corner/arrow_back", "UI", base + 12), {"type": "CircleCollider", "radius": 0.6}, {"type": "Button"}]))
    children.append(obj("Forward", (3.8, 0), [
        sprite("corner/arrow_forward", "UI", base + 12), {"type": "CircleCollider", "radius": 0.6},
        {"type": "Button"}]))
    pager = {"type": "LanguagePager", "languages": [
        {"icon": f"corner/flag_{c}", "twoLetterIso": c} for c in T.CODES]}
    return obj("LanguageOverlay", (0, 0), dimmer(base) + [pager], id="languageOverlay", active=False,
               children=children)


def digits(number, y, order):
    """A number under a clock face, in the gate's digit pictures."""
    text = str(number)
    step, scale = 0.34, 0.42
    x0 = -step * (len(text) - 1) / 2
    return [obj(f"Digit{i + 1}", (x0 + i * step, y), [sprite(f"corner/digit_{d}", "UI", order)], scale=(scale, scale))
            for i, d in enumerate(text)]


def wind_down_overlay():
    """The play time: four clock faces in a row, off and 10, 20 and 30 minutes, the one in force ringed."""
    base = 200
    children = [close_button("Close", (4.05, 1.95), base + 12, {"type": "Button"})]
    for k, minutes in enumerate((0, 10, 20, 30)):
        picture = "winddown_off" if minutes == 0 else f"winddown_{minutes}"
        children.append(obj(f"Choice{minutes}", (-3.0 + 2.0 * k, 0.4), [
            sprite("corner/" + picture, "UI", base + 12),
            {"type": "CircleCollider", "radius": 0.85},
            {"type": "Button", "numberValue": minutes},
        ], children=digits(minutes, -1.2, base + 12) if minutes else None))
    children.append(obj("Ring", (-3.0, 0.4), [sprite("corner/winddown_ring", "UI", base + 11)], id="windDownRing"))
    children.append(obj("Panel", (0, 0), [sprite("corner/panel", "UI", base + 1)], scale=(0.95, 0.62)))
    return obj("WindDownOverlay", (0, 0), dimmer(base), id="windDownOverlay", active=False, children=children)


def tap_to_move_overlay():
    """How pieces move: a drag (off), or a tap on the piece and a tap on its place; the one in force ringed."""
    base = 200
    children = [close_button("Close", (2.75, 1.2), base + 12, {"type": "Button"})]
    for k, (name, picture) in enumerate((("Choice0", "taptomove_drag"), ("Choice1", "taptomove_tap"))):
        children.append(obj(name, (-1.1 + 2.2 * k, 0), [
            sprite("corner/" + picture, "UI", base + 12),
            {"type": "CircleCollider", "radius": 0.85},
            {"type": "Button", "numberValue": k},
        ]))
    children.append(obj("Ring", (-1.1, 0), [sprite("corner/winddown_ring", "UI", base + 11)], id="tapToMoveRing"))
    children.append(obj("Panel", (0, 0), [sprite("corner/panel", "UI", base + 1)], scale=(0.65, 0.42)))
    return obj("TapToMoveOverlay", (0, 0), dimmer(base), id="tapToMoveOverlay", active=False, children=children)


KEY_XS = [-2.9, -1.45, 0.0, 1.45, 2.9]
KEY_ROWS = [-0.55, -2.05]
SLOT_XS = [-2.6, -1.3, 0.0, 1.3]


def gate():
    base = 300
    keys = []
    for k, d in enumerate([1, 2, 3, 4, 5, 6, 7, 8, 9, 0]):
        # The keys' colliders meet: a touch beside the keypad ends the year, one between two keys does not.
        keys.append(obj(f"Key{d}", (KEY_XS[k % 5], KEY_ROWS[k // 5]), [
            sprite(f"corner/digit_{d}", "UI", base + 12),
            {"type": "BoxCollider", "size": [r(KEY_XS[1] - KEY_XS[0]), r(KEY_ROWS[0] - KEY_ROWS[1])]},
            {"type": "Button", "numberValue": d, "defaultImage": "corner/key", "activeImage": "corner/key_pressed"},
        ], children=[obj("Face", (0, 0), [sprite("corner/key", "UI", base + 10)])], scale=(1.0, 1.0)))
    keys.append(obj("Delete", (2.95, 1.4), [
        sprite("corner/key_delete", "UI", base + 12),
        {"type": "BoxCollider", "size": [1.3, 1.3]},
        {"type": "Button", "textValue": "back", "defaultImage": "corner/key", "activeImage": "corner/key_pressed"},
    ], children=[obj("Face", (0, 0), [sprite("corner/key", "UI", base + 10)])]))
    keys.append(close_button("Close", (4.05, 3.15), base + 12, {"type": "Button", "textValue": "exit"}))
    slots = [obj(f"Slot{i + 1}", (x, 1.4), [sprite("corner/digit_0", "UI", base + 12, enabled=False)],
                 children=[obj("Frame", (0, 0), [sprite("corner/slot", "UI", base + 10)])])
             for i, x in enumerate(SLOT_XS)]
    return obj("AgeGate", (0, 0), dimmer(base) + [
        {"type": "AgeVerifier", "numbers": [f"corner/digit_{d}" for d in range(10)], "shuffleKeys": True,
         "quitButton": "@quit"},
    ], id="gate", active=False, children=[
        obj("Keypad", components=[], children=keys),
        obj("Display", components=[], children=slots),
        obj("Panel", (0, 0), [sprite("corner/panel", "UI", base + 1)]),
        localized_label("Prompt", (0, 2.6), "gate.prompt", T.GATE_PROMPT, 0.38, base + 12),
    ])


def rate_overlay():
    base = 200
    return obj("RateOverlay", (0, 0), dimmer(base), id="rateOverlay", active=False, children=[
        close_button("Close", (3.95, 2.5), base + 12, {"type": "Button"}),
        obj("Panel", (0, 0), [sprite("corner/panel", "UI", base + 1)], scale=(0.95, 0.8)),
        obj("Stars", (0, 1.45), [sprite("corner/stars", "UI", base + 12)]),
        localized_label("Title", (0, 0.45), "rate.title", T.RATE_TITLE, 0.5, base + 12),
        localized_label("Line", (0, -0.35), "rate.line", T.RATE_LINE, 0.36, base + 12),
        # the overlay's one link: the store page, behind the gate like the corner's store button
        obj("StoreButton", (0, -1.6), [
            sprite("corner/button_store", "UI", base + 12), {"type": "CircleCollider", "radius": 0.5},
            {"type": "GooglePlayButton", "sound": "click", "ageVerifier": "@gate", "canvas": "@rateOverlay"},
            {"type": "RestClock", "clock": "@rateStoreClock"},
        ], scale=(1.5, 1.5), children=[rest_clock("rateStoreClock", CLOCK_ON_BUTTON, 0.85, base + 12)]),
    ])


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
            {"name": "Main", "clip": "music/world", "loop": True, "playOnStart": True},
            # while the farm sleeps (see WorldSleep)
            {"name": "lullaby", "clip": "music/lullaby", "loop": True, "volume": 0.7},
            {"name": "sleepy", "clip": "sfx/sleepy", "volume": 0.6}]}]),
    ]
    objects += sky_and_clouds()
    objects.append(landscape())
    objects += sleep()
    objects.append(corner_buttons())
    # after the canvas, so that in the frame in which the gate closes over the rating overlay the back
    # key is seen by the gate alone
    objects += [language_overlay(), rate_overlay(), wind_down_overlay(), tap_to_move_overlay(), gate()]
    # full screen, the door, the back key, the window's close and F11 ask a grown-up through the gate
    objects.append(obj("LeaveGate", components=[{"type": "LeaveGate", "ageVerifier": "@gate", "canvas": "@canvas"}]))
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


def build():
    write_text(scene_rel("World"),
               "// The farm hub: drag the landscape, touch a thing on it to open its game.\n"
               "// Written by tools/content/world/scene.py from tools/content/world/layout.py; edit those.\n" +
               pretty(scene()) + "\n")
