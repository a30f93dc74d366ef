// Keeping a game on the page: saved games in the browser's storage and as files that the
// terminal player reads and writes, the autosave, undo and restart. A game restored on the
// page plays on exactly as the same saved game does in talewisp-term.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const { after, before, test } = require("node:test");
const h = require("./harness");

const demo = path.join(h.repo, "games/demo.teg");
const lines = h.inputLines(fs.readFileSync(path.join(h.repo, "tests/transcripts/demo.in")));
const half = Math.floor(lines.length / 2);
const linesBytes = (some) => Buffer.from(some.map((line) => line + "\n").join(""), "utf8");
let server, browser, work;

h.servePageAndBrowser((s, b) => ([server, browser] = [s, b]));
before(() => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), "talewisp-keeping-"));
});
after(() => {
  fs.rmSync(work, { recursive: true, force: true });
});

async function openDemo(shots) {
  const page = await h.openTab(browser);
  await page.goto(server.page + "?game=" + encodeURIComponent("/repo/games/demo.teg"));
  await h.playLines(page, [], shots);
  return page;
}

const storyText = (page) => page.$eval("#game .story", (e) => e.textContent);
const logLength = (page) => page.evaluate(() => window.__talewispLog.length);
// The story the page showed from log entry `from` on, a first clear (the window put back as
// it was created before the saved game is shown) left out.
async function storySince(page, from) {
  const log = (await page.evaluate(() => window.__talewispLog)).slice(from);
  if (log.length > 0 && log[0].clear) log.shift();
  return h.streams(log).out;
}

async function ctrl(page, key) {
  await page.keyboard.down("Control");
  await page.keyboard.press(key);
  await page.keyboard.up("Control");
}

// Ctrl+Z from the command line, and what it shows.
async function undo(page) {
  await page.focus("#command");
  await ctrl(page, "KeyZ");
  await h.settle(page);
}

// Opens the list of saved games (Ctrl+O from the command line).
async function openList(page) {
  await page.focus("#command");
  await ctrl(page, "KeyO");
  await page.waitForFunction(() => document.getElementById("saves").open, { polling: "mutation" });
}

// The labels of the buttons in the open list of saved games.
const saveLabels = (page) => page.$$eval("#saves .saves-list button", (all) => all.map((b) => b.getAttribute("aria-label") || b.textContent));

// Clicks the button of the open list whose label begins with `label`.
async function clickListed(page, label) {
  const labels = await saveLabels(page);
  const index = labels.findIndex((l) => l.startsWith(label));
  assert.notEqual(index, -1, "no button " + label + " among " + labels.join(", "));
  await (await page.$$("#saves .saves-list button"))[index].click();
}

// Opens the list of saved games and restores the entry whose name begins with `name`.
async function restoreEntry(page, name) {
  await openList(page);
  await clickListed(page, "Восстановить: " + name);
  await h.settle(page);
}

// Opens the list of saved games and picks `file` from the disk to restore.
async function restoreFile(page, file) {
  await openList(page);
  await h.pickFile(page, "#saves .saves-file", file);
}

test("saved in the browser, restored, then on as talewisp-term plays the same file", async () => {
  const shots = new h.Shots("keeping-browser");
  const page = await openDemo(shots);
  await page.evaluate(() => localStorage.clear());
  await h.playLines(page, lines.slice(0, half), null);
  await page.focus("#command");
  await ctrl(page, "KeyS");
  assert.match(await page.$eval("#keeping .keeping-status", (e) => e.textContent), /Игра сохранена/);
  const saved = await storyText(page);
  await h.playLines(page, lines.slice(half, half + 3), null);
  assert.notEqual(await storyText(page), saved);

  const from = await logLength(page);
  await restoreEntry(page, "Talewisp - Маяк");
  await shots.take(page, "restored");
  assert.equal(await storyText(page), saved, "the story as it was saved");
  await h.playLines(page, lines.slice(half), shots);

  const file = path.join(work, "browser.save.json");
  const digest = await page.evaluate(() => Talewisp.page.keeping.digest);
  // The browser keeps what changed from the script; the page makes the whole file of it.
  const stored = await page.evaluate((d) => JSON.parse(localStorage.getItem("talewisp.saves." + d))[0].text, digest);
  assert.match(stored, /"base": "opening"/);
  const whole = await page.evaluate((text) => Talewisp.page.game.engine.fullSave(text), stored);
  assert.ok(stored.length * 2 < whole.length, "the stored save leaves the script's texts out: " + stored.length + " of " + whole.length);
  fs.writeFileSync(file, whole);
  const term = h.termStreams(demo, linesBytes(lines.slice(half)), "--restore", file);
  assert.equal(await storySince(page, from), term.out);
  await page.close();
});

