#!/bin/sh
# Plays GAME with the lines of INPUT through talewisp-term --batch and compares what it
# writes, byte for byte: standard output with EXPECTED_OUT, standard error with
# EXPECTED_ERR (or, when that file does not exist, standard error must be empty).
# The program must exit with status 0.
# Usage: run_transcript.sh PROGRAM GAME INPUT EXPECTED_OUT EXPECTED_ERR
set -u
program=$1 game=$2 input=$3 expected_out=$4 expected_err=$5
# Shows a diff with its CR, form feed and tab characters made visible.
visible() { sed 's/\r/<CR>/g; s/\f/<FF>/g; s/\t/<TAB>/g' | head -n 200; }

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

"$program" --batch "$game" <"$input" >"$work/out" 2>"$work/err"
status=$?
failed=0
if [ "$status" -ne 0 ]; then
  echo "exit status $status, expected 0"
  failed=1
fi
if ! cmp -s "$expected_out" "$work/out"; then
  echo "standard output differs from $expected_out:"
  diff -u "$expected_out" "$work/out" | visible
  failed=1
fi
if [ -f "$expected_err" ]; then
  if ! cmp -s "$expected_err" "$work/err"; then
    echo "standard error differs from $expected_err:"
    diff -u "$expected_err" "$work/err" | visible
    failed=1
  fi
elif [ -s "$work/err" ]; then
  echo "standard error should be empty (no $expected_err), but it holds:"
  visible <"$work/err"
  failed=1
fi
exit "$failed"
