#!/bin/sh
# Checks one case of talewisp-term --check: exit status and the exact lines it writes.
# Usage: check_test.sh PROGRAM CASE FIXTURE_DIR
set -u
program=$1 case=$2 dir=$3
shown=talewisp-term
. "$(dirname "$0")/../stream_checks.sh"

findings="$dir/findings.teg:2: warning: предмет «ключ» нигде не определён (нет строки item ключ) [ссылка]
$dir/findings.teg:4: warning: неизвестная команда «frob» [команда]
"
case $case in
  clean)
    run 0 --check "$dir/clean.teg"
    is out ''
    is err '' ;;
  findings)
    run 1 --check "$dir/findings.teg"
    is out "$findings"
    is err '' ;;
  several)
    # Every file is checked, in the order given; one with findings makes the status 1.
    run 1 --check "$dir/clean.teg" "$dir/findings.teg" "$dir/clean.teg"
    is out "$findings"
    is err '' ;;
  control)
    # Script text quoted in a finding never reaches the terminal as control characters.
    run 1 --check "$dir/control.teg"
    is out "$dir/control.teg:2: warning: неизвестная команда «^[]0;x^G» [команда]
"
    is err '' ;;
  unreadable)
    run 1 --check "$work/nowhere.teg" "$dir/clean.teg"
    is out ''
    if ! grep -qF "$work/nowhere.teg" "$work/err"; then
      echo "standard error does not name the missing file"
      failed=1
    fi ;;
  traps)
    # Each fixture of traps/ is a trap an author fell into, and its .found file the lines
    # --check writes about it (none: every finding is marked, and the status is 0).
    cd "$dir/traps" || exit 2
    for fixture in *.teg; do
      name=${fixture%.teg}
      status=1
      [ -s "$name.found" ] || status=0
      run "$status" --check "$fixture"
      if ! cmp -s "$name.found" "$work/out"; then
        echo "$fixture: --check writes otherwise:"
        diff -u "$name.found" "$work/out"
        failed=1
      fi
      is err ''
    done ;;
  usage)
    for arguments in "--check" "--check --batch $dir/clean.teg" "--check --fast $dir/clean.teg"; do
      # shellcheck disable=SC2086
      run 2 $arguments
      is out ''
      if ! grep -qF 'talewisp-term --check ИГРА.teg...' "$work/err"; then
        echo "talewisp-term $arguments: the usage lines lack --check"
        failed=1
      fi
    done ;;
  *)
    echo "unknown case $case"
    exit 2 ;;
esac
exit "$failed"
