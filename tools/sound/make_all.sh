#!/bin/sh
# Regenerates every sound of the game under assets/sounds and prints the loudness report.
# Tools: espeak-ng, sox, fluidsynth with fluid-soundfont-gm, vorbis-tools, python3 with numpy.
set -e
cd "$(dirname "$0")"

# A python3 that has numpy (the Debian one, when a different python3 comes first on PATH).
PY=""
for p in python3 /usr/bin/python3; do
    if command -v "$p" >/dev/null 2>&1 && "$p" -c "import numpy" >/dev/null 2>&1; then PY="$p"; break; fi
done
if [ -z "$PY" ]; then
    if command -v python3 >/dev/null 2>&1; then
        echo "numpy missing: apt-get install python3-numpy" >&2
    else
        echo "python3 missing: apt-get install python3 python3-numpy" >&2
    fi
    exit 2
fi

"$PY" make_voices.py
"$PY" make_sfx.py
"$PY" make_music.py
"$PY" report.py > /dev/null
"$PY" report.py | sed -n '/## Summary/,/## Every clip/p'
