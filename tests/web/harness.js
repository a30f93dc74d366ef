// Shared by the browser tests: a static server for the page and the games, the system's
// headless Chromium, and a player that types lines into the page and closes its boxes.
"use strict";
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const { execFileSync, spawnSync } = require("node:child_process");
const { after, before } = require("node:test");
const puppeteer = require("puppeteer-core");

const repo = path.resolve(__dirname, "../..");
const pageDir = process.env.TALEWISP_WEB_PAGE || path.join(repo, "build-web/src/web/page");
const shotsDir = process.env.TALEWISP_WEB_SHOTS || path.join(repo, "build/web-shots");
const term = process.env.TALEWISP_TERM || path.join(repo, "build/src/term/talewisp-term");
const recorder = fs.readFileSync(path.join(__dirname, "recorder.js"), "utf8");

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".png": "image/png" };

// Serves the page under /page/ and the repository's games under /repo/ (tests/ and games/ only).
async function serve() {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    let file = null;
    const name = decodeURIComponent(url.pathname);
    if (name.startsWith("/page/")) file = path.join(pageDir, name.slice(6) || "index.html");
    if (/^\/repo\/(tests|games)\//.test(name)) file = path.join(repo, name.slice(6));
    if (file === null || file.includes("..") || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end("not found");
      return;
    }
    response.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream", "content-length": fs.statSync(file).size });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const origin = "http://127.0.0.1:" + server.address().port;
  return { origin, page: origin + "/page/index.html", close: () => new Promise((r) => server.close(r)) };
}

// The browser the tests play in: the system's Chromium, or with TALEWISP_BROWSER=firefox the
// system's Firefox ESR (driven over WebDriver BiDi).
const engine = process.env.TALEWISP_BROWSER || "chromium";
const firefox = engine === "firefox";

function launch() {
  if (firefox) {
    return puppeteer.launch({
      browser: "firefox",
      executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
      headless: true,
      extraPrefsFirefox: { "intl.accept_languages": "ru", "intl.locale.requested": "ru" },
      defaultViewport: { width: 800, height: 600 },
    });
  }
  const args = ["--disable-gpu", "--no-first-run", "--lang=ru", "--window-size=800,600"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
    defaultViewport: { width: 800, height: 600 },
  });
}

// For a test file that plays in one browser: the page is served and the browser started before
// the file's first test, and both closed after its last. `started(server, browser)` hands them
// to the file.
function servePageAndBrowser(started) {
  let server, browser;
  before(async () => {
    server = await serve();
    browser = await launch();
    started(server, browser);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
}

// A tab with the recorder in place before the page's own scripts run.
async function openTab(browser) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  await page.evaluateOnNewDocument(recorder);
  page.errors = errors;
  return page;
}

// Screenshots for a person to look at: build/web-shots/GROUP/NNN-what.png.
class Shots {
  constructor(group) {
    this.dir = path.join(shotsDir, group);
    fs.rmSync(this.dir, { recursive: true, force: true });
    fs.mkdirSync(this.dir, { recursive: true });
    this.count = 0;
  }

  async take(page, what) {
    const name = String(++this.count).padStart(3, "0") + "-" + what.replace(/[^\p{L}\p{N}]+/gu, "_").slice(0, 40) + ".png";
    await page.screenshot({ path: path.join(this.dir, name), ...(firefox ? {} : { optimizeForSpeed: true }) });
  }
}

// The page's next loads see the system's colour scheme as `theme` ("light" or "dark"), and
// with `touch` a touch screen for its pointer. Firefox driven over BiDi emulates neither media
// features nor touch: there the page's own questions (matchMedia) get these answers, which is
// all the page's scripts ask (its style sheet's own touch sizes are then Chromium's to check).
async function emulateMedia(page, { theme = null, touch = false }) {
  if (!firefox) {
    if (theme !== null) await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: theme }]);
    return;
  }
  await page.evaluateOnNewDocument((dark, coarse) => {
    const ask = window.matchMedia.bind(window);
    const answer = (query, matches) => ({ matches, media: query, onchange: null, addEventListener() {}, removeEventListener() {},
                                          addListener() {}, removeListener() {}, dispatchEvent: () => false });
    window.matchMedia = (query) => {
      if (dark !== null && /prefers-color-scheme:\s*dark/.test(query)) return answer(query, dark);
      if (coarse && /\(pointer:\s*coarse\)/.test(query)) return answer(query, true);
      return ask(query);
    };
  }, theme === null ? null : theme === "dark", touch);
}

// Files the page downloads go to `dir`: Chromium's own downloads; in Firefox (no download
// control over BiDi) the page's link clicks are caught and their files written by downloaded().
async function allowDownloads(page, dir) {
  fs.mkdirSync(dir, { recursive: true });
  if (!firefox) {
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir });
    return;
  }
  await page.evaluate(() => {
    window.__downloads = [];
    HTMLAnchorElement.prototype.click = function () {
      const name = this.download;
      fetch(this.href).then((r) => r.arrayBuffer()).then((b) => window.__downloads.push({ name, bytes: [...new Uint8Array(b)] }));
    };
  });
}

