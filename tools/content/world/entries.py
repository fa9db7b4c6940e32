"""The ten things on the farm that open a game, and the laying hen (her frames and her controller),
into assets/pictures/world/ and assets/animations/world/chicken.json.  Each entry picture is a small scene a child wants to touch: a nest with eggs,
balloons over flowers, memory cards, sorting boxes, a juicer, a picture frame, a signpost with a hen,
a toy chest, a basket with a fruit row and three pumpkins.  No text anywhere."""

import math

from kit import farm as fk
from kit import check_animation, LIGHT, LINE_W, MAIN, OUTLINE, picture_track, SHADE, write_animation
from kit.tenths import circle, ellipse, group, line, path, pic_path, polygon, rect, Svg

SIZE = 240  # every entry picture is 2.4 x 2.4 world units


def save(name, svg):
    svg.save(pic_path("world/" + name))


def shadow(s, cx, cy, rx, ry=12):
    s.add(ellipse(cx, cy, rx, ry, "#000000", opacity=0.14))


def tuft_row(s, xs, y):
    for x in xs:
        s.add(fk.grass_tuft(x, y, 1.1, "#4E8A2A"))


# ---------------------------------------------------------------- Game 1: nest with eggs

def nest_eggs():
    s = Svg(SIZE, SIZE)
    shadow(s, 120, 196, 100)
    # eggs first, the nest's front rim covers their lower half
    for x, y, c, rot in ((78, 120, "red", -12), (120, 108, "yellow", 0), (162, 120, "blue", 12)):
        s.add(fk.egg(x, y, 52, 68, MAIN[c], SHADE[c], LIGHT[c], sw=LINE_W, rot=rot))
    s.add(path("M14,138 Q20,200 120,204 Q220,200 226,138 Q180,160 120,158 Q60,160 14,138 Z",
               fk.STRAW, OUTLINE, LINE_W))
    s.add(path("M26,156 Q40,192 120,194 Q200,192 214,156 Q170,176 120,176 Q70,176 26,156 Z", fk.STRAW_SHADE))
    s.add(path("M12,138 Q120,176 228,138", "none", OUTLINE, LINE_W))
    for i in range(9):
        x = 30 + i * 22
        s.add(path(f"M{x},{150 + abs(4 - i) * 1.5:.0f} q12,10 24,2", "none", "#B8862E", 4))
    save("entry_nest", s)


# ---------------------------------------------------------------- Game 2: balloons over flowers

def balloon(cx, cy, r, c):
    d = (f"M{cx},{cy - r * 1.15:.1f} C{cx + r * 1.3:.1f},{cy - r * 1.15:.1f} {cx + r * 1.05:.1f},{cy + r * 0.7:.1f} "
         f"{cx},{cy + r * 1.05:.1f} C{cx - r * 1.05:.1f},{cy + r * 0.7:.1f} {cx - r * 1.3:.1f},{cy - r * 1.15:.1f} "
         f"{cx},{cy - r * 1.15:.1f} Z")
    inner = (f"M{cx - 4},{cy - r * 1.0:.1f} C{cx + r * 0.95:.1f},{cy - r * 1.05:.1f} {cx + r * 0.75:.1f},"
             f"{cy + r * 0.55:.1f} {cx - 4},{cy + r * 0.85:.1f} C{cx - r * 1.05:.1f},{cy + r * 0.55:.1f} "
             f"{cx - r * 1.15:.1f},{cy - r * 1.0:.1f} {cx - 4},{cy - r * 1.0:.1f} Z")
    return [
        path(d, SHADE[c], OUTLINE, LINE_W),
        path(inner, MAIN[c]),
        ellipse(cx - r * 0.4, cy - r * 0.5, r * 0.16, r * 0.3, LIGHT[c], rot=25, opacity=0.85),
        polygon([(cx - 8, cy + r * 1.05 + 10), (cx + 8, cy + r * 1.05 + 10), (cx, cy + r * 1.05 - 2)],
                SHADE[c], OUTLINE, 3.5),
    ]


