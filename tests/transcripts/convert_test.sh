#!/bin/sh
# talewisp-term --convert as an author uses it: the demo game to UTF-8 and back gives the
# same bytes; a character Windows-1251 lacks is refused with its line and nothing is
# written; the file read is never written over unless asked.
# Usage: convert_test.sh PROGRAM GAMES_DIR
set -u
program=$1 games=$2
shown=talewisp-term
. "$(dirname "$0")/../stream_checks.sh"

same() {  # same FILE_A FILE_B WHAT
  if ! cmp -s "$1" "$2"; then
    echo "$3: the bytes differ"
    failed=1
  fi
}

for game in "$games"/*.teg; do
  name=$(basename "$game" .teg)
  run 0 --convert --utf8 "$game" "$work/$name.utf8"
  if ! iconv -f UTF-8 -t UTF-8 "$work/$name.utf8" >/dev/null 2>&1 || grep -q "$(printf '\r')" "$work/$name.utf8"; then
    echo "$name: --utf8 wrote no UTF-8 text with LF line ends"
    failed=1
  fi
  run 0 --convert "$work/$name.utf8" "$work/$name.teg"
  holds out "$work/$name.utf8 (UTF-8) -> $work/$name.teg (Windows-1251, CR LF)"
  empty err
  same "$game" "$work/$name.teg" "$name to UTF-8 and back"
done

# What Windows Notepad writes (UTF-8 behind a byte order mark, CR LF) and what Linux
# editors write (LF), mixed with a CR alone: each the same game file.
printf 'pn \320\224\320\260\r\npn \321\221\n' >"$work/plain.txt"
printf '\357\273\277pn \320\224\320\260\r\npn \321\221\r' >"$work/notepad.txt"
printf 'pn \304\340\r\npn \270\r\n' >"$work/expected.teg"
for text in plain notepad; do
  run 0 --convert "$work/$text.txt" "$work/$text.teg"
  same "$work/expected.teg" "$work/$text.teg" "$text"
done
iconv -f UTF-8 -t UTF-16 "$work/plain.txt" >"$work/unicode.txt"
run 0 --convert "$work/unicode.txt" "$work/unicode.teg"
same "$work/expected.teg" "$work/unicode.teg" "UTF-16 with its mark"

# A Greek letter on line 2, at its 4th character: refused, and the old file stays.
printf 'pn a\npn \316\261!\n' >"$work/greek.txt"
printf 'old' >"$work/greek.teg"
run 1 --convert "$work/greek.txt" "$work/greek.teg"
holds err "$work/greek.txt:2:4: error: символ «α» (U+03B1) нельзя записать в Windows-1251"
holds err "не перекодирован"
empty out
if [ "$(cat "$work/greek.teg")" != old ]; then
  echo "a refused conversion changed the file it was to write"
  failed=1
fi

# The file read is written over only with --overwrite.
cp "$work/plain.txt" "$work/kept.txt"
run 1 --convert "$work/kept.txt" "$work/kept.txt"
holds err 'добавьте --overwrite'
same "$work/plain.txt" "$work/kept.txt" "the file read without --overwrite"
ln -s "$work/kept.txt" "$work/link.txt"
run 1 --convert "$work/kept.txt" "$work/link.txt"
same "$work/plain.txt" "$work/kept.txt" "the file read, through a link"
run 0 --convert --overwrite "$work/kept.txt" "$work/kept.txt"
same "$work/expected.teg" "$work/kept.txt" "the file read with --overwrite"

# --utf8 of a file that is UTF-8 already would garble it.
run 1 --convert --utf8 "$work/plain.txt" "$work/twice.txt"
holds err 'уже в UTF-8'
[ ! -e "$work/twice.txt" ] || { echo "--utf8 of UTF-8 wrote a file"; failed=1; }

run 1 --convert "$work/nowhere.txt" "$work/nowhere.teg"
holds err "$work/nowhere.txt"
for arguments in "--convert one.txt" "--convert a b c" "--convert --batch a b" "--utf8 a.teg"; do
  # shellcheck disable=SC2086
  run 2 $arguments
  holds err 'Использование:'
done
exit "$failed"
