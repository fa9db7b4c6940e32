"""Writes the grown-ups' corner of the farm into assets/pictures/corner/: the six small corner buttons
(language, store, privacy, rating, play time, tap-then-tap), the eleven language flags, the panel shared
by the gate and the overlays, the gate's keys, display slots and digits, the close button, the page
arrows, the rating stars, the small clock (face and hand) that sits on the buttons while the gate rests,
the play time's clock faces with their ring, and the two ways of moving a piece (a drag, or a tap and a
tap).  The corner buttons are muted on purpose: they must not call a child the way the entry
pictures do.  No text: the words for grown-ups are text labels in the scene."""

import math

from kit import LINE_W, OUTLINE
from kit.tenths import circle, ellipse, line, path, pic_path, polygon, rect, Svg

MUTED, MUTED_SHADE, MUTED_LIGHT = "#EDE3D2", "#CDBDA5", "#FAF5EC"
ICON = "#8A7560"          # the corner icons: a quiet brown-grey
PANEL, PANEL_SHADE = "#FFF8E8", "#F1E4C8"


def save(name, svg):
    svg.save(pic_path("corner/" + name))


# ---------------------------------------------------------------- corner buttons

def corner_base(s, size=100):
    c = size / 2
    r = c - 5
    s.add(circle(c, c + 2, r, MUTED_SHADE, OUTLINE, 4))
    s.add(circle(c - 1.5, c - 2.5, r - 6, MUTED))
    s.add(ellipse(c - r * 0.35, c - r * 0.5, r * 0.25, r * 0.11, MUTED_LIGHT, rot=-35, opacity=0.9))
    return c


def button_language():
    s = Svg(100, 100)
    corner_base(s)   # the flag of the current language sits on it as a child
    save("button_language", s)


def button_store():
    s = Svg(100, 100)
    corner_base(s)
    # a shopping bag with its handle
    s.add(path("M38,44 C38,26 62,26 62,44", "none", ICON, 5))
    s.add(path("M28,42 L72,42 L76,76 Q76,80 72,80 L28,80 Q24,80 24,76 Z", ICON, OUTLINE, 3.5))
    s.add(path("M31,47 L69,47 L71,58 L29,58 Z", "#A08C77"))
    s.add(circle(40, 52, 2.6, MUTED_LIGHT))
    s.add(circle(60, 52, 2.6, MUTED_LIGHT))
    save("button_store", s)


def button_privacy():
    s = Svg(100, 100)
    corner_base(s)
    # a shield with a keyhole
    s.add(path("M50,20 L76,30 Q76,62 50,82 Q24,62 24,30 Z", ICON, OUTLINE, 3.5))
    s.add(path("M50,27 L69,34 Q69,58 50,74 Z", "#A08C77"))
    s.add(circle(50, 46, 7, MUTED_LIGHT))
    s.add(path("M46.5,49 L53.5,49 L55.5,63 L44.5,63 Z", MUTED_LIGHT))
    save("button_privacy", s)


def star_points(cx, cy, r_out, r_in, n=5):
    pts = []
    for i in range(2 * n):
        a = -math.pi / 2 + math.pi * i / n
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def button_rate():
    s = Svg(100, 100)
    corner_base(s)
    s.add(polygon(star_points(50, 52, 30, 13), ICON, OUTLINE, 3.5))
    s.add(polygon(star_points(50, 52, 17, 7.5), "#A08C77"))
    save("button_rate", s)


def crescent(cx, cy, r, fill, stroke=OUTLINE, sw=3.5, rot=-18):
    """A crescent moon: the disc less a disc moved towards the upper right."""
    d = (f"M{cx},{cy - r} A{r},{r} 0 1,0 {cx + r * 0.72},{cy + r * 0.69} "
         f"A{r * 0.82},{r * 0.82} 0 1,1 {cx},{cy - r} Z")
    return f'<g transform="rotate({rot} {cx} {cy})">' + path(d, fill, stroke, sw) + "</g>"


def button_winddown():
    s = Svg(100, 100)
    corner_base(s)
    # a moon and a small star: the farm's bedtime
    s.add(crescent(46, 54, 26, ICON))
    s.add(polygon(star_points(70, 32, 10, 4.5), "#A08C77", OUTLINE, 2.5))
    save("button_winddown", s)


