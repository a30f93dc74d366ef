#!/bin/sh
# Every option that PROGRAM --help names is described in each of its manual pages.
# Usage: options_test.sh PROGRAM MANPAGE...
set -u
program=$1
shift
options=$(QT_QPA_PLATFORM=offscreen "$program" --help 2>/dev/null |
          grep -oE '(^|[ ,\[])--[a-z][a-z-]*' | grep -oE -- '--[a-z][a-z-]*' | sort -u)
if [ -z "$options" ]; then
  echo "$program --help names no option"
  exit 1
fi
failed=0
for page in "$@"; do
  # In roff a dash is written \-; the page's text as the reader sees it has plain dashes.
  text=$(sed 's/\\-/-/g' "$page")
  for option in $options; do
    if ! printf '%s\n' "$text" | grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)"; then
      echo "$page does not describe $option"
      failed=1
    fi
  done
done
exit "$failed"
