#!/bin/sh
# Soak run (not part of CI): every scene under a flood of random touches, drags and back-key presses,
# in the sanitizer build. Each scene gets the same share of game time: it is started fresh, played until
# the monkey leaves it (the back key, or a game that ends) and started again with the next seed, until
# its share is used ("Loading", passed on every way, is not started on its own). The report says what was covered: runs, game seconds, touches, events.
# usage: tools/soak.sh [SECONDS_PER_SCENE] [SEED]
set -e
cd "$(dirname "$0")/.."
SECONDS_PER_SCENE=${1:-120}
SEED=${2:-1}
cmake --preset sanitize >/dev/null && cmake --build --preset sanitize --target barnlark
bin=build/sanitize/barnlark
log=$(mktemp)
trace=$(mktemp)
trap 'rm -f "$log" "$trace"' EXIT
printf '%-10s %5s %9s %8s %9s %8s\n' scene runs seconds touches touches/s events
all_runs=0; all_seconds=0; all_touches=0; all_events=0
# "Loading" is passed on every way in and out; started on its own it only opens World.
for scene in $(ls assets/scenes | sed 's/\.json$//' | grep -vx Loading); do
  runs=0; seconds=0; touches=0; events=0; seed=$SEED
  while awk -v s="$seconds" -v m="$SECONDS_PER_SCENE" 'BEGIN { exit !(s < m - 0.5) }'; do
    left=$(awk -v s="$seconds" -v m="$SECONDS_PER_SCENE" 'BEGIN { print m - s }')
    if ! "$bin" --headless --scene "$scene" --seed "$seed" --seconds "$left" --monkey-back --until-left \
        --mute --trace "$trace" 2>"$log"; then
      echo "soak: $scene failed with seed $seed:"; cat "$log"; exit 1
    fi
    if grep -q 'ERROR: \|runtime error' "$log"; then
      echo "soak: $scene reported a fault with seed $seed:"; cat "$log"; exit 1
    fi
    line=$(grep '^monkey: ' "$log" | tail -n 1)
    ran=$(echo "$line" | awk '{ print $(NF-1) }')
    did=$(echo "$line" | awk '{ print $2 + $4 }')
    seconds=$(awk -v a="$seconds" -v b="$ran" 'BEGIN { print a + b }')
    touches=$((touches + did))
    events=$((events + $(wc -l <"$trace")))
    runs=$((runs + 1)); seed=$((seed + 1))
  done
  awk -v sc="$scene" -v r="$runs" -v s="$seconds" -v t="$touches" -v e="$events" \
    'BEGIN { printf "%-10s %5d %9.0f %8d %9.2f %8d\n", sc, r, s, t, (s > 0 ? t / s : 0), e }'
  all_runs=$((all_runs + runs)); all_touches=$((all_touches + touches)); all_events=$((all_events + events))
  all_seconds=$(awk -v a="$all_seconds" -v b="$seconds" 'BEGIN { print a + b }')
done
awk -v r="$all_runs" -v s="$all_seconds" -v t="$all_touches" -v e="$all_events" \
  'BEGIN { printf "%-10s %5d %9.0f %8d %9.2f %8d\n", "all", r, s, t, (s > 0 ? t / s : 0), e }'
echo "soak: all scenes survived"
