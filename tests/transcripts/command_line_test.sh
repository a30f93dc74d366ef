#!/bin/sh
# Checks one case of talewisp-term's command line: exit status and what each stream says.
# Usage: command_line_test.sh PROGRAM CASE [VERSION]
set -u
program=$1 case=$2 version=${3:-}
shown=talewisp-term
. "$(dirname "$0")/../stream_checks.sh"

case $case in
  help)
    for option in --help -h; do
      run 0 $option
      for line in 'Использование: talewisp-term [--batch] ИГРА.teg' '--batch' '-h, --help' '--version' \
          '--- ICON: TITLE' 'stop, exclamation или none' '"Talewisp"' \
          '--- caption: TEXT' '--- boxes: N cm' '--- background: #RRGGBB' \
          '--- output: editable' '--- output: locked' '--- timer: on' '--- surface: TEXT' \
          '--- end' 'form feed' 'U+FFFD' 'Ctrl-D' 'не больше 32 МиБ (33554432 байт)' \
          'знаком вставки' '3, когда стандартный вывод'; do
        holds out "$line"
      done
      empty err
    done ;;
  version)
    run 0 --version
    if [ "$(cat "$work/out")" != "talewisp-term $version" ]; then
      echo "version line is '$(cat "$work/out")', expected 'talewisp-term $version'"
      failed=1
    fi
    empty err ;;
  usage)
    for arguments in "" "--fast game.teg" "-x game.teg" "one.teg two.teg" "--batch"; do
      # shellcheck disable=SC2086
      run 2 $arguments
      holds err 'Использование: talewisp-term [--batch] ИГРА.teg'
      holds err 'Подробнее: talewisp-term --help'
      empty out
    done ;;
  missing-game)
    run 1 --batch "$work/nowhere.teg"
    holds err "$work/nowhere.teg"
    holds err 'файл не найден'
    empty out ;;
  directory-game)
    run 1 --batch "$work"
    holds err "$work"
    holds err 'это папка'
    empty out ;;
  piped-game)
    # A game read from a pipe can be read only once, and must still be played.
    mkfifo "$work/game.teg"
    printf 'pn hi\r\nwait\r\n' >"$work/game.teg" &
    run 0 --batch "$work/game.teg"
    wait
    if [ "$(cat "$work/out")" != "$(printf 'hi\n\n')" ]; then
      echo "a piped game printed '$(cat "$work/out")', expected 'hi' and two line breaks"
      failed=1
    fi
    empty err ;;
  bad-restore)
    # A saved file that cannot be used: nothing is played, the reason is given.
    printf 'pn hi\r\nwait\r\n' >"$work/game.teg"
    printf '{"format": "talewisp-saved-game", "version": 1, "ga' >"$work/cut.json"
    run 1 --batch --restore "$work/cut.json" "$work/game.teg"
    holds err "$work/cut.json"
    holds err 'обрезан'
    empty out
    run 1 --batch --restore "$work/nowhere.json" "$work/game.teg"
    holds err 'Файла сохранения нет'
    empty out ;;
  batch-keeping-lines)
    # In batch mode a line that begins with "~~" is the game's like any other.
    printf 'pn hi\r\nwait\r\n' >"$work/game.teg"
    (cd "$work" && printf '~~undo\n~~save x.json\n' | "$program" --batch game.teg >out 2>err)
    expect_status 0 "$shown --batch with ~~ lines" $?
    holds out '>~~undo'
    holds out '>~~save x.json'
    if [ -e "$work/x.json" ]; then
      echo "a batch line saved the game"
      failed=1
    fi ;;
  save-fails)
    # A file that cannot be saved into is told before the game is played, not after it.
    printf 'pn hi\r\nwait\r\n' >"$work/game.teg"
    run 1 --batch --save "$work/no-such-folder/s.json" "$work/game.teg"
    holds err "$work/no-such-folder/s.json"
    holds err 'Игру сюда не сохранить: такой папки нет.'
    empty out ;;
  save-refused)
    # Only a regular file or a free path is ever replaced: each of these stays as it was.
    printf 'pn hi\r\nwait\r\n' >"$work/game.teg"
    mkfifo "$work/fifo"
    mkdir "$work/folder"
    ln -s /dev/full "$work/device"
    printf 'kept' >"$work/locked.json"
    chmod 444 "$work/locked.json"
    ln -s game.teg "$work/game-link.teg"
    for target in "fifo|устройство или канал" "folder|на этом месте папка" \
        "device|ссылка ведёт не на обычный файл" "locked.json|только для чтения" \
        "game.teg|это файл самой игры" "game-link.teg|это файл самой игры"; do
      name=${target%%|*}
      run 1 --batch --save "$work/$name" "$work/game.teg"
      holds err "${target#*|}"
      empty out
    done
    [ -p "$work/fifo" ] && [ -L "$work/device" ] && [ "$(cat "$work/locked.json")" = kept ] &&
      [ "$(stat -c %a "$work/locked.json")" = 444 ] || {
      echo "a refused target was changed"
      failed=1
    }
    if [ "$(cat "$work/game.teg")" != "$(printf 'pn hi\r\nwait\r\n')" ]; then
      echo "the game's script was overwritten"
      failed=1
    fi ;;
  restore-refused-quietly)
    # What a refused file says about itself never reaches the terminal raw.
    printf 'pn hi\r\nwait\r\n' >"$work/game.teg"
    esc=$(printf '\033')
    printf '{"format":"talewisp-saved-game","version":1,"game":{"name":"\\u001b]0;evil\\u0007\\u001b[2J\\u009b","script":"x\\u001bc.teg","digest":"fnv1a64:0","lineCount":2}}' \
      >"$work/evil.json"
    run 1 --batch --restore "$work/evil.json" "$work/game.teg"
    holds err '^[]0;evil^G^[[2JM-^['
    holds err 'x^[c.teg'
    if grep -q "$esc" "$work/err"; then
      echo "an escape of the saved file reached standard error"
      failed=1
    fi
    # A number beyond any double is a broken file, not a crash.
    printf '{"a":-1e400}' >"$work/huge.json"
    run 1 --batch --restore "$work/huge.json" "$work/game.teg"
    holds err 'Файл сохранения повреждён'
    # A save of the same script edited since.
    run 0 --batch --save "$work/old.json" "$work/game.teg"
    printf 'pn ho\r\nwait\r\n' >"$work/game.teg"
    run 1 --batch --restore "$work/old.json" "$work/game.teg"
    holds err 'Это сохранение другой версии игры'
    empty out ;;
  restore-past-the-end)
    # Openings that run past the last line, directly and from a goto: saved, then restored.
    for script in 'pn hi\r\n' 'goto T\r\nwait\r\nT:\r\npn x\r\nwait\r\n' 'goto T\r\nwait\r\nT:\r\npn x\r\n'; do
      # shellcheck disable=SC2059
      printf "$script" >"$work/game.teg"
      rm -f "$work/s.json"
      run 0 --batch --save "$work/s.json" "$work/game.teg"
      empty err
      printf 'look\n' >"$work/look.in"
      "$program" --batch --restore "$work/s.json" "$work/game.teg" <"$work/look.in" \
        >"$work/out" 2>"$work/err"
      status=$?
      if [ "$status" -ne 0 ]; then
        echo "the save of '$script' was refused: $(cat "$work/err")"
        failed=1
      fi
      holds out '>look'
    done ;;
  oversized-game)
    # A sparse file one byte over the bound: refused before anything is read.
    truncate -s 33554433 "$work/big.teg"
    run 1 --batch "$work/big.teg"
    holds err "$work/big.teg"
    holds err 'файл слишком большой (33554433 байт)'
    holds err '33554432 байт (32 МБ)'
    empty out ;;
  endless-game)
    # A device that never ends, and a pipe that gives more than the bound.
    run 1 --batch /dev/zero
    holds err '/dev/zero'
    holds err 'файл слишком большой (больше 33554432 байт)'
    empty out
    mkfifo "$work/game.teg"
    head -c 40000000 /dev/zero >"$work/game.teg" 2>/dev/null &
    run 1 --batch "$work/game.teg"
    wait
    holds err "$work/game.teg"
    holds err 'файл слишком большой (больше 33554432 байт)'
    empty out ;;
  failed-writes)
    # A lost transcript is never a good run: a full disk, a closed stream or a closed pipe
    # ends the run with status 3, and a message where standard error still works.
    printf 'pn hi\r\nwait\r\n' >"$work/game.teg"
    printf 'x\n' >"$work/walk.in"
    "$program" --batch "$work/game.teg" <"$work/walk.in" >/dev/full 2>"$work/err"
    expect_status 3 "standard output on a full disk" $?
    holds err 'не удалось записать в стандартный вывод: No space left on device'
    "$program" --batch "$work/game.teg" <"$work/walk.in" >&- 2>"$work/err"
    expect_status 3 "standard output closed" $?
    holds err 'не удалось записать в стандартный вывод'
    (
      "$program" --batch "$work/game.teg" <"$work/walk.in" 2>"$work/err"
      echo $? >"$work/status"
    ) | cat >/dev/null
    expect_status 0 "a pipe read to its end" "$(cat "$work/status")"
    # More story than a pipe holds, to a reader that leaves at once: the write must fail.
    { printf 'p '; head -c 300000 /dev/zero | tr '\0' x; printf '\r\nwait\r\n'; } >"$work/long.teg"
    (
      "$program" --batch "$work/long.teg" <"$work/walk.in" 2>"$work/err"
      echo $? >"$work/status"
    ) | true
    expect_status 3 "a pipe closed by its reader" "$(cat "$work/status")"
    holds err 'не удалось записать в стандартный вывод: Broken pipe'
    printf '~info\n' >"$work/box.in"
    "$program" --batch "$work/game.teg" <"$work/box.in" >"$work/out" 2>/dev/full
    expect_status 3 "standard error on a full disk" $?
    "$program" --help >/dev/full 2>"$work/err"
    expect_status 3 "help on a full disk" $?
    holds err 'не удалось записать в стандартный вывод' ;;
  *)
    echo "unknown case $case"
    exit 2 ;;
esac
exit "$failed"
