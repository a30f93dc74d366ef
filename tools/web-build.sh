#!/usr/bin/env bash
# Builds the browser page (the engine compiled with Debian's emscripten, and the page's own
# files) in build-web/ (or $WEB_BUILD_DIR); the page ends up in build-web/src/web/page/.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${WEB_BUILD_DIR:-build-web}"
# Debian's node does not search Debian's module folder, where emscripten's helpers live.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# emcc builds its system libraries into its cache on first use: where that cache (in the
# emscripten package) is not ours to write, keep one in the build folder.
system_cache=/usr/share/emscripten/cache
if [[ -z "${EM_CACHE:-}" && ! -w "$system_cache" ]]; then
  export EM_CACHE="$(realpath -m "$dir")/em-cache"
  if [[ ! -d "$EM_CACHE" ]]; then
    mkdir -p "$EM_CACHE"
    cp -r "$system_cache/." "$EM_CACHE/"
    chmod -R u+w "$EM_CACHE"
  fi
fi
export EMCC_CORES="${EMCC_CORES:-4}"
if [[ ! -f "$dir/CMakeCache.txt" ]]; then
  emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTALEWISP_WERROR=ON
fi
cmake --build "$dir" -j "${WEB_JOBS:-4}"
