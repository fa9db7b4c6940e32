#!/bin/sh
# The web build and its browser test in one command, on a fresh Debian machine as on this one:
# installs what is missing (emscripten, chromium, npm; uses sudo when not root), builds
# (tools/web_build.sh), installs puppeteer-core from the npm registry without its browser download,
# and plays the page in headless chromium (tests/web/browser_test.mjs).
#   tools/web_test.sh [SCREENSHOT.png]
set -e
cd "$(dirname "$0")/.."
tools/deps.sh
missing=""
for p in emscripten chromium dpkg-dev xz-utils; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "installing:$missing"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
tools/web_build.sh
node_dir=build/web/node
mkdir -p "$node_dir"
cp tests/web/package.json tests/web/package-lock.json tests/web/browser_test.mjs "$node_dir/"
# --ignore-scripts: puppeteer's install step would download a browser; the test uses Debian's chromium.
(cd "$node_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
node "$node_dir/browser_test.mjs" build/web/site "${1:-build/web/browser_test.png}"
