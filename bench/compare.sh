#!/usr/bin/env bash
# Runs the whole programs side by side and prints each figure's ratio next to its goal, then
# the benchmarks of one command and of the story area. Figures are medians; on a shared machine
# the ratios hold better than the times.
#   bench/compare.sh [BUILD_DIR]   (default build-bench, configured Release with the benchmarks)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
rounds=${ROUNDS:-5}
if [ ! -x "$build/bench/make_game" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALEWISP_BUILD_BENCH=ON \
    -DTALEWISP_BUILD_TESTS=OFF -DTALEWISP_WERROR=OFF >/dev/null
fi
cmake --build "$build" -j4 --target talewisp-term make_game command_bench output_bench check_bench \
  >/dev/null
build=$(cd "$build" && pwd)  # the programs run from a scratch folder
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
term=$build/src/term/talewisp-term
"$build/bench/make_game" line-limit >"$work/line-limit.teg"
"$build/bench/make_game" largest-world >"$work/largest-world.teg"
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "line-limit script: $(wc -c <"$work/line-limit.teg") bytes, $(tr -cd '\r' <"$work/line-limit.teg" | wc -c) line ends"

# Medians of wall time over ROUNDS rounds of hyperfine, the three commands measured in turn
# in each round, so that the machine's load weighs on all alike.
cd "$work"
for round in $(seq "$rounds"); do
  hyperfine -N -w 3 -r 10 --export-json "round$round.json" \
    "$term --batch line-limit.teg" "iconv -f CP1251 -t UTF-8 line-limit.teg" \
    "cat line-limit.teg" >/dev/null 2>&1
done
python3 - "$rounds" <<'PY'
import json, statistics, sys
rounds = int(sys.argv[1])
times = {0: [], 1: [], 2: []}
cpu = {0: [], 1: [], 2: []}
for r in range(1, rounds + 1):
    for k, result in enumerate(json.load(open(f"round{r}.json"))["results"]):
        times[k] += result["times"]
        cpu[k].append(result["user"] + result["system"])
wall = [statistics.median(times[k]) * 1000 for k in range(3)]
used = [statistics.median(cpu[k]) * 1000 for k in range(3)]
print(f"talewisp-term load+run  {wall[0]:7.2f} ms (cpu {used[0]:.2f} ms)")
print(f"iconv CP1251 -> UTF-8   {wall[1]:7.2f} ms (cpu {used[1]:.2f} ms)")
print(f"cat                     {wall[2]:7.2f} ms (cpu {used[2]:.2f} ms)")
print(f"ratio to iconv: {wall[0] / wall[1]:.2f}x wall, {used[0] / used[1]:.2f}x cpu"
      f"   goal: at most 1.0x, aim 0.7x")
print(f"ratio to cat:   {wall[0] / wall[2]:.2f}x wall")
PY

# One command on the largest world, and the loader.
"$build/bench/command_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >commands.json 2>/dev/null
# The story area, offscreen unless QT_QPA_PLATFORM says otherwise.
"$build/bench/output_bench" --benchmark_filter='Paragraph|CommandOutput' \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >output.json 2>/dev/null
# The checker on 100,000 definitions and as many uses.
"$build/bench/check_bench" --benchmark_filter='/100000$' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >check.json 2>/dev/null
python3 - <<'PY'
import json
def medians(path, counter=None):
    found = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        if counter:
            if counter in b:
                found[b["run_name"]] = b[counter]
        else:
            unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
            found[b["run_name"]] = b["real_time"] * unit  # microseconds
    return found
c = medians("commands.json")
goals = [("ItemVerb", "item verb", "at most 15 us"), ("UnknownWord", "unknown word", "at most 5 us"),
         ("Look", "look", "1 to 3 us"), ("Movement", "movement", "1 to 3 us"),
         ("GlobalFunction", "global function", "1 to 3 us")]
for name, what, goal in goals:
    print(f"largest world, {what:16} {c[name]:9.2f} us   goal: {goal}")
undo, plain = c["ItemVerbKeepingUndo"], c["ItemVerb"]
print(f"item verb keeping undo {undo:.2f} us, without {plain:.2f} us, ratio {undo / plain:.2f}"
      f"   goal: at most 3x")
# The counter of the undo walk, whatever its run is named; when the walk failed, its error.
held = [v for k, v in medians("commands.json", "held_bytes").items() if k.startswith("UndoMemory")]
if held:
    print(f"100 undo steps on the largest world hold {held[0] / 2**20:.2f} MB   goal: under 10 MB")
else:
    why = {b.get("error_message", "no result"): None
           for b in json.load(open("commands.json"))["benchmarks"]
           if b["name"].startswith("UndoMemory")}
    print(f"100 undo steps on the largest world: not measured ({'; '.join(why) or 'no run'})"
          f"   goal: under 10 MB")
shallow, deep = c["NestedIf/100"], c["NestedIf/800"]
print(f"nested if: 100 deep {shallow:.1f} us, 800 deep {deep:.1f} us, ratio {deep / shallow:.2f}"
      f"   goal: linear in depth (8 times as deep: about 8 times)")
for name in ("LoadLineLimitScript", "ReadAndLoadLineLimitScript"):
    print(f"{name:33} {c[name] / 1000:9.2f} ms")
o = medians("output.json")
for kind in ("ParagraphCommand", "ParagraphTopPart"):
    small, large = o[f"{kind}/2000"] / 1000, o[f"{kind}/8000"] / 1000
    print(f"desktop {kind}: 2,000 {small:.2f} ms, 8,000 {large:.2f} ms, ratio {large / small:.2f}"
          f"   goal: 2,000 under 50 ms, ratio at most 4")
print(f"desktop one command after 10 lines {o['CommandOutput/10']:.0f} us, after 100,000 "
      f"{o['CommandOutput/100000']:.0f} us   goal: at most twice")
k = medians("check.json")
for name, what in (("RoomsAndMissingRoom/100000", "rooms and setroom"),
                   ("LabelsAndMissingLabel/100000", "lines and goto")):
    print(f"--check, 100,000 {what:17} {k[name] / 1000:9.2f} ms   goal: under 1 s")
PY

# The explorer: every path of the demo, and of the largest world, on six threads.
for game in "$here/games/demo.teg" "$work/largest-world.teg"; do
  "$term" --explore "$game" --threads 6 --json >"$work/explore.json" || true
  python3 - "$work/explore.json" "$(basename "$game")" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
goal = "   goal: complete in a few seconds" if sys.argv[2] == "demo.teg" else ""
print(f"--explore {sys.argv[2]:18} {r['states']} states, {r['commands_tried']} commands, "
      f"{r['seconds']:.2f} s, {r['states_per_second']} states/s, "
      f"{'complete' if r['complete'] else 'bounded'}{goal}")
PY
done
