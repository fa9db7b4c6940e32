#!/usr/bin/env bash
# Soak run (not part of CI), in the sanitizer build (or SOAK_PRESET's), for MINUTES of wall-clock time with up to JOBS runs
# at once. Two kinds of run take turns:
#   scene   one scene started on its own under random taps and drags, played until the monkey leaves
#           it (the exit button, the back key, or a game that ends) or its game time is used; every
#           other one of a scene's runs has no back key, so that it plays on past where a back key
#           would have ended it. "Loading", passed on every way, is not started on its own.
#   travel  the farm under random taps and drags for a long stretch of game time: into the games
#           through their doors, out again through the exit button, and on, World → game → World.
# Each run has its own seed (a scene's seeds differ from every other scene's) and a wall-clock limit
# (a hang is a fault). A fault (a crash, an exit code other than 0, a sanitizer report, a hang) is
# recorded with its seed and the command that replays it, and the soak goes on. At the end: the faults,
# and the coverage per scene over all runs (runs started there, visits, game seconds, touches, trace
# events). It exits 1 when there was a fault.
# usage: tools/soak.sh [MINUTES] [SEED] [JOBS]   (environment: SOAK_RUN_LIMIT wall seconds per run,
#        SOAK_SCENE_SECONDS and SOAK_TRAVEL_SECONDS game seconds per run, SOAK_OUT folder of the runs,
#        SOAK_PRESET the build preset: sanitize by default, release for more play in the same time;
#        SOAK_PROGRAM a program already built, in place of the preset's; MINUTES may be a fraction)
set -u
cd "$(dirname "$0")/.."
MINUTES=${1:-30}
SEED=${2:-1}
JOBS=${3:-6}
RUN_LIMIT=${SOAK_RUN_LIMIT:-600}
SCENE_SECONDS=${SOAK_SCENE_SECONDS:-120}
TRAVEL_SECONDS=${SOAK_TRAVEL_SECONDS:-900}
PRESET=${SOAK_PRESET:-sanitize}
if [ -n "${SOAK_PROGRAM:-}" ]; then
  bin=$SOAK_PROGRAM
  PRESET="given program's"
else
  cmake --preset "$PRESET" >/dev/null && cmake --build --preset "$PRESET" --target barnlark -j "$JOBS" >/dev/null || exit 2
  bin=build/$PRESET/barnlark
fi
out=${SOAK_OUT:-$(mktemp -d)}
mkdir -p "$out/runs"
: >"$out/faults.txt"
deadline=$(($(date +%s) + $(awk -v m="$MINUTES" 'BEGIN { printf "%d", m * 60 }')))

scenes=$(ls assets/scenes | sed 's/\.json$//' | grep -vx Loading)

# One run: its command, log, trace and exit code in runs/N; a fault goes into faults.txt.
run() {
  local n=$1 kind=$2 scene=$3 seed=$4
  shift 4
  local dir="$out/runs/$n"
  mkdir -p "$dir"
  local cmd=("$bin" --headless --scene "$scene" --seed "$seed" --mute --trace "$dir/trace" "$@")
  printf '%q ' "${cmd[@]}" | sed "s|$dir/trace|trace.txt|" >"$dir/cmd"
  echo "$kind $scene" >"$dir/what"
  timeout --kill-after=10 "$RUN_LIMIT" "${cmd[@]}" >/dev/null 2>"$dir/log"
  local rc=$?
  echo "$rc" >"$dir/rc"
  local fault=""
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    fault="no end within $RUN_LIMIT s (hang)"
  elif [ "$rc" -ne 0 ]; then
    fault="exit code $rc"
  fi
  if grep -q 'ERROR: AddressSanitizer\|ERROR: LeakSanitizer\|runtime error:' "$dir/log"; then
    fault="${fault:+$fault, }sanitizer: $(grep -m1 'ERROR: \|runtime error:' "$dir/log" | cut -c1-160)"
  fi
  if [ -n "$fault" ]; then
    { flock 9; echo "$kind $scene seed $seed: $fault; replay: $(cat "$dir/cmd")(log: $dir/log)" >>"$out/faults.txt"; } 9>>"$out/faults.txt"
  fi
}