def balloons():
    s = Svg(SIZE, SIZE)
    shadow(s, 120, 226, 44, 8)
    knots = [(58, 128), (120, 104), (182, 128), (88, 74), (152, 74)]
    colours = ("red", "yellow", "blue", "green", "purple")
    # strings to a stake in the ground, tied with a bow
    for (x, y) in knots:
        s.add(path(f"M{x},{y + 44} Q{(x + 120) / 2 + 8:.0f},{(y + 44 + 186) / 2:.0f} 120,186", "none", OUTLINE, 3))
    order = [3, 4, 0, 2, 1]  # back row first
    for i in order:
        x, y = knots[i]
        s.add(balloon(x, y, 33 if i >= 3 else 36, colours[i]))
    s.add(rect(111, 180, 18, 48, 5, fk.WOOD_SHADE, OUTLINE, LINE_W))
    s.add(rect(115, 186, 5, 36, 2.5, fk.WOOD))
    s.add(ellipse(106, 186, 12, 7, "#F06292", OUTLINE, 3.5, rot=-20))
    s.add(ellipse(134, 186, 12, 7, "#F06292", OUTLINE, 3.5, rot=20))
    s.add(circle(120, 186, 6, "#D84377", OUTLINE, 3.5))
    save("entry_balloons", s)


# ---------------------------------------------------------------- Game 3: memory cards

def memory():
    s = Svg(SIZE, SIZE)
    shadow(s, 120, 214, 100, 10)
    # a face-down card, tilted, behind
    s.add(group([
        rect(-52, -70, 104, 140, 16, "#1E88E5", OUTLINE, LINE_W),
        rect(-40, -58, 80, 116, 10, "#42A5F5"),
        circle(0, 0, 24, "#FDD835", OUTLINE, 4),
        circle(-22, -34, 8, "#FFFFFF", OUTLINE, 3), circle(22, 34, 8, "#FFFFFF", OUTLINE, 3),
        circle(22, -34, 8, "#FFFFFF", OUTLINE, 3), circle(-22, 34, 8, "#FFFFFF", OUTLINE, 3),
    ], "translate(74 128) rotate(-12)"))
    # a face-up card with a chick
    s.add(group([
        rect(-54, -72, 108, 144, 16, "#FFF8E1", OUTLINE, LINE_W),
        rect(-44, 30, 88, 32, 8, "#C5E1A5"),
    ] + fk.chick(0, -2, 34, wings="open", sw=4), "translate(160 118) rotate(10)"))
    save("entry_memory", s)


# ---------------------------------------------------------------- Game 4: sorting boxes

def sorting_boxes():
    s = Svg(SIZE, SIZE)
    shadow(s, 120, 214, 108, 10)

    def box(x, y, w, h, main, shade_c, icon):
        items = [
            path(f"M{x},{y} L{x + w},{y} L{x + w - 6},{y + h} Q{x + w - 7},{y + h + 4} {x + w - 12},{y + h + 4} "
                 f"L{x + 12},{y + h + 4} Q{x + 7},{y + h + 4} {x + 6},{y + h} Z", shade_c, OUTLINE, LINE_W),
            rect(x + 10, y + 6, w - 26, h - 14, 6, main),
            rect(x - 6, y - 14, w + 12, 22, 7, main, OUTLINE, LINE_W),
        ]
        cx, cy = x + w / 2, y + h / 2 + 4
        items += icon(cx, cy)
        return items

    def ball(cx, cy):
        return [circle(cx, cy, 17, "#FFFFFF", OUTLINE, 4), path(f"M{cx - 17},{cy} Q{cx},{cy + 10} {cx + 17},{cy}",
                                                                 "none", "#E53935", 5)]

    def star(cx, cy):
        pts = []
        for i in range(10):
            a = math.radians(-90 + i * 36)
            r = 19 if i % 2 == 0 else 8.5
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        return [polygon(pts, "#FFEB3B", OUTLINE, 3.5)]

    def heart(cx, cy):
        return [path(f"M{cx},{cy + 16} C{cx - 26},{cy} {cx - 16},{cy - 20} {cx},{cy - 8} "
                     f"C{cx + 16},{cy - 20} {cx + 26},{cy} {cx},{cy + 16} Z", "#F06292", OUTLINE, 3.5)]

    s.add(box(14, 120, 64, 88, "#FFA726", "#E08A10", heart))
    s.add(box(88, 96, 68, 112, "#66BB6A", "#43A047", ball))
    s.add(box(166, 124, 62, 84, "#42A5F5", "#1E88E5", star))
    save("entry_boxes", s)


