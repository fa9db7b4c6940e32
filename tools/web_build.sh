#!/bin/sh
# Builds Barnlark for the web into build/web/site: the libraries once (tools/web_deps.sh), then the
# game with the `web` preset. Serve the folder over http(s) and open index.html.
set -e
cd "$(dirname "$0")/.."
tools/web_deps.sh build/web
cmake --preset web
cmake --build --preset web
