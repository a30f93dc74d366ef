#!/usr/bin/env bash
# Both windows as a screen reader meets them: the desktop program under Xvfb in a D-Bus session
# of its own, read through AT-SPI (tests/accessibility/atspi_check.py). When the AT-SPI bus
# cannot start here, the check is skipped with a line that says so; under CI (tools/ci.sh) a
# check that cannot run fails instead.
# Usage: tools/accessibility.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
program="$build/src/app/talewisp"

source tools/ci.sh
skip() {
  if in_ci; then
    echo "the screen-reader (AT-SPI) check did not run, and under CI (CI=$CI) it must: $*" >&2
    exit 1
  fi
  echo "SKIPPED: the screen-reader (AT-SPI) check did not run: $*"
  exit 0
}
[[ -x "$program" ]] || { echo "no $program: build first" >&2; exit 1; }
command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed"
[[ -x /usr/libexec/at-spi-bus-launcher ]] || skip "at-spi2-core is not installed"

# A display number that no other X server here uses.
display=
for n in $(seq 140 199); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=$n; break; fi
done
[[ -n "$display" ]] || skip "no free X display number"
work="$(mktemp -d)"
Xvfb ":$display" -screen 0 1024x768x24 -dpi 96 -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do
  [[ -e /tmp/.X11-unix/X$display ]] && break
  sleep 0.1
done
[[ -e /tmp/.X11-unix/X$display ]] || skip "Xvfb did not start"

status=0
DISPLAY=":$display" timeout 120 dbus-run-session -- \
  /usr/bin/python3 tests/accessibility/atspi_check.py "$program" "$work" || status=$?
if ((status == 77)); then skip "the AT-SPI bus did not start"; fi
exit "$status"
