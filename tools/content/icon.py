"""The program's icon for the desktop's application menu: a hen and her chick on a green hill under a
blue sky, on a rounded square.  Writes the SVG and the PNG sizes of the hicolor icon theme into
packaging/linux/icons/ (the PNGs by rsvg-convert)."""

import subprocess

from kit import OUTLINE, target
from kit.farm import chick, hen
from kit.tenths import circle, ellipse, group, linear_gradient, path, rect, Svg

APP_ID = "org.barnlark.Barnlark"
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
OUT = "packaging/linux/icons"


def icon():
    s = Svg(512, 512)
    s.defs.append(linear_gradient("sky", [(0, "#7CC8F4"), (1, "#CDEBFB")]))
    s.defs.append('<clipPath id="tile"><rect x="24" y="24" width="464" height="464" rx="96"/></clipPath>')
    scene = [
        rect(24, 24, 464, 464, 96, "url(#sky)"),
        circle(392, 128, 46, "#FFE082", "#F9A825", 5),
        ellipse(150, 118, 62, 26, "#FFFFFF"),
        ellipse(196, 104, 40, 24, "#FFFFFF"),
        # Two hills, the far one darker.
        path("M24,330 C120,262 230,270 320,318 C390,290 450,292 488,306 L488,488 L24,488 Z", "#7CB342"),
        path("M24,380 C150,318 330,322 488,372 L488,488 L24,488 Z", "#9CCC65", OUTLINE, 5),
    ]
    s.add(group(scene, transform=None).replace("<g>", '<g clip-path="url(#tile)">', 1))
    s.add(group(hen(0, 0, s=2.05, sw=5), transform="translate(206 312)"))
    s.add(chick(376, 384, 58, wings="open", sw=5))
    s.add(rect(24, 24, 464, 464, 96, "none", OUTLINE, 12))
    return s


def build():
    svg = f"{OUT}/{APP_ID}.svg"
    icon().save(svg)
    for size in SIZES:
        render_png(svg, f"{OUT}/{size}x{size}/{APP_ID}.png", size)


def render_png(svg, png, size):
    """SVG to a square PNG of SIZE px, both paths in the output tree."""
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", target(png), target(svg)], check=True)