// The path of the downloaded file `name` in `dir`, once it is there (at most 5 s).
async function downloaded(page, dir, name) {
  const file = path.join(dir, name);
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) {
    if (firefox) {
      const got = await page.evaluate((n) => (window.__downloads || []).find((d) => d.name === n), name);
      if (got) fs.writeFileSync(file, Buffer.from(got.bytes));
    }
    if (!fs.existsSync(file)) await new Promise((r) => setTimeout(r, 50));
  }
  return file;
}

// The file chooser that `open` opens. A round trip to the page first makes sure that the
// browser already intercepts choosers when `open` acts.
async function fileChooser(page, open) {
  const chooser = page.waitForFileChooser();
  await page.evaluate(() => 0);
  await open();
  return chooser;
}

// Clicks `selector`, which opens a file chooser, and chooses `file` in it.
async function pickFile(page, selector, file) {
  await (await fileChooser(page, () => page.click(selector))).accept([file]);
}

// Waits until the engine is idle, closing every box on the way (by Enter on its OK button,
// or by a click on it, by turns); the game's end also counts as idle.
async function settle(page) {
  let click = false;
  for (;;) {
    const state = await page.waitForFunction(() => {
      if (document.getElementById("box").open) return "box";
      if (!document.getElementById("ended").hidden) return "ended";
      const story = document.querySelector("#game .story");
      return story.getAttribute("aria-busy") === "false" ? "idle" : false;
    }, { polling: "mutation" });
    const what = await state.jsonValue();
    if (what !== "box") return what;
    const shown = await page.evaluate(() => window.__talewispBoxes);
    if (click) await page.click("#box .box-ok");
    else await page.keyboard.press("Enter");
    click = !click;
    // Closed, or closed and the next box already open.
    await page.waitForFunction((n) => !document.getElementById("box").open || window.__talewispBoxes > n,
                               { polling: "mutation" }, shown);
  }
}

// Types `line` into the command box and presses Enter, as a player would: after text the game
// put into the box ("###"), the line is added to it; otherwise it replaces what the box holds.
// A browser's text field cannot hold a CR or LF, so a line with one goes to the same submit
// call that Enter makes.
async function typeLine(page, line, gameFilled) {
  if (/[\r\n]/.test(line)) {
    await page.evaluate((text) => Talewisp.page.game.submitLine(text), line);
    return;
  }
  await page.$eval("#command", (box, text, append) => {
    box.value = append ? box.value + text : text;
    box.setSelectionRange(box.value.length, box.value.length);
  }, line, gameFilled);
  await page.focus("#command");
  await page.keyboard.press("Enter");
}

// Plays `lines` in the open game; returns "ended" if the program ended, else "idle".
async function playLines(page, lines, shots) {
  let state = await settle(page);
  if (shots) await shots.take(page, "start");
  for (const line of lines) {
    if (state === "ended") break;
    // Text left in the box is the game's ("###") unless the game has reached its ending
    // (`die`), which leaves the line typed before.
    const gameFilled = await page.$eval("#command", (box) => box.value !== "" && document.getElementById("game").dataset.dead !== "true");
    await typeLine(page, line, gameFilled);
    state = await settle(page);
    if (shots) await shots.take(page, line);
  }
  return state;
}

// The lines of a walkthrough file, as the terminal player reads standard input.
function inputLines(bytes) {
  const text = new TextDecoder("utf-8").decode(bytes);
  const lines = text.split("\n").map((line, i, all) => (i < all.length - 1 ? line.replace(/\r$/, "") : line));
  if (lines[lines.length - 1] === "") lines.pop();
  return lines;
}

// The recorded log as the terminal player's streams: the story (CR LF as LF, a clear as a
// form feed, a CR at the end of a piece held until the next piece shows whether LF follows),
// the notices, and both merged in the order they happened.
function streams(log) {
  let out = "", err = "", merged = "", held = false;
  const story = (text) => { out += text; merged += text; };
  for (const entry of log) {
    if (entry.story !== undefined) {
      let text = entry.story;
      if (held) text = "\r" + text;
      held = text.endsWith("\r");
      if (held) text = text.slice(0, -1);
      story(text.replace(/\r\n/g, "\n"));
    } else if (entry.clear) {
      story((held ? "\r" : "") + "\f");
      held = false;
    } else {
      err += entry.notice + "\n";
      merged += entry.notice + "\n";
    }
  }
  if (held) story("\r");
  return { out, err, merged };
}

// What talewisp-term writes for GAME played with INPUT, both streams into one, plus any
// further arguments (--save FILE, --restore FILE).
function termRun(game, input, ...args) {
  const run = execFileSync("sh", ["-c", '"$0" --batch "$@" 2>&1', term, ...args, game], { input: fs.readFileSync(input) });
  return run.toString("utf8");
}

// The same with the two streams apart: {out, err}; `input` is the typed lines' bytes.
function termStreams(game, input, ...args) {
  const run = spawnSync(term, ["--batch", ...args, game], { input });
  if (run.status !== 0) throw new Error("talewisp-term failed: " + run.stderr);
  return { out: run.stdout.toString("utf8"), err: run.stderr.toString("utf8") };
}

module.exports = { engine, firefox, emulateMedia, allowDownloads, downloaded, termRun, termStreams, repo, pageDir, serve, launch, servePageAndBrowser, openTab, Shots, fileChooser, pickFile, settle, typeLine, playLines, inputLines, streams };
