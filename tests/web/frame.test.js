// The page as others hold it: framed in a host page it leaves the host's focus and scroll alone
// until the reader clicks into it; a game file larger than any player of the engine reads is
// refused before it is read, in the terminal player's words; the published file names its game
// for link previews, search engines and readers without scripts.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync, spawnSync } = require("node:child_process");
const { test } = require("node:test");
const h = require("./harness");

let server, browser;
h.servePageAndBrowser((s, b) => ([server, browser] = [s, b]));

const maxScriptBytes = 32 * 1024 * 1024;

// A host page that frames the page playing the repository's file `game`: the host's tab, the
// frame, and the frame's address.
async function framed(game) {
  const page = await h.openTab(browser);
  await page.setViewport({ width: 1280, height: 900 });
  const address = server.page + "?game=" + encodeURIComponent("/repo/" + game);
  await page.goto(server.origin + "/repo/tests/web/fixtures/host.html?frame=" + encodeURIComponent(address));
  const frame = await (await page.waitForSelector("#framed")).contentFrame();
  return { page, frame, address };
}

test("a framed page takes neither the host's focus nor its scroll until the reader clicks into it", async () => {
  const { page, frame } = await framed("games/demo.teg");
  await frame.waitForFunction(() => window.Talewisp?.page?.keeping?.digest && document.querySelector("#game .story").getAttribute("aria-busy") === "false",
                              { polling: 50, timeout: 10000 });
  await frame.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 50))));
  assert.deepEqual(await page.evaluate(() => [scrollY, document.activeElement.tagName]), [0, "BODY"], "the host as it was");
  await page.evaluate(() => document.getElementById("framed").scrollIntoView());
  await frame.click("#game .caption");
  await frame.evaluate(() => Talewisp.page.game.focusCommand());
  assert.equal(await frame.evaluate(() => document.activeElement.id), "command", "once clicked, the game takes the focus");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a framed page's box (a game it cannot fetch) leaves the host's focus and scroll alone, and is closed once clicked into", async () => {
  const { page, frame, address } = await framed("tests/web/fixtures/absent.teg");
  await frame.waitForFunction(() => document.getElementById("box")?.open, { polling: 50, timeout: 10000 });
  await frame.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 50))));
  assert.match(await frame.$eval("#box .box-text", (e) => e.textContent), /absent\.teg\nПричина: на сервере нет такого файла/);
  assert.deepEqual(await page.evaluate(() => [scrollY, document.activeElement.tagName]), [0, "BODY"], "the host as it was");
  await page.evaluate(() => document.getElementById("framed").scrollIntoView());
  await new h.Shots("frame").take(page, "the box in a frame");
  await frame.click("#box .box-ok");
  assert.equal(await frame.$eval("#box", (e) => e.open), false, "OK closes the box");
  // Escape closes such a box too, once the reader is in the frame.
  await frame.goto(address);
  await frame.waitForFunction(() => document.getElementById("box")?.open, { polling: 50, timeout: 10000 });
  assert.equal(await frame.$eval("#box", (e) => e.matches(":modal")), false, "shown again without the focus");
  await frame.click("#box .box-text");
  await page.keyboard.press("Escape");
  assert.equal(await frame.$eval("#box", (e) => e.open), false, "Escape closes the box");
  assert.deepEqual(page.errors.filter((e) => !/status of 404/.test(e)), [], "nothing but the server's refusal");
  await page.close();
});

