#!/usr/bin/env bash
# Plays the same games with the same typed lines through two builds of talewisp-term and
# checks that they write the same bytes on both streams and end with the same status: the
# proof that a faster path changes nothing a player sees.
#   bench/same_output.sh OLD_TALEWISP_TERM NEW_TALEWISP_TERM MAKE_GAME [RANDOM_WORLDS [FIRST_SEED [WALK]]]
# MAKE_GAME is bench's make_game (from either build). Games: the golden transcripts and the
# demo, the largest world and the line-limit script with long walks, long paragraphs, and for
# each of RANDOM_WORLDS seeds (default 200, from FIRST_SEED, default 1) two random worlds: one
# whose bodies change the function tables, one of control flow (`if`, " * ", `run`, `goto`,
# bodies that redefine functions, faulty statements), played with WALK typed lines (default 400)
# and half as many.
set -u
old=$1 new=$2 make_game=$3 worlds=${4:-200} first=${5:-1} walk=${6:-400}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
played=0 differ=0

# same NAME GAME INPUT: both programs play GAME with INPUT.
same() {
  local name=$1 game=$2 input=$3
  "$old" --batch "$game" <"$input" >"$work/old.out" 2>"$work/old.err"
  local old_status=$?
  "$new" --batch "$game" <"$input" >"$work/new.out" 2>"$work/new.err"
  local new_status=$?
  played=$((played + 1))
  if [ "$old_status" -ne "$new_status" ] || ! cmp -s "$work/old.out" "$work/new.out" ||
     ! cmp -s "$work/old.err" "$work/new.err"; then
    differ=$((differ + 1))
    echo "DIFFERENT: $name (status $old_status and $new_status)"
    cp "$game" "$work/../talewisp-differs-$name.teg" 2>/dev/null
    cp "$input" "$work/../talewisp-differs-$name.in" 2>/dev/null
  fi
}

for input in "$here"/tests/transcripts/*.in; do
  stem=${input%.in}
  game=$stem.teg
  [ -f "$game" ] || game=$here/games/$(basename "$stem").teg
  same "transcript-$(basename "$stem")" "$game" "$input"
done

"$make_game" largest-world >"$work/largest.teg"
"$make_game" largest-walk 1 20000 >"$work/largest.in"
same largest-world "$work/largest.teg" "$work/largest.in"
"$make_game" line-limit >"$work/line-limit.teg"
"$make_game" largest-walk 2 2000 >"$work/line-limit.in"
same line-limit "$work/line-limit.teg" "$work/line-limit.in"
for n in 1 2000 8000; do
  "$make_game" paragraph-top "$n" >"$work/top.teg"
  "$make_game" paragraph-body "$n" >"$work/body.teg"
  printf 'абзац\nабзац\n' >"$work/body.in"
  same "paragraph-top-$n" "$work/top.teg" /dev/null
  same "paragraph-body-$n" "$work/body.teg" "$work/body.in"
done
for seed in $(seq "$first" $((first + worlds - 1))); do
  "$make_game" random "$seed" >"$work/random.teg"
  "$make_game" random-walk "$seed" "$walk" >"$work/random.in"
  same "random-$seed" "$work/random.teg" "$work/random.in"
  "$make_game" random-flow "$seed" >"$work/flow.teg"
  "$make_game" random-walk "$seed" $((walk / 2)) >"$work/flow.in"
  same "random-flow-$seed" "$work/flow.teg" "$work/flow.in"
done

echo "$played games played, $differ with different output"
[ "$differ" -eq 0 ]
