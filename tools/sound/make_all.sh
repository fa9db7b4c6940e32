#!/bin/sh
# Regenerates every sound of the game under assets/sounds and writes the loudness report
# (assets/sounds/REPORT.md), printing its summary and any problems.
# Tools: python3 (standard library only), espeak-ng, sox, fluidsynth with fluid-soundfont-gm, vorbis-tools.
set -e
cd "$(dirname "$0")"
# Every tool first, so that a missing one stops the run before any sound is rewritten.
. ../need.sh
need python3 python3
need espeak-ng espeak-ng
need sox sox
need fluidsynth fluidsynth
need oggenc vorbis-tools
need oggdec vorbis-tools
need_file /usr/share/sounds/sf2/FluidR3_GM.sf2 fluid-soundfont-gm
need_done
python3 make_voices.py
python3 make_sfx.py
python3 make_music.py
status=0
python3 report.py > /tmp/barnlark-sound-report.$$ || status=$?
sed -n '/## Summary/,/## Every clip/p' /tmp/barnlark-sound-report.$$ | sed '$d'
rm -f /tmp/barnlark-sound-report.$$
exit $status
