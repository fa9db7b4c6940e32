#!/bin/sh
# Builds Barnlark for the web into build/web/site: installs what is missing (emscripten and the
# source-package tools; uses sudo when not root), builds the libraries once (tools/web_deps.sh),
# then the game with the `web` preset. Serve the folder over http(s) and open index.html.
#   BARNLARK_WEB_PACKAGES="chromium npm" adds packages to install (tools/web_test.sh does).
set -e
cd "$(dirname "$0")/.."
tools/deps.sh
missing=""
for p in emscripten dpkg-dev xz-utils $BARNLARK_WEB_PACKAGES; do
  if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "installing:$missing"
  $SUDO apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
tools/web_deps.sh build/web
cmake --preset web
cmake --build --preset web
