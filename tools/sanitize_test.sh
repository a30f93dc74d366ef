#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UBSan and runs it: any report fails a
# test. Usage: tools/sanitize_test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-asan}"
jobs="${JOBS:-$(nproc)}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALEWISP_SANITIZE=ON
cmake --build "$dir" -j "$jobs"
# Leaks are not looked for: Qt and fontconfig keep their caches until the process ends.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  QT_QPA_PLATFORM=offscreen bash tools/run_ctest.sh "$dir" -j "$jobs"
