#!/usr/bin/env bash
# Sets up, builds and plays a game (the bundled demo by default): in the desktop window when
# a display is available, in the terminal otherwise. Only the program that plays is built;
# the tests are tools/test.sh's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$(realpath "${1:-$root/games/demo.teg}")"
cd "$root"
source tools/steps.sh >&2
step "setting up" bash tools/setup.sh >&2
step "configuring" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
# The desktop program exists only where Qt 6 Widgets was found (src/app is then configured).
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -d build/src/app ]]; then
  build_step talewisp >&2
  echo "playing $game in the desktop window (build/src/app/talewisp)" >&2
  exec build/src/app/talewisp "$game"
fi
build_step talewisp-term >&2
echo "playing $game in the terminal (build/src/term/talewisp-term)" >&2
exec build/src/term/talewisp-term "$game"