# ---------------------------------------------------------------- Game 5: juicer and glass

def juicer():
    s = Svg(SIZE, SIZE)
    shadow(s, 116, 220, 104, 10)
    # the press: body, hopper and spout
    s.add(path("M40,86 L132,86 L124,208 Q122,216 114,216 L58,216 Q50,216 48,208 Z", "#EF6C00", OUTLINE, LINE_W))
    s.add(path("M56,96 L118,96 L112,204 L62,204 Z", "#FB8C00"))
    s.add(path("M22,50 L150,50 L130,90 L42,90 Z", "#B0BEC5", OUTLINE, LINE_W))
    s.add(path("M36,58 L136,58 L124,82 L48,82 Z", "#CFD8DC"))
    s.add(fk.orange_fruit(70, 40, 22))
    s.add(fk.apple(112, 38, 20))
    s.add(circle(86, 146, 20, "#FFE0B2", OUTLINE, 4))
    s.add(circle(86, 146, 8, "#EF6C00", OUTLINE, 3))
    s.add(path("M126,150 L160,150 L160,168 L150,168", "none", OUTLINE, 14))
    s.add(path("M126,150 L160,150 L160,168 L150,168", "none", "#90A4AE", 7))
    # the glass of juice with a drop falling in
    s.add(path("M158,176 L206,176 L200,216 Q199,220 194,220 L170,220 Q165,220 164,216 Z", "#E3F2FD", OUTLINE,
               LINE_W))
    s.add(path("M164,190 L200,190 L196,214 L168,214 Z", "#FFB300"))
    s.add(ellipse(155, 176, 5, 7, "#FFB300", OUTLINE, 2.5))
    save("entry_juicer", s)


# ---------------------------------------------------------------- Game 6: picture frame puzzle

def puzzle_piece(x, y, w, fill, stroke=OUTLINE, sw=4):
    k = w / 4
    d = (f"M{x},{y} L{x + k * 1.4:.1f},{y} C{x + k * 1.2:.1f},{y - k:.1f} {x + k * 2.8:.1f},{y - k:.1f} "
         f"{x + k * 2.6:.1f},{y} L{x + w},{y} L{x + w},{y + k * 1.4:.1f} C{x + w + k:.1f},{y + k * 1.2:.1f} "
         f"{x + w + k:.1f},{y + k * 2.8:.1f} {x + w},{y + k * 2.6:.1f} L{x + w},{y + w} L{x},{y + w} Z")
    return path(d, fill, stroke, sw)


def picture_frame():
    s = Svg(SIZE, SIZE)
    shadow(s, 120, 222, 90, 9)
    # easel legs
    s.add(line(70, 170, 44, 222, OUTLINE, 14))
    s.add(line(70, 170, 44, 222, fk.WOOD, 7))
    s.add(line(170, 170, 196, 222, OUTLINE, 14))
    s.add(line(170, 170, 196, 222, fk.WOOD, 7))
    # frame and picture: a hill, the sun, a tree
    s.add(rect(22, 22, 196, 166, 16, fk.WOOD, OUTLINE, LINE_W))
    s.add(rect(30, 30, 180, 8, 4, fk.WOOD_LIGHT))
    s.add(rect(40, 40, 160, 130, 6, "#B3E5FC", OUTLINE, 4))
    s.add(path("M42,132 Q100,96 198,126 L198,168 L42,168 Z", "#8BC34A"))
    s.add(circle(76, 74, 16, "#FFCA28", OUTLINE, 3.5))
    s.add(rect(146, 104, 10, 34, 3, "#8D6E63", OUTLINE, 3))
    s.add(circle(151, 96, 22, "#43A047", OUTLINE, 3.5))
    # the missing piece leaves a hole, and floats out beside it
    s.add(puzzle_piece(102, 112, 36, "#5D4037", "#5D4037", 2))
    s.add(group([puzzle_piece(0, 0, 36, "#FFD54F", OUTLINE, 4.5)], "translate(176 150) rotate(14)"))
    save("entry_frame", s)


