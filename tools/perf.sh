#!/bin/sh
# Builds the release program and prints its performance figures (tools/perf.py): cold start against a
# minimal SDL program, peak memory, rasterisations, instructions per frame, headless frames per second.
# Needs xvfb-run and valgrind (BARNLARK_PERF_TOOLS=1 tools/deps.sh installs them). Arguments go to
# tools/perf.py (for example --skip callgrind, --pairs 9).
set -e
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target barnlark start_reference
exec xvfb-run -a -s "-screen 0 2400x1200x24" python3 tools/perf.py "$@"
