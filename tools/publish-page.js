// Writes one self-contained HTML file that plays one game: the page's HTML with its style
// sheet, its scripts and the engine (the WebAssembly inside it) written in, and the game's
// bytes in base64 in a script element that the page opens at once, with the game's picture
// (GAME.png beside GAME.teg, if there is one) as a data: address.
// Usage: node tools/publish-page.js PAGE_DIR GAME.teg OUT.html
"use strict";
const fs = require("node:fs");
const path = require("node:path");

const [pageDir, gameFile, outFile] = process.argv.slice(2);
if (outFile === undefined) {
  process.stderr.write("usage: node tools/publish-page.js PAGE_DIR GAME.teg OUT.html\n");
  process.exit(2);
}

const read = (name) => fs.readFileSync(path.join(pageDir, name), "utf8");
// Inside a <script> or <style> element nothing may read as its end tag or as a comment start.
const rawText = (text) => text.replace(/<\/(script|style)/gi, "<\\/$1").replace(/<!--/g, "<\\!--");

// The page's own scripts and style sheet as published: their whole-line comments, blank lines
// and indentation left out, for a reader downloads the one file whole (the engine's script,
// made by the compiler, stays as it is). A line inside a template literal stays as it is.
const compactScript = (text) => {
  let inTemplate = false;
  const kept = [];
  for (const line of text.split("\n")) {
    const wasInTemplate = inTemplate;
    if ((line.match(/`/g) || []).length % 2 === 1) inTemplate = !inTemplate;
    if (wasInTemplate) {
      kept.push(line);
      continue;
    }
    const trimmed = line.trim();
    if (trimmed !== "" && !trimmed.startsWith("//")) kept.push(trimmed);
  }
  return kept.join("\n") + "\n";
};
const compactStyle = (text) => text.replace(/\/\*[\s\S]*?\*\//g, "").split("\n").map((line) => line.trim())
  .filter((line) => line !== "").join("\n") + "\n";
const ownScript = (name) => (name === "talewisp-engine.js" ? read(name) : compactScript(read(name)));

let html = read("index.html");
html = html.replace(/<link rel="stylesheet" href="([^"]+)">/g,
                    (_, name) => "<style>\n" + rawText(compactStyle(read(name))) + "</style>");
const gameBytes = fs.readFileSync(gameFile);
const maxScriptBytes = 32 * 1024 * 1024;  // the most any player of the engine reads
if (gameBytes.length > maxScriptBytes) {
  process.stderr.write("publish: файл слишком большой (" + gameBytes.length + " байт); файл игры может занимать не больше " +
                       maxScriptBytes + " байт (32 МБ)\n");
  process.exit(1);
}
const game = gameBytes.toString("base64");
const escape = (text) => text.replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;");

// For link previews, search engines and readers without scripts: the caption the game gives
// its window (its first `gamename`) and a description from the first texts it prints.
const scriptLines = new TextDecoder("windows-1251").decode(gameBytes).split(/\r\n|\r|\n/);
const statement = (line) => /^\s*(\S+)\s?(.*)$/.exec(line) || [];
const named = scriptLines.map(statement).find(([, word]) => word !== undefined && word.toLowerCase() === "gamename");
const caption = named === undefined ? "Talewisp" : "Talewisp - " + named[2].trim();
const printed = scriptLines.map(statement).filter(([, word]) => /^(intro|p|pn)$/i.test(word || ""))
  .map(([, , text]) => text.replace(/@/g, " ").replace(/\s+/g, " ").trim()).filter((text) => text !== "");
let description = printed.join(" ");
if (description.length > 200) description = description.slice(0, 199).replace(/\s+\S*$/, "") + "…";
const head = "<title>" + escape(caption) + "</title>\n" +
  '<meta name="description" content="' + escape(description) + '">\n' +
  '<meta property="og:type" content="website">\n' +
  '<meta property="og:title" content="' + escape(caption) + '">\n' +
  '<meta property="og:description" content="' + escape(description) + '">\n' +
  '<meta name="twitter:card" content="summary">';
const noscript = "<noscript><p class=\"noscript\">Эта страница — текстовая игра «" + escape(named === undefined ? path.basename(gameFile) : named[2].trim()) +
  "». Чтобы играть, включите в браузере JavaScript.</p></noscript>\n";
const gameName = escape(path.basename(gameFile));
const pictureFile = gameFile.replace(/\.teg$/i, "") + ".png";
const picture = fs.existsSync(pictureFile) && fs.statSync(pictureFile).isFile()
  ? ' data-picture="data:image/png;base64,' + fs.readFileSync(pictureFile).toString("base64") + '"' : "";
html = html.replace("<title>Talewisp</title>", () => head).replace("<main>", () => noscript + "<main>");
let first = true;
html = html.replace(/<script src="([^"]+)"><\/script>/g, (_, name) => {
  const script = "<script>\n" + rawText(ownScript(name)) + "</script>";
  if (!first) return script;
  first = false;
  return '<script type="application/octet-stream" id="published-game" data-name="' + gameName + '"' + picture + ">" + game +
         "</script>\n" + script;
});
if (first || /\s(src|href)="(?!data:)/.test(html.replace(/<script>[\s\S]*?<\/script>|<style>[\s\S]*?<\/style>/g, ""))) {
  process.stderr.write("publish: the page still refers to files of its own\n");
  process.exit(1);
}
fs.writeFileSync(outFile, html);