# ---------------------------------------------------------------- Game 7: signpost with a walking hen

def signpost():
    s = Svg(SIZE, SIZE)
    shadow(s, 110, 224, 70, 9)
    s.add(rect(102, 70, 20, 152, 6, fk.WOOD_SHADE, OUTLINE, LINE_W))
    s.add(rect(107, 76, 6, 140, 3, fk.WOOD))
    # an arrow board pointing along the lane
    s.add(path("M18,34 L186,34 L226,82 L186,130 L18,130 Q10,130 10,122 L10,42 Q10,34 18,34 Z",
               fk.WOOD, OUTLINE, LINE_W))
    s.add(path("M22,112 L186,112 L212,82 L220,82 L186,122 L22,122 Z", fk.WOOD_SHADE))
    s.add(fk.hen(96, 84, 0.62, sw=4, step=1))
    # apples at the post's foot
    s.add(fk.apple(60, 206, 15, sw=4))
    s.add(fk.apple(166, 208, 14, "#FDD835", "#E0B000", "#FFF59D", sw=4))
    tuft_row(s, (34, 84, 140, 196), 224)
    save("entry_sign", s)


# ---------------------------------------------------------------- Game 8: toy chest by a door

def toy_chest():
    s = Svg(SIZE, SIZE)
    shadow(s, 120, 224, 108, 9)
    # a little door behind
    s.add(path("M132,224 L132,56 Q132,24 176,24 Q220,24 220,56 L220,224 Z", "#8D5524", OUTLINE, LINE_W))
    s.add(path("M144,218 L144,60 Q144,36 176,36 Q208,36 208,60 L208,218 Z", "#A86B33"))
    s.add(circle(196, 132, 6, "#FDD835", OUTLINE, 3))
    # the open chest with toys peeping out
    s.add(path("M26,114 L42,54 L168,54 L152,114 Z", "#E53935", OUTLINE, LINE_W))        # open lid
    s.add(path("M38,106 L50,62 L158,62 L146,106 Z", "#C62828"))
    s.add(circle(68, 112, 24, "#1E88E5", OUTLINE, 4.5))                              # ball
    s.add(path("M44,112 Q68,124 92,112", "none", "#FFFFFF", 6))
    s.add(rect(100, 82, 40, 40, 6, "#FDD835", OUTLINE, 4.5, rot=-12))                # block
    s.add(circle(120, 102, 7, "#43A047"))
    s.add(path("M14,124 L170,124 L160,218 Q159,224 152,224 L32,224 Q25,224 24,218 Z", "#FB8C00", OUTLINE,
               LINE_W))
    s.add(path("M30,136 L154,136 L146,210 L38,210 Z", "#FFA726"))
    s.add(rect(10, 118, 164, 20, 7, "#FFB74D", OUTLINE, LINE_W))
    s.add(rect(78, 140, 28, 26, 6, "#FDD835", OUTLINE, 4))
    s.add(circle(92, 152, 4, OUTLINE))
    save("entry_chest", s)


# ---------------------------------------------------------------- Game 9: fruit basket with a pattern

