#!/usr/bin/env bash
# Sets up, builds and plays a game (the bundled demo by default): in the desktop window when
# a display is available, in the terminal otherwise.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$(realpath "${1:-$root/games/demo.teg}")"
cd "$root"
source tools/steps.sh >&2
step "setting up" bash tools/setup.sh >&2
step "configuring" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
step "building" cmake --build build -j "$(nproc)" >&2
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -x build/src/app/talewisp ]]; then
  echo "playing $game in the desktop window (build/src/app/talewisp)" >&2
  exec build/src/app/talewisp "$game"
fi
echo "playing $game in the terminal (build/src/term/talewisp-term)" >&2
exec build/src/term/talewisp-term "$game"
