#!/bin/sh
# Replays the first half of a walkthrough with --save, then the second half with --restore
# from the saved file: the second run must go on exactly as the whole walkthrough played
# in one run. Its standard output is the whole run's from the last clearing of the story
# before the save on (the restored story is written again); its standard error ends with
# what the whole run wrote after the first half.
# Usage: save_restore_test.sh PROGRAM GAME INPUT
set -u
program=$1 game=$2 input=$3
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
failed=0

lines=$(wc -l <"$input")
half=$((lines / 2))
head -n "$half" "$input" >"$work/first.in"
tail -n +"$((half + 1))" "$input" >"$work/second.in"

play() {  # play NAME INPUT ARGUMENTS...
  name=$1 in=$2
  shift 2
  "$program" --batch "$@" "$game" <"$in" >"$work/$name.out" 2>"$work/$name.err"
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "talewisp-term $* (run $name): exit status $status, expected 0"
    sed -n 1,20p "$work/$name.err"
    failed=1
  fi
}
play whole "$input"
play first "$work/first.in" --save "$work/saved.json"
play rest "$work/second.in" --restore "$work/saved.json"
[ "$failed" -eq 0 ] || exit 1

# Bytes of the first run's output up to and including its last form feed.
cleared=$(LC_ALL=C grep -boa "$(printf '\f')" "$work/first.out" | tail -n 1 | cut -d: -f1)
from=$(( ${cleared:-"-1"} + 2 ))
tail -c +"$from" "$work/whole.out" >"$work/expected.out"
if ! cmp -s "$work/expected.out" "$work/rest.out"; then
  echo "standard output after --restore differs from the whole run's:"
  diff -u "$work/expected.out" "$work/rest.out" | head -n 60
  failed=1
fi
first_err=$(wc -c <"$work/first.err")
tail -c +"$((first_err + 1))" "$work/whole.err" >"$work/expected.err"
expected_err=$(wc -c <"$work/expected.err")
tail -c "$expected_err" "$work/rest.err" >"$work/rest-tail.err"
if [ "$expected_err" -gt 0 ] && ! cmp -s "$work/expected.err" "$work/rest-tail.err"; then
  echo "standard error after --restore does not end as the whole run's:"
  diff -u "$work/expected.err" "$work/rest-tail.err" | head -n 60
  failed=1
fi
exit "$failed"
