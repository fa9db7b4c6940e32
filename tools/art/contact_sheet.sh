#!/bin/sh
# Renders every picture under assets/pictures into one labelled sheet (out/contact_sheet.png) and the first
# picture of every animation state into out/animation_sheet.png, so the whole kit can be reviewed at a glance.
# Needs rsvg-convert, ImageMagick (montage) and python3.
#   usage: tools/art/contact_sheet.sh [tile size in px, default 180]
set -eu
cd "$(dirname "$0")/../.."
tile="${1:-180}"
work=out/sheet
rm -rf "$work"
mkdir -p "$work/pics" "$work/anims"

# One PNG per picture, fitted into a tile, named after the picture ("shared/hand" -> shared__hand.png).
find assets/pictures -name '*.svg' | sort | while read -r svg; do
    name="${svg#assets/pictures/}"
    name="${name%.svg}"
    printf '%s\t%s\n' "$svg" "$work/pics/$(printf '%s' "$name" | sed 's#/#__#g').png"
done > "$work/list.tsv"
# shellcheck disable=SC2016
tr '\t' '\n' < "$work/list.tsv" | xargs -n 2 -P "$(nproc)" sh -c \
    'rsvg-convert -a -w "$0" -h "$0" "$1" -o "$2"' "$tile"

sheet() {  # sheet OUT FILES...: a labelled montage; the label is the file name, "__" read as "/"
    out="$1"
    shift
    for png in "$@"; do
        label="$(basename "$png" .png | sed -e 's#__#/#g' -e 's#^[0-9]*_##')"
        set -- "$@" -label "$label" "$png"
        shift
    done
    montage -font DejaVu-Sans -pointsize 11 -background '#9DB7C9' -fill '#1B1B1B' \
        -geometry "${tile}x${tile}+6+6" -tile 10x "$@" "$out"
}

set -- "$work"/pics/*.png
sheet out/contact_sheet.png "$@"

# The first picture of each animation state.
python3 - "$work/anims" "$tile" <<'EOF'
import json, os, re, shutil, subprocess, sys

out_dir, tile = sys.argv[1], sys.argv[2]

def strip_comments(text):
    # Remove // and /* */ comments outside strings.
    res, i, n, in_str = [], 0, len(text), False
    while i < n:
        c = text[i]
        if in_str:
            res.append(c)
            if c == "\\" and i + 1 < n:
                res.append(text[i + 1]); i += 2; continue
            if c == '"':
                in_str = False
            i += 1
        elif c == '"':
            in_str = True; res.append(c); i += 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        else:
            res.append(c); i += 1
    return "".join(res)

missing = []
index = 0
for root, _, files in sorted(os.walk("assets/animations")):
    for fn in sorted(files):
        if not fn.endswith(".json"):
            continue
        full = os.path.join(root, fn)
        anim = os.path.relpath(full, "assets/animations")[:-5]
        data = json.loads(strip_comments(open(full, encoding="utf-8").read()))
        for state, body in data.get("states", {}).items():
            first = None
            for track in body.get("tracks", []):
                if track.get("property") == "picture":
                    for _, pic in track.get("keys", []):
                        if not os.path.exists(f"assets/pictures/{pic}.svg"):
                            missing.append(f"{anim}:{state}: {pic}")
                    if first is None and track.get("keys"):
                        first = track["keys"][0][1]
            label = f"{anim.replace('/', '__')}-{state}"
            png = os.path.join(out_dir, f"{index:04d}_{label}.png")
            index += 1
            svg = f"assets/pictures/{first}.svg" if first else None
            if svg and os.path.exists(svg):
                subprocess.run(["rsvg-convert", "-a", "-w", tile, "-h", tile, svg, "-o", png], check=True)
            else:
                subprocess.run(["convert", "-size", f"{tile}x{tile}", "xc:none", png], check=True)
for m in missing:
    print("missing picture in animation", m, file=sys.stderr)
sys.exit(1 if missing else 0)
EOF
if ls "$work"/anims/*.png >/dev/null 2>&1; then
    set -- "$work"/anims/*.png
    sheet out/animation_sheet.png "$@"
fi
echo "wrote out/contact_sheet.png and out/animation_sheet.png"
