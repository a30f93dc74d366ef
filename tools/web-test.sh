#!/usr/bin/env bash
# Plays the browser page in the system's headless Chromium and then in its headless Firefox ESR
# (puppeteer-core from npm, pinned by tests/web/package-lock.json, never a browser download;
# Firefox over WebDriver BiDi): every golden transcript against talewisp-term (built first in
# build/), the start view, the page's controls, saved games and the published single file. A
# screenshot of every step is kept in build/web-shots/ (Firefox's in build/web-shots/firefox/).
# WEB_BROWSERS="chromium" (or "firefox") plays in one of them only.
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
mkdir -p build
source tools/ci.sh
for browser in ${WEB_BROWSERS:-chromium firefox}; do
  case "$browser" in
    chromium) report=build/web-tests.tap shots=build/web-shots ;;
    firefox) report=build/web-tests-firefox.tap shots=build/web-shots/firefox ;;
    *) echo "web-test: no browser $browser (chromium or firefox)" >&2; exit 2 ;;
  esac
  echo "# browser tests in $browser"
  TALEWISP_BROWSER="$browser" TALEWISP_WEB_SHOTS="$PWD/$shots" \
    node --test --test-concurrency=2 --test-reporter=tap tests/web/*.test.js | tee "$report"
  # node counts a skipped test (and one marked todo) apart from the passed: under CI it fails.
  if in_ci && ! { grep -qx '# skipped 0' "$report" && grep -qx '# todo 0' "$report"; }; then
    echo "under CI (CI=$CI) every browser test must run, and some did not in $browser (skipped or todo):" >&2
    grep -E '# (SKIP|TODO)' "$report" >&2 || true
    exit 1
  fi
done
