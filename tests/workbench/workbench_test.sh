#!/bin/sh
# The author's tools of talewisp-term: --map, --coverage and --explore, on the demo and on
# fixtures that each hold one thing to find.
# Usage: workbench_test.sh TALEWISP_TERM CASE
program=$1
case=$2
shown=talewisp-term
here=$(dirname "$0")
fixtures=$here/fixtures
demo=$here/../../games/demo.teg
walk=$here/../transcripts/demo.in
golden=$here/../transcripts/demo.out
. "$here/../stream_checks.sh"

# The story after its last clearing (the ending's own screen).
after_last_clear() { awk 'BEGIN { RS = "\f" } { last = $0 } END { printf "%s", last }' "$1"; }

replay() {  # replay GAME WALKTHROUGH: batch play into $work/replay.out and .err
  "$program" --batch "$1" <"$2" >"$work/replay.out" 2>"$work/replay.err"
  expect_status 0 "--batch $1 < $2" $?
}

case $case in
  map-demo)
    run 0 --map "$demo"
    for room in домик берег пещера маяк лестница фонарная; do holds out "[label=\"$room\\n"; done
    holds out 'r1 -> r2 [label="з", style=dashed];'     # the player starts lying (lie 1)
    holds out 'r2 -> r4 [label="с"];'
    holds out 'r4 -> r2 [label="назад"];'
    holds out 'r5 -> r4 [label="вниз"];'
    holds out 'r2 -> r3 [label="ю", style=dashed];'     # -func ю takes it away after the tide
    holds out 'r4 -> r5 [label="вперёд, открыть дверь, отпереть дверь", style=dashed];'  # only once the door is open
    holds out 'r3 -> s'                                   # the tide is a section (after its label)
    holds out '[label="финал:", shape=note, peripheries=2]'
    holds out 'r3 [label="пещера\nСырая пещера под скалой. С потолка…", style="rounded,filled"'
    holds out '[label="Канистра"'
    holds out 'start -> r1;'
    cp "$work/out" "$work/stdout.dot"
    # The picture: through dot, as the name asks.
    run 0 --map "$demo" -o "$work/demo.svg"
    grep -q '<svg' "$work/demo.svg" || { echo "no SVG written"; failed=1; }
    grep -q 'фонарная' "$work/demo.svg" || { echo "the SVG lacks a room"; failed=1; }
    run 0 --map "$demo" -o "$work/demo.png"
    head -c 4 "$work/demo.png" | grep -q PNG || { echo "no PNG written"; failed=1; }
    run 0 --map "$demo" -o "$work/demo.dot"
    cmp -s "$work/demo.dot" "$work/stdout.dot" || { echo "-o FILE.dot differs from the map on standard output"; failed=1; }
    dot -Tsvg "$work/demo.dot" >/dev/null || { echo "dot refuses the map"; failed=1; }
    ;;
  map-compass)
    # North up: the shore is west of the cabin the game starts in (з), the lighthouse north of
    # the shore (с), the cave south of it (ю); every node has its place, for neato -n.
    run 0 --map "$demo"
    place() { sed -n "s/^  $1 \[pos=\"\(-*[0-9]*\),\(-*[0-9]*\)!\"\];$/\1 \2/p" "$work/out"; }
    set -- $(place r1) $(place r2) $(place r4) $(place r3)
    [ $# -eq 8 ] || { echo "rooms without a place: $*"; failed=1; }
    [ "$1" = 0 ] && [ "$2" = 0 ] || { echo "the first room is not at 0,0: $1,$2"; failed=1; }
    [ "$3" -lt "$1" ] && [ "$4" -eq "$2" ] || { echo "берег is not west of домик"; failed=1; }
    [ "$5" -eq "$3" ] && [ "$6" -gt "$4" ] || { echo "маяк is not north of берег"; failed=1; }
    [ "$7" -eq "$3" ] && [ "$8" -lt "$4" ] || { echo "пещера is not south of берег"; failed=1; }
    nodes=$(grep -c '^  [a-z0-9_]* \[label=\|^  start \[shape' "$work/out")
    placed=$(grep -c '^  [a-z0-9_]* \[pos="' "$work/out")
    [ "$nodes" -eq "$placed" ] || { echo "$nodes nodes, $placed placed"; failed=1; }
    neato -n -Tsvg "$work/out" >/dev/null || { echo "neato -n refuses the map"; failed=1; }
    ;;
  map-conditional)
    run 0 --map "$fixtures/conditional_way.teg"
    holds out 'r1 -> r2 [label="с", style=dashed];'
    holds out 'r2 -> r1 [label="ю"];'
    ;;
  map-shadowed)
    # A later function of a room that bears the same name answers it: the earlier way keeps
    # only its other names.
    run 0 --map "$fixtures/shadowed_way.teg"
    holds out 'r1 -> r2 [label="север"];'
    holds out 'r1 -> r3 [label="с"];'
    ! grep -q 'label="с, север"' "$work/out" || { echo "a way no line reaches is drawn"; failed=1; }
    # So is an item's: only its later action of the name is drawn.
    run 0 --map "$fixtures/shadowed_action.teg"
    holds out 'r1 -> r3 [label="камень: пнуть камень", style=dashed];'
    ! grep -q 'r1 -> r2 ' "$work/out" || { echo "an item action no line reaches is drawn"; failed=1; }
    ;;
  map-removed-lines)
    # room, -func and done on lines of their own take the way away as on one line.
    run 0 --map "$fixtures/removed_way_lines.teg"
    holds out 'r1 -> r2 [label="ю", style=dashed];'
    holds out 'r2 -> r1 [label="с"];'
    ;;
  map-body-room)
    # A room that a function body makes is a room of the map, with the ways described for it
    # there; a body that reopens a room of the load makes none.
    run 0 --map "$fixtures/room_in_body.teg"
    holds out 'r2 [label="лес\nЛес."];'
    holds out 'r1 -> r2 [label="с"];'
    holds out 'r2 -> r1 [label="ю"];'
    ! grep -q 'нет такой комнаты\|r3 ' "$work/out" || { echo "a room made by a body is missing or doubled"; failed=1; }
    ;;
  map-run)
    # A way opened only through run: the typed name labels it, from the room it runs in.
    run 0 --map "$fixtures/run_way.teg"
    # An arrow alike from another function (the helper typed by its own name) shares it.
    holds out 'r1 -> r2 [label="открыть люк, Спуск"];'
    holds out 'r2 -> r1 [label="прыгнуть, Прыжок"];'  # a global function runs the room's own function
    ;;
  map-items)
    # An item's functions are its actions: drawn dashed from where the item can lie (unless
    # it must be carried) and from the item carried (unless it must lie here), labelled with
    # the item and every name, never as bare ways of the room.
    run 0 --map "$fixtures/item_actions.teg"
    holds out 'r1 -> r3 [label="фонарь: нырнуть в фонарь", style=dashed];'  # +func_loc, lies in the hall
    holds out 'carried1 [label="с собой: фонарь", shape=plaintext];'          # pickup takes it
    holds out 'carried1 -> s33 [label="фонарь: посветить фонарь", style=dashed];'  # +func_inv
    holds out 'r3 -> r2 [label="свисток: свистнуть", style=dashed];'  # carried, it runs the cellar's «позвать»
    holds out 'r2 -> r3 [label="ключ: повернуть ключ", style=dashed];'  # a body puts it in the garden
    holds out 'r1 -> r2 [label="с, прыгнуть, скакать"];'  # every name of the arrow
    holds out 'r2 -> r1 [label="ю", style=dashed];'       # the player lies in the garden
    if grep -q 'r1 -> s33\|компас\|[^:] посветить' "$work/out"; then
      echo "an action is drawn where it cannot answer"
      failed=1
    fi
    dot -Tsvg "$work/out" >/dev/null || { echo "dot refuses the map"; failed=1; }
    # «Плащ тьмы»: the darkness's functions are one action of the item, not six ways of the bar.
    run 0 --map "$here/../../games/cloak.teg"
    holds out 'r3 -> s78 [label="тьма: а, б, в, г, д, е и ещё 27", style=dashed];'
    if grep -q 'r3 -> s78 \[label="[взлсчю]"\]' "$work/out"; then
      echo "the darkness is drawn as ways of the bar"
      failed=1
    fi
    ;;
  map-nesting)
    # As deep as the game runs, an if's move is on the map; deeper, the map says so and stops
    # there as the game does, with no crash and no stack overflow.
    python3 - "$work" <<'PY'
