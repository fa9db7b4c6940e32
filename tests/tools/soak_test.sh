#!/bin/sh
# The soak with a stand-in for the game that hangs in one scene, fails in another and draws a sanitizer
# report in a third: the soak must end on time all the same, record each fault with a command that
# replays it, go on past them, travel from the farm, and add up its coverage per scene from what the
# runs report.
# usage: soak_test.sh SOURCE_DIR
set -eu
SOURCE=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/barnlark-soak-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Plays as the game's headless program does, in outline: a trace of the scenes entered, the monkey's
# counts by scene on stderr.
cat >"$tmp/game" <<'GAME'
#!/bin/sh
scene="" trace=/dev/null travel=yes
while [ $# -gt 0 ]; do
  case $1 in
    --scene) scene=$2; shift ;;
    --trace) trace=$2; shift ;;
    --until-left) travel=no ;;
  esac
  shift
done
sleep 0.05
case $scene in
  Game3) exec sleep 1000 ;;
  Game5) exit 3 ;;
  Game6) echo "game.cpp:1:2: runtime error: signed integer overflow" >&2 ;;
esac
if [ "$scene" = World ] && [ "$travel" = yes ]; then
  printf 't=0 frame=0 scene World\nt=1 frame=60 scene Game1\nt=2 frame=120 play x -\nt=3 frame=180 scene World\n' >"$trace"
  echo "monkey in World: 4 taps, 0 drags, 0 back keys in 20 s" >&2
  echo "monkey in Game1: 1 taps, 1 drags, 0 back keys in 5 s" >&2
else
  printf 't=0 frame=0 scene %s\n' "$scene" >"$trace"
  echo "monkey in $scene: 2 taps, 1 drags, 1 back keys in 10 s" >&2
fi
GAME
chmod +x "$tmp/game"

start=$(date +%s)
status=0
SOAK_PROGRAM="$tmp/game" SOAK_OUT="$tmp/out" SOAK_RUN_LIMIT=2 \
  bash "$SOURCE/tools/soak.sh" 0.05 1 4 >"$tmp/soak.log" 2>&1 || status=$?
took=$(($(date +%s) - start))
[ "$status" -eq 1 ] || { cat "$tmp/soak.log"; fail "the soak's exit code is $status, not 1 for faults"; }
[ "$took" -lt 60 ] || fail "the soak took $took s: a hang held it"

faults=$tmp/out/faults.txt
grep -q '^scene Game3 seed [0-9]*: no end within 2 s (hang); replay: .*--scene Game3 --seed ' "$faults" ||
  { cat "$faults"; fail "the hang is not recorded with its replay"; }
grep -q '^scene Game5 seed [0-9]*: exit code 3; replay: ' "$faults" || fail "the failed run is not recorded"
grep -q '^scene Game6 seed [0-9]*: sanitizer: .*runtime error: signed integer overflow' "$faults" ||
  fail "the sanitizer report is not recorded"
grep -q 'Game1\|World\|travel' "$faults" && fail "a run without fault is recorded as one"

# The soak went on past the faults: more than one round, so every scene's runs came again after them.
[ "$(grep -c '^scene Game5 ' "$faults")" -ge 2 ] || fail "no run after the first round's faults"

# A recorded command replays the fault, from the source folder as the soak ran it.
replay=$(grep -m1 '^scene Game5 ' "$faults" | sed 's/^.*; replay: \(.*\)(log: .*$/\1/')
code=0
(cd "$SOURCE" && eval "$replay") 2>/dev/null || code=$?
[ "$code" -eq 3 ] || fail "the replay ($replay) exits $code"

# Travel runs: the farm under the monkey without the back key and without stopping at the first leaving.
travels=0
for d in "$tmp"/out/runs/*/; do
  [ "$(cat "$d/what")" = "travel World" ] || continue
  travels=$((travels + 1))
  grep -q -- '--until-left\|--monkey-back' "$d/cmd" && fail "a travel run stops where it leaves: $(cat "$d/cmd")"
done
[ "$travels" -ge 1 ] || fail "no travel run"
grep -q "^travel runs (World, no back key): $travels\$" "$tmp/out/coverage.txt" || fail "travel runs not reported"

# Game 1's row: its own runs, plus one visit, 5 s and two touches from each travel run.
runs=$(grep -lx 'scene Game1' "$tmp"/out/runs/*/what | wc -l)
row=$(awk '$1 == "Game1"' "$tmp/out/coverage.txt")
expected=$(printf '%-9s %5d %7d %7d %9.0f %8d %9.2f %6d %8d' Game1 "$runs" $((runs + travels)) "$travels" \
  $((10 * runs + 5 * travels)) $((3 * runs + 2 * travels)) \
  "$(awk -v t=$((3 * runs + 2 * travels)) -v s=$((10 * runs + 5 * travels)) 'BEGIN { print t / s }')" \
  "$runs" "$travels")
[ "$row" = "$expected" ] || { cat "$tmp/out/coverage.txt"; fail "Game1's row is \"$row\", not \"$expected\""; }
# Every scene that was started has its row, the ones whose runs failed among them.
for scene in $(ls "$SOURCE/assets/scenes" | sed 's/\.json$//' | grep -vx Loading); do
  grep -q "^$scene " "$tmp/out/coverage.txt" || fail "no row for $scene"
done
echo "soak test: $took s, $(wc -l <"$faults") faults recorded, $travels travel runs"
