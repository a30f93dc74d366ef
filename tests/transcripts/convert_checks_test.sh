#!/bin/sh
# talewisp-term --convert refuses what would become a broken game: UTF-8 damaged in a few
# bytes (told at each of them, never taken whole as Windows-1251, in either direction) and a
# result larger than the players read; file names reach the terminal in caret notation, in
# --convert, --check and the --coverage summary alike.
# Usage: convert_checks_test.sh PROGRAM
set -u
program=$1
shown=talewisp-term
. "$(dirname "$0")/../stream_checks.sh"

not_written() {  # not_written FILE
  [ ! -e "$1" ] || { echo "$1 was written"; failed=1; }
}

# «Привет» and «мир» in UTF-8, then the same with one stray byte, cut in a letter, and with a
# line in Windows-1251.
printf 'pn \320\237\321\200\320\270\320\262\320\265\321\202\npn \320\274\320\270\321\200\377!\n' >"$work/stray.txt"
run 1 --convert "$work/stray.txt" "$work/stray.teg"
holds err "$work/stray.txt:2:7: error: байт 0xFF не складывается в букву UTF-8"
holds err "(UTF-8 с испорченными байтами) не перекодирован"
not_written "$work/stray.teg"
printf 'pn \320\237\321\200\320\270\320\262\320\265\321\202\npn \320\274\320\270\321' >"$work/cut.txt"
run 1 --convert "$work/cut.txt" "$work/cut.teg"
holds err "$work/cut.txt:2:6: error: байт 0xD1"
not_written "$work/cut.teg"
printf 'pn \320\237\321\200\320\270\320\262\320\265\321\202\npn \304\340\n' >"$work/mixed.txt"
run 1 --convert "$work/mixed.txt" "$work/mixed.teg"
holds err "$work/mixed.txt:2:4: error: байт 0xC4"
holds err "$work/mixed.txt:2:5: error: байт 0xE0"
not_written "$work/mixed.teg"
# The other way: damaged UTF-8 is no game file in Windows-1251 either.
run 1 --convert --utf8 "$work/stray.txt" "$work/stray.utf8"
holds err "$work/stray.txt:2:7: error: байт 0xFF"
not_written "$work/stray.utf8"
# A game all in Windows-1251 converts as before.
printf 'pn \304\340 \302\273 \354\350\360\r\n' >"$work/game.teg"
run 0 --convert --utf8 "$work/game.teg" "$work/game.utf8"
printf 'pn \320\224\320\260 \320\222\302\273 \320\274\320\270\321\200\n' | cmp -s - "$work/game.utf8" ||
  { echo "a Windows-1251 game is not converted to UTF-8"; failed=1; }

# Short lines grow by their CR: a text the players could read becomes a game they refuse.
yes a | head -n 11500000 >"$work/long.txt"
run 1 --convert "$work/long.txt" "$work/long.teg"
holds err "получилось бы 34500000 байт, а игра может занимать не больше 33554432 байт"
not_written "$work/long.teg"
rm -f "$work/long.txt"

# A file name with control characters.
name=$(printf 'bad\033[31m\007')
printf 'pn \316\261\n' >"$work/$name.txt"
run 1 --convert "$work/$name.txt" "$work/$name.teg"
holds err 'bad^[[31m^G.txt:1:4: error:'
holds err 'bad^[[31m^G.txt (UTF-8) не перекодирован, '
if grep -q "$(printf '\033')" "$work/err"; then echo "--convert writes a raw ESC"; failed=1; fi
printf 'pn a\n' >"$work/$name.txt"
run 0 --convert "$work/$name.txt" "$work/$name.teg"
holds out 'bad^[[31m^G.txt (UTF-8) -> '
if grep -q "$(printf '\033')" "$work/out"; then echo "--convert's note holds a raw ESC"; failed=1; fi
printf 'room a\r\n+func \321,setroom b\r\ndone\r\n' >"$work/$name.teg"
"$program" --check "$work/$name.teg" >"$work/out" 2>"$work/err"
holds out 'bad^[[31m^G.teg:'
if grep -q "$(printf '\033')" "$work/out"; then echo "--check writes a raw ESC"; failed=1; fi
run 1 --check "$work/missing$name.teg"
holds err 'missing'
if grep -q "$(printf '\033')" "$work/err"; then echo "--check's refusal holds a raw ESC"; failed=1; fi
# The --coverage summary names what was missed as the script writes it.
printf 'room \033[31m\r\n+func \361,setroom \033[31m2\r\ndone\r\nroom \033[31m2\r\ndone\r\n' >"$work/rooms.teg"
printf '' >"$work/none.in"
run 0 --coverage "$work/none.in" "$work/rooms.teg" -o "$work/rooms.info"
holds out 'комната ^[[31m2'
if grep -q "$(printf '\033')" "$work/out"; then echo "the --coverage summary holds a raw ESC"; failed=1; fi
exit "$failed"