import sys
for name, depth in (("deep", 100000), ("within", 900)):
    body = "if x=1 then " * depth + "setroom b"
    script = "room a\r\n+func с," + body + "\r\ndone\r\nroom b\r\ndone\r\nsetroom a\r\nwait\r\n"
    open(sys.argv[1] + "/" + name + ".teg", "wb").write(script.encode("cp1251"))
PY
    run 0 --map "$work/within.teg"
    holds out 'r1 -> r2 [label="с", style=dashed];'
    empty err
    run 0 --map "$work/deep.teg"
    holds err 'условия if вложены глубже 1000 уровней'
    holds out 'r2 [label="b"];'
    ;;
  map-usage)
    run 2 --map
    holds err 'нужен один файл игры'
    run 2 --map "$demo" --coverage "$walk"
    run 2 --map "$demo" --json
    run 1 --map "$work/missing.teg"
    holds err 'не удаётся прочитать файл игры'
    ;;
  coverage-demo)
    run 0 --coverage "$walk" "$demo" -o "$work/demo.info"
    is out 'lines 100%, functions 100%, rooms 6/6, labels 2/2
'
    grep -q '^FN:89,маяк/вперёд$' "$work/demo.info" || { echo "no FN of маяк/вперёд"; failed=1; }
    grep -q '^FNDA:3,маяк/вперёд$' "$work/demo.info" || { echo "маяк/вперёд ran 3 times"; failed=1; }
    grep -q '^end_of_record$' "$work/demo.info" || { echo "no end of record"; failed=1; }
    genhtml -q -o "$work/html" "$work/demo.info" || { echo "genhtml refuses the tracefile"; failed=1; }
    [ -f "$work/html/index.html" ] || { echo "genhtml wrote no index"; failed=1; }
    ;;
  coverage-cyrillic)
    # genhtml reads the source as UTF-8: the tracefile names a UTF-8 copy of the game beside it,
    # line for line, so the report shows the game's Russian text.
    run 0 --coverage "$walk" "$demo" -o "$work/demo.info"
    copy=$(sed -n 's/^SF://p' "$work/demo.info")
    case $copy in
      "$work"/demo.teg.utf8-*/demo.teg) ;;
      *) echo "SF does not name a UTF-8 copy beside the tracefile: $copy"; failed=1 ;;
    esac
    [ "$(wc -l <"$copy")" -eq "$(wc -l <"$demo")" ] || { echo "the copy is not line for line"; failed=1; }
    iconv -f WINDOWS-1251 -t UTF-8 "$demo" | tr -d '\r' | cmp -s - "$copy" || { echo "the copy is not the game in UTF-8"; failed=1; }
    genhtml -q -o "$work/html" "$work/demo.info" || { echo "genhtml refuses the tracefile"; failed=1; }
    grep -rq 'Тесный домик смотрителя' "$work/html" || { echo "the HTML lacks the game's Russian text"; failed=1; }
    run 0 --coverage "$walk" "$demo" -o "$work/demo.info"  # again: the copy is replaced
    [ -f "$copy" ] || { echo "no copy the second time"; failed=1; }
    ;;
  coverage-question-line)
    # A line that ends in ":" but begins with a statement runs as that statement: no label.
    run 0 --coverage "$fixtures/question_line.in" "$fixtures/question_line.teg"
    holds out 'DA:9,1'
    holds err 'labels 1/1'
    ;;
  coverage-miss)
    run 0 --coverage "$fixtures/dead_end.in" "$fixtures/dead_end.teg"
    holds out 'DA:5,0'
    holds out 'FNDA:0,зал/ю'
    holds out 'FNDA:1,зал/с'
    holds err 'lines 90%, functions 50%, rooms 1/2, labels 1/1'
    holds err 'функция зал/ю (строка 5)'
    holds err 'комната яма'
    run 1 --coverage "$work/none.in" "$fixtures/dead_end.teg"
    run 1 --coverage /dev/zero "$fixtures/dead_end.teg"  # read once and bounded, as a game file
    holds err 'не удаётся прочитать файл /dev/zero'
    run 2 --coverage "$fixtures/dead_end.teg"
    ;;
  coverage-deep)
    # An if nested 100000 deep in one line of 1.2 MB: the game runs it as deep as it nests;
    # the trace counts each if that ran without keeping each nested text, which would cost the
    # depth times the line (gigabytes). The sanitizers' runtimes need more
    # address space than the limit allows.
    awk 'BEGIN { printf "room a\r\ndone\r\nsetroom a\r\n"
                 for (i = 0; i < 100000; i++) printf "if x=0 then "
                 printf "pn deep\r\nwait\r\n" }' >"$work/deep.teg"
    (
      [ -n "${ASAN_OPTIONS:-}" ] || ulimit -v 524288
      exec "$program" --coverage /dev/null "$work/deep.teg"
    ) </dev/null >"$work/out" 2>"$work/err"
    expect_status 0 "--coverage of a deep if under 512 MB" $?
    holds out 'BRDA:4,0,0,1'
    holds out 'BRDA:4,500,0,1'
    ;;
  coverage-credit)
    # Two functions of one body: the one that ran is credited, by its place in the tables.
    run 0 --coverage "$fixtures/same_body.in" "$fixtures/same_body.teg"
    holds out 'FNDA:1,зал/прыгнуть'
    holds out 'FNDA:0,сесть'
    holds out 'FN:2,сесть'
    holds out 'FN:5,зал/прыгнуть'
    run 0 --explore "$fixtures/same_body.teg" --threads 2  # it types both
    ! grep -q 'не выполнились' "$work/out" || { echo "the explorer lists a function that ran as never run"; failed=1; }
    # Two functions of one name in one room: lcov tells functions apart by name alone, so each
    # is named with its line, and the one that answers is the one credited.
    printf 'прыгнуть\n' >"$work/jump.in"
    run 0 --coverage "$work/jump.in" "$fixtures/same_name.teg"
    holds out 'FN:4,зал/прыгнуть (строка 4)'
    holds out 'FNDA:0,зал/прыгнуть (строка 4)'
    holds out 'FNDA:1,зал/прыгнуть (строка 6)'
    holds out 'FNDA:0,зал/уйти'
    shared=$(grep '^FN:' "$work/out" | cut -d, -f2- | sort | uniq -d)
    [ -z "$shared" ] || { echo "functions share a name in the tracefile: $shared"; failed=1; }
    # The catch-all of the dark: six functions of one body, each on its own line.
    run 0 --coverage "$here/../transcripts/cloak.won.in" "$here/../../games/cloak.teg"
    for line in 40 41 42 43 44 45; do
      [ "$(grep -c "^FN:$line,тьма/" "$work/out")" -eq 1 ] || { echo "no function of тьма on line $line"; failed=1; }
    done
    ;;
  explore-demo)
    run 0 --explore "$demo" --threads 6 --out "$work/paths"
    holds out 'пройдено всё'
    holds out 'Концовка (die), 15 команд'
    replay "$demo" "$work/paths/ending-1.in"
    after_last_clear "$work/replay.out" >"$work/ending.found"
    after_last_clear "$golden" >"$work/ending.golden"
    grep -q 'Корабль спасён' "$work/ending.golden" || { echo "the golden ending is not where it was"; failed=1; }
    cmp -s "$work/ending.found" "$work/ending.golden" ||
      { echo "the path found does not replay to the golden ending"; diff "$work/ending.golden" "$work/ending.found"; failed=1; }
    run 0 --explore "$demo" --threads 6 --json
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); assert r["complete"] and len(r["endings"]) == 1 and r["dead_end_states"] == 0 and r["states"] > 1000, r' "$work/out" ||
      { echo "the JSON report is wrong"; failed=1; }
    # The report is the same on any number of threads (but for the time it took).
    # So is a search cut short: it stops at the same state.
    for threads in 1 5; do
      run 0 --explore "$demo" --threads "$threads" --json
      python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); [r.pop(k) for k in ("seconds", "states_per_second", "memory_bytes", "memory_bound")]; print(json.dumps(r, sort_keys=True))' "$work/out" >"$work/same-$threads"
      run 1 --explore "$demo" --threads "$threads" --json --max-states 300
      python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); [r.pop(k) for k in ("seconds", "states_per_second", "memory_bytes", "memory_bound")]; print(json.dumps(r, sort_keys=True))' "$work/out" >"$work/cut-$threads"
    done
    cmp -s "$work/same-1" "$work/same-5" || { echo "the report depends on the threads"; diff "$work/same-1" "$work/same-5" | head; failed=1; }
    cmp -s "$work/cut-1" "$work/cut-5" || { echo "the bounded report depends on the threads"; diff "$work/cut-1" "$work/cut-5" | head; failed=1; }
    # Bounded: not everything explored is a finding.
    run 1 --explore "$demo" --threads 2 --max-states 10
    holds out 'не всё'
    ;;
  explore-cloak)
    # Its catch-all in the dark is many functions of one body: each is told apart by the name
    # the line begins with, so every one of them is seen to run.
    run 0 --explore "$here/../../games/cloak.teg" --threads 3
    holds out 'пройдено всё'
    holds out 'Концовка (die), 5 команд: з → снять плащ → в → ю → читать надпись'
    ;;
  explore-dead-end)
    run 1 --explore "$fixtures/dead_end.teg" --threads 3 --out "$work/paths"
    holds out 'Тупиков (состояний, откуда концовки не достичь): 1'
    holds out 'путь в тупик: ю'
    holds out 'Концовка (die), 1 команда: с'
    replay "$fixtures/dead_end.teg" "$work/paths/dead-end-1.in"
    grep -q 'Глубокая яма' "$work/replay.out" || { echo "the dead end's path does not lead into the pit"; failed=1; }
    # The folder again, for a game with no dead end: the old paths go, the author's own files stay.
    echo 'своё' >"$work/paths/notes.txt"
    run 0 --explore "$here/../../games/cloak.teg" --threads 3 --out "$work/paths"
    [ ! -e "$work/paths/dead-end-1.in" ] || { echo "a dead end of the last exploration is left in the folder"; failed=1; }
    [ -f "$work/paths/ending-2.in" ] && [ -f "$work/paths/notes.txt" ] || { echo "the folder lacks the new paths or the author's file"; failed=1; }
    ;;
  explore-unreachable)
    run 1 --explore "$fixtures/unreachable.teg" --threads 3
    is out 'Состояний: 2, команд испробовано: 17, '"$(sed -n 's/.*испробовано: 17, \([0-9]*\) .*/\1/p' "$work/out")"' состояний в секунду (пройдено всё).