test("a file saved by talewisp-term restores on the page, and one downloaded from the page in talewisp-term", async () => {
  const termSave = path.join(work, "term.save.json");
  h.termStreams(demo, linesBytes(lines.slice(0, half)), "--save", termSave);
  const page = await openDemo(new h.Shots("keeping-files"));
  await restoreFile(page, termSave);
  await page.waitForFunction(() => document.querySelector("#keeping .keeping-status").textContent.includes("восстановлена"),
                             { polling: "mutation" });
  const from = await logLength(page);
  await h.playLines(page, lines.slice(half, half + 4), null);
  const rest = h.termStreams(demo, linesBytes(lines.slice(half, half + 4)), "--restore", termSave);
  assert.equal(await storySince(page, from), rest.out.slice(rest.out.length - (await storySince(page, from)).length),
               "the page goes on as the terminal does");
  assert.ok(rest.out.endsWith(await storySince(page, from)));

  // The page's own save of this game, downloaded as a file, goes on in the terminal.
  await page.focus("#command");
  await ctrl(page, "KeyS");
  const downloads = path.join(work, "downloads");
  await h.allowDownloads(page, downloads);
  await openList(page);
  await clickListed(page, "Скачать: Talewisp");
  const downloaded = await h.downloaded(page, downloads, "demo.save.json");
  await page.keyboard.press("Escape");
  const pageFrom = await logLength(page);
  await h.playLines(page, lines.slice(half + 4), null);
  const term = h.termStreams(demo, linesBytes(lines.slice(half + 4)), "--restore", downloaded);
  assert.ok(term.out.endsWith(await storySince(page, pageFrom)), "the terminal goes on from the page's file as the page does");
  assert.ok((await storySince(page, pageFrom)).length > 0);
  await page.close();
});

test("undo takes back a command, restart begins again, the autosave outlives a reload", async () => {
  const shots = new h.Shots("keeping-undo");
  const page = await openDemo(shots);
  const opening = await storyText(page);
  assert.equal(await page.$eval("#keeping .keep-undo", (b) => b.disabled), true, "nothing to undo yet");
  await h.playLines(page, lines.slice(0, 3), null);
  const beforeLast = await storyText(page);
  await h.playLines(page, lines.slice(3, 4), null);
  await undo(page);
  assert.equal(await storyText(page), beforeLast, "undo");
  // Then where the player is: the text since the last command that stands.
  const passage = beforeLast.slice(beforeLast.lastIndexOf("\r\n>")).split("\r\n").slice(2).join("\n").trim();
  const announced = await page.$eval("#announce", (e) => e.textContent);
  assert.ok(announced.startsWith("Отменена команда «" + lines[3] + "»."), announced);
  assert.ok(announced.endsWith(".\n" + passage), announced);
  await shots.take(page, "undone");

  await page.click("#keeping .keep-restart");
  await h.settle(page);
  assert.equal(await storyText(page), opening, "restart shows the opening again");

  // Ctrl+Z takes the restart back.
  await undo(page);
  assert.equal(await storyText(page), beforeLast, "the restart taken back");
  await page.click("#keeping .keep-restart");
  await h.settle(page);

  await h.playLines(page, lines.slice(0, 5), null);
  const kept = await storyText(page);
  await page.waitForFunction(() => Object.keys(localStorage).some((key) => key.startsWith("talewisp.autosave.")), { polling: 50 });
  await page.reload();
  await h.settle(page);
  await page.waitForFunction(() => document.querySelector("#keeping .keeping-status").textContent.includes("Игра продолжена"), { polling: "mutation" });
  assert.equal(await storyText(page), kept, "a reload continues the game");
  await shots.take(page, "continued after a reload");
  // Starting afresh is one step away, and is taken back as well.
  await page.click("#keeping .keep-restart");
  await h.settle(page);
  assert.equal(await storyText(page), opening);
  await undo(page);
  assert.equal(await storyText(page), kept);
  await page.close();
});

