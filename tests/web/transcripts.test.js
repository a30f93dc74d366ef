// Every golden transcript played through the page: the story text and the boxes and window
// changes must be those of NAME.out and NAME.err, and come in the order talewisp-term writes
// them. The page's own fixtures (tests/web/fixtures) are played against talewisp-term too.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { test } = require("node:test");
const h = require("./harness");

const dir = path.join(h.repo, "tests/transcripts");
const fixtures = path.join(__dirname, "fixtures");
let server, browser;

h.servePageAndBrowser((s, b) => ([server, browser] = [s, b]));

// NAME.teg beside the walkthrough, else the bundled game: GAME.ENDING plays games/GAME.teg.
function gameOf(folder, name) {
  const own = path.join(folder, name + ".teg");
  return fs.existsSync(own) ? own : path.join(h.repo, "games", name.split(".")[0] + ".teg");
}

// Plays `input` in the page through ?game= and returns the streams the page showed.
async function playInPage(game, input, shots) {
  const page = await h.openTab(browser);
  await page.goto(server.page + "?game=" + encodeURIComponent("/repo/" + path.relative(h.repo, game)));
  await h.playLines(page, h.inputLines(fs.readFileSync(input)), new h.Shots(shots));
  const got = h.streams(await page.evaluate(() => window.__talewispLog));
  assert.deepEqual(page.errors, [], "page errors");
  await page.close();
  return got;
}

const names = (folder) => fs.readdirSync(folder).filter((f) => f.endsWith(".in")).map((f) => path.basename(f, ".in")).sort();

for (const name of names(dir)) {
  test("transcript " + name, async () => {
    const game = gameOf(dir, name);
    const input = path.join(dir, name + ".in");
    const got = await playInPage(game, input, "transcript-" + name);
    assert.equal(got.out, fs.readFileSync(path.join(dir, name + ".out"), "utf8"), "story text");
    const errFile = path.join(dir, name + ".err");
    assert.equal(got.err, fs.existsSync(errFile) ? fs.readFileSync(errFile, "utf8") : "", "boxes and window changes");
    assert.equal(got.merged, h.termRun(game, input), "order of text and boxes");
  });
}

for (const name of names(fixtures)) {
  test("page fixture " + name + " against talewisp-term", async () => {
    const game = path.join(fixtures, name + ".teg");
    const input = path.join(fixtures, name + ".in");
    const got = await playInPage(game, input, "fixture-" + name);
    assert.equal(got.merged, h.termRun(game, input));
  });
}
