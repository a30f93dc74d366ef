// Tokenizes a game with the extension's TextMate grammar (vscode-textmate on vscode-oniguruma,
// as VS Code does) and checks what each piece is coloured as: statements where a statement
// begins, the stop line, labels, comments, then/else, separators, function names, numbers;
// words of a text never as statements.
// Usage: node grammar_test.js GAME.teg (UTF-8)
'use strict';
const fs = require('fs');
const path = require('path');
const oniguruma = require('vscode-oniguruma');
const textmate = require('vscode-textmate');

const wasm = fs.readFileSync(path.join(path.dirname(require.resolve('vscode-oniguruma')), 'onig.wasm'));
const onigLib = oniguruma.loadWASM(wasm.buffer).then(() => ({
  createOnigScanner: (sources) => new oniguruma.OnigScanner(sources),
  createOnigString: (text) => new oniguruma.OnigString(text),
}));
const registry = new textmate.Registry({
  onigLib,
  loadGrammar: async () =>
    textmate.parseRawGrammar(fs.readFileSync(path.join(__dirname, 'syntaxes', 'teg.tmLanguage.json'), 'utf8'), 'teg.tmLanguage.json'),
});

function tokens(grammar, lines) {
  const found = [];
  let stack = textmate.INITIAL;
  for (const line of lines) {
    const result = grammar.tokenizeLine(line, stack);
    for (const t of result.tokens) found.push({ text: line.slice(t.startIndex, t.endIndex), scopes: t.scopes.join(' ') });
    stack = result.ruleStack;
  }
  return found;
}

(async () => {
  const grammar = await registry.loadGrammar('source.teg');
  const failures = [];
  const has = (list, text, scope) => {
    if (!list.some((t) => t.text === text && t.scopes.includes(scope))) failures.push(`«${text}» is not ${scope}`);
  };
  const hasNot = (list, text, scope) => {
    if (list.some((t) => t.text === text && t.scopes.includes(scope))) failures.push(`«${text}» is ${scope}`);
  };
  const cases = tokens(grammar, [
    'room зал & +title Зал',
    '+func взять;поднять,pickup ключ | pn Взято * не тут',
    'if $где=зал then pn да * set x=1 else pn нет',
    'set gold=5 & dark 1',
    'rem комментарий & pn после',
    'pn room это текст | и это',
    'wait',
    'прилив:',
    'goto прилив:',
  ]);
  for (const kw of ['room', '+title', '+func', 'pickup', 'pn', 'if', 'set', 'dark']) has(cases, kw, 'keyword');
  has(cases, 'then', 'keyword.control');
  has(cases, 'else', 'keyword.control');
  has(cases, ' & ', 'punctuation.separator');
  has(cases, ' | ', 'punctuation.separator');
  has(cases, 'взять;поднять', 'entity.name.function');
  has(cases, '5', 'constant.numeric');
  has(cases, 'wait', 'keyword.control.stop');
  has(cases, 'прилив:', 'entity.name.label');
  if (!cases.some((t) => t.text.startsWith('rem комментарий') && t.scopes.includes('comment'))) failures.push('rem is no comment');
  hasNot(cases, 'goto прилив:', 'entity.name.label');
  // The game itself: every statement the demo uses is a keyword somewhere, no Cyrillic word is.
  const game = tokens(grammar, fs.readFileSync(process.argv[2], 'utf8').split(/\r?\n/));
  for (const t of game) {
    if (/[А-яЁё]/.test(t.text) && t.scopes.includes('keyword')) failures.push(`Russian text as a keyword: «${t.text}»`);
  }
  const keywords = new Set(game.filter((t) => t.scopes.includes('keyword')).map((t) => t.text.toLowerCase()));
  for (const kw of ['room', 'item', '+func', 'globalfunc', 'setroom', 'if', 'goto', 'set', 'done', 'pn']) {
    if (!keywords.has(kw)) failures.push(`the demo's ${kw} is not a keyword`);
  }
  for (const f of failures) console.log('FAILED: ' + f);
  console.log(failures.length === 0 ? 'grammar test passed' : `${failures.length} failed`);
  process.exit(failures.length === 0 ? 0 : 1);
})().catch((e) => {
  console.log('FAILED: ' + e.stack);
  process.exit(1);
});
