#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the repository drifts from .clang-format.
# Fix with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
                       while read -r f; do [[ -f $f ]] && echo "$f"; done)
else
  mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null)
fi
drifted=()
for f in "${files[@]}"; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || drifted+=("$f")
done
if ((${#drifted[@]})); then
  echo "These files drift from .clang-format (run clang-format -i on them):"
  printf '  %s\n' "${drifted[@]}"
  exit 1
fi
echo "${#files[@]} files follow .clang-format"
