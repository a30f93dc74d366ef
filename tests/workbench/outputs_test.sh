#!/bin/sh
# Where the author's tools write: every output goes through the program's safe write, so no
# tool ever replaces the game, the walkthrough, a device, a FIFO, a folder or a read-only
# file; a map's file name says its format; traces of one game add up in lcov.
# Usage: outputs_test.sh TALEWISP_TERM CASE
program=$1
case=$2
shown=talewisp-term
here=$(dirname "$0")
fixtures=$here/fixtures
demo=$here/../../games/demo.teg
walk=$here/../transcripts/demo.in
. "$here/../stream_checks.sh"

unchanged() {  # unchanged FILE COPY: FILE still holds what COPY holds
  cmp -s "$1" "$2" || { echo "$1 was written over"; failed=1; }
}

case $case in
  outputs-inputs)
    # The game and the walkthrough, under their names, a symbolic link or a hard link.
    cp "$demo" "$work/game.dot"
    cp "$walk" "$work/walk.in"
    cp "$demo" "$work/game.kept"
    cp "$walk" "$work/walk.kept"
    run 1 --map "$work/game.dot" -o "$work/game.dot"
    holds err "game.dot: это файл самой игры"
    ln -s game.dot "$work/link.svg"
    run 1 --map "$work/game.dot" -o "$work/link.svg"
    holds err "link.svg: это файл самой игры"
    ln "$work/game.dot" "$work/hard.png"
    run 1 --map "$work/game.dot" -o "$work/hard.png"
    holds err "hard.png: это файл самой игры"
    run 1 --coverage "$work/walk.in" "$work/game.dot" -o "$work/game.dot"
    holds err "game.dot: это файл самой игры"
    run 1 --coverage "$work/walk.in" "$work/game.dot" -o "$work/walk.in"
    holds err "walk.in: это файл прохождения"
    ln -s walk.in "$work/walk.info"
    run 1 --coverage "$work/walk.in" "$work/game.dot" -o "$work/walk.info"
    holds err "walk.info: это файл прохождения"
    unchanged "$work/game.dot" "$work/game.kept"
    unchanged "$work/walk.in" "$work/walk.kept"
    # A game that bears the name of an explorer's path, in the folder the paths go to.
    mkdir "$work/paths"
    cp "$fixtures/dead_end.teg" "$work/paths/ending-1.in"
    run 1 --explore "$work/paths/ending-1.in" --threads 1 --out "$work/paths"
    holds err "paths/ending-1.in: это файл самой игры"
    unchanged "$work/paths/ending-1.in" "$fixtures/dead_end.teg"
    ;;
  outputs-special)
    # A FIFO (which would hold the write until someone reads), a folder, a device and a
    # read-only file are refused as --save refuses them; none is touched.
    mkfifo "$work/fifo.svg" || exit 2
    timeout 20 "$program" --map "$demo" -o "$work/fifo.svg" </dev/null >"$work/out" 2>"$work/err"
    expect_status 1 "--map -o FIFO" $?
    holds err "fifo.svg: на этом месте не обычный файл, а устройство или канал"
    mkdir "$work/folder.svg"
    run 1 --map "$demo" -o "$work/folder.svg"
    holds err "folder.svg: на этом месте папка"
    # The refusal names the path's own file, not the folder that was asked for.
    mkdir -p "$work/paths/ending-1.in"
    run 1 --explore "$fixtures/dead_end.teg" --threads 1 --out "$work/paths"
    holds err "paths/ending-1.in: на этом месте папка"
    run 1 --coverage "$walk" "$demo" -o /dev/null
    holds err "/dev/null: на этом месте не обычный файл, а устройство или канал"
    echo 'своё' >"$work/ro.svg"
    echo 'своё' >"$work/ro.kept"
    chmod 444 "$work/ro.svg"
    run 1 --map "$demo" -o "$work/ro.svg"
    holds err "ro.svg: файл только для чтения"
    unchanged "$work/ro.svg" "$work/ro.kept"
    run 1 --coverage "$walk" "$demo" -o "$work/ro.svg"
    holds err "ro.svg: файл только для чтения"
    unchanged "$work/ro.svg" "$work/ro.kept"
    # A picture lands whole or not at all: no temporary file is left beside it.
    run 0 --map "$demo" -o "$work/pic.svg"
    left=$(find "$work" -name '*.tmp-*' | wc -l)
    [ "$left" -eq 0 ] || { echo "a temporary file is left beside the picture"; failed=1; }
    ;;
  map-formats)
    run 0 --map "$demo" -o "$work/m.pdf"
    head -c 5 "$work/m.pdf" | grep -q '%PDF-' || { echo "no PDF written"; failed=1; }
    run 0 --map "$demo" -o "$work/m.SVG"
    grep -q '<svg' "$work/m.SVG" || { echo "an upper-case ending gives no SVG"; failed=1; }
    for name in m.jpg m.gif m map. m.dot.txt; do
      run 2 --map "$demo" -o "$work/$name"
      holds err "имя файла должно кончаться на .dot, .svg, .png или .pdf"
      [ ! -e "$work/$name" ] || { echo "$name was written"; failed=1; }
    done
    ;;
  coverage-merge)
    # Two traces of one game name one UTF-8 copy: lcov adds them up as one file.
    mkdir "$work/traces"
    run 0 --coverage "$walk" "$demo" -o "$work/traces/good.info"
    head -n 3 "$walk" >"$work/short.in"
    run 0 --coverage "$work/short.in" "$demo" -o "$work/traces/death.info"
    good=$(sed -n 's/^SF://p' "$work/traces/good.info")
    death=$(sed -n 's/^SF://p' "$work/traces/death.info")
    [ "$good" = "$death" ] || { echo "the traces name two copies: $good and $death"; failed=1; }
    [ -f "$good" ] || { echo "no copy at $good"; failed=1; }
    found=$(sed -n 's/^LF://p' "$work/traces/good.info")
    lcov -q -a "$work/traces/good.info" -a "$work/traces/death.info" -o "$work/all.info" >/dev/null 2>&1 ||
      { echo "lcov does not add the traces"; failed=1; }
    [ "$(grep -c '^SF:' "$work/all.info")" -eq 1 ] || { echo "the sum holds the game twice"; failed=1; }
    [ "$(sed -n 's/^LF://p' "$work/all.info")" = "$found" ] || { echo "the sum counts other lines than one trace"; failed=1; }
    # A changed game is another version: its copy is its own.
    { cat "$demo"; printf 'rem ещё строка\r\n' | iconv -f UTF-8 -t WINDOWS-1251; } >"$work/changed.teg"
    cp "$work/changed.teg" "$work/traces/demo.teg"
    run 0 --coverage "$walk" "$work/traces/demo.teg" -o "$work/traces/changed.info"
    changed=$(sed -n 's/^SF://p' "$work/traces/changed.info")
    [ "$changed" != "$good" ] || { echo "a changed game shares the old copy"; failed=1; }
    unchanged "$work/traces/demo.teg" "$work/changed.teg"
    ;;
  coverage-branches)
    # A line holding an if carries its two branches: each if is told by where it ran, so two
    # rooms' ifs written alike keep their own counts; one never run has "-".
    run 0 --coverage "$fixtures/branches.in" "$fixtures/branches.teg"
    grep '^BR' "$work/out" >"$work/branches"
    printf '%s\n' 'BRDA:2,0,0,0' 'BRDA:2,0,1,1' 'BRDA:6,0,0,2' 'BRDA:6,0,1,0' 'BRDA:11,0,0,-' \
      'BRDA:11,0,1,-' 'BRDA:16,0,0,1' 'BRDA:16,0,1,0' 'BRF:8' 'BRH:3' >"$work/expected.branches"
    cmp -s "$work/expected.branches" "$work/branches" ||
      { echo "the branch records differ:"; diff "$work/expected.branches" "$work/branches"; failed=1; }
    # The demo's door: locked once, then opened (and run by «открыть дверь»); genhtml shows it.
    run 0 --coverage "$walk" "$demo" -o "$work/demo.info"
    grep -q '^BRDA:89,0,0,2$' "$work/demo.info" && grep -q '^BRDA:89,0,1,1$' "$work/demo.info" ||
      { echo "the door's branches are not counted"; failed=1; }
    genhtml -q --branch-coverage -o "$work/html" "$work/demo.info" || { echo "genhtml refuses the branches"; failed=1; }
    grep -rq 'title="Branch 1 was not taken"' "$work/html" || { echo "the HTML shows no branch"; failed=1; }
    ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
exit "$failed"
