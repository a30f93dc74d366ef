// The autosaves of tabs: a tab opened from another (with a copy of its session storage) keeps
// one of its own, an open tab's autosave outlasts newer ones, one that cannot fit takes no room
// from the others, a refusing storage is told once and apart from the story, a finished game
// keeps none, and «Начать снова» starts anew with the game before one undo away.
"use strict";
const assert = require("node:assert/strict");
const { test } = require("node:test");
const h = require("./harness");

let server, browser;
h.servePageAndBrowser((s, b) => ([server, browser] = [s, b]));

const address = (game) => server.page + "?game=" + encodeURIComponent(game);
const demo = () => address("/repo/games/demo.teg");
const story = (page) => page.$eval("#game .story", (e) => e.textContent);
const tabId = (page) => page.evaluate(() => Talewisp.Storage.tab());
const autosaveKeys = (page) => page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("talewisp.autosave.")).sort());

// A tab of the game at `url`, its commands `lines` played and its autosave written.
async function tabPlaying(url, lines) {
  const page = await h.openTab(browser);
  await page.goto(url);
  await h.playLines(page, lines, null);
  await page.evaluate(() => { Talewisp.page.keeping.autosaveDue = true; Talewisp.page.keeping.autosave(); });
  return page;
}

// Every text a region of the page held, from now on (a mutation observer keeps them).
const watchRegion = (page, selector) => page.evaluate((s) => {
  const region = document.querySelector(s);
  const seen = (window.__seen ||= {})[s] = [];
  new MutationObserver(() => seen.push(region.textContent)).observe(region, { childList: true, characterData: true, subtree: true });
}, selector);
const regionTexts = (page, selector) => page.evaluate((s) => window.__seen[s], selector);

test("a tab opened from another keeps its own autosave, and a reload of each continues its own game", async () => {
  const first = await tabPlaying(demo(), ["встать"]);
  await first.evaluate(() => localStorage.clear());
  await first.evaluate(() => { Talewisp.page.keeping.autosaveDue = true; Talewisp.page.keeping.autosave(); });
  const opened = new Promise((resolve) => browser.once("targetcreated", (target) => resolve(target.page())));
  await first.evaluate(() => window.open(location.href));
  const second = await opened;
  await second.waitForFunction(() => window.Talewisp?.page?.keeping?.digest, { polling: 50, timeout: 10000 });
  await h.playLines(second, ["осм", "инв"], null);
  await second.evaluate(() => { Talewisp.page.keeping.autosaveDue = true; Talewisp.page.keeping.autosave(); });
  assert.notEqual(await tabId(second), await tabId(first), "the opened tab gave up the name it was given");
  assert.equal((await autosaveKeys(first)).length, 2, "an autosave each");

  await first.reload();
  await h.settle(first);
  const shown = await story(first);
  assert.match(shown, />встать/, "the first tab continues its own game");
  assert.doesNotMatch(shown, />инв/, "not the other tab's");
  await second.reload();
  await h.settle(second);
  assert.match(await story(second), />инв/, "the opened tab continues its own game too");
  assert.deepEqual(first.errors, []);
  await second.close();
  await first.close();
});

test("an open tab's autosave outlasts the autosaves of five newer tabs", async () => {
  const open = await tabPlaying(demo(), ["встать"]);
  await open.evaluate(() => localStorage.clear());
  await open.evaluate(() => { Talewisp.page.keeping.autosaveDue = true; Talewisp.page.keeping.autosave(); });
  const key = (await autosaveKeys(open))[0];
  for (let i = 0; i < 5; ++i) {
    const newer = await tabPlaying(demo(), ["встать", "осм"]);
    await newer.close();
  }
  assert.ok((await autosaveKeys(open)).includes(key), "the open tab's autosave is kept");
  await open.reload();
  await h.settle(open);
  assert.match(await open.$eval("#keeping .keeping-status", (e) => e.textContent), /Игра продолжена/);
  await open.close();
});

test("an autosave that cannot fit even alone gives up no other game's autosave, and is told once", async () => {
  const page = await tabPlaying(demo(), ["встать"]);
  const others = await page.evaluate(() => {
    localStorage.clear();
    for (let i = 0; i < 6; ++i) {
      localStorage.setItem("talewisp.autosave.other" + (i % 3) + ".tab" + i, JSON.stringify({ when: i + 1, autosave: "{}" }));
    }
    return Object.keys(localStorage).sort();
  });
  await watchRegion(page, "#announce");
  await watchRegion(page, "#notice");
  // A saved game of about 5.3 million characters: more than the browser keeps for a page.
  await page.evaluate(() => { Talewisp.page.game.engine.saveCompact = () => "ж".repeat(5300000); });
  for (let i = 0; i < 3; ++i) {
    await page.evaluate(() => { Talewisp.page.keeping.autosaveDue = true; Talewisp.page.keeping.autosave(); });
  }
  assert.deepEqual(await page.evaluate(() => Object.keys(localStorage).sort()), others, "every other autosave is still there");
  const told = (await regionTexts(page, "#notice")).filter((t) => t.includes("нет места"));
  assert.equal(told.length, 1, "told once");
  assert.deepEqual((await regionTexts(page, "#announce")).filter((t) => t.includes("нет места")), [], "not where the story is read");
  await page.close();
});

