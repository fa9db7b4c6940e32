#!/bin/sh
# Records what the program does, headless, in a set of fixed runs, so that a change meant to keep
# behaviour can be checked byte for byte:
#   tools/same_runs.sh record PROGRAM DIR   writes DIR/NAME.trace and DIR/NAME.dump for every run
#   tools/same_runs.sh compare OLD NEW      names every run whose trace or scene dump differs; exits 1 if any
# Traces must be the same byte for byte. A scene dump shows content names (component types, fields,
# picture folders); where a change renames them on purpose, tools/same_runs.renames holds the renames as
# sed expressions, one a line, and compare applies them to the old dumps first. A dump writes every
# object's keys in sorted order, so a renamed field may belong elsewhere: after the renames, the keys
# of the old dump are sorted again (numbers and texts kept as written), which leaves a dump written by
# the program unchanged.
# The runs: each of the ten games played to the end by --autoplay, and World under random play
# (--monkey, which also opens games, the corner and the gate; and with the back key), each with seeds 1 to 3.
set -eu

record() {
    bin=$1 dir=$2
    mkdir -p "$dir"
    for seed in 1 2 3; do
        for n in 1 2 3 4 5 6 7 8 9 10; do
            "$bin" --headless --mute --scene "Game$n" --autoplay --seconds 3600 --seed "$seed" \
                --trace "$dir/Game$n-$seed.trace" --dump-scene > "$dir/Game$n-$seed.dump" 2>/dev/null &
        done
        "$bin" --headless --mute --scene World --monkey --seconds 900 --seed "$seed" \
            --trace "$dir/World-$seed.trace" --dump-scene > "$dir/World-$seed.dump" 2>/dev/null &
        "$bin" --headless --mute --scene World --monkey --monkey-back --seconds 600 --seed "$seed" \
            --trace "$dir/WorldBack-$seed.trace" --dump-scene > "$dir/WorldBack-$seed.dump" 2>/dev/null &
        wait
    done
    echo "recorded $(ls "$dir" | wc -l) files in $dir"
}

# Reads JSON lines and writes them again with every object's keys sorted, as the scene dump does.
sort_keys='
import io, json, sys
class Raw(str): pass
def write(v):
    if isinstance(v, Raw): return v
    if v is True or v is False: return "true" if v else "false"
    if v is None: return "null"
    if isinstance(v, str): return json.dumps(v, ensure_ascii=False)
    if isinstance(v, list): return "[" + ",".join(map(write, v)) + "]"
    return "{" + ",".join(write(k) + ":" + write(v[k]) for k in sorted(v)) + "}"
out = io.TextIOWrapper(sys.stdout.buffer, encoding="utf-8", newline="\n")
for line in io.TextIOWrapper(sys.stdin.buffer, encoding="utf-8", newline="\n"):
    try:
        out.write(write(json.loads(line, parse_float=Raw, parse_int=Raw)) + "\n")
    except ValueError:
        out.write(line)
'

compare() {
    old=$1 new=$2 bad=0 same=0
    renames=$(dirname "$0")/same_runs.renames
    for f in "$old"/*.trace "$old"/*.dump; do
        name=$(basename "$f")
        if [ "${name##*.}" = dump ] && [ -s "$renames" ]; then
            sed -f "$renames" "$f" | python3 -c "$sort_keys" | cmp -s - "$new/$name" && differs=0 || differs=1
        else
            cmp -s "$f" "$new/$name" && differs=0 || differs=1
        fi
        if [ "$differs" -eq 1 ]; then
            echo "differs: $name"
            bad=$((bad + 1))
        else
            same=$((same + 1))
        fi
    done
    echo "$same files the same, $bad different"
    [ "$bad" -eq 0 ]
}

case "${1:-}" in
record) record "$2" "$3" ;;
compare) compare "$2" "$3" ;;
*) echo "usage: $0 record PROGRAM DIR | compare OLD_DIR NEW_DIR" >&2; exit 2 ;;
esac
