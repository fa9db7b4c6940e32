#!/bin/sh
# One look at the whole art and sound kit:
#   out/review/contact_sheet.png  every picture and the first frame of every animation state, labelled
#   assets/sounds/REPORT.md       length, peak, RMS, loudness, brightness and loop seam of every sound
# and a short summary of both on stdout. Exits non-zero when a picture of an animation is missing or a
# sound is flagged (too loud, harsh, clipped, a seam, far from its group).
#   usage: tools/review.sh [tile size in px, default 180]
set -eu
cd "$(dirname "$0")/.."
. tools/need.sh
need python3 python3
need sox sox
need oggdec vorbis-tools
need rsvg-convert librsvg2-bin
need montage imagemagick
need_done

status=0
mkdir -p out/review
sh tools/content/contact_sheet.sh "${1:-180}" || status=1

python3 tools/content/build.py --only report || status=1
cp assets/sounds/REPORT.md out/review/sounds.md
echo
sed -n '/^## Summary/,/^## Every clip/p' out/review/sounds.md | sed '$d'
# The extremes among the effects and the music, from the table.
python3 - out/review/sounds.md <<'PY'
import sys
rows = []
for line in open(sys.argv[1], encoding="utf-8"):
    cells = [c.strip() for c in line.strip().strip("|").split("|")]
    if len(cells) == 11 and cells[0].endswith(".ogg"):
        rows.append({"file": cells[0], "peak": float(cells[3]), "rms": float(cells[4]), "hf": float(cells[7])})
for group in ("sfx", "music", "voices"):
    rs = [r for r in rows if r["file"].startswith(group + "/")]
    if not rs:
        continue
    hi = max(rs, key=lambda r: r["peak"])
    loud = max(rs, key=lambda r: r["rms"])
    quiet = min(rs, key=lambda r: r["rms"])
    bright = max(rs, key=lambda r: r["hf"])
    print(f"{group}: highest peak {hi['file']} {hi['peak']:.1f} dBFS; RMS {quiet['rms']:.1f} ({quiet['file']}) "
          f"to {loud['rms']:.1f} ({loud['file']}), spread {loud['rms'] - quiet['rms']:.1f} dB; "
          f"brightest {bright['file']} {bright['hf']:.1f} dB above 5 kHz")
PY
echo "sheet: out/review/contact_sheet.png; sounds: assets/sounds/REPORT.md"
exit $status
