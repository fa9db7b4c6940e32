#!/bin/sh
# Installs the Debian packages Barnlark needs to build, test and regenerate its content, skipping
# those already present. Uses sudo when not run as root.
set -e
PACKAGES="build-essential cmake ninja-build pkg-config
libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
nlohmann-json3-dev libvorbis-dev libgtest-dev libgmock-dev libbenchmark-dev
fonts-dejavu-core xvfb xauth
desktop-file-utils appstream"
# Only for regenerating content (tools/): set BARNLARK_CONTENT_TOOLS=1.
if [ "${BARNLARK_CONTENT_TOOLS:-0}" = 1 ]; then
  PACKAGES="$PACKAGES espeak-ng sox libsox-fmt-all fluidsynth fluid-soundfont-gm vorbis-tools imagemagick librsvg2-bin python3"
fi
# Only for the performance figures (tools/perf.sh): set BARNLARK_PERF_TOOLS=1.
if [ "${BARNLARK_PERF_TOOLS:-0}" = 1 ]; then
  PACKAGES="$PACKAGES valgrind python3"
fi
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -z "$missing" ]; then
  "$(dirname "$0")/svg_source.sh" >/dev/null
  exit 0
fi
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
"$(dirname "$0")/svg_source.sh" >/dev/null
