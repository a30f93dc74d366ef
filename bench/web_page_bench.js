// Speed of the browser page in the system's headless Chromium (not a test: it times things).
//   load     the page with the engine, from localhost, until the demo's opening is shown
//   first    when the demo's first text stands in the story: from the page's start, and
//            after its DOMContentLoaded (when the page's own script begins)
//   engine   one command of the demo («осм»), the engine's work and the story's text only
//            (no layout, no frame)
//   demo     one command of the demo («осм», the look), until the next frame is drawn
//   command  one command of 2,000 `p` statements, until the next frame is drawn, after a
//            short story and after a story of 100 such commands (appending stays cheap)
//   long     one command that prints a million letters without a blank (the story area
//            wraps such a word anywhere), until the next frame is drawn
//   size     what a browser downloads: the engine and the page's files, gzip-compressed;
//            and the demo published as one file (tools/publish.sh)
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

// When the demo's first text stood in the story: [ms from the page's start, ms after its
// DOMContentLoaded], one pair a run.
async function firstTextTimes(browser, server, runs) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.evaluateOnNewDocument(() => {
      document.addEventListener("DOMContentLoaded", () => {
        window.__ready = performance.now();
        const story = document.querySelector("#game .story");
        new MutationObserver((records, observer) => {
          if (story.textContent.length === 0) return;
          window.__firstText = performance.now();
          observer.disconnect();
        }).observe(story, { childList: true, subtree: true });
      });
    });
    await page.goto(server.page + "?game=" + encodeURIComponent("/repo/games/demo.teg"));
    await page.waitForFunction(() => window.__firstText !== undefined, { polling: 20, timeout: 10000 });
    times.push(await page.evaluate(() => [window.__firstText, window.__firstText - window.__ready]));
    await page.close();
  }
  return times;
}

// The engine's own time for `command` (its text put in the story, nothing laid out or drawn).
async function engineTimes(browser, server, warmups, runs, command) {
  const page = await browser.newPage();
  await page.goto(server.page + "?game=" + encodeURIComponent("/repo/games/demo.teg"));
  await h.settle(page);
  const times = await page.evaluate(async (command, warmups, runs) => {
    const measured = [];
    for (let i = 0; i < warmups + runs; ++i) {
      const start = performance.now();
      await Talewisp.page.game.engine.submit(command);
      if (i >= warmups) measured.push(performance.now() - start);
    }
    return measured;
  }, command, warmups, runs);
  await page.close();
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
    const first = await firstTextTimes(browser, server, 11);
    const engine = await engineTimes(browser, server, 20, 201, "осм");
    const demo = await commandTimes(browser, server, path.join(h.repo, "games/demo.teg"), 5, 31, "осм");
    const short = await commandTimes(browser, server, gameFile, 2, 15);
    const long = await commandTimes(browser, server, gameFile, 100, 15);
    const unbroken = await commandTimes(browser, server, gameFile, 1, 5, "длинное");
    const size = downloadSize(h.pageDir);
    const ms = (v) => v.toFixed(1) + " ms";
    console.log("load (localhost, cache off), median of 11:  " + ms(median(load)) + "  (min " + ms(Math.min(...load)) + ", max " + ms(Math.max(...load)) + ")");
    console.log("first text, median of 11: " + ms(median(first.map((t) => t[0]))) + " from the page's start, " +
                ms(median(first.map((t) => t[1]))) + " after DOMContentLoaded");
    console.log("demo command «осм», the engine alone, median of 201: " + median(engine).toFixed(2) + " ms");
    console.log("demo command «осм», median of 31: " + ms(median(demo.times)));
    console.log("command of 2,000 p, short story, median of 15: " + ms(median(short.times)));
    console.log("command of 2,000 p, after 100 of them (" + long.storyLength + " characters), median of 15: " + ms(median(long.times)));
    console.log("command of a million letters without a blank, median of 5: " + ms(median(unbroken.times)) + "  (max " + ms(Math.max(...unbroken.times)) + ")");
    console.log("download: " + size.files + " files, " + size.raw + " bytes, " + size.gzipped + " bytes gzip-compressed");
    const published = path.join(require("node:os").tmpdir(), "talewisp-bench-demo-" + process.pid + ".html");
    try {
      require("node:child_process").execFileSync("bash", [path.join(h.repo, "tools/publish.sh"), path.join(h.repo, "games/demo.teg"), published]);
      console.log("the demo published as one file: " + fs.statSync(published).size + " bytes");
    } finally {
      fs.rmSync(published, { force: true });
    }
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(gameFile, { force: true });
  }
})();