# ---------------------------------------------------------------- the play time's clock faces

FACE, FACE_SHADE, PLAYED = "#FFFFFF", "#E6D5B8", "#7FA7D9"
FACE_SIZE = 170


def clock_face(s, c, r):
    s.add(circle(c, c + 3, r, FACE_SHADE, OUTLINE, LINE_W))
    s.add(circle(c - 1.5, c - 1.5, r - 7, FACE))
    for k in range(12):
        a = math.radians(k * 30)
        r0, r1 = (r - 19, r - 11) if k % 3 == 0 else (r - 16, r - 12)
        s.add(line(c + math.sin(a) * r0, c - math.cos(a) * r0, c + math.sin(a) * r1, c - math.cos(a) * r1,
                   "#B9A68F", 4 if k % 3 == 0 else 2.5))


def winddown_clock(minutes):
    """A clock whose time to play is a filled slice from twelve o'clock: 10 minutes a sixth of the face,
    30 minutes half of it, as on a kitchen timer."""
    s = Svg(FACE_SIZE, FACE_SIZE)
    c, r = FACE_SIZE / 2, FACE_SIZE / 2 - 8
    clock_face(s, c, r)
    a = math.radians(minutes * 6)
    rr = r - 22
    x, y = c + math.sin(a) * rr, c - math.cos(a) * rr
    big = 1 if minutes > 30 else 0
    s.add(path(f"M{c},{c} L{c},{c - rr} A{rr},{rr} 0 {big},1 {x:.2f},{y:.2f} Z", PLAYED, OUTLINE, 3.5))
    s.add(line(c, c, c, c - rr, OUTLINE, 5))
    s.add(circle(c, c, 7, OUTLINE))
    save(f"winddown_{minutes}", s)


def winddown_off():
    """No bedtime: the moon struck through on a bare face."""
    s = Svg(FACE_SIZE, FACE_SIZE)
    c, r = FACE_SIZE / 2, FACE_SIZE / 2 - 8
    clock_face(s, c, r)
    s.add(crescent(c - 4, c + 2, 34, "#F3DC8C", OUTLINE, 4))
    s.add(line(c - 42, c + 42, c + 42, c - 42, OUTLINE, 13))
    s.add(line(c - 42, c + 42, c + 42, c - 42, "#E39A8F", 6))
    save("winddown_off", s)


def winddown_ring():
    s = Svg(210, 210)
    s.add(circle(105, 105, 95, "none", OUTLINE, 16))
    s.add(circle(105, 105, 95, "none", "#F6C445", 9))
    save("winddown_ring", s)


# ---------------------------------------------------------------- drag, or tap and tap

PIECE, PIECE_SHADE, PLACE = "#FDD835", "#E0B92A", "#C9B79C"


SKIN, SKIN_SHADE, NAIL = "#F6CFA8", "#E2AE84", "#FCEBDD"


def fingertip(s, x, y, scale=1.0, fill=SKIN, shade=SKIN_SHADE, nail=NAIL):
    """A finger pointing down, seen from the back of the hand, its tip at (x, y)."""
    w, h = 11 * scale, 46 * scale
    s.add(path(f"M{x - w},{y - h} L{x - w},{y - w} A{w},{w} 0 0,0 {x + w},{y - w} L{x + w},{y - h}",
               fill, OUTLINE, 3.5 * scale))
    s.add(path(f"M{x + w * 0.35},{y - h} L{x + w * 0.35},{y - w * 1.1} A{w * 0.6},{w * 0.6} 0 0,1 {x + w * 0.2},{y - w * 0.4}",
               "none", shade, 3 * scale))
    s.add(rect(x - w * 0.55, y - w * 1.9, w * 1.1, w * 1.45, w * 0.5, nail, OUTLINE, 2 * scale))
    s.add(line(x - w * 0.7, y - h * 0.62, x + w * 0.7, y - h * 0.62, OUTLINE, 2.2 * scale))


def ripple(s, x, y, r, sw=3.5):
    s.add(path(f"M{x - r},{y} A{r},{r * 0.45} 0 0,0 {x + r},{y}", "none", OUTLINE, sw))
    s.add(path(f"M{x - r * 0.6},{y - r * 0.12} A{r * 0.6},{r * 0.27} 0 0,0 {x + r * 0.6},{y - r * 0.12}",
               "none", OUTLINE, sw * 0.8))


