# Shared by the shell tests of the programs' command lines: a scratch folder for the two
# streams of one run, and checks of what each stream says. Source it after setting `program`
# and, to be named in the messages, `shown` (the program's name). A failed check prints why
# and sets `failed`; the test ends with `exit "$failed"`.
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
failed=0

run() {  # run EXPECTED_STATUS ARGUMENTS...
  expected=$1
  shift
  "$program" "$@" </dev/null >"$work/out" 2>"$work/err"
  expect_status "$expected" "$shown $*" $?
}
expect_status() {  # expect_status EXPECTED WHAT STATUS
  if [ "$3" -ne "$1" ]; then
    echo "$2: exit status $3, expected $1"
    failed=1
  fi
}
holds() {  # holds STREAM TEXT: the stream's file contains TEXT
  if ! grep -qF -- "$2" "$work/$1"; then
    echo "standard $1 lacks: $2"
    failed=1
  fi
}
empty() {  # empty STREAM
  if [ -s "$work/$1" ]; then
    echo "standard $1 should be empty, but holds:"
    cat "$work/$1"
    failed=1
  fi
}
is() {  # is STREAM EXPECTED_TEXT: the stream holds exactly these lines
  printf '%s' "$2" >"$work/expected"
  if ! cmp -s "$work/expected" "$work/$1"; then
    echo "standard $1 differs:"
    diff -u "$work/expected" "$work/$1"
    failed=1
  fi
}