def fruit_basket():
    s = Svg(SIZE, SIZE)
    shadow(s, 120, 222, 108, 9)
    # handle
    s.add(path("M36,120 Q120,4 204,120", "none", OUTLINE, 20))
    s.add(path("M36,120 Q120,4 204,120", "none", fk.WOOD, 11))
    # a row of fruit taking turns: apple, pear, apple, pear
    for i, x in enumerate((44, 92, 140, 188)):
        if i % 2 == 0:
            s.add(fk.apple(x, 112, 22, sw=4.5))
        else:
            s.add(fk.pear(x, 106, 22, sw=4.5))
    s.add(path("M12,124 L228,124 L206,212 Q204,220 194,220 L46,220 Q36,220 34,212 Z", fk.WOOD, OUTLINE, LINE_W))
    for y in (150, 180):
        s.add(path(f"M{18 + (y - 124) * 0.25:.1f},{y} L{222 - (y - 124) * 0.25:.1f},{y}", "none", fk.WOOD_SHADE, 5))
    for x in (64, 120, 176):
        s.add(path(f"M{x},128 L{x + (x - 120) * -0.1:.1f},216", "none", fk.WOOD_SHADE, 5))
    s.add(rect(6, 116, 228, 20, 9, fk.WOOD_LIGHT, OUTLINE, LINE_W))
    save("entry_basket", s)


# ---------------------------------------------------------------- Game 10: big and small pumpkins

def pumpkin(cx, base, r):
    cy = base - r * 0.85
    lobes = [("e", cx - r * 0.55, cy, r * 0.55, r * 0.82, 0), ("e", cx + r * 0.55, cy, r * 0.55, r * 0.82, 0),
             ("e", cx, cy, r * 0.6, r * 0.86, 0)]
    items = [path(f"M{cx - 3:.1f},{cy - r * 0.78:.1f} Q{cx - 2:.1f},{cy - r * 1.15:.1f} {cx + r * 0.22:.1f},"
                  f"{cy - r * 1.2:.1f}", "none", OUTLINE, max(10, r * 0.24)),
             path(f"M{cx - 3:.1f},{cy - r * 0.78:.1f} Q{cx - 2:.1f},{cy - r * 1.15:.1f} {cx + r * 0.22:.1f},"
                  f"{cy - r * 1.2:.1f}", "none", "#6D8B3A", max(5, r * 0.13))]
    items += fk.union(lobes, "#FB8C00", "#DB6A00", LINE_W)
    for dx in (-0.3, 0.3):
        items.append(path(f"M{cx + dx * r:.1f},{cy - r * 0.7:.1f} Q{cx + dx * r * 1.3:.1f},{cy:.1f} "
                          f"{cx + dx * r:.1f},{cy + r * 0.72:.1f}", "none", "#C75A00", 4))
    items.append(ellipse(cx - r * 0.55, cy - r * 0.3, r * 0.12, r * 0.24, "#FFCC80", opacity=0.8, rot=15))
    items.append(ellipse(cx + r * 0.3, cy - r * 1.0, r * 0.22, r * 0.1, fk.LEAF, OUTLINE, 3, rot=-20))
    return items


def pumpkins():
    s = Svg(SIZE, SIZE)
    shadow(s, 120, 214, 112, 11)
    s.add(pumpkin(164, 214, 62))
    s.add(pumpkin(72, 214, 42))
    s.add(pumpkin(24, 216, 22))
    tuft_row(s, (108, 226), 222)
    save("entry_pumpkins", s)


# ---------------------------------------------------------------- the laying hen by the coop

HEN_W, HEN_H = 180, 170


