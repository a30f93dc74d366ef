#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UBSan) and runs each for
# about a minute over a copy of its corpus; any crash, sanitizer report, leak or slow unit
# fails. Usage: tools/fuzz_test.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
dir="${2:-build-fuzz}"
CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALEWISP_BUILD_FUZZ=ON \
  -DTALEWISP_SANITIZE=ON -DTALEWISP_BUILD_APP=OFF -DTALEWISP_BUILD_TESTS=OFF
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target fuzz_script fuzz_lines fuzz_saved_game fuzz_lsp fuzz_json
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir/findings"
run() {  # run TARGET CORPUS DICTIONARY MAX_LEN; what fails is kept in BUILD_DIR/findings
  mkdir -p "$work/$1"
  cp fuzz/"$2"/* "$work/$1/"
  "$dir/fuzz/$1" "$work/$1" -dict="fuzz/$3" -max_len="$4" -max_total_time="$seconds" \
    -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/findings/$1-"
}
run fuzz_script corpus keywords.dict 4096
run fuzz_lines corpus_lines lines.dict 1024
run fuzz_saved_game corpus_saved_game saved_game.dict 8192
run fuzz_lsp corpus_lsp lsp.dict 8192
run fuzz_json corpus_json json.dict 4096