Концовка (die), 2 команды: с → уйти
  строка 9, из 1 состояния; последняя строка: Вы уходите домой.
Комнаты, куда не попасть:
  кладовая
Функции, которые не выполнились:
  кладовая/с (строка 13)
'
    ;;
  explore-hidden)
    run 1 --explore "$fixtures/hidden.teg" --threads 3
    holds out 'Функции, которые не выполнились:
  Ключ/взять ключ (строка 4)'
    holds out '  Ключ/взять ключ (строка 4)'
    ;;
  explore-fault-box)
    run 1 --explore "$fixtures/fault_box.teg" --threads 3 --json --out "$work/paths"
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); b=r["boxes"]; assert len(b) == 1 and b[0]["commands"] == ["дёрнуть рычаг"] and "прыгнуть" in b[0]["text"], r' "$work/out" ||
      { echo "the fault box is not reported with its path"; failed=1; }
    replay "$fixtures/fault_box.teg" "$work/paths/box-1.in"
    grep -q 'Неизвестная комманда (#прыгнуть#)' "$work/replay.err" || { echo "the box's path does not show the box"; failed=1; }
    ;;
  explore-win)
    # The match-and-fire game of the guide: burning the only match away from the stove loses
    # the win; the report names that command, and every path it gives replays to what it says.
    match=$fixtures/match.teg
    awk '/^### Можно ли ещё победить/ { section = 1 } section && /^```teg$/ { copy = 1; next }
         copy && /^```$/ { exit } copy { print }' "$here/../../docs/guide.md" >"$work/guide.teg"
    iconv -f WINDOWS-1251 -t UTF-8 "$match" | tr -d '\r' | cmp -s - "$work/guide.teg" ||
      { echo "the guide's match-and-fire game is not the fixture"; failed=1; }
    run 0 --check "$match"
    run 1 --explore "$match" --threads 2
    empty err  # no progress line when standard error is not a terminal
    holds out 'Концовка (die, победа), 3 команды: взять спичку → в → разжечь печь'
    holds out '  строка 19, метка «тепло», из 1 состояния; последняя строка: Дрова занялись, по избе пошло тепло. Вы спасены.'
    holds out 'Состояний, откуда победы не достичь: 2'
    holds out '  после «чиркнуть спичкой» в комнате «сени» (ответ: Спичка вспыхнула и погасла.): 2 состояния'
    holds out '    путь: взять спичку → чиркнуть спичкой'
    run 1 --explore "$match" --threads 3 --json --out "$work/paths"
    python3 - "$program" "$match" "$work/out" "$work/paths" <<'PY' || failed=1
import json, subprocess, sys
program, game, report, paths = sys.argv[1:]
r = json.load(open(report))
def play(commands):
    out = subprocess.run([program, "--batch", game], input="".join(c + "\n" for c in commands),
                         capture_output=True, text=True, timeout=60)
    assert out.returncode == 0, out
    return [line for line in out.stdout.replace("\f", "\n").split("\n") if line.strip()]
assert r["complete"] and r["win_marked"] and r["unwinnable_judged"], r
assert [e["win"] for e in r["endings"]].count(True) == 1, r["endings"]
for k, e in enumerate(r["endings"], 1):
    assert set(e) >= {"kind", "commands", "line", "label", "text", "states", "win"}, e
    assert play(e["commands"])[-1] == e["text"], (e, play(e["commands"]))
    assert open(f"{paths}/ending-{k}.in").read().split("\n")[:-1] == e["commands"]
win = next(e for e in r["endings"] if e["win"])
assert (win["label"], win["line"], win["states"]) == ("тепло", 19, 1), win
lost = r["unwinnable"]
assert len(lost) == 1 and r["unwinnable_states"] == 2, lost
u = lost[0]
assert (u["command"], u["room"], u["states"]) == ("чиркнуть спичкой", "сени", 2), u
assert u["commands"] == ["взять спичку", "чиркнуть спичкой"], u
assert play(u["commands"])[-1] == u["text"] == "Спичка вспыхнула и погасла.", u
# Lost for good: the way to the stove that wins without the burning no longer does.
assert play(u["commands"] + ["в", "разжечь печь"])[-1] == "Разжечь нечем.", play(u["commands"] + ["в", "разжечь печь"])
assert open(f"{paths}/unwinnable-1.in").read() == "взять спичку\nчиркнуть спичкой\n"
PY
    # --win makes the cold night a win too: then no state has lost every win.
    run 0 --explore "$match" --threads 2 --win ХОЛОД --json
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); assert all(e["win"] for e in r["endings"]) and r["unwinnable"] == [] and r["unwinnable_states"] == 0, r' "$work/out" ||
      { echo "--win does not make the named ending a win"; failed=1; }
    run 2 --explore "$match" --win нет
    holds err 'в игре нет метки «нет»'
    # Without a marked win nothing of it is said.
    run 1 --explore "$fixtures/dead_end.teg" --threads 2
    ! grep -q 'побед' "$work/out" || { echo "a game without a marked win gets a word about wins"; failed=1; }
    ;;
  explore-bounded)
    # Cut short, the report judges nothing it could not see.
    run 1 --explore "$demo" --threads 2 --max-states 10 --json
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); assert not r["complete"] and r["bound"] == "states" and r["states"] <= 10 and not r["lists_judged"] and not r["dead_ends_judged"] and r["rooms_never_entered"], r' "$work/out" ||
      { echo "the bounded JSON report is wrong"; failed=1; }
    run 1 --explore "$demo" --threads 2 --max-states 10
    holds out 'не всё: исследование упёрлось в предел числа состояний'
    holds out 'Комнаты, куда не попали в пределах исследования:'
    ! grep -q 'куда не попасть\|не дойти\|Тупиков' "$work/out" || { echo "a bounded search says what cannot be reached"; failed=1; }
    # Switches, each turned on and off by its own global function: 2^N states, each of which
    # can end the game.
    switches() {
      { printf 'room зал\r\n+text Зал.\r\ndone\r\nglobalfunc уйти,pn Пока. | die\r\n'
        k=1
        while [ "$k" -le "$1" ]; do
          printf 'set р%s=0\r\nglobalfunc рычаг%s,if р%s=0 then set р%s=1 else set р%s=0\r\n' $k $k $k $k $k
          k=$((k + 1))
        done
        printf 'setroom зал\r\nwait\r\n'; } | iconv -f UTF-8 -t WINDOWS-1251 >"$work/switches$1.teg"
    }
    switches 12
    run 0 --explore "$work/switches12.teg" --threads 1 --json
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); assert r["complete"] and r["states"] == 4096 and r["memory_bytes"] <= r["memory_bound"], r' "$work/out" ||
      { echo "twelve switches are not 4096 states"; failed=1; }
    # The memory bound: 65,536 states of sixteen switches do not fit in 5 MiB beside one game.
    switches 16
    run 1 --explore "$work/switches16.teg" --threads 1 --memory 5M --json
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); assert not r["complete"] and r["bound"] == "memory" and r["memory_bound"] == 5 << 20 and r["memory_bytes"] <= r["memory_bound"] and 0 < r["states"] < 65536, r' "$work/out" ||
      { echo "the memory bound is not held"; failed=1; }
    run 1 --explore "$work/switches16.teg" --threads 1 --memory 5M
    holds out 'упёрлось в предел памяти'
    ;;
  explore-usage)
    run 2 --explore "$demo" --max-states 0
    run 2 --explore "$demo" --seconds x
    run 2 --explore "$demo" -o "$work/x"
    run 2 --explore "$demo" --memory 0
    run 2 --explore "$demo" --memory 12Q
    run 2 --explore "$demo" --win
    run 2 --map "$demo" --memory 1G
    run 2 --explore
    ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
exit "$failed"
