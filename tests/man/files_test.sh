#!/bin/sh
# The FILES section of each manual page names every file its program reads or writes (the list
# below, one program's files a line), and nothing else of the page stands in for it.
# Usage: files_test.sh PROGRAM MANPAGE...
set -u
program=$1
shift
case $program in
  talewisp)
    files="config.ini ~/.config/talewisp/ ~/.config/talewisp/settings.ini
           ~/.local/share/talewisp/saves/ .autosave.json ~/.local/share/talewisp/transcripts/
           .teg /usr/share/talewisp/games/ demo.teg cloak.teg /usr/share/doc/talewisp/player.md" ;;
  talewisp-term)
    files=".teg .save.json --save --restore ~/.local/share/talewisp/saves/ .autosave.json
           ~/.editrc /usr/share/talewisp/games/demo.teg /usr/share/talewisp/games/cloak.teg
           /usr/share/doc/talewisp/player.md" ;;
  *) echo "no list of files for $program"; exit 2 ;;
esac
# The autosave is written after every command, not only when the program ends: FILES says so,
# and nothing of it says otherwise.
kept_when="after every command|после каждой команды"
kept_wrongly="when the window closes|при закрытии окна"
failed=0
for page in "$@"; do
  # The section runs from its heading (.SH FILES, or .SH ФАЙЛЫ) to the next heading; in roff
  # a dash is written \-.
  section=$(sed -n '/^\.SH \(FILES\|ФАЙЛЫ\)/,/^\.SH /p' "$page" | sed 's/\\-/-/g')
  if [ -z "$section" ]; then
    echo "$page has no FILES section"
    failed=1
    continue
  fi
  if ! printf '%s\n' "$section" | tr '\n' ' ' | grep -qE -- "$kept_when"; then
    echo "$page: FILES does not say that the autosave is written after every command"
    failed=1
  fi
  if printf '%s\n' "$section" | tr '\n' ' ' | grep -qE -- "$kept_wrongly"; then
    echo "$page: FILES says the game is kept only when the window closes"
    failed=1
  fi
  for file in $files; do
    if ! printf '%s\n' "$section" | grep -qF -- "$file"; then
      echo "$page: FILES does not name $file"
      failed=1
    fi
  done
done
exit "$failed"
