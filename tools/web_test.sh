#!/bin/sh
# The web build and its browser test in one command, on a fresh Debian machine as on this one:
# builds (tools/web_build.sh, also installing chromium and npm when missing), installs puppeteer-core
# from the npm registry without its browser download, and plays the page in headless chromium
# (tests/web/browser_test.mjs). BARNLARK_WEB_SPEED=1 also holds frame rate and start-up to their targets.
#   tools/web_test.sh [SCREENSHOT.png]
set -e
cd "$(dirname "$0")/.."
BARNLARK_WEB_PACKAGES="chromium npm" tools/web_build.sh
node_dir=build/web/node
mkdir -p "$node_dir"
cp tests/web/package.json tests/web/package-lock.json tests/web/*.mjs "$node_dir/"
# --ignore-scripts: puppeteer's install step would download a browser; the test uses Debian's chromium.
(cd "$node_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
node "$node_dir/browser_test.mjs" build/web/site "${1:-build/web/browser_test.png}"