def button_taptomove():
    s = Svg(100, 100)
    corner_base(s)
    # a fingertip over two small ripples: a tap, and a tap
    ripple(s, 40, 74, 13)
    ripple(s, 66, 74, 11)
    fingertip(s, 40, 70, 0.95, ICON, "#A08C77", MUTED_LIGHT)
    save("button_taptomove", s)


def piece_and_place(s, px, py, tx, ty):
    s.add(ellipse(tx, ty + 4, 30, 13, PLACE, OUTLINE, 3.5))
    s.add(ellipse(px, py + 2, 15, 19, PIECE_SHADE, OUTLINE, 3.5))
    s.add(ellipse(px - 2, py - 1, 11, 15, PIECE))


def taptomove_drag():
    """A drag: the finger holds the piece all the way along one unbroken line to its place."""
    s = Svg(FACE_SIZE, FACE_SIZE)
    s.add(rect(8, 8, FACE_SIZE - 16, FACE_SIZE - 16, 26, FACE_SHADE, OUTLINE, LINE_W))
    s.add(rect(14, 12, FACE_SIZE - 30, FACE_SIZE - 30, 22, FACE))
    s.add(path("M46,112 C62,60 104,60 124,112", "none", "#B9A68F", 6))
    piece_and_place(s, 46, 104, 124, 124)
    fingertip(s, 46, 96, 1.0)
    save("taptomove_drag", s)


def taptomove_tap():
    """A tap and a tap: a ripple under the finger on the piece, a ripple on its place, a hop between."""
    s = Svg(FACE_SIZE, FACE_SIZE)
    s.add(rect(8, 8, FACE_SIZE - 16, FACE_SIZE - 16, 26, FACE_SHADE, OUTLINE, LINE_W))
    s.add(rect(14, 12, FACE_SIZE - 30, FACE_SIZE - 30, 22, FACE))
    for k in range(5):
        t = (k + 0.5) / 5
        x = 46 + (124 - 46) * t
        y = 100 - 150 * t * (1 - t)
        s.add(circle(x, y, 3.5, "#B9A68F"))
    piece_and_place(s, 46, 112, 124, 124)
    ripple(s, 124, 132, 24)
    ripple(s, 46, 136, 20)
    fingertip(s, 124, 118, 1.0)
    save("taptomove_tap", s)


# ---------------------------------------------------------------- flags

FW, FH = 132, 88
X0, Y0 = 4, 4
W, H = FW - 8, FH - 8


def flag(name, items):
    s = Svg(FW, FH)
    s.add(items)
    # the outline last: it also trims the stripes' square corners to the rounded edge
    s.add(rect(X0, Y0, W, H, 6, "none", OUTLINE, 6))
    save("flag_" + name, s)


def stripes_h(colours, weights=None):
    weights = weights or [1] * len(colours)
    total, y, out = sum(weights), Y0, []
    for c, w in zip(colours, weights):
        h = H * w / total
        out.append(rect(X0, y, W, h + 0.5, 0, c))
        y += h
    return out


def stripes_v(colours):
    out = []
    for i, c in enumerate(colours):
        out.append(rect(X0 + W * i / len(colours), Y0, W / len(colours) + 0.5, H, 0, c))
    return out


def nordic(field, cross, edge=None):
    cx = X0 + W * 0.37
    cy = Y0 + H / 2
    out = [rect(X0, Y0, W, H, 0, field)]
    if edge:
        out += [rect(cx - 11, Y0, 22, H, 0, edge), rect(X0, cy - 11, W, 22, 0, edge)]
    out += [rect(cx - 7, Y0, 14, H, 0, cross), rect(X0, cy - 7, W, 14, 0, cross)]
    return out


