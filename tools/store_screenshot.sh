#!/bin/sh
# Remakes packaging/linux/screenshots/world.png, the picture the AppStream metainfo shows in software
# centres: the farm as it opens full screen on a 1920×1080 display (seed 1, so the same picture each
# time). Needs a built program and Xvfb.
# usage: tools/store_screenshot.sh [PROGRAM]   (default build/release/barnlark)
set -e
cd "$(dirname "$0")/.."
program=${1:-build/release/barnlark}
out=packaging/linux/screenshots/world.png
mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 1920x1080x24" "$program" --scene World --seconds 3 --mute --seed 1 --screenshot "$out"
echo "wrote $out"