def hen_frame(k):
    """0 sitting, 1 fluffed up, 2 risen with eyes shut, 3 standing beside a new egg; asleep on the straw,
    4 breathing out and 5 breathing in (a little rounder)."""
    s = Svg(HEN_W, HEN_H)
    s.add(ellipse(90, 158, 62, 8, "#000000", opacity=0.14))
    # a bed of straw under her
    s.add(path("M22,160 Q30,136 90,134 Q150,136 158,160 Z", fk.STRAW, OUTLINE, 4))
    for x in (40, 70, 100, 130):
        s.add(path(f"M{x},152 q10,-8 20,0", "none", fk.STRAW_SHADE, 3.5))
    if k == 0:
        s.add(fk.hen(84, 112, 0.95, pose="sit"))
    elif k == 1:
        s.add(fk.hen(84, 108, 0.95, pose="sit", fluff=1.12, eyes="closed"))
    elif k == 2:
        s.add(fk.egg(78, 140, 30, 38, "#FFF3E0", "#E8CFAE", sw=4))
        s.add(fk.hen(84, 88, 0.95, pose="stand", eyes="closed", legs=True))
    elif k == 3:
        s.add(fk.hen(100, 96, 0.95, pose="stand"))
        s.add(fk.egg(40, 138, 32, 40, "#FFF3E0", "#E8CFAE", sw=4, rot=-10))
    else:
        s.add(fk.hen(84, 114, 0.95, pose="sit", eyes="closed", fluff=1.0 if k == 4 else 1.05))
    save(f"chicken_lay_{k}" if k < 4 else f"chicken_sleep_{k - 4}", s)


# ---------------------------------------------------------------- the music level, shown while held

def volume_bar():
    """Steps growing from quiet (left) to loud (right) on a white plate; the marker slides over them.
    The marker's travel is 1.687 units, so the steps span a little more than that."""
    s = Svg(230, 76)
    s.add(rect(4, 4, 222, 68, 30, "#FFFFFF", OUTLINE, LINE_W))
    s.add(rect(12, 50, 206, 12, 6, "#ECEFF1"))
    colours = ["#9CCC65", "#C0CA33", "#FDD835", "#FFB300", "#FB8C00", "#F4511E"]
    for i, c in enumerate(colours):
        x = 24 + i * 32
        h = 14 + i * 7
        s.add(rect(x, 58 - h, 22, h, 6, c, OUTLINE, 3.5))
    save("volume_bar", s)


def world_chicken():
    laying = picture_track([
        (0.0, "world/chicken_lay_0"),
        (0.7, "world/chicken_lay_1"),
        (0.95, "world/chicken_lay_0"),
        (1.15, "world/chicken_lay_1"),
        (1.45, "world/chicken_lay_2"),
        (1.9, "world/chicken_lay_3"),
    ])
    # Asleep she breathes slowly, a little rounder and back, with her eyes shut.
    sleeping = picture_track([(0.0, "world/chicken_sleep_0"), (1.8, "world/chicken_sleep_1")])
    return write_animation("world/chicken", [
        "The hen by the coop: sits, fluffs up twice, rises and shows a new egg, again and again;",
        "while the farm sleeps, she sleeps on her straw.",
        "Written by tools/content/world/entries.py.",
    ], {"parameters": {"layingLoop": {"type": "bool", "default": False},
                       "sleeping": {"type": "bool", "default": False}}, "defaultState": "idle",
        "states": {
            "idle": {"length": 1.0, "loop": True, "tracks": [picture_track([(0.0, "world/chicken_lay_0")])]},
            "laying": {"length": 3.2, "loop": True, "tracks": [laying]},
            "sleep": {"length": 3.6, "loop": True, "tracks": [sleeping]},
        },
        "transitions": [
            {"from": "*", "to": "sleep", "conditions": [["sleeping", "==", True]]},
            {"from": "sleep", "to": "idle", "conditions": [["sleeping", "==", False]]},
            {"from": "idle", "to": "laying", "conditions": [["layingLoop", "==", True]]},
            {"from": "laying", "to": "idle", "conditions": [["layingLoop", "==", False]]},
        ]})


def build():
    volume_bar()
    for fn in (nest_eggs, balloons, memory, sorting_boxes, juicer, picture_frame, signpost, toy_chest,
               fruit_basket, pumpkins):
        fn()
    for k in range(6):
        hen_frame(k)
    check_animation("world/chicken", world_chicken())


# Entry picture of each game, in game order; world/scene.py puts them where layout.BUTTONS says.
ENTRY_PICTURES = ["entry_nest", "entry_balloons", "entry_memory", "entry_boxes", "entry_juicer", "entry_frame",
                  "entry_sign", "entry_chest", "entry_basket", "entry_pumpkins"]
