#!/bin/sh
# Regenerates every sound of the game under assets/sounds and writes the loudness report
# (assets/sounds/REPORT.md), printing its summary and any problems.
# Tools: python3 (standard library only), espeak-ng, sox, fluidsynth with fluid-soundfont-gm, vorbis-tools.
set -e
cd "$(dirname "$0")"
if ! command -v python3 >/dev/null 2>&1; then
    echo "python3 missing: apt-get install python3" >&2
    exit 2
fi
python3 make_voices.py
python3 make_sfx.py
python3 make_music.py
status=0
python3 report.py > /tmp/barnlark-sound-report.$$ || status=$?
sed -n '/## Summary/,/## Every clip/p' /tmp/barnlark-sound-report.$$ | sed '$d'
rm -f /tmp/barnlark-sound-report.$$
exit $status