test("a game file over 32 MiB is refused before it is read, with the terminal player's words", async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "talewisp-large-"));
  // In the repository's fixtures for a moment, for the page to fetch by address too.
  const served = path.join(h.repo, "tests/web/fixtures/large-" + process.pid + ".teg");
  try {
    const large = path.join(dir, "large.teg");
    fs.writeFileSync(large, "");
    fs.truncateSync(large, maxScriptBytes + 1);  // sparse: nothing written
    const term = spawnSync(process.env.TALEWISP_TERM || path.join(h.repo, "build/src/term/talewisp-term"), ["--batch", large], { input: "" });
    const reason = /: (файл слишком большой.*)$/m.exec(term.stderr.toString("utf8") + term.stdout.toString("utf8"))[1];

    const page = await h.openTab(browser);
    await page.goto(server.page);
    await page.evaluate(() => {
      window.__read = 0;
      const read = Blob.prototype.arrayBuffer;
      Blob.prototype.arrayBuffer = function () { ++window.__read; return read.call(this); };
    });
    await h.pickFile(page, "#launcher .action-choose", large);
    await page.waitForFunction(() => document.getElementById("box").open, { polling: "mutation" });
    const text = await page.$eval("#box .box-text", (e) => e.textContent);
    assert.equal(text, "Не удалось открыть файл игры:\nlarge.teg\nПричина: " + reason);
    assert.deepEqual(await page.evaluate(() => [window.__read, Talewisp.page.launcher.chosen]), [0, null], "not read, not chosen");
    await page.click("#box .box-ok");

    fs.copyFileSync(large, served);
    await page.goto(server.page + "?game=" + encodeURIComponent("/repo/tests/web/fixtures/" + path.basename(served)));
    await page.waitForFunction(() => document.getElementById("box").open, { polling: "mutation" });
    assert.equal(await page.$eval("#box .box-text", (e) => e.textContent),
                 "Не удалось открыть файл игры:\n/repo/tests/web/fixtures/" + path.basename(served) + "\nПричина: " + reason, "by address");
    assert.equal(await page.$eval("#game", (e) => e.hidden), true, "no game window");
    assert.deepEqual(page.errors, []);
    await page.close();

    fs.truncateSync(large, maxScriptBytes);
    const exact = await h.openTab(browser);
    await exact.goto(server.page);
    await h.pickFile(exact, "#launcher .action-choose", large);
    await exact.waitForFunction(() => Talewisp.page.launcher.chosen !== null, { polling: 50, timeout: 20000 });
    assert.equal(await exact.evaluate(() => Talewisp.page.launcher.chosen.bytes.length), maxScriptBytes, "32 MiB exactly is taken");
    await exact.close();
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
    fs.rmSync(served, { force: true });
  }
});

test("the published file names its game, describes it from its first lines and speaks to readers without scripts", async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "talewisp-publish-head-"));
  try {
    const out = path.join(dir, "маяк.html");
    execFileSync("bash", [path.join(h.repo, "tools/publish.sh"), path.join(h.repo, "games/demo.teg"), out]);
    const html = fs.readFileSync(out, "utf8");
    const head = html.slice(0, html.indexOf("</head>"));
    assert.match(head, /<title>Talewisp - Маяк<\/title>/);
    assert.match(head, /<meta name="description" content="Шторм стих к ночи\. Вы просыпаетесь на койке[^"]*">/);
    assert.match(head, /<meta property="og:title" content="Talewisp - Маяк">/);
    assert.match(head, /<meta property="og:description" content="Шторм стих к ночи\./);
    const description = /<meta name="description" content="([^"]*)"/.exec(head)[1];
    assert.ok(description.length <= 200 && !description.includes("@"), description);
    assert.match(html, /<noscript><p[^>]*>[^<]*«Маяк»[^<]*включите в браузере JavaScript\.<\/p><\/noscript>/);
    // Shown to a reader without scripts on a phone, the note stands clear of the screen's edges
    // (Firefox driven over BiDi cannot turn scripts off).
    if (!h.firefox) {
      const page = await browser.newPage();
      await page.setJavaScriptEnabled(false);
      await page.setViewport({ width: 390, height: 844 });
      await page.goto("file://" + out);
      const note = await page.$eval(".noscript", (e) => e.getBoundingClientRect().toJSON());
      assert.ok(note.height > 0 && note.left >= 12 && note.right <= 390 - 12 && note.top >= 12, "the note has a margin: " + JSON.stringify(note));
      await page.close();
    }

    // A file with markup in its name and no gamename: named by its file, the markup as text.
    const odd = path.join(dir, 'a<b>&"c.teg');
    fs.writeFileSync(odd, Buffer.from("room r\r\n+text <i>R</i>.\r\ndone\r\nsetroom r\r\npn Hello & <b>bye</b>\r\nwait\r\n", "latin1"));
    execFileSync("bash", [path.join(h.repo, "tools/publish.sh"), odd, path.join(dir, "odd.html")]);
    const oddHtml = fs.readFileSync(path.join(dir, "odd.html"), "utf8");
    const oddHead = oddHtml.slice(0, 3000);
    assert.match(oddHead, /<title>Talewisp<\/title>/);
    assert.match(oddHead, /<meta name="description" content="Hello &amp; &lt;b>bye&lt;\/b>">/);
    assert.match(oddHtml, /<noscript><p[^>]*>[^<]*«a&lt;b>&amp;&quot;c\.teg»/);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