const autosaveKeys = (page) => page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith("talewisp.autosave.")));

test("two tabs of one game keep an autosave each, and deleting goes by the save itself", async () => {
  const first = await openDemo(null);
  await first.evaluate(() => localStorage.clear());
  await h.playLines(first, lines.slice(0, 2), null);
  await first.waitForFunction(() => Object.keys(localStorage).some((key) => key.startsWith("talewisp.autosave.")), { polling: 50 });
  const second = await openDemo(null);
  // A new tab starts afresh and offers the other's game.
  assert.match(await second.$eval("#keeping .keeping-status", (e) => e.textContent), /Прошлую игру можно продолжить/);
  await h.playLines(second, lines.slice(0, 1), null);
  await second.waitForFunction(() => Object.keys(localStorage).filter((key) => key.startsWith("talewisp.autosave.")).length === 2, { polling: 50 });
  // The first tab's renderer sees the second's write a moment later.
  await first.waitForFunction(() => Object.keys(localStorage).filter((key) => key.startsWith("talewisp.autosave.")).length === 2, { polling: 50 });
  assert.equal((await autosaveKeys(first)).length, 2);
  await openList(second);
  const listed = (await saveLabels(second)).filter((label) => label.startsWith("Восстановить: Автосохранение"));
  assert.equal(listed.length, 2, listed.join(", "));
  assert.ok(listed.some((label) => label.includes("этой вкладки")));
  await second.keyboard.press("Escape");

  // The first tab saves twice; the second, whose list shows only the first save, deletes it.
  await first.focus("#command");
  await ctrl(first, "KeyS");
  await openList(second);
  await first.focus("#command");
  await h.playLines(first, lines.slice(2, 3), null);
  await first.focus("#command");
  await ctrl(first, "KeyS");
  const digest = await first.evaluate(() => Talewisp.page.keeping.digest);
  const before = await first.evaluate((d) => JSON.parse(localStorage.getItem("talewisp.saves." + d)).map((s) => s.id), digest);
  assert.equal(before.length, 2);
  await clickListed(second, "Удалить: Talewisp");
  const afterDelete = await first.evaluate((d) => JSON.parse(localStorage.getItem("talewisp.saves." + d)).map((s) => s.id), digest);
  assert.deepEqual(afterDelete, [before[0]], "the newer save stays, the one deleted was the one listed");
  await first.close();
  await second.close();
});

// The storage refuses every write: blocked (a SecurityError) or full (QuotaExceededError).
for (const [kind, errorName, said] of [["blocked", "SecurityError", "не даёт этой странице хранилища"],
                                        ["full", "QuotaExceededError", "нет места"]]) {
  test("with the storage " + kind + " the page says so and still downloads the game", async () => {
    const page = await h.openTab(browser);
    await page.evaluateOnNewDocument((name) => {
      Storage.prototype.setItem = function () { throw new DOMException("refused", name); };
    }, errorName);
    await page.goto(server.page + "?game=" + encodeURIComponent("/repo/games/demo.teg"));
    await h.playLines(page, lines.slice(0, 2), null);
    await page.focus("#command");
    await ctrl(page, "KeyS");
    const status = await page.$eval("#keeping .keeping-status", (e) => e.textContent);
    assert.ok(status.includes(said) && status.includes("Скачать игру"), status);
    const downloads = path.join(work, "downloads-" + kind);
    await h.allowDownloads(page, downloads);
    await openList(page);
    await page.click("#saves .save-current");
    const downloaded = await h.downloaded(page, downloads, "demo.save.json");
    const term = h.termStreams(demo, linesBytes(lines.slice(2, 4)), "--restore", downloaded);
    assert.ok(term.out.length > 0, "talewisp-term goes on from the downloaded game");
    await page.close();
  });
}

// The live regions whose text holds `words`: a screen reader reads each of them.
const readingRegions = (page, words) => page.$$eval('[aria-live]:not([aria-live="off"]), [role="status"], [role="alert"], [role="log"]',
                                                    (all, w) => all.filter((e) => e.textContent.includes(w)).length, words);

