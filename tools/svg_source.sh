#!/bin/sh
# Unpacks Debian's source package of SDL2_image into build/deps/src, once: the window backend compiles
# the SVG parser and rasteriser that SDL2_image is built with (nanosvg.h, nanosvgrast.h) as a library
# of its own, so that a picture is parsed once and its bands are rasterised from that one parse
# (tools/deb_source.sh fetches it).
#   tools/svg_source.sh      (prints the folder)
set -e
tools=$(cd "$(dirname "$0")" && pwd)
cd "$tools/.."
out=$(pwd)/build/deps
found=$(ls -d "$out"/src/libsdl2-image-[0-9]*/ 2>/dev/null | head -n1)
if [ -n "$found" ] && [ -f "$found/nanosvg.h" ] && [ -f "$found/nanosvgrast.h" ]; then
  echo "$found"
  exit 0
fi
# The version the system's SDL2_image was built from, so that pictures come out as they always did.
version=$(dpkg-query -W -f='${source:Version}' libsdl2-image-2.0-0 2>/dev/null || true)
"$tools/deb_source.sh" "$out" "libsdl2-image${version:+=$version}"
found=$(ls -d "$out"/src/libsdl2-image-[0-9]*/ | head -n1)
[ -f "$found/nanosvg.h" ] && [ -f "$found/nanosvgrast.h" ]
echo "$found"
