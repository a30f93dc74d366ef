#!/usr/bin/env bash
# Installs what building and testing Talewisp needs, on Debian, when it is missing.
set -euo pipefail

packages=(cmake g++ make pkg-config clang libclang-rt-14-dev clang-format
          libgtest-dev libbenchmark-dev libedit-dev nlohmann-json3-dev pybind11-dev python3-dev locales
          qt6-base-dev qt6-base-private-dev qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core shared-mime-info
          xvfb at-spi2-core dbus-daemon python3-pyatspi libkf5syntaxhighlighting-tools lintian dpkg-dev
          man-db desktop-file-utils hyperfine graphviz lcov neovim unzip
          emscripten nodejs chromium firefox-esr)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The suite is also run under a Russian desktop's locale (LANG=ru_RU.UTF-8, a decimal comma),
# which Debian's locales package builds only when asked.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  if [[ $(id -u) -ne 0 ]]; then SUDO=sudo; else SUDO=; fi
  echo "setup: building the locale ru_RU.UTF-8"
  $SUDO localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
# npm comes with the machine's Node.js on some machines and as Debian's package on others.
if ! command -v npm >/dev/null; then
  if [[ $(id -u) -ne 0 ]]; then SUDO=sudo; else SUDO=; fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm
fi