test("each keeping action is read out once, and says what it did", async () => {
  const page = await openDemo(null);
  const cases = [
    ["undo with nothing to undo", () => undo(page), "Отменять нечего."],
    ["a command", () => h.playLines(page, lines.slice(0, 1), null), null],
    ["save", () => page.focus("#command").then(() => ctrl(page, "KeyS")), "Игра сохранена в браузере."],
    ["undo", () => undo(page), "Отменена команда «"],
    ["restart", () => page.click("#keeping .keep-restart").then(() => h.settle(page)), "Игра начата заново. Вернуть как было: Ctrl+Z."],
  ];
  for (const [what, act, words] of cases) {
    await act();
    if (words === null) continue;
    await page.waitForFunction((w) => document.querySelector("#keeping .keeping-status").textContent.includes(w), { polling: "mutation" }, words);
    const said = await page.$eval("#announce", (e) => e.textContent);
    assert.ok(said.startsWith(words), what + ": the live region reads " + said);
    assert.equal(await readingRegions(page, words), 1, what);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a browser without idle callbacks keeps the autosave too", async () => {
  const page = await h.openTab(browser);
  await page.evaluateOnNewDocument(() => { delete window.requestIdleCallback; });
  await page.goto(server.page + "?game=" + encodeURIComponent("/repo/games/demo.teg"));
  await h.playLines(page, lines.slice(0, 3), null);
  const kept = await storyText(page);
  await page.waitForFunction(() => Object.keys(localStorage).some((key) => key.startsWith("talewisp.autosave.")), { polling: 50 });
  await page.reload();
  await h.settle(page);
  await restoreEntry(page, "Автосохранение");
  assert.equal(await storyText(page), kept);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a saved game of another script, or a broken file, is refused and the game stays", async () => {
  const termSave = path.join(work, "other.save.json");
  h.termStreams(demo, linesBytes(lines.slice(0, 2)), "--save", termSave);
  const broken = path.join(work, "broken.save.json");
  fs.writeFileSync(broken, fs.readFileSync(termSave, "utf8").slice(0, 200));
  const page = await h.openTab(browser);
  await page.goto(server.page + "?game=" + encodeURIComponent("/repo/tests/web/fixtures/window.teg"));
  await h.settle(page);
  for (const file of [termSave, broken]) {
    const story = await storyText(page);
    await restoreFile(page, file);
    await page.waitForFunction(() => document.getElementById("box").open, { polling: "mutation" });
    const reason = await page.$eval("#box .box-text", (e) => e.textContent);
    assert.ok(reason.length > 0);
    if (file === termSave) assert.match(reason, /Маяк/, "the message names the other game");
    await page.keyboard.press("Enter");
    await h.settle(page);
    assert.equal(await storyText(page), story, "the game stays as it was");
  }
  await page.close();
});

test("a saved-game file over 32 MiB is refused before it is read, in the terminal player's words, and the engine stays its size", async () => {
  const large = path.join(work, "large.save.json");
  fs.writeFileSync(large, "");
  fs.truncateSync(large, 32 * 1024 * 1024 + 1);  // sparse: nothing written
  const term = spawnSync(process.env.TALEWISP_TERM || path.join(h.repo, "build/src/term/talewisp-term"), ["--batch", "--restore", large, demo], { input: "" });
  const reason = /: (Файл слишком большой.*)$/m.exec(term.stderr.toString("utf8"))[1];
  const page = await openDemo(null);
  await page.evaluate(() => {
    window.__read = 0;
    for (const how of ["text", "arrayBuffer", "stream"]) {
      const read = Blob.prototype[how];
      Blob.prototype[how] = function () { ++window.__read; return read.call(this); };
    }
  });
  const story = await storyText(page);
  const heap = () => page.evaluate(() => Talewisp.page.game.engine.module.HEAPU8.length);
  const heapBefore = await heap();
  await restoreFile(page, large);
  await page.waitForFunction(() => document.getElementById("box").open, { polling: "mutation", timeout: 20000 });
  assert.equal(await page.$eval("#box .box-text", (e) => e.textContent), reason);
  assert.deepEqual([await page.evaluate(() => window.__read), await heap()], [0, heapBefore], "not read, the engine as large as before");
  await page.keyboard.press("Enter");
  await h.settle(page);
  assert.equal(await storyText(page), story, "the game stays as it was");
  assert.deepEqual(page.errors, []);
  await page.close();
});
