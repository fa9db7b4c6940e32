"""The program's icon for the desktop's application menu: a hen and her chick on a green hill under a
blue sky, on a rounded square.  Writes the SVG and the PNG sizes of the hicolor icon theme into
packaging/linux/icons/ (PNGs need rsvg-convert)."""

import os
import shutil
import subprocess

from farmkit import chick, hen
from svgkit import OUTLINE, REPO, Svg, circle, ellipse, group, linear_gradient, path, rect

APP_ID = "org.barnlark.Barnlark"
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
OUT = os.path.join(REPO, "packaging", "linux", "icons")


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


def main():
    os.makedirs(OUT, exist_ok=True)
    svg = os.path.join(OUT, APP_ID + ".svg")
    icon().save(svg)
    if not shutil.which("rsvg-convert"):
        print("rsvg-convert missing: only the SVG was written")
        return
    for size in SIZES:
        png = os.path.join(OUT, f"{size}x{size}", APP_ID + ".png")
        os.makedirs(os.path.dirname(png), exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png, svg], check=True)


if __name__ == "__main__":
    main()
