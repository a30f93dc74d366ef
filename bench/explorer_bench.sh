#!/bin/sh
# The explorer's figures for docs/performance.md, from a build with -DTALEWISP_BUILD_BENCH=ON:
#   - bytes a state beyond the program's base, on 2^17 and 2^20 states of on/off switches
#     (peak resident memory less that of the same run on a one-switch game, over the states);
#   - a tried command on one thread against a --batch command on the same game;
#   - states a second on 1, 4 and every core (ROUNDS interleaved rounds, so that
#     the load of a shared machine weighs on all alike; user CPU beside it);
#   - the games the explorer was tried on, under the default bounds: peak memory against the
#     memory bound.
# Usage: bench/explorer_bench.sh BUILD_DIR [ROUNDS]
set -eu
build=$1 rounds=${2:-3}
term=$build/src/term/talewisp-term make=$build/bench/make_game
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cores=$(nproc)

# run GAME ARGS...: one exploration; prints "STATES SECONDS COMMANDS PEAK_KB USER_S MEMORY_BYTES BOUND"
run() {
  game=$1
  shift
  /usr/bin/time -f "%M %U" -o "$work/time" "$term" --explore "$game" --json "$@" >"$work/report" || true
  python3 - "$work/report" "$work/time" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
peak, user = open(sys.argv[2]).read().split()[-2:]
print(r["states"], r["seconds"], r["commands_tried"], peak, user, r["memory_bytes"], r["memory_bound"])
PY
}

"$make" switches 1 >"$work/base.teg"
echo "## Bytes a state (peak resident memory beyond a one-switch run, over the states)"
for n in 17 20; do
  "$make" switches "$n" >"$work/s$n.teg"
  for t in 1 4 "$cores"; do
    set -- $(run "$work/base.teg" --threads "$t")
    base=$4 counted=$6
    set -- $(run "$work/s$n.teg" --threads "$t" --max-states 2000000)
    echo "2^$n switches, $t threads: $1 states, peak $4 KB (base $base KB): $(( ($4 - base) * 1024 / $1 )) bytes a state; the explorer's own count $(( ($6 - counted) / $1 )) bytes a state"
  done
done

echo "## A tried command on one thread against a --batch command"
python3 -c 'import random; random.seed(7); print("\n".join("рычаг%d" % random.randint(1, 17) for _ in range(1000000)))' >"$work/walk.in"
for round in $(seq "$rounds"); do
  start=$(date +%s.%N)
  "$term" --batch "$work/s17.teg" <"$work/walk.in" >/dev/null
  end=$(date +%s.%N)
  empty_start=$(date +%s.%N)
  "$term" --batch "$work/s17.teg" </dev/null >/dev/null
  empty_end=$(date +%s.%N)
  batch=$(echo "($end - $start - ($empty_end - $empty_start)) / 1000000 * 1000000000" | bc -l)
  set -- $(run "$work/s17.teg" --threads 1 --max-states 2000000)
  explore=$(echo "$2 / $3 * 1000000000" | bc -l)
  printf 'round %s: --batch %.0f ns a command, explorer %.0f ns a tried command (%.2fx)\n' \
    "$round" "$batch" "$explore" "$(echo "$explore / $batch" | bc -l)"
done

echo "## States a second on 2^17 switches"
for round in $(seq "$rounds"); do
  for t in 1 4 "$cores"; do
    set -- $(run "$work/s17.teg" --threads "$t" --max-states 2000000)
    printf 'round %s, %2s threads: %.0f states a second (%.2f s, user %s s)\n' "$round" "$t" \
      "$(echo "$1 / $2" | bc -l)" "$2" "$5"
  done
done

echo "## The games tried, under the default bounds (every core)"
"$make" switches 14 >"$work/switches14.teg"
"$make" switches-made 10 >"$work/switches-made10.teg"
"$make" rooms-switches 13 3 >"$work/rooms13-switches3.teg"
"$make" largest-world >"$work/largest-world.teg"
for game in "$here/../games/demo.teg" "$here/../games/cloak.teg" "$work/switches14.teg" \
            "$work/switches-made10.teg" "$work/rooms13-switches3.teg" "$work/largest-world.teg"; do
  set -- $(run "$game")
  printf '%s: %s states in %.2f s, peak %s KB, counted %s bytes, bound %s bytes\n' \
    "$(basename "$game")" "$1" "$2" "$4" "$6" "$7"
done
