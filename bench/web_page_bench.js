// Speed of the browser page in the system's headless Chromium (not a test: it times things).
//   load     the page with the engine, from localhost, until the demo's opening is shown
//   demo     one command of the demo («осм», the look), until the next frame is drawn
//   command  one command of 2,000 `p` statements, until the next frame is drawn, after a
//            short story and after a story of 100 such commands (appending stays cheap)
//   long     one command that prints a million letters without a blank (the story area
//            wraps such a word anywhere), until the next frame is drawn
//   size     what a browser downloads: the engine and the page's files, gzip-compressed
// Run with: bash bench/web_page.sh (builds the page first).
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const h = require("../tests/web/harness");

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// Windows-1251 for the few letters the game uses.
function encode1251(text) {
  const bytes = [];
  for (const ch of text) {
    const code = ch.codePointAt(0);
    if (code < 0x80) bytes.push(code);
    else if (code >= 0x410 && code <= 0x44f) bytes.push(code - 0x410 + 0xc0);
    else if (code === 0x401) bytes.push(0xa8);
    else if (code === 0x451) bytes.push(0xb8);
    else throw new Error("no Windows-1251 letter for " + ch);
  }
  return Buffer.from(bytes);
}

async function loadTimes(browser, server, runs) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    const start = Date.now();
    await page.goto(server.page + "?game=" + encodeURIComponent("/repo/games/demo.teg"));
    await page.waitForFunction(() => {
      const story = document.querySelector("#game .story");
      return story.getAttribute("aria-busy") === "false" && story.textContent.length > 0;
    }, { polling: "mutation" });
    times.push(Date.now() - start);
    await page.close();
  }
  return times;
}

async function commandTimes(browser, server, gameFile, warmups, runs, command = "много") {
  const page = await browser.newPage();
  await page.goto(server.page + "?game=" + encodeURIComponent("/repo/" + path.relative(h.repo, gameFile)));
  await h.settle(page);
  const time = () => page.evaluate(async (command) => {
    const start = performance.now();
    await Talewisp.page.game.submitLine(command);
    // Until the browser has laid out and drawn the frame that shows the text.
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    return performance.now() - start;
  }, command);
  for (let i = 0; i < warmups; ++i) await time();
  const times = [];
  for (let i = 0; i < runs; ++i) times.push(await time());
  const storyLength = await page.$eval("#game .story", (e) => e.textContent.length);
  await page.close();
  return { times, storyLength };
}

function downloadSize(pageDir) {
  const files = fs.readdirSync(pageDir).filter((f) => /\.(html|css|js)$/.test(f));
  let raw = 0, gzipped = 0;
  for (const file of files) {
    const bytes = fs.readFileSync(path.join(pageDir, file));
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 6 }).length;
  }
  return { files: files.length, raw, gzipped };
}

(async () => {
  // A game whose global function `много` prints 2,000 words, one `p` statement each; it is
  // served from the repository's tests/ folder, so it is written there for the run.
  const gameFile = path.join(h.repo, "tests/web/fixtures/bench-many.teg");
  fs.writeFileSync(gameFile, encode1251(["gamename Много", "room зал", "+text Зал.", "done",
    "globalfunc много," + Array.from({ length: 2000 }, (_, i) => "p слово" + (i % 10) + " ").join(" | "),
    "globalfunc длинное,p " + "ж".repeat(1000000),
    "setroom зал", "wait"].join("\r\n") + "\r\n"));
  const server = await h.serve();
  const browser = await h.launch();
  try {
    const load = await loadTimes(browser, server, 11);
    const demo = await commandTimes(browser, server, path.join(h.repo, "games/demo.teg"), 5, 31, "осм");
    const short = await commandTimes(browser, server, gameFile, 2, 15);
    const long = await commandTimes(browser, server, gameFile, 100, 15);
    const unbroken = await commandTimes(browser, server, gameFile, 1, 5, "длинное");
    const size = downloadSize(h.pageDir);
    const ms = (v) => v.toFixed(1) + " ms";
    console.log("load (localhost, cache off), median of 11:  " + ms(median(load)) + "  (min " + ms(Math.min(...load)) + ", max " + ms(Math.max(...load)) + ")");
    console.log("demo command «осм», median of 31: " + ms(median(demo.times)));
    console.log("command of 2,000 p, short story, median of 15: " + ms(median(short.times)));
    console.log("command of 2,000 p, after 100 of them (" + long.storyLength + " characters), median of 15: " + ms(median(long.times)));
    console.log("command of a million letters without a blank, median of 5: " + ms(median(unbroken.times)) + "  (max " + ms(Math.max(...unbroken.times)) + ")");
    console.log("download: " + size.files + " files, " + size.raw + " bytes, " + size.gzipped + " bytes gzip-compressed");
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(gameFile, { force: true });
  }
})();
