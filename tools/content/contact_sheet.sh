#!/bin/sh
# Renders every picture under assets/pictures and the first picture of every animation state into one
# labelled sheet, out/review/contact_sheet.png, so the whole kit can be reviewed at a glance. An
# animation frame that names a missing picture shows as an empty tile and is listed on stderr.
#   usage: tools/content/contact_sheet.sh [tile size in px, default 180]
# Needs rsvg-convert (librsvg2-bin), ImageMagick (imagemagick), fonts-dejavu-core and python3.
set -eu
cd "$(dirname "$0")/../.."
. tools/need.sh
need rsvg-convert librsvg2-bin
need montage imagemagick
need convert imagemagick
need python3 python3
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
need_file "$font" fonts-dejavu-core
need_done
tile="${1:-180}"
work=out/review/sheet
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
    montage -font "$font" -pointsize 11 -background '#9DB7C9' -fill '#1B1B1B' \
        -geometry "${tile}x${tile}+6+6" -tile 10x "$@" "$out"
}

set -- "$work"/pics/*.png
sheet "$work/pictures.png" "$@"

# The first picture of each animation state.
status=0
python3 - "$work/anims" "$tile" <<'EOF' || status=1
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
title() {  # title OUT TEXT: a heading strip as wide as the sheet
    convert -size "$(identify -format %w "$work/pictures.png")x44" xc:'#9DB7C9' -font "$font" -pointsize 24 \
        -fill '#1B1B1B' -gravity west -annotate +12+0 "$2" "$1"
}
title "$work/t1.png" "Pictures ($(ls "$work"/pics/*.png | wc -l))"
parts="$work/t1.png $work/pictures.png"
if ls "$work"/anims/*.png >/dev/null 2>&1; then
    set -- "$work"/anims/*.png
    sheet "$work/animations.png" "$@"
    title "$work/t2.png" "Animation states, first frame ($#)"
    parts="$parts $work/t2.png $work/animations.png"
fi
# shellcheck disable=SC2086
convert $parts -background '#9DB7C9' -append +repage -depth 8 out/review/contact_sheet.png
echo "wrote out/review/contact_sheet.png"
exit $status
