// Every golden transcript played through the page: the story text and the boxes and window
// changes must be those of NAME.out and NAME.err, and in the order talewisp-term writes them.
"use strict";
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { after, before, test } = require("node:test");
const h = require("./harness");

const dir = path.join(h.repo, "tests/transcripts");
const term = process.env.TALEWISP_TERM || path.join(h.repo, "build/src/term/talewisp-term");
let server, browser;

before(async () => {
  server = await h.serve();
  browser = await h.launch();
});
after(async () => {
  await browser.close();
  await server.close();
});

function gameOf(name) {
  const own = path.join(dir, name + ".teg");
  return fs.existsSync(own) ? own : path.join(h.repo, "games", name + ".teg");
}

for (const input of fs.readdirSync(dir).filter((f) => f.endsWith(".in")).sort()) {
  const name = path.basename(input, ".in");
  test("transcript " + name, async () => {
    const game = gameOf(name);
    const inBytes = fs.readFileSync(path.join(dir, input));
    const page = await h.openTab(browser);
    const address = "/repo/" + path.relative(h.repo, game);
    await page.goto(server.page + "?game=" + encodeURIComponent(address));
    await h.playLines(page, h.inputLines(inBytes), new h.Shots("transcript-" + name));
    const got = h.streams(await page.evaluate(() => window.__talewispLog));
    await page.close();

    assert.equal(got.out, fs.readFileSync(path.join(dir, name + ".out"), "utf8"), "story text");
    const errFile = path.join(dir, name + ".err");
    assert.equal(got.err, fs.existsSync(errFile) ? fs.readFileSync(errFile, "utf8") : "", "boxes and window changes");
    // Both streams into one: the order of text, boxes and window changes.
    const merged = execFileSync("sh", ["-c", '"$0" --batch "$1" <"$2" 2>&1', term, game, path.join(dir, input)]);
    assert.equal(got.merged, merged.toString("utf8"), "order of text and boxes");
    assert.deepEqual(page.errors, [], "page errors");
  });
}
