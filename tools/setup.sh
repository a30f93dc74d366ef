#!/usr/bin/env bash
# Installs what building and testing Talewisp needs, on Debian, when it is missing.
set -euo pipefail

packages=(cmake g++ make pkg-config libgtest-dev libbenchmark-dev libedit-dev
          qt6-base-dev qt6-qpa-plugins fonts-dejavu-core shared-mime-info)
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
