#!/usr/bin/env bash
# Runs the tests of a build folder with ctest; the arguments after the folder go to ctest.
# A folder without tests fails. ctest counts a skipped test as passed: under CI (tools/ci.sh)
# a test that was skipped, disabled or not run fails the run, named.
# Usage: tools/run_ctest.sh BUILD_DIR [CTEST_ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/ci.sh"
dir="$(realpath "$1")"
shift
report="$dir/ctest-report.xml"
rm -f "$report"
status=0
ctest --test-dir "$dir" --no-tests=error --output-on-failure --output-junit "$report" "$@" ||
  status=$?
in_ci || exit "$status"
if [[ ! -f "$report" ]]; then
  ((status != 0)) || echo "CI=$CI: ctest wrote no report in $report" >&2
  exit "$((status != 0 ? status : 1))"
fi
# Every test case that ctest did not run to its end: status="notrun" (skipped, disabled, or
# a program that is missing).
not_run="$(sed -n 's/.*<testcase name="\([^"]*\)".* status="\(notrun\|disabled\)".*/\1/p' "$report")"
if [[ -n "$not_run" ]]; then
  echo "CI=$CI: every test must run, and these did not:" >&2
  sed 's/^/  /' <<<"$not_run" >&2
  exit 1
fi
exit "$status"
