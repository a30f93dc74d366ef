#!/usr/bin/env bash
# Sets up, builds and plays a game (the bundled demo by default): in the desktop window when
# a display is available, in the terminal otherwise.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$(realpath "${1:-$root/games/demo.teg}")"
cd "$root"
bash tools/setup.sh >&2
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" >/dev/null
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x build/src/app/talewisp ]]; then
  exec build/src/app/talewisp "$game"
fi
exec build/src/term/talewisp-term "$game"
