#!/usr/bin/env bash
# The test command's steps (tools/steps.sh): every step runs even after one before it failed,
# each shows its line (and its output when it fails), a step stops at its first failing
# command, and the summary names the failed steps and fails the run.
# Usage: steps_test.sh SOURCE_DIR WORK_DIR
set -u
source_dir=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
failed=0

run() {  # run NAME STEPS...: runs the steps (shell lines) as tools/test.sh does
  local name=$1
  shift
  {
    echo "set -euo pipefail"
    echo "STEP_LOG_DIR='$work/$name-logs' source '$source_dir/tools/steps.sh'"
    printf '%s\n' "$@"
    echo "steps_summary || exit 1"
    echo "echo all steps passed"
  } >"$work/$name.sh"
  status=0
  bash "$work/$name.sh" >"$work/$name.out" 2>&1 || status=$?
}
says() {  # says NAME LINE: the run's output has LINE as a whole line
  if ! grep -qxF -- "$2" "$work/$1.out"; then
    echo "the run '$1' does not say: $2"
    cat "$work/$1.out"
    failed=1
  fi
}
lacks() {  # lacks NAME TEXT
  if grep -qF -- "$2" "$work/$1.out"; then
    echo "the run '$1' says what it should not: $2"
    cat "$work/$1.out"
    failed=1
  fi
}

run failing \
  "each_step 'first passes' true" \
  "each_step 'second fails' bash -c 'set -e; echo before; false; echo after'" \
  "each_step 'third runs' touch '$work/third-ran'" \
  "each_step 'fourth fails' sh -c 'exit 3'"
if ((status != 1)); then
  echo "a run with failed steps exits with $status, not 1"
  failed=1
fi
[[ -e "$work/third-ran" ]] || { echo "the step after a failed one did not run"; failed=1; }
for line in "2 of the steps failed:" "  second fails" "  fourth fails" "before" \
  "second fails failed with status 1 (log: $work/failing-logs/second-fails.log)" \
  "fourth fails failed with status 3 (log: $work/failing-logs/fourth-fails.log)"; do
  says failing "$line"
done
grep -qxF before "$work/failing-logs/second-fails.log" ||
  { echo "the failed step's log lacks its output"; failed=1; }
for text in "first passes ... ok (" "third runs ... ok (" "second fails ... FAILED (" \
  "fourth fails ... FAILED ("; do
  grep -qF -- "$text" "$work/failing.out" || { echo "no step line: $text"; failed=1; }
done
lacks failing "after"           # the step stopped at its failing command
lacks failing "  first passes"  # only the failed steps are listed
lacks failing "all steps passed"

run passing "each_step 'one' true" "each_step 'two' true"
((status == 0)) || { echo "a run whose steps pass exits with $status"; failed=1; }
says passing "all steps passed"
lacks passing "failed"
exit "$failed"
