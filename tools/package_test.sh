#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks it with lintian (no errors), installs
# it on this machine and plays the demo's walkthrough with the installed talewisp-term: it must
# write the golden transcript. Needs root (or sudo) for the installation.
# Usage: tools/package_test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
if [[ $(id -u) -ne 0 ]]; then SUDO=sudo; else SUDO=; fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "building the package"
rm -rf "$build/package"
# Run as the README gives it, from another folder: everything goes to the build tree.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake")
if [[ -n "$(ls -A "$work")" ]]; then
  echo "cpack left files in the folder it ran from:"; ls -A "$work"; exit 1
fi
debs=("$build"/package/talewisp_*.deb)
deb="${debs[0]}"
echo "built $deb"
dpkg-deb --info "$deb"

echo "lintian"
lintian --fail-on error --display-info "$deb"

# One installation at a time on this machine, held until the installed programs have run.
exec 9>/tmp/talewisp-package-test.lock
flock 9
echo "installing"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall \
  -o DPkg::Lock::Timeout=600 "$deb"

# The installed files are the ones just packaged (but for those this machine's dpkg is told
# to leave out, as slim container images do with manual pages).
excluded() {
  local pattern
  while read -r pattern; do
    # shellcheck disable=SC2053
    [[ $1 == $pattern ]] && return 0
  done < <(sed -n 's/^path-exclude[= ]*//p' /etc/dpkg/dpkg.cfg.d/* 2>/dev/null)
  return 1
}
dpkg-deb --extract "$deb" "$work/deb"
for path in /usr/bin/talewisp /usr/bin/talewisp-term /usr/share/talewisp/games/demo.teg \
            /usr/share/talewisp/games/cloak.teg /usr/share/talewisp/games/demo.png \
            /usr/share/man/man6/talewisp.6.gz /usr/share/man/man6/talewisp-term.6.gz \
            /usr/share/man/ru/man6/talewisp.6.gz /usr/share/man/ru/man6/talewisp-term.6.gz \
            /usr/share/doc/talewisp/copyright /usr/share/doc/talewisp/changelog.Debian.gz \
            /usr/share/applications/talewisp.desktop /usr/share/mime/packages/talewisp.xml \
            /usr/share/icons/hicolor/64x64/apps/talewisp.png; do
  excluded "$path" && continue
  cmp "$work/deb$path" "$path" || { echo "not installed as packaged: $path"; exit 1; }
done
# The file type is registered through the MIME database's trigger.
grep -q '^application/x-talewisp-game:\*\.teg$' /usr/share/mime/globs ||
  { echo "*.teg is not in the installed MIME database"; exit 1; }
if ! excluded /usr/share/man/man6/talewisp.6.gz; then
  man -w talewisp-term >/dev/null
  [[ "$(man -w -L ru talewisp)" == /usr/share/man/ru/man6/talewisp.6.gz ]] ||
    { echo "no Russian manual page for talewisp"; exit 1; }
fi

echo "playing the demo's walkthrough with /usr/bin/talewisp-term"
sh tests/transcripts/run_transcript.sh /usr/bin/talewisp-term \
  /usr/share/talewisp/games/demo.teg tests/transcripts/demo.in tests/transcripts/demo.out \
  tests/transcripts/demo.err
version="$(sed -n 's/^project(Talewisp VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[[ "$(/usr/bin/talewisp-term --version)" == "talewisp-term $version" ]]
[[ "$(QT_QPA_PLATFORM=offscreen /usr/bin/talewisp --version 2>/dev/null)" == "talewisp $version" ]]
# The help texts name the player's page where the package put it.
page=/usr/share/doc/talewisp/player.md
[[ -f $page ]] || { echo "$page is not installed"; exit 1; }
/usr/bin/talewisp-term --help | grep -qF "описаны в $page" ||
  { echo "talewisp-term --help does not name $page"; exit 1; }
QT_QPA_PLATFORM=offscreen /usr/bin/talewisp --help 2>/dev/null | grep -qF "описаны в $page" ||
  { echo "talewisp --help does not name $page"; exit 1; }
# Without a display an unknown option is a usage error, not an abort inside Qt.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/talewisp --bogus \
  >/dev/null 2>"$work/bogus.err" || status=$?
[[ $status -eq 2 ]] && grep -qF "Неизвестный параметр: --bogus." "$work/bogus.err" ||
  { echo "talewisp --bogus without a display: status $status"; cat "$work/bogus.err"; exit 1; }
# An installed program keeps the launcher's choice in the player's folder, never under /usr.
mkdir -p "$work/home"
config="$(HOME="$work/home" XDG_CONFIG_HOME= QT_QPA_PLATFORM=offscreen /usr/bin/talewisp --help 2>/dev/null |
  grep -o "запоминает в [^ ]*config\.ini")"
[[ $config == "запоминает в $work/home/.config/talewisp/config.ini" ]] ||
  { echo "the installed talewisp keeps its choice elsewhere: ${config:-nowhere}"; exit 1; }
[[ ! -e /usr/bin/config.ini ]] || { echo "/usr/bin/config.ini was written"; exit 1; }
# Debian's Python finds the installed module, and it plays the installed demo.
(cd "$work" && env -u PYTHONPATH /usr/bin/python3 -c '
import talewisp
game = talewisp.Game("/usr/share/talewisp/games/demo.teg")
assert "встать" in game.valid_actions(), game.valid_actions()
print("the installed Python module plays:", game.step("встать")[2]["moves"], "move")') ||
  { echo "the installed Python module does not play the demo"; exit 1; }
echo "the installed package plays the demo"
