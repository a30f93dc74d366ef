#!/usr/bin/env bash
# Under CI a skipped test fails the run (tools/run_ctest.sh) and a test that cannot be made
# stops the configuration; elsewhere both are only said. Tried on tests/ci/skipping, a project
# whose tests skip as GoogleTest's GTEST_SKIP and QtTest's QSKIP do, and on Talewisp's own
# configuration with a part left out.
# Usage: skipped_tests_fail_test.sh SOURCE_DIR WORK_DIR CXX [with-qt]
set -u
source=$1 work=$2 cxx=$3 qt=${4:-}
fixture="$source/tests/ci/skipping"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
failed=0

configure() {  # configure BUILD_DIR CMAKE_ARGUMENTS...
  local dir=$1
  shift
  cmake -S "$fixture" -B "$dir" -DCMAKE_CXX_COMPILER="$cxx" -DTALEWISP_SOURCE_DIR="$source" \
    -DWITH_QT="$([[ $qt == with-qt ]] && echo ON || echo OFF)" "$@" >"$work/configure.log" 2>&1
}
ctest_run() {  # ctest_run EXPECTED WHAT CTEST_ARGUMENTS...: EXPECTED is "passes" or "fails"
  local expected=$1 what=$2 status=0
  shift 2
  bash "$source/tools/run_ctest.sh" "$work/build" "$@" >"$work/ctest.log" 2>&1 || status=$?
  if [[ ($expected == passes && $status -ne 0) || ($expected == fails && $status -eq 0) ]]; then
    echo "$what: tools/run_ctest.sh exits with $status, but the run should have been: $expected"
    cat "$work/ctest.log"
    failed=1
  fi
}
says() {  # says FILE TEXT (cmake's messages may break the text over lines)
  if ! tr -s ' \n' '  ' <"$1" | grep -qF -- "$2"; then
    echo "$(basename "$1") lacks: $2"
    cat "$1"
    failed=1
  fi
}
names() {  # names FILE TEST: the test is named on a line of its own, as run_ctest.sh names them
  if ! grep -qxF -- "  $2" "$1"; then
    echo "$(basename "$1") does not name $2:"
    cat "$1"
    failed=1
  fi
}

if ! CI='' configure "$work/build" || ! cmake --build "$work/build" -j 2 >"$work/build.log" 2>&1; then
  echo "the fixture does not build:"
  cat "$work/configure.log" "$work/build.log" 2>/dev/null
  exit 1
fi
skipped=(Skipping.Skips)
[[ $qt == with-qt ]] && skipped+=(skipping_qtest)

# Elsewhere a skip is shown as such, and the run passes.
CI='' ctest_run passes "without CI"
for test in "${skipped[@]}"; do says "$work/ctest.log" "$test (Skipped)"; done

# Under CI the same run fails, naming each skipped test; CI=1 is CI too, CI=false is not.
for ci in true 1; do
  CI=$ci ctest_run fails "CI=$ci"
  for test in "${skipped[@]}"; do names "$work/ctest.log" "$test"; done
done
CI=false ctest_run passes "CI=false"

# What fails is the skip: the passing test alone passes under CI.
CI=true ctest_run passes "CI=true, the passing test alone" -R '^Skipping\.Passes$'

# No tests at all is an error, CI or not.
CI='' ctest_run fails "no tests" -R 'no such test'

# A part of the tests left out by -DOPTION=ON: said (TEXT), and under CI the configuration
# stops.
said_and_stopped_under_ci() {  # said_and_stopped_under_ci WHAT OPTION TEXT
  local what=$1 option=$2 text=$3
  if ! CI='' configure "$work/$option" -D"$option"=ON; then
    echo "without CI, $what stopped the configuration:"
    cat "$work/configure.log"
    failed=1
  fi
  says "$work/configure.log" "$text"
  if CI=true configure "$work/$option-ci" -D"$option"=ON; then
    echo "under CI, $what did not stop the configuration"
    failed=1
  fi
  says "$work/configure.log" "under CI (CI=true) every test must run"
}
# A test that cannot be made on this machine.
said_and_stopped_under_ci "a dropped test" DROP_A_TEST "a tool that a test needs is missing"
# A test folder that is missing.
said_and_stopped_under_ci "a missing test folder" MISSING_FOLDER \
  "no_such_folder is missing: the tests of a missing folder are not built"

# Talewisp itself under CI: a build without the tests or the desktop program stops, saying
# why; a fuzz build, which makes the fuzz targets only, goes through.
talewisp() {  # talewisp BUILD_DIR CMAKE_ARGUMENTS...
  local dir=$1
  shift
  CI=true cmake -S "$source" -B "$dir" -DCMAKE_CXX_COMPILER="$cxx" "$@" >"$work/configure.log" 2>&1
}
for option in TALEWISP_BUILD_APP TALEWISP_BUILD_TESTS BUILD_TESTING; do
  if talewisp "$work/talewisp-$option" -D$option=OFF; then
    echo "under CI, $option=OFF did not stop the configuration"
    failed=1
  fi
  says "$work/configure.log" "$option is OFF"
  says "$work/configure.log" "under CI (CI=true) every test must run"
done
if ! talewisp "$work/talewisp-fuzz" -DTALEWISP_BUILD_FUZZ=ON -DTALEWISP_BUILD_APP=OFF \
  -DTALEWISP_BUILD_TESTS=OFF; then
  echo "under CI, the fuzz build's configuration stopped:"
  cat "$work/configure.log"
  failed=1
fi
exit "$failed"
