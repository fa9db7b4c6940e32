#!/bin/sh
# Unpacks Debian's source package of SDL2_image into build/deps/src, once: the window backend compiles
# the SVG parser and rasteriser that SDL2_image is built with (nanosvg.h, nanosvgrast.h) as a library
# of its own, so that a picture is parsed once and its bands are rasterised from that one parse. The
# system's apt configuration is left as it is: a private list of source packages on the mirror this
# machine already uses. Without it the build falls back to SDL2_image's loader (slower to start).
#   tools/svg_source.sh      (prints the folder)
set -e
cd "$(dirname "$0")/.."
out=$(pwd)/build/deps
found=$(ls -d "$out"/src/libsdl2-image-[0-9]*/ 2>/dev/null | head -n1)
if [ -n "$found" ] && [ -f "$found/nanosvg.h" ] && [ -f "$found/nanosvgrast.h" ]; then
  echo "$found"
  exit 0
fi
mkdir -p "$out/apt/lists/partial" "$out/apt/cache/archives/partial" "$out/src"
mirror=$(grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' | grep -v security | head -n1)
[ -n "$mirror" ] || mirror=$(grep -hs '^deb ' /etc/apt/sources.list | awk '{print $2}' | grep -v security | head -n1)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" >"$out/apt/sources.list"
APT="-o Dir::Etc::SourceList=$out/apt/sources.list -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists=$out/apt/lists -o Dir::Cache=$out/apt/cache -o Debug::NoLocking=1 -o APT::Sandbox::User=root"
# shellcheck disable=SC2086
apt-get $APT update -qq >&2
# The version the system's SDL2_image was built from, so that pictures come out as they always did.
version=$(dpkg-query -W -f='${source:Version}' libsdl2-image-2.0-0 2>/dev/null || true)
cd "$out/src"
# shellcheck disable=SC2086
apt-get $APT source -qq --only-source "libsdl2-image${version:+=$version}" >&2
found=$(ls -d "$out"/src/libsdl2-image-[0-9]*/ | head -n1)
[ -f "$found/nanosvg.h" ] && [ -f "$found/nanosvgrast.h" ]
echo "$found"