test("with the storage blocked the warning is told once, not after every command, and not where the story is read", async () => {
  const page = await h.openTab(browser);
  await page.evaluateOnNewDocument(() => {
    Storage.prototype.setItem = function () { throw new DOMException("refused", "SecurityError"); };
  });
  await page.goto(demo());
  await h.settle(page);
  await page.evaluate(() => { Talewisp.Keeping.autosaveEvery = 0; });
  await watchRegion(page, "#announce");
  await watchRegion(page, "#notice");
  for (const line of ["встать", "осм", "инв", "з"]) {
    await h.playLines(page, [line], null);
    // The autosave comes once the browser is idle after the command.
    await page.waitForFunction(() => !Talewisp.page.keeping.autosaveAsked, { polling: 20, timeout: 5000 });
  }
  const warning = "не даёт этой странице хранилища";
  assert.equal((await regionTexts(page, "#notice")).filter((t) => t.includes(warning)).length, 1, "told once");
  assert.deepEqual((await regionTexts(page, "#announce")).filter((t) => t.includes(warning)), [], "not in the story's region");
  assert.match(await page.$eval("#announce", (e) => e.textContent), /^>з/, "the last command's answer is what the story's region holds");
  await page.close();
});

test("a finished game keeps no autosave: a reload starts it anew", async () => {
  const page = await tabPlaying(address("/repo/tests/web/fixtures/window.teg"), ["осм"]);
  const id = await tabId(page);
  assert.equal((await autosaveKeys(page)).filter((k) => k.endsWith("." + id)).length, 1, "kept while it goes on");
  await h.playLines(page, ["конец"], null);
  await page.evaluate(() => { Talewisp.page.keeping.autosaveDue = true; Talewisp.page.keeping.autosave(); });
  assert.deepEqual((await autosaveKeys(page)).filter((k) => k.endsWith("." + id)), [], "none once it has ended");
  await page.reload();
  await h.settle(page);
  assert.doesNotMatch(await story(page), /Прощайте/, "the reload does not continue the finished game");
  assert.equal(await page.$eval("#command", (e) => e.readOnly), false);
  await page.close();
});

test("«Начать снова» after ~quit starts anew, and the game before it is one undo away", async () => {
  const page = await h.openTab(browser);
  await page.goto(demo());
  await h.playLines(page, ["встать", "осм", "инв"], null);
  await h.typeLine(page, "~quit", false);
  assert.equal(await h.settle(page), "ended");
  await page.click("#ended .restart");
  await page.waitForFunction(() => document.readyState === "complete" && window.Talewisp?.page?.keeping?.digest, { polling: 50, timeout: 10000 });
  await h.settle(page);
  const anew = await story(page);
  assert.doesNotMatch(anew, />встать/, "a new game");
  assert.match(anew, /Шторм стих к ночи/);
  await page.click("#keeping .keep-undo");
  await h.settle(page);
  const before = await story(page);
  assert.match(before, />встать[\s\S]*>осм[\s\S]*>инв/, "every command before ~quit is back");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a reload that continues the game is read out once, with the room the reader is in", async () => {
  const page = await tabPlaying(demo(), ["встать", "з"]);
  // Every text the story's region holds from the reloaded page's start.
  await page.evaluateOnNewDocument(() => {
    window.__said = [];
    document.addEventListener("DOMContentLoaded", () => {
      const region = document.getElementById("announce");
      new MutationObserver(() => window.__said.push(region.textContent)).observe(region, { childList: true, characterData: true, subtree: true });
    });
  });
  await page.reload();
  await h.settle(page);
  await page.waitForFunction(() => Talewisp.page.keeping.status.textContent !== "", { polling: 50, timeout: 5000 });
  const said = await page.evaluate(() => window.__said.filter((text) => text !== ""));
  assert.equal(said.length, 1, said.join(" | "));
  assert.match(said[0], /^Игра продолжена с того места, где вы остановились\.\nПустынный каменистый берег\./);
  await page.close();
});
