#!/usr/bin/env bash
# Times the browser page in headless Chromium: bash bench/web_page.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/web-build.sh >/dev/null
if [[ ! -d tests/web/node_modules/puppeteer-core ]]; then
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
fi
node bench/web_page_bench.js
