#!/usr/bin/env bash
# Plays the browser page in the system's headless Chromium (puppeteer-core from npm, pinned by
# tests/web/package-lock.json, never a browser download): every golden transcript against
# talewisp-term (built first in build/), the start view, the page's controls, saved games and
# the published single file. A screenshot of every step is kept in build/web-shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/web-build.sh
export PUPPETEER_SKIP_DOWNLOAD=1
# npm ci only when the lock file changed since the last install.
stamp=tests/web/node_modules/.installed-lock.json
if ! cmp -s tests/web/package-lock.json "$stamp"; then
  (cd tests/web && npm ci --no-audit --no-fund)
  cp tests/web/package-lock.json "$stamp"
fi
export TALEWISP_TERM="${TALEWISP_TERM:-$PWD/build/src/term/talewisp-term}"
report=build/web-tests.tap
mkdir -p build
node --test --test-concurrency=2 --test-reporter=tap tests/web/*.test.js | tee "$report"
# node counts a skipped test (and one marked todo) apart from the passed: under CI it fails.
source tools/ci.sh
if in_ci && ! { grep -qx '# skipped 0' "$report" && grep -qx '# todo 0' "$report"; }; then
  echo "under CI (CI=$CI) every browser test must run, and some did not (skipped or todo):" >&2
  grep -E '# (SKIP|TODO)' "$report" >&2 || true
  exit 1
fi