def union():
    cx, cy = X0 + W / 2, Y0 + H / 2
    out = [rect(X0, Y0, W, H, 0, "#012169")]
    # the diagonals stop short of the rounded corners, which they would otherwise poke out of
    ix, iy = 5, 5 * H / W
    for (ax, ay, bx, by) in ((X0 + ix, Y0 + iy, X0 + W - ix, Y0 + H - iy), (X0 + ix, Y0 + H - iy, X0 + W - ix, Y0 + iy)):
        out.append(line(ax, ay, bx, by, "#FFFFFF", 17))
        out.append(line(ax, ay, bx, by, "#C8102E", 6))
    out += [rect(cx - 14, Y0, 28, H, 0, "#FFFFFF"), rect(X0, cy - 14, W, 28, 0, "#FFFFFF")]
    out += [rect(cx - 8, Y0, 16, H, 0, "#C8102E"), rect(X0, cy - 8, W, 16, 0, "#C8102E")]
    return out


def portugal():
    split = X0 + W * 0.4
    out = [rect(X0, Y0, W, H, 0, "#DA291C"), rect(X0, Y0, split - X0, H, 0, "#046A38")]
    cy = Y0 + H / 2
    out.append(circle(split, cy, 19, "none", "#FFE000", 6))
    out.append(path(f"M{split - 9},{cy - 11} L{split + 9},{cy - 11} L{split + 9},{cy + 3} "
                    f"Q{split + 9},{cy + 12} {split},{cy + 14} Q{split - 9},{cy + 12} {split - 9},{cy + 3} Z",
                    "#FFFFFF", "#DA291C", 3))
    out.append(rect(split - 3, cy - 5, 6, 9, 1, "#002B7F"))
    return out


def flags():
    flag("en", union())
    flag("de", stripes_h(["#1A1A1A", "#DD0000", "#FFCE00"]))
    flag("fr", stripes_v(["#0055A4", "#FFFFFF", "#EF4135"]))
    flag("es", stripes_h(["#AA151B", "#F1BF00", "#AA151B"], [1, 2, 1]))
    flag("it", stripes_v(["#009246", "#FFFFFF", "#CE2B37"]))
    flag("pt", portugal())
    flag("nl", stripes_h(["#AE1C28", "#FFFFFF", "#21468B"]))
    flag("dk", nordic("#C8102E", "#FFFFFF"))
    flag("se", nordic("#006AA7", "#FECC00"))
    flag("pl", stripes_h(["#FFFFFF", "#DC143C"]))
    flag("ru", stripes_h(["#FFFFFF", "#0039A6", "#D52B1E"]))


# ---------------------------------------------------------------- panel, keys, digits

def panel():
    w, h = 900, 720
    s = Svg(w, h)
    s.add(rect(10, 16, w - 20, h - 24, 48, PANEL_SHADE, OUTLINE, LINE_W + 1))
    s.add(rect(18, 14, w - 36, h - 40, 42, PANEL))
    s.add(path(f"M70,40 L{w - 70},40", "none", "#FFFFFF", 8))
    save("panel", s)


def key(name, face, shade):
    s = Svg(130, 130)
    s.add(rect(8, 12, 114, 112, 26, shade, OUTLINE, LINE_W))
    s.add(rect(14, 10, 102, 98, 22, face))
    save(name, s)


def slot():
    s = Svg(110, 140)
    s.add(rect(6, 6, 98, 128, 20, "#F3E7CF", OUTLINE, 4))
    s.add(rect(12, 12, 86, 12, 6, "#E4D3B2"))
    s.add(path("M30,118 L80,118", "none", "#D9C49C", 5))
    save("slot", s)


DIGITS = {
    0: ['<ellipse cx="0" cy="0" rx="21" ry="33"/>'],
    1: ["M-13,-20 L5,-34 L5,35"],
    2: ["M-21,-17 C-21,-42 22,-42 22,-16 C22,2 -4,14 -22,35 L24,35"],
    3: ["M-20,-28 C-4,-42 23,-35 21,-16 C19,-4 8,-2 -1,-1 C12,0 25,8 23,20 C20,42 -9,42 -24,28"],
    4: ["M11,35 L11,-34 L-24,14 L25,14"],
    5: ["M20,-33 L-15,-33 L-19,-3 C0,-13 25,-7 24,13 C23,39 -8,42 -23,28"],
    6: ["M17,-31 C-6,-40 -23,-18 -23,8 C-23,31 -7,36 1,36 C17,36 24,24 24,11 C24,-3 13,-10 1,-10 "
        "C-11,-10 -21,-2 -23,8"],
    7: ["M-22,-33 L23,-33 L-5,35"],
    8: ['<circle cx="0" cy="-17" r="15"/>', '<circle cx="0" cy="17" r="19"/>'],
    9: ["M-17,31 C6,40 23,18 23,-8 C23,-31 7,-36 -1,-36 C-17,-36 -24,-24 -24,-11 C-24,3 -13,10 -1,10 "
        "C11,10 21,2 23,-8"],
}


