// A game published as one HTML file plays from the disk (file://), offline: it asks for
// nothing outside itself, opens straight into its game and plays its walkthrough as
// talewisp-term does.
"use strict";
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");
const h = require("./harness");

test("the demo published as one file plays offline from file://", async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "talewisp-publish-"));
  const out = path.join(dir, "маяк.html");
  execFileSync("bash", [path.join(h.repo, "tools/publish.sh"), path.join(h.repo, "games/demo.teg"), out]);
  const browser = await h.launch();
  try {
    const page = await h.openTab(browser);
    const asked = [];
    page.on("request", (request) => asked.push(request.url()));
    await page.setOfflineMode(true);
    await page.goto("file://" + out);
    assert.equal(await page.$eval("#launcher", (e) => e.hidden), true, "no start view");
    const input = path.join(h.repo, "tests/transcripts/demo.in");
    await h.playLines(page, h.inputLines(fs.readFileSync(input)), new h.Shots("published-demo"));
    const got = h.streams(await page.evaluate(() => window.__talewispLog));
    assert.equal(got.out, fs.readFileSync(path.join(h.repo, "tests/transcripts/demo.out"), "utf8"));
    assert.equal(got.merged, h.termRun(path.join(h.repo, "games/demo.teg"), input));
    const file = new URL("file://" + out).href;
    assert.deepEqual(asked.filter((url) => !url.startsWith("data:") && url !== file), [], "nothing but the file itself");
    // (Firefox over BiDi does not report a file:// page's own request.)
    if (!h.firefox) assert.ok(asked.includes(file), "the file itself was asked for");
    // The demo's own picture, carried inside the page, which stays under 1 MB (a million bytes).
    assert.equal(await page.$eval("#game .picture img", (img) => img.complete && img.naturalWidth), 160);
    assert.ok(fs.statSync(out).size < 1000 * 1000, fs.statSync(out).size + " bytes");
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("markup in a published game's file name and text stays text", async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "talewisp-publish-"));
  const name = 'x"><img src=y onerror="window.pwned=1">.teg';
  fs.copyFileSync(path.join(__dirname, "fixtures/markup.teg"), path.join(dir, name));
  const out = path.join(dir, "page.html");
  execFileSync("bash", [path.join(h.repo, "tools/publish.sh"), path.join(dir, name), out]);
  const browser = await h.launch();
  try {
    const page = await h.openTab(browser);
    await page.goto("file://" + out);
    await h.settle(page);
    assert.equal(await page.$eval("#published-game", (e) => e.dataset.name), name);
    assert.equal(await page.evaluate(() => Talewisp.page.keeping.scriptName), name);
    assert.match(await page.title(), /^Talewisp - <script>/);
    assert.deepEqual(await page.$$eval("img, iframe", (all) => all.length), 0);
    assert.equal(await page.evaluate(() => window.pwned), undefined);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("publishing refuses a game it cannot read, or a page it cannot write", () => {
  const demo = path.join(h.repo, "games/demo.teg");
  const cases = [
    ["/nonexistent/game.teg", "/tmp/x.html", /cannot read the game file/],
    [demo, "/nonexistent/folder/x.html", /cannot write the page/],
    [demo, os.tmpdir(), /cannot write the page/],
  ];
  for (const [game, out, said] of cases) {
    assert.throws(() => execFileSync("bash", [path.join(h.repo, "tools/publish.sh"), game, out], { stdio: "pipe" }),
                  (error) => error.status === 1 && said.test(error.stderr.toString()), game + " -> " + out);
  }
});
