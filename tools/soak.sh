#!/bin/sh
# Soak run (not part of CI): every scene under a flood of random touches, in the sanitizer build.
# usage: tools/soak.sh [SECONDS_PER_SCENE] [SEED]
set -e
cd "$(dirname "$0")/.."
SECONDS_PER_SCENE=${1:-120}
SEED=${2:-1}
cmake --preset sanitize >/dev/null && cmake --build --preset sanitize --target barnlark
for scene in $(ls assets/scenes | sed 's/\.json$//'); do
  echo "== $scene"
  build/sanitize/barnlark --headless --scene "$scene" --seed "$SEED" --seconds "$SECONDS_PER_SCENE" --monkey-back \
    --trace /dev/null
done
echo "soak: all scenes survived"