n=0
round=0
running=0
echo "soak: $MINUTES minutes, $JOBS runs at once, $PRESET build, the runs in $out"
while [ "$(date +%s)" -lt "$deadline" ]; do
  index=0
  for scene in $scenes travel; do
    [ "$(date +%s)" -lt "$deadline" ] || break
    index=$((index + 1))
    seed=$((SEED + index * 100000 + round))
    if [ "$scene" = travel ]; then
      set -- travel World "$seed" --monkey --seconds "$TRAVEL_SECONDS"
    elif [ $((round % 2)) -eq 0 ]; then
      set -- scene "$scene" "$seed" --monkey-back --until-left --seconds "$SCENE_SECONDS"
    else
      set -- scene "$scene" "$seed" --monkey --until-left --seconds "$SCENE_SECONDS"
    fi
    while [ "$running" -ge "$JOBS" ]; do
      wait -n
      running=$((running - 1))
    done
    n=$((n + 1))
    run "$n" "$@" &
    running=$((running + 1))
  done
  round=$((round + 1))
done
wait

# Coverage per scene, over every run: runs started in it, times it was entered (all runs, and travel
# runs alone), and from the monkey's counts by scene and the traces, its game seconds, touches (taps
# and drags), back keys and trace events.
# One awk reads every finished run's files in turn (a process per run would take longer than many a
# soak); a second adds up.
find "$out/runs" -mindepth 2 -maxdepth 2 -name rc -print0 | xargs -0 -r awk '
  FNR == 1 {
    d = FILENAME; sub(/\/rc$/, "", d)
    kind = scene = ""
    if ((getline line < (d "/what")) > 0) { split(line, w, " "); kind = w[1]; scene = w[2] }
    close(d "/what")
    print "start " kind " " scene
    while ((getline line < (d "/log")) > 0)
      if (line ~ /^monkey in [^:]+: [0-9]+ taps, [0-9]+ drags, [0-9]+ back keys in [0-9.e+]+ s$/) {
        sub(/^monkey in /, "", line); n = index(line, ": ")
        split(substr(line, n + 2), c, " ")
        print "touch " substr(line, 1, n - 1) " " c[1] " " c[3] " " c[5] " " c[9]
      }
    close(d "/log")
    s = ""
    while ((getline line < (d "/trace")) > 0) {
      split(line, f, " ")
      if (f[3] == "scene") { s = f[4]; print "visit " kind " " s } else if (s != "") print "event " s
    }
    close(d "/trace")
    nextfile
  }' | awk '
  $1 == "start" { if ($2 == "travel") travels++; else runs[$3]++; seen[$3] = 1 }
  $1 == "touch" { t[$2] += $3 + $4; b[$2] += $5; sec[$2] += $6; seen[$2] = 1 }
  $1 == "visit" { v[$3]++; if ($2 == "travel") tv[$3]++; seen[$3] = 1 }
  $1 == "event" { e[$2]++ }
  END {
    printf "%-9s %5s %7s %7s %9s %8s %9s %6s %8s\n", "scene", "runs", "visits", "travel", "seconds", "touches", "touches/s", "backs", "events"
    for (s in seen) names[++k] = s
    for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (names[j] < names[i]) { x = names[i]; names[i] = names[j]; names[j] = x }
    for (i = 1; i <= k; i++) {
      s = names[i]
      printf "%-9s %5d %7d %7d %9.0f %8d %9.2f %6d %8d\n", s, runs[s], v[s], tv[s], sec[s], t[s], (sec[s] > 0 ? t[s] / sec[s] : 0), b[s], e[s]
      R += runs[s]; V += v[s]; TV += tv[s]; S += sec[s]; T += t[s]; B += b[s]; E += e[s]
    }
    printf "%-9s %5d %7d %7d %9.0f %8d %9.2f %6d %8d\n", "all", R, V, TV, S, T, (S > 0 ? T / S : 0), B, E
    printf "travel runs (World, no back key): %d\n", travels
  }' | tee "$out/coverage.txt"

faults=$(wc -l <"$out/faults.txt")
echo "soak: $n runs, $faults faults (in $out/faults.txt)"
cat "$out/faults.txt"
[ "$faults" -eq 0 ]