def digit(d):
    s = Svg(80, 100)
    shapes = []
    for part in DIGITS[d]:
        shapes.append(part if part.startswith("<") else f'<path d="{part}"/>')
    s.add(f'<g transform="translate(40 50)" fill="none" stroke="{OUTLINE}" stroke-width="12" '
          f'stroke-linecap="round" stroke-linejoin="round">\n' + "\n".join(shapes) + "\n</g>")
    save(f"digit_{d}", s)


def key_delete():
    s = Svg(90, 64)
    s.add(path("M30,6 L82,6 Q86,6 86,10 L86,54 Q86,58 82,58 L30,58 L6,32 Z", "#FFE0B2", OUTLINE, 5))
    s.add(path("M44,20 L68,44 M68,20 L44,44", "none", OUTLINE, 8))
    save("key_delete", s)


def close_button():
    s = Svg(100, 100)
    s.add(circle(50, 52, 44, "#C9786E", OUTLINE, LINE_W))
    s.add(circle(48.5, 48.5, 37, "#E39A8F"))
    s.add(path("M34,35 L66,67 M66,35 L34,67", "none", OUTLINE, 13))
    s.add(path("M34,35 L66,67 M66,35 L34,67", "none", "#FFFFFF", 6))
    save("close", s)


def arrow(name, direction):
    s = Svg(110, 110)
    s.add(circle(55, 57, 48, "#9CC7A4", OUTLINE, LINE_W))
    s.add(circle(53.5, 53.5, 41, "#B7DDB9"))
    pts = [(42, 30), (74, 55), (42, 80)] if direction > 0 else [(68, 30), (36, 55), (68, 80)]
    s.add(polygon(pts, "#FFFFFF", OUTLINE, 5))
    save(name, s)


def stars():
    s = Svg(520, 110)
    for i in range(5):
        cx = 56 + i * 102
        s.add(polygon(star_points(cx, 58, 46, 20), "#F6C445", OUTLINE, LINE_W))
        s.add(polygon(star_points(cx - 4, 54, 24, 10.5), "#FFE28A"))
    save("stars", s)


CLOCK = 64   # the clock's pictures are square and share their centre, about which the hand turns


def rest_clock():
    s = Svg(CLOCK, CLOCK)
    c = CLOCK / 2
    s.add(circle(c, c + 1.5, c - 4, "#F6C445", OUTLINE, 4))
    s.add(circle(c, c, c - 10, PANEL, OUTLINE, 2.5))
    for i in range(4):   # a tick at twelve, three, six and nine
        a = math.pi / 2 * i
        x, y = math.sin(a), -math.cos(a)
        s.add(line(c + x * (c - 16), c + y * (c - 16), c + x * (c - 12.5), c + y * (c - 12.5), ICON, 3))
    save("rest_clock", s)


def rest_clock_hand():
    s = Svg(CLOCK, CLOCK)
    c = CLOCK / 2
    s.add(line(c, c, c, 14, OUTLINE, 4.5))
    s.add(circle(c, c, 3.6, OUTLINE))
    save("rest_clock_hand", s)


def build():
    button_language()
    button_store()
    button_privacy()
    button_rate()
    button_winddown()
    flags()
    panel()
    key("key", "#FFFFFF", "#E6D5B8")
    key("key_pressed", "#F6E7C6", "#D9C29A")
    slot()
    for d in range(10):
        digit(d)
    key_delete()
    close_button()
    arrow("arrow_back", -1)
    arrow("arrow_forward", 1)
    stars()
    rest_clock()
    rest_clock_hand()
    winddown_off()
    for minutes in (10, 20, 30):
        winddown_clock(minutes)
    winddown_ring()
    button_taptomove()
    taptomove_drag()
    taptomove_tap()
