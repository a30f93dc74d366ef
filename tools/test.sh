#!/usr/bin/env bash
# Sets up, builds and runs every test: unit tests, golden transcripts, the GUI tests, and the
# Debian package installed and played.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh
jobs="$(nproc)"

step "setting up" bash tools/setup.sh
step "checking the format" bash tools/check_format.sh
step "configuring" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALEWISP_WERROR=ON \
  -DTALEWISP_BUILD_BENCH=ON  # the benchmarks are built, never run, by the tests
step "building" cmake --build build -j "$jobs"
step "testing" env QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"
step "reading both windows through AT-SPI" bash tools/accessibility.sh build
step "packaging, installing and playing the package" bash tools/package_test.sh build
step "testing in the browser" bash tools/web-test.sh
echo "all tests passed"
