#!/bin/sh
# Random play in the farm against the grown-ups' gate (not part of CI): World under --monkey for many
# seeds, each run up to SECONDS of game time headless (the program's defaults, so full screen: the door
# and the window's close ask for a year too), JOBS at a time. It counts the pages opened (open-url) and
# the quits, and names the seeds that got out, so that one can be replayed with --seed.
# usage: tools/gate_soak.sh [SEEDS] [SECONDS] [JOBS] [PROGRAM] [-- EXTRA OPTIONS]
#   defaults: 1200 seeds, 7200 s (two hours each), 8 jobs, build/release/barnlark (built first)
set -eu
cd "$(dirname "$0")/.."
seeds=${1:-1200}
seconds=${2:-7200}
jobs=${3:-8}
bin=${4:-}
[ "$#" -gt 4 ] && shift 4 || shift "$#"
[ "${1:-}" = "--" ] && shift
if [ -z "$bin" ]; then
    cmake --preset release >/dev/null && cmake --build --preset release --target barnlark >/dev/null
    bin=build/release/barnlark
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export bin seconds out
# One line per seed: seed, pages opened, quits, game seconds played, wrong years (rests begun).
seq 1 "$seeds" | xargs -P "$jobs" -I{} sh -c '
    "$bin" --headless --mute --scene World --monkey --seconds "$seconds" --seed {} '"$*"' \
        --trace "$out/{}.trace" 2>"$out/{}.err" >/dev/null || echo "seed {} failed" >&2
    pages=$(grep -c " open-url " "$out/{}.trace" || true)
    quits=$(grep -c " quit$" "$out/{}.trace" || true)
    rests=$(grep -c " gate-rest " "$out/{}.trace" || true)
    played=$(sed -n "s/^monkey: .* in \([0-9.]*\) s$/\1/p" "$out/{}.err")
    echo "{} $pages $quits ${played:-0} $rests" > "$out/{}.count"
    rm -f "$out/{}.trace" "$out/{}.err"'
cat "$out"/*.count | sort -n | awk -v seconds="$seconds" '
    { pages += $2; quits += $3; played += $4; rests += $5; runs++
      if ($2 > 0) opened = opened " " $1 "(" $2 ")"
      if ($3 > 0) quitters++ }
    END {
      printf "%d seeds of up to %d s: %.1f hours of play\n", runs, seconds, played / 3600
      printf "pages opened: %d%s\n", pages, (opened ? ", by seeds" opened : "")
      printf "runs that quit: %d\n", quitters
      printf "wrong years (rests begun): %d\n", rests
      if (pages > 0) printf "one page per %.2f hours of play\n", played / 3600 / pages
    }'
