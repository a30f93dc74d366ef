#!/usr/bin/env bash
# Sets up, builds and runs every test: unit tests, golden transcripts, the GUI tests, and the
# Debian package installed and played. Every step runs even when one before it failed; the
# failed steps are listed at the end, and the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh
# The full run is CI's: every test must run, a skipped or dropped one fails (CI=false runs the
# same steps and lets what this machine cannot test through, said as skipped).
export CI="${CI:-true}"
jobs="$(nproc)"

each_step "setting up" bash tools/setup.sh
each_step "checking the format" bash tools/check_format.sh
each_step "configuring" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALEWISP_WERROR=ON \
  -DTALEWISP_BUILD_BENCH=ON  # the benchmarks are built, never run, by the tests
each_step "building" cmake --build build -j "$jobs"
each_step "testing" env QT_QPA_PLATFORM=offscreen bash tools/run_ctest.sh build -j "$jobs"
each_step "reading both windows through AT-SPI" bash tools/accessibility.sh build
each_step "packaging, installing and playing the package" bash tools/package_test.sh build
each_step "testing in the browser" bash tools/web-test.sh
each_step "building Release with g++ and testing it" bash tools/release_test.sh
each_step "testing under AddressSanitizer and UBSan" bash tools/sanitize_test.sh
each_step "fuzzing each target for a minute" bash tools/fuzz_test.sh 60
steps_summary || exit 1
echo "all tests passed"
