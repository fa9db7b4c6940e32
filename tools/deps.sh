#!/bin/sh
# Installs the Debian packages Barnlark needs to build, test and regenerate its content, skipping
# those already present. Uses sudo when not run as root.
set -e
PACKAGES="build-essential cmake ninja-build pkg-config
libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
nlohmann-json3-dev libvorbis-dev libgtest-dev libgmock-dev libbenchmark-dev
fonts-dejavu-core xvfb xauth
desktop-file-utils appstream"
# Only for making and checking the content (tools/content/build.py; imagemagick for
# tools/content/contact_sheet.sh): set BARNLARK_CONTENT_TOOLS=1.
if [ "${BARNLARK_CONTENT_TOOLS:-0}" = 1 ]; then
  PACKAGES="$PACKAGES espeak-ng sox libsox-fmt-all fluidsynth fluid-soundfont-gm vorbis-tools imagemagick librsvg2-bin python3"
fi
# Only for the performance figures (tools/perf.sh): set BARNLARK_PERF_TOOLS=1.
if [ "${BARNLARK_PERF_TOOLS:-0}" = 1 ]; then
  PACKAGES="$PACKAGES valgrind python3"
fi
# Only for checking the Debian package (lintian): set BARNLARK_PACKAGE_TOOLS=1.
if [ "${BARNLARK_PACKAGE_TOOLS:-0}" = 1 ]; then
  PACKAGES="$PACKAGES lintian"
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
# Another install (a second deps.sh, unattended upgrades) may hold apt's locks: wait for it, up to
# BARNLARK_APT_WAIT seconds, rather than fail. apt-get install waits for dpkg's lock when told to;
# apt-get update does not wait for its lists' lock, so it is tried again while that lock is held.
WAIT=${BARNLARK_APT_WAIT:-600}
case $WAIT in '' | *[!0-9]*) WAIT=600 ;; esac
waited=0
until log=$($SUDO env LC_ALL=C apt-get update -qq 2>&1); do
  case $log in
  *"Could not get lock"*) [ "$waited" -lt "$WAIT" ] || { echo "$log" >&2; exit 1; } ;;
  *) echo "$log" >&2; exit 1 ;;
  esac
  [ "$waited" -gt 0 ] || echo "waiting for another package manager to finish (apt-get update)"
  sleep 5
  waited=$((waited + 5))
done
[ -z "$log" ] || echo "$log"
# apt-get -qq waits without a word: say so when dpkg's lock is held (lslocks lists fcntl locks too).
if lslocks -n -o PATH 2>/dev/null | grep -qx /var/lib/dpkg/lock-frontend; then
  echo "waiting for another package manager to finish (dpkg)"
fi
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout="$WAIT" \
  --no-install-recommends $missing
"$(dirname "$0")/svg_source.sh" >/dev/null
