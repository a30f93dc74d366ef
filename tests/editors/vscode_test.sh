#!/bin/sh
# The VS Code extension (editors/vscode): its TextMate grammar is what tools/textmate_grammar.py
# makes from editors/teg.xml; it colours as VS Code's own tokenizer reads it; and @vscode/vsce
# packages the extension, with its language client, into a .vsix. The npm packages come from
# the lock file (npm ci), never anything newer.
# Usage: vscode_test.sh PYTHON SOURCE_DIR
set -u
python=$1 root=$2
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
"$python" "$root/tools/textmate_grammar.py" --check || exit 1
mkdir "$work/ext"
(cd "$root/editors/vscode" && tar cf - --exclude=node_modules --exclude='*.vsix' .) | (cd "$work/ext" && tar xf -)
cp "$root/LICENSE" "$work/ext/LICENSE"
cd "$work/ext" || exit 2
export npm_config_cache="${npm_config_cache:-$HOME/.npm}"
timeout 600 npm ci --no-audit --no-fund --loglevel=error >"$work/npm.log" 2>&1 || { cat "$work/npm.log"; exit 1; }
iconv -f WINDOWS-1251 -t UTF-8 "$root/games/demo.teg" >"$work/demo.teg"
timeout 120 node grammar_test.js "$work/demo.teg" || exit 1
timeout 300 npx --no-install vsce package --allow-missing-repository -o "$work/talewisp.vsix" \
  </dev/null >"$work/vsce.log" 2>&1 || { cat "$work/vsce.log"; exit 1; }
listing=$(unzip -l "$work/talewisp.vsix") || exit 1
failed=0
for entry in extension/package.json extension/extension.js extension/language-configuration.json \
             extension/syntaxes/teg.tmLanguage.json extension/LICENSE.txt \
             extension/node_modules/vscode-languageclient/node.js; do
  if ! printf '%s\n' "$listing" | grep -q " $entry\$"; then
    echo "the .vsix lacks $entry"
    failed=1
  fi
done
# What only the tests need stays out.
if printf '%s\n' "$listing" | grep -qE 'grammar_test\.js|node_modules/(@vscode/vsce|vscode-textmate)/'; then
  echo "the .vsix holds what only the tests need"
  failed=1
fi
[ "$failed" = 0 ] && echo "vscode extension packaged"
exit "$failed"
