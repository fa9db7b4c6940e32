#!/bin/sh
# Fuzzing (not part of CI): the scene loader, the input-script reader and the settings store under
# libFuzzer with AddressSanitizer, each for SECONDS, starting from the seed corpora in fuzz/corpus.
# Findings are written as crash-* files in the current folder.
# usage: tools/fuzz.sh [SECONDS_PER_TARGET]
set -e
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-300}
command -v clang++ >/dev/null || { echo "fuzz: needs clang (apt-get install clang)"; exit 2; }
cmake --preset fuzz >/dev/null && cmake --build --preset fuzz
for pair in scene:scene input_script:input settings:settings; do
  target=${pair%%:*}; seeds=${pair#*:}
  work=$(mktemp -d)
  cp fuzz/corpus/"$seeds"/* "$work"/
  echo "== $target"
  build/fuzz/fuzz/fuzz_"$target" -max_total_time="$SECONDS_PER_TARGET" -max_len=65536 "$work"
  rm -rf "$work"
done
echo "fuzz: no crash"
