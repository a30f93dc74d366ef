#!/usr/bin/env bash
# The Release build that packagers make (g++, -O3, warnings not errors by default), and
# its tests. Usage: tools/release_test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-release}"
jobs="${JOBS:-$(nproc)}"
CXX=g++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release
cmake --build "$dir" -j "$jobs"
QT_QPA_PLATFORM=offscreen bash tools/run_ctest.sh "$dir" -j "$jobs"
