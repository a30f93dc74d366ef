#!/usr/bin/env bash
# Publishes a game as one web page: bash tools/publish.sh GAME.teg OUT.html
# OUT.html holds the engine, the page and the game; it plays offline from the disk and from
# any static web host. Builds the browser page first when needed (tools/web-build.sh).
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: bash tools/publish.sh GAME.teg OUT.html" >&2
  exit 2
fi
game="$1" out="$2"
if [[ ! -f "$game" || ! -r "$game" ]]; then
  echo "publish: cannot read the game file $game" >&2
  exit 1
fi
if [[ ! -d "$(dirname "$out")" || ! -w "$(dirname "$out")" || -d "$out" ]]; then
  echo "publish: cannot write the page $out" >&2
  exit 1
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${WEB_BUILD_DIR:-$root/build-web}"
mkdir -p "$dir"
if ! WEB_BUILD_DIR="$dir" bash "$root/tools/web-build.sh" >"$dir/publish-build.log" 2>&1; then
  cat "$dir/publish-build.log" >&2
  echo "publish: building the page failed (log: $dir/publish-build.log)" >&2
  exit 1
fi
node "$root/tools/publish-page.js" "$dir/src/web/page" "$game" "$out"
echo "published $game as $out ($(wc -c <"$out") bytes)"
