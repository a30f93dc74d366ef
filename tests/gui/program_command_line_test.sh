#!/bin/sh
# The desktop program's answers to --help, --version and usage errors: exit status and what
# each stream says. Qt's own notices on standard error (such as the runtime folder) are left
# out of the comparisons, and the program runs under C.UTF-8 whatever the run's locale (under
# a Russian one, Qt's own words such as "[options]" come translated). --help and --version
# answer without a window system too: with a platform that does not exist, starting the
# window system would abort the program.
# Usage: program_command_line_test.sh PROGRAM CASE VERSION
set -u
program=$1 case=$2 version=$3
shown=talewisp
. "$(dirname "$0")/../stream_checks.sh"
platform=offscreen

run() {  # run EXPECTED_STATUS ARGUMENTS...
  expected=$1
  shift
  if [ "$platform" = none ]; then  # no display and no platform named: as over ssh
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 "$program" "$@" \
      </dev/null >"$work/out" 2>"$work/all-err"
  else
    LC_ALL=C.UTF-8 QT_QPA_PLATFORM=$platform "$program" "$@" </dev/null >"$work/out" \
      2>"$work/all-err"
  fi
  status=$?
  grep -v '^QStandardPaths: ' "$work/all-err" >"$work/err"
  if [ "$status" -ne "$expected" ]; then
    echo "talewisp $* (platform $platform): exit status $status, expected $expected"
    failed=1
  fi
}

case $case in
  help)
    for platform in offscreen no-such-platform; do
      # Qt's own options are taken out before the program's are read.
      for option in --help -h "-platform offscreen --help"; do
        # shellcheck disable=SC2086
        run 0 $option
        for line in '[options] [ИГРА.teg]' '-h, --help' '-v, --version' 'окно выбора'; do
          holds out "$line"
        done
        empty err
      done
    done ;;
  version)
    for platform in offscreen no-such-platform; do
      for option in --version -v; do
        run 0 "$option"
        if [ "$(cat "$work/out")" != "talewisp $version" ]; then
          echo "version line is '$(cat "$work/out")', expected 'talewisp $version'"
          failed=1
        fi
        empty err
      done
    done ;;
  usage)
    # None of these may be taken for a game file: each ends at once with status 2, and
    # without a display too (the command line is read before the window system starts),
    # in Russian whatever the locale.
    for platform in offscreen none; do
      for arguments in "--fast" "-x game.teg" "--help=1" "one.teg two.teg" \
                       "-platform offscreen --bogus"; do
        # shellcheck disable=SC2086
        run 2 $arguments
        holds err 'talewisp: '
        holds err 'Использование: talewisp [параметры] [ИГРА.teg]'
        holds err 'Подробнее: talewisp --help'
        empty out
      done
      run 2 --bogus
      holds err 'talewisp: Неизвестный параметр: --bogus.'
    done ;;
  nodisplay)
    # With no display and no platform named (as over ssh), a game or the launcher cannot
    # open: the program says so in Russian and names the terminal player, instead of an
    # abort inside the window system.
    platform=none
    for arguments in "" "game.teg" "-- game.teg"; do
      # shellcheck disable=SC2086
      run 1 $arguments
      holds err 'talewisp: нет дисплея'
      holds err 'talewisp-term ИГРА.teg'
      empty out
    done ;;
  *)
    echo "unknown case $case"
    exit 2 ;;
esac
exit "$failed"
