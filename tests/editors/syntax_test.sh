#!/bin/sh
# Highlights the demo game with the .teg syntax definition through Debian's command-line
# highlighter (libkf5syntaxhighlighting-tools) and checks what comes out as what: every
# statement of the statement table (script/statement_table.cpp) as a keyword (the demo uses them
# all), the stop line, labels, comments, then/else, separators and numbers; then, line by
# line, separators only where the game cuts and numbers only as parameters of set, if, dark,
# lie and exitview.
# Usage: syntax_test.sh HIGHLIGHTER SOURCE_DIR
set -u
export LC_ALL=C
highlighter=$1 root=$2
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
failed=0

mkdir -p "$work/data/org.kde.syntax-highlighting/syntax"
cp "$root/editors/teg.xml" "$work/data/org.kde.syntax-highlighting/syntax/"
# An editor opens the script in its own code page; the highlighter reads UTF-8.
iconv -f WINDOWS-1251 -t UTF-8 "$root/games/demo.teg" | tr -d '\r' >"$work/demo.teg"
XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen \
  "$highlighter" -s Talewisp -f html -o "$work/demo.html" "$work/demo.teg" 2>"$work/err"
if [ ! -s "$work/demo.html" ]; then
  echo "the highlighter wrote nothing:"
  cat "$work/err"
  exit 1
fi

holds() {  # holds TEXT WHAT: the highlighted page contains TEXT
  if ! grep -qF -- "$1" "$work/demo.html"; then
    echo "not highlighted as $2: $1"
    failed=1
  fi
}

keyword='<span style="font-weight:bold;">'
statements=$(sed -n 's/^ *{C::[A-Za-z]*, u"\([^"][^"]*\)", .*/\1/p' "$root/src/script/statement_table.cpp")
[ -n "$statements" ] || { echo "no statements found in the keyword table"; exit 1; }
for statement in $statements; do
  case $statement in
    rem) holds '<span style="color:#898887;">rem ' 'a comment' ;;
    *) holds "$keyword$statement</span>" 'a keyword' ;;
  esac
done
holds "${keyword}then</span>" 'a keyword'
holds "${keyword}else</span>" 'a keyword'
holds '<span style="color:#644a9b;">прилив:</span>' 'a label'
holds '<span style="color:#ca60ca;"> | </span>' 'a separator'
holds '<span style="color:#ca60ca;"> * </span>' 'a separator'
holds '<span style="color:#ca60ca;"> &amp; </span>' 'a separator'
holds '<span style="color:#b08000;">1</span>' 'a number'
# The stop line is control flow, a style of its own.
if ! grep -qx '<span style="[^"]*">wait</span>' "$work/demo.html"; then
  echo "the stop line is not highlighted"
  failed=1
fi
# Words of a text are not keywords, even when they spell one.
if grep -q "${keyword}[^<]*[^ -~][^<]*</span>" "$work/demo.html"; then
  echo "Russian text highlighted as a keyword:"
  grep -o "${keyword}[^<]*[^ -~][^<]*</span>" "$work/demo.html" | head -5
  failed=1
fi
# Label lines as goto finds them: a line that ends in ":" and whose first word is no
# statement, blanks inside included; a statement whose text ends in ":" is no label.
printf '%s\n' 'сцена у моря:' 'pn Итак:' 'PN Итак:' 'waiter:' >"$work/labels.teg"
XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen \
  "$highlighter" -s Talewisp -f html -o "$work/labels.html" "$work/labels.teg" 2>"$work/err"
label='<span style="color:#644a9b;">'
for line in 'сцена у моря:' 'waiter:'; do
  if ! grep -qxF "$label$line</span>" "$work/labels.html"; then
    echo "not highlighted as a label: $line"
    failed=1
  fi
done
if grep -qF "${label}pn" "$work/labels.html" || grep -qF "${label}PN" "$work/labels.html"; then
  echo "a statement whose text ends in a colon highlighted as a label"
  failed=1
fi
# Each line as the highlighter marks it, in short: [K:keyword] [S:separator] [N:number]
# [C:comment] [F:function name]. " | " and " * " in prose are text; " & " cuts any line.
cat >"$work/cuts.teg" <<'LINES'
+text Дверь | окно
pn 2 * 2 = 4
pn Том & Джерри
+func толкнуть;пнуть,pn Раз | pn Два * три
globalfunc подсказка;хелп,pn А | if к=1 then pn Б * pn В else pn Г
if x=1 then pn 3 * pn 4 | 5 else if y=2 then set z=3 * pn 7
set счёт=10 & dark 1 & lie 0 & exitview 1
pn в 1 ряду
rem a * b | c & pn d
LINES
cat >"$work/cuts.expected" <<'LINES'
[K:+text] Дверь | окно
[K:pn] 2 * 2 = 4
[K:pn] Том[S: &amp; ]Джерри
[K:+func][F: толкнуть][S:;][F:пнуть][S:,][K:pn] Раз[S: | ][K:pn] Два * три
[K:globalfunc][F: подсказка;хелп][S:,][K:pn] А[S: | ][K:if] к=[N:1] [K:then] [K:pn] Б[S: * ][K:pn] В [K:else] [K:pn] Г
[K:if] x=[N:1] [K:then] [K:pn] 3[S: * ][K:pn] 4 | 5 [K:else] [K:if] y=[N:2] [K:then] [K:set] z=[N:3][S: * ][K:pn] 7
[K:set] счёт=[N:10][S: &amp; ][K:dark] [N:1][S: &amp; ][K:lie] [N:0][S: &amp; ][K:exitview] [N:1]
[K:pn] в 1 ряду
[C:rem a * b | c][S: &amp; ][K:pn] d
LINES
XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen \
  "$highlighter" -s Talewisp -f html -o "$work/cuts.html" "$work/cuts.teg" 2>"$work/err"
sed -n '/<pre>/,/<\/pre>/{/<pre>/d;/<\/pre>/d;p}' "$work/cuts.html" |
  sed 's/<span style="font-weight:bold;">/[K:/g; s/<span style="color:#ca60ca;">/[S:/g
       s/<span style="color:#b08000;">/[N:/g; s/<span style="color:#898887;">/[C:/g
       s/<span style="color:#644a9b;">/[F:/g; s/<\/span>/]/g' >"$work/cuts.got"
if ! cmp -s "$work/cuts.expected" "$work/cuts.got"; then
  echo "separators or numbers coloured where the game does not see them:"
  diff -u "$work/cuts.expected" "$work/cuts.got"
  failed=1
fi
exit "$failed"
