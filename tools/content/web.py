"""The web page's own pictures: the big "play" button a child taps first, the app icon (with its
PNG sizes for the manifest), and the picture of the page shown when the browser cannot run the game
(a sleeping chick)."""

from icon import render_png
from kit import OUTLINE
from kit.farm import chick
from kit.tenths import circle, ellipse, path, polygon, rect, Svg

WEB = "web"
ICON_SIZES = [192, 512]
SKY, GRASS, GRASS_SHADE = "#8FD3F4", "#7CC35A", "#5FA53F"


def play_button():
    s = Svg(400, 400)
    s.add(circle(200, 212, 170, "#2E7D32"))
    s.add(circle(200, 200, 170, "#43A047", OUTLINE, 10))
    s.add(ellipse(150, 130, 70, 40, "#A5D6A7", opacity=0.55, rot=-30))
    s.add(polygon([(160, 110), (160, 290), (300, 200)], "#FFFFFF", OUTLINE, 10))
    s.save(f"{WEB}/play.svg")


def turn_phone():
    """A phone lying down, with a round arrow: hold it the wide way."""
    s = Svg(400, 400)
    s.add(path("M110,95 A150,150 0 0 1 305,128", "none", OUTLINE, 26))
    s.add(path("M110,95 A150,150 0 0 1 305,128", "none", "#FDD835", 14))
    s.add(polygon([(300, 100), (350, 165), (280, 170)], "#FDD835", OUTLINE, 8))
    s.add(rect(70, 170, 260, 150, 26, "#4FC3F7", OUTLINE, 10))
    s.add(rect(95, 192, 210, 106, 12, "#E1F5FE", OUTLINE, 6))
    s.add(circle(316, 245, 7, OUTLINE))
    s.add(chick(200, 250, 34, face="happy", sw=4))
    s.save(f"{WEB}/turn.svg")


def scene(size, eyes, square=False):
    """The chick on the meadow; `square` fills every corner, for a home screen that cuts its own shape
    (the chick stays inside the middle circle of 40% of the side that every shape keeps)."""
    s = Svg(size, size)
    k = size / 512
    r = 0 if square else 110 * k
    s.add(rect(0, 0, size, size, r, SKY))
    s.add(path(f"M0,{330 * k:.1f} Q{256 * k:.1f},{250 * k:.1f} {size},{330 * k:.1f} L{size},{size - r:.1f} "
               f"Q{size},{size} {size - r:.1f},{size} L{r:.1f},{size} Q0,{size} 0,{size - r:.1f} Z",
               GRASS))
    s.add(ellipse(120 * k, 120 * k, 60 * k, 36 * k, "#FFFFFF", opacity=0.9))
    # Filling every corner, the chick is drawn a little smaller and nearer the middle, with room to spare
    # inside the circle.
    cy, size = (268, 100) if square else (290, 120)
    s.add(chick(256 * k, cy * k, size * k, wings="open" if eyes == "open" else "down",
                face="happy" if eyes == "open" else "closed", sw=8 * k))
    return s


def build():
    play_button()
    turn_phone()
    scene(512, "open").save(f"{WEB}/icon.svg")
    for size in ICON_SIZES:
        render_png(f"{WEB}/icon.svg", f"{WEB}/icon-{size}.png", size)
    scene(512, "closed").save(f"{WEB}/sleeping.svg")
    # The home-screen icons: full-bleed for the shapes Android cuts, and opaque for iOS, which rounds
    # the corners itself.
    scene(512, "open", square=True).save(f"{WEB}/icon-maskable.svg")
    render_png(f"{WEB}/icon-maskable.svg", f"{WEB}/icon-maskable-512.png", 512)
    render_png(f"{WEB}/icon-maskable.svg", f"{WEB}/apple-touch-icon.png", 180)
