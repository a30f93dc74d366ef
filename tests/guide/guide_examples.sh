#!/bin/sh
# Runs every example of a guide through talewisp-term and compares what it writes with the
# guide's own expected text, so the guide cannot drift from the program.
# An example is a fenced block ```teg (the script, written in the guide as UTF-8 and saved
# here as an author's editor saves it: Windows-1251, CR LF), then optionally ```ввод (the
# typed lines), then ```вывод (standard output) and optionally ```окна (standard error,
# which must otherwise be empty). A block ```teg проверка is checked with --check as the
# file пример.teg instead, and its ```проверка block is what --check writes. A played example
# is checked too: without a ```проверка block of its own, --check must find nothing in it, so
# an example either is clean, carries its mark, or shows the findings it is there to show.
# With the statement table's source (script/statement_table.cpp) as a third argument, it also checks that every statement of
# the language is used in some example.
# Usage: guide_examples.sh PROGRAM GUIDE.md [KEYWORDS.cpp]
set -u
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
guide=$2 dispatcher=${3:-}
. "$(dirname "$0")/../stream_checks.sh"  # the scratch folder $work, $failed, expect_status

# Splits the guide into numbered files: N.teg or N.check-teg, N.ввод, N.вывод, N.окна, N.проверка.
awk -v dir="$work" '
  /^```/ {
    if (file != "") { close(file); file = ""; next }
    kind = substr($0, 4)
    if (kind == "teg") { n++; file = dir "/" n ".teg" }
    else if (kind == "teg проверка") { n++; file = dir "/" n ".check-teg" }
    else if (kind == "ввод" || kind == "вывод" || kind == "окна" || kind == "проверка") {
      file = dir "/" n "." kind
    } else { file = "/dev/null" }
    printf "" > file
    next
  }
  file != "" { print > file }
' "$guide"

count=0
for script in "$work"/*.teg "$work"/*.check-teg; do
  [ -e "$script" ] || continue
  n=$(basename "$script" | sed 's/\..*//')
  count=$((count + 1))
  # The line of the guide where the example starts, to name it in a failure.
  where="$guide: example $n"
  game="$work/$n.game"
  iconv -f UTF-8 -t WINDOWS-1251 "$script" | sed 's/$/\r/' >"$game" || {
    echo "$where: the script is not Windows-1251 text"
    failed=1
    continue
  }
  # Every example, played or not, is checked as the file пример.teg.
  mkdir -p "$work/$n.dir"
  cp "$game" "$work/$n.dir/пример.teg"
  (cd "$work/$n.dir" && "$program" --check пример.teg >"../$n.checked" 2>"../$n.checkerr")
  status=$?
  touch "$work/$n.проверка"
  # The status tells whether anything was found: 1 with findings, 0 without.
  expected=0
  [ -s "$work/$n.проверка" ] && expected=1
  expect_status "$expected" "$where: --check" "$status"
  if [ -s "$work/$n.checkerr" ]; then
    echo "$where: --check writes on standard error:"
    cat "$work/$n.checkerr"
    failed=1
  fi
  if ! cmp -s "$work/$n.проверка" "$work/$n.checked"; then
    echo "$where: --check writes otherwise:"
    diff -u "$work/$n.проверка" "$work/$n.checked"
    failed=1
  fi
  case $script in
    *.check-teg) ;;
    *)
      [ -e "$work/$n.ввод" ] || : >"$work/$n.ввод"
      "$program" --batch "$game" <"$work/$n.ввод" >"$work/$n.got" 2>"$work/$n.goterr"
      expect_status 0 "$where: the game" $?
      if [ ! -e "$work/$n.вывод" ]; then
        echo "$where: no вывод block"
        failed=1
      elif ! cmp -s "$work/$n.вывод" "$work/$n.got"; then
        echo "$where: the game writes otherwise:"
        diff -u "$work/$n.вывод" "$work/$n.got" | sed 's/\f/<FF>/g'
        failed=1
      fi
      [ -e "$work/$n.окна" ] || : >"$work/$n.окна"
      if ! cmp -s "$work/$n.окна" "$work/$n.goterr"; then
        echo "$where: the window changes differ:"
        diff -u "$work/$n.окна" "$work/$n.goterr"
        failed=1
      fi
      ;;
  esac
done
if [ -n "$dispatcher" ]; then
  statements=$(sed -n 's/^ *{C::[A-Za-z]*, u"\([^"][^"]*\)", .*/\1/p' "$dispatcher")
  [ -n "$statements" ] || { echo "no statements found in $dispatcher"; failed=1; }
  cat "$work"/*.teg "$work"/*.check-teg 2>/dev/null | tr '&|*,' '\n\n\n\n' |
    sed 's/ then /\n/g; s/ else /\n/g' | sed 's/^ *//; s/ .*//' | tr 'A-Z' 'a-z' | sort -u >"$work/used"
  for statement in $statements; do
    if ! grep -qxF -- "$statement" "$work/used"; then
      echo "$guide: no example uses the statement $statement"
      failed=1
    fi
  done
fi
if [ "$count" -eq 0 ]; then
  echo "$guide: no examples found"
  failed=1
fi
exit "$failed"
