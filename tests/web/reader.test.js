// The page as a reader meets it: the layout on a wide screen, a phone and at 400% zoom in both
// themes (no sideways scrolling, the command box in view, targets large enough, axe-core's
// WCAG 2 AA rules), the text size and the theme, the focus that follows the player, the
// announcements of long texts, the story saved as text and the game's own picture.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { test } = require("node:test");
const h = require("./harness");

const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
let server, browser;
h.servePageAndBrowser((s, b) => ([server, browser] = [s, b]));

const demo = "/repo/games/demo.teg";
const demoWithPicture = () => server.page + "?game=" + encodeURIComponent(demo) + "&picture=" + encodeURIComponent("/repo/games/demo.png");
const windowGame = () => server.page + "?game=" + encodeURIComponent("/repo/tests/web/fixtures/window.teg");

const screens = [
  { name: "1280x900", viewport: { width: 1280, height: 900 } },
  { name: "phone 390x844", viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
  { name: "320 (400% zoom)", viewport: { width: 320, height: 256 } },
];
const themes = ["light", "dark"];

async function openAs(screen, theme, address) {
  const page = await h.openTab(browser);
  await page.setViewport(screen.viewport);
  await h.emulateMedia(page, { theme, touch: screen.viewport.hasTouch === true });
  await page.goto(address);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  return page;
}

// axe-core's WCAG 2 A and AA rules on what the page shows now: the violations, by rule and the
// elements they name.
async function axeViolations(page) {
  if (!(await page.evaluate(() => typeof window.axe === "object"))) await page.evaluate(axeSource);
  const result = await page.evaluate(() => window.axe.run(document, { runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] } }));
  return result.violations.map((v) => v.id + ": " + v.nodes.map((n) => n.target.join(" ")).join(", "));
}

// What a reflowing page must hold: no sideways scrolling; the command box whole in view; its
// text at least 16 px; every visible button at least 24 px each way.
async function layoutFaults(page) {
  return page.evaluate(() => {
    const faults = [];
    const root = document.documentElement;
    if (root.scrollWidth > innerWidth) faults.push("the page scrolls sideways: " + root.scrollWidth + " > " + innerWidth);
    const command = document.getElementById("command");
    if (!document.getElementById("game").hidden) {
      const box = command.getBoundingClientRect();
      if (box.top < 0 || box.bottom > innerHeight || box.left < 0 || box.right > innerWidth) faults.push("the command box is out of view");
      if (parseFloat(getComputedStyle(command).fontSize) < 16) faults.push("the command box's text is under 16 px");
      // The story scrolls inside its own room, above the command line (with the menu open on
      // a very short screen it may have no room at all).
      const story = document.querySelector("#game .story").getBoundingClientRect();
      const client = document.querySelector("#game .client").getBoundingClientRect();
      if (story.height > 0 && (story.bottom > client.bottom + 0.5 || story.bottom > box.top)) faults.push("the story runs below its room: " + story.bottom);
    }
    for (const button of document.querySelectorAll("button")) {
      const r = button.getBoundingClientRect();
      if (r.width === 0 && r.height === 0) continue;
      if (r.width < 24 || r.height < 24) faults.push("button «" + button.textContent.trim() + "» is " + r.width + "x" + r.height);
      if (r.right > innerWidth + 0.5 || r.left < -0.5) faults.push("button «" + button.textContent.trim() + "» is cut off");
    }
    return faults;
  });
}

for (const screen of screens) {
  for (const theme of themes) {
    test("layout and axe-core on " + screen.name + ", " + theme + " theme", async () => {
      const shots = new h.Shots("reader-" + screen.name.replace(/\W+/g, "-") + "-" + theme);
      const page = await openAs(screen, theme, server.page);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), theme, "the system's theme");
      await shots.take(page, "start view");
      assert.deepEqual(await layoutFaults(page), [], "start view");
      assert.deepEqual(await axeViolations(page), [], "start view");

      await page.goto(demoWithPicture());
      await h.settle(page);
      await h.playLines(page, ["встать", "осм", "инв"], null);
      await shots.take(page, "game");
      assert.deepEqual(await layoutFaults(page), [], "the game");
      assert.deepEqual(await axeViolations(page), [], "the game");
      // The picture stands beside the story on a wide screen, above it on a narrow one.
      const [picture, story] = await page.$$eval("#game .picture img, #game .story", (all) => all.map((e) => e.getBoundingClientRect().toJSON()));
      if (screen.viewport.width >= 1000) assert.ok(picture.left >= story.right, "the picture is right of the story");
      else assert.ok(picture.bottom <= story.top, "the picture is above the story");

      if (screen.viewport.width < 700) {
        await page.click("#keeping .menu-toggle");
        await shots.take(page, "menu open");
        assert.deepEqual(await layoutFaults(page), [], "the menu");
        assert.deepEqual(await axeViolations(page), [], "the menu");
      }
      await page.evaluate(() => Talewisp.page.keeping.openSaves());
      await shots.take(page, "saves");
      assert.deepEqual(await axeViolations(page), [], "the saves list");
      await page.keyboard.press("Escape");

      const box = await openAs(screen, theme, windowGame());
      await h.settle(box);
      await h.typeLine(box, "шуметь", false);
      await box.waitForFunction(() => document.getElementById("box").open, { polling: "mutation" });
      await shots.take(box, "box");
      assert.deepEqual(await layoutFaults(box), [], "a box");
      assert.deepEqual(await axeViolations(box), [], "a box");
      assert.deepEqual([...page.errors, ...box.errors], []);
      await box.close();
      await page.close();
    });
  }
}

test("text size: A− and A+, Ctrl+plus and Ctrl+minus, remembered; the theme switch, remembered", async () => {
  const page = await openAs(screens[0], "light", windowGame());
  await h.settle(page);
  const rootSize = () => page.evaluate(() => parseFloat(getComputedStyle(document.documentElement).fontSize));
  const start = await rootSize();
  await page.click("#keeping .text-larger");
  assert.equal(await rootSize(), start * 1.125);
  await page.keyboard.down("Control");
  await page.keyboard.press("Equal");
  await page.keyboard.press("Equal");
  await page.keyboard.press("Minus");
  await page.keyboard.up("Control");
  assert.equal(await rootSize(), start * 1.25);
  await page.click("#keeping .theme-dark");
  assert.equal(await page.$eval("#keeping .theme-dark", (b) => b.getAttribute("aria-pressed")), "true");
  await page.reload();
  await h.settle(page);
  assert.equal(await rootSize(), start * 1.25, "the size is remembered");
  assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), "dark", "the chosen theme outlasts a reload");
  for (let i = 0; i < 12; ++i) await page.evaluate(() => Talewisp.page.view.stepText(-1));
  assert.equal(await rootSize(), start * 0.75, "no smaller than three quarters");
  assert.equal(await page.$eval("#keeping .text-smaller", (b) => b.disabled), true);
  // The browser's own font size scales the page too (sizes in rem).
  const before = await page.$eval("#command", (e) => e.getBoundingClientRect().height);
  await page.evaluate(() => Talewisp.page.view.stepText(0));
  assert.ok((await page.$eval("#command", (e) => e.getBoundingClientRect().height)) > before);
  await page.close();
});

test("the focus follows the player: letters typed elsewhere, after buttons (A+ keeps it), boxes, restore, restart and the ending", async () => {
  const page = await openAs(screens[0], "light", windowGame());
  await h.settle(page);
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.className);
  const steps = [
    ["Отменить ход", () => page.click("#keeping .keep-undo").then(() => h.settle(page))],
    ["Начать заново", () => page.click("#keeping .keep-restart").then(() => h.settle(page))],
    ["A+", () => page.click("#keeping .text-larger"), "text-larger"],
    ["Сохранить", () => page.click("#keeping .keep-save")],
    ["the list of saves closed", async () => {
      await page.click("#keeping .keep-restore");
      await page.click("#saves .saves-close");
    }],
    ["a restore", async () => {
      await page.click("#keeping .keep-restore");
      await page.click("#saves .saves-list button");
      await h.settle(page);
    }],
  ];
  await h.playLines(page, ["осм"], null);
  // A click in the story leaves the focus there, to select text; letters still go on.
  // (Latin letters: puppeteer types others without key events, as no keyboard would.)
  await page.click("#game .story");
  await page.keyboard.type("look");
  assert.equal(await page.$eval("#command", (e) => e.value), "look", "letters typed in the story go to the command box");
  await page.$eval("#command", (e) => { e.value = ""; });
  // A+ is pressed again and again: the focus stays on it.
  for (const [what, act, stays = "command"] of steps) {
    await act();
    assert.equal(await focused(), stays, what + ": the focus");
    await page.click("#game .caption");
    await page.keyboard.type("look");
    assert.equal(await page.$eval("#command", (e) => e.value), "look", what + ": letters typed elsewhere go to the command box");
    await page.$eval("#command", (e) => { e.value = ""; });
  }
  // A box: OK gives the focus back to the command box.
  await h.typeLine(page, "шуметь", false);
  await h.settle(page);
  assert.equal(await focused(), "command", "after a box");

  // The ending: the box holds the ending note and takes no typing.
  await h.typeLine(page, "конец", false);
  await h.settle(page);
  const note = "Игра окончена. Чтобы выйти, закройте страницу.";
  assert.deepEqual(await page.$eval("#command", (e) => [e.value, e.readOnly, document.activeElement === e]), [note, true, true]);
  const story = await page.$eval("#game .story", (e) => e.textContent);
  await page.keyboard.type("look down");
  await page.keyboard.press("Enter");
  await page.keyboard.type("look");
  assert.equal(await page.$eval("#command", (e) => e.value), note, "typed letters do not pile up");
  assert.equal(await page.$eval("#game .story", (e) => e.textContent), story, "nothing answers");
  // Undo brings the game back, and the box takes typing again.
  await page.click("#keeping .keep-undo");
  await h.settle(page);
  assert.deepEqual(await page.$eval("#command", (e) => [e.value, e.readOnly]), ["", false]);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the live region cuts a long text to its first and last lines", async () => {
  const page = await openAs(screens[0], "light", windowGame());
  await h.settle(page);
  const lines = (n, prefix) => Array.from({ length: n }, (_, i) => prefix + (i + 1)).join("\r\n");
  const letters = "ж".repeat(1000000);
  const cases = [
    ["short text as it is", ">осм\r\nСветлая комната.\r\n", ">осм\nСветлая комната."],
    ["seven lines in full", lines(7, "строка "), lines(7, "строка ").replace(/\r\n/g, "\n")],
    ["10,000 lines", ">много\r\n" + lines(10000, "строка ") + "\r\n", ">много\nстрока 1\nстрока 2\n…\nстрока 9998\nстрока 9999\nстрока 10000"],
    ["a line of a million letters", letters, "ж".repeat(300) + "…" + "ж".repeat(300) + "\n…\n" + "ж".repeat(300) + "…" + "ж".repeat(300)],
    ["blank lines at the ends", "\r\n\r\nа\r\n\r\n", "а"],
  ];
  for (const [what, text, said] of cases) {
    assert.equal(await page.evaluate((t) => Talewisp.Announcer.cut(t), text), said, what);
  }
  await page.close();
});

test("«Сохранить текст» downloads the story as a UTF-8 text file", async () => {
  const page = await openAs(screens[0], "light", windowGame());
  await h.settle(page);
  await h.playLines(page, ["осм"], null);
  await page.evaluate(() => {
    HTMLAnchorElement.prototype.click = function () {
      window.__downloaded = fetch(this.href).then((r) => r.arrayBuffer()).then((b) => ({ name: this.download, bytes: [...new Uint8Array(b)] }));
    };
  });
  await page.click("#keeping .keep-story");
  const file = await page.evaluate(() => window.__downloaded);
  const story = await page.$eval("#game .story", (e) => e.textContent);
  assert.equal(file.name, "window.txt");
  assert.equal(Buffer.from(file.bytes).toString("utf8"), story.replace(/\r\n?/g, "\n"));
  assert.match(Buffer.from(file.bytes).toString("utf8"), /Светлая комната\.\n$/);
  await page.close();
});

test("a long word gets break opportunities, its text unchanged, and wraps inside the story", async () => {
  const page = await openAs(screens[2], "light", windowGame());
  await h.settle(page);
  const cases = [
    ["a short word", "слово", 0],
    ["63 letters", "ж".repeat(63), 0],
    ["64 letters", "ж".repeat(64), 1],
    ["150 letters, a blank, 64 more", "а".repeat(150) + " " + "б".repeat(64), 3],
    ["a lone CR in a long word", "в".repeat(70) + "\r" + "г".repeat(70), 2],
  ];
  for (const [what, text, breaks] of cases) {
    const shown = await page.evaluate(async (t) => {
      const story = Talewisp.page.game.story;
      const log = window.__talewispLog.length;
      story.clear();
      story.append(t);
      await new Promise((resolve) => setTimeout(resolve, 0));  // the recorder has seen it
      const element = story.element;
      return { text: element.textContent, breaks: element.querySelectorAll("wbr").length, wraps: element.scrollWidth <= element.clientWidth,
               logged: window.__talewispLog.slice(log).filter((e) => e.story !== undefined).map((e) => e.story).join("") };
    }, text);
    assert.deepEqual(shown, { text, breaks, wraps: true, logged: text }, what);
  }
  await page.close();
});

test("a marker shows that more text lies below, and takes the reader there", async () => {
  const page = await openAs(screens[1], "light", server.page + "?game=" + encodeURIComponent(demo));
  await h.settle(page);
  await h.playLines(page, ["встать", "осм"], null);
  const marker = () => page.$eval("#game .more-below", (e) => !e.hidden);
  assert.equal(await marker(), false, "at the end of the story");
  await page.$eval("#game .story", (e) => { e.scrollTop = 0; });
  await page.waitForFunction(() => !document.querySelector("#game .more-below").hidden, { polling: "mutation" });
  await page.click("#game .more-below");
  await page.waitForFunction(() => document.querySelector("#game .more-below").hidden, { polling: "mutation" });
  assert.equal(await page.$eval("#game .story", (e) => e.scrollTop + e.clientHeight >= e.scrollHeight - 4), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), "command");
  // Read to its end, the story stays there when the menu takes some of its room.
  await page.click("#keeping .menu-toggle");
  await page.waitForFunction(() => {
    const e = document.querySelector("#game .story");
    return e.scrollTop + e.clientHeight >= e.scrollHeight - 4 && document.querySelector("#game .more-below").hidden;
  }, { polling: 50, timeout: 5000 });
  await page.close();
});

test("after a restore, an undo and a restart the live region reads the room's description", async () => {
  const page = await openAs(screens[0], "light", server.page + "?game=" + encodeURIComponent(demo));
  await h.settle(page);
  const said = () => page.$eval("#announce", (e) => e.textContent);
  // What the look word shows of the room now, as the live region reads a command's text
  // (its echo line left off); the look is then taken back, so the game goes on as it was.
  const look = async () => {
    await h.playLines(page, ["осм"], null);
    const text = (await said()).split("\n").slice(1).join("\n");
    await page.evaluate(() => Talewisp.page.game.undo());
    await h.settle(page);
    return text;
  };
  // On the beach, the last command's text not the room's.
  await h.playLines(page, ["встать", "взять лампу", "з", "инв"], null);
  await page.evaluate(() => Talewisp.page.keeping.save());
  await h.playLines(page, ["в", "инв"], null);
  const cases = [
    ["a restore", async () => {
      await page.click("#keeping .keep-restore");
      await page.click('#saves .saves-list button[aria-label^="Восстановить"]:not([aria-label*="Автосохранение"])');
    }, "Игра восстановлена. Вернуть как было: Ctrl+Z.", /^Пустынный каменистый берег\./],
    ["an undo", async () => {
      await h.playLines(page, ["инв"], null);
      await page.click("#keeping .keep-undo");
    }, "Отменена команда «инв». Вы снова здесь: Берег.", /^Пустынный каменистый берег\./],
    ["a restart", () => page.click("#keeping .keep-restart"), "Игра начата заново. Вернуть как было: Ctrl+Z.", /^Тесный домик смотрителя\./],
  ];
  for (const [what, act, first, room] of cases) {
    await act();
    await h.settle(page);
    const announced = await said();
    const description = await look();
    assert.match(description, room, what + ": the look");
    assert.equal(announced, first + "\n" + description, what);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a story read to its end stays there when the ending's note shows above it", async () => {
  const page = await openAs({ viewport: { width: 640, height: 450, deviceScaleFactor: 2 } }, "light", windowGame());
  await h.settle(page);
  await h.playLines(page, ["шуметь", "осм", "конец"], null);
  // Once the page has drawn the note (and seen the story's room change).
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50)))));
  const story = await page.$eval("#game .story", (e) => ({ atEnd: e.scrollTop + e.clientHeight >= e.scrollHeight - 4, scrolls: e.scrollHeight > e.clientHeight }));
  assert.deepEqual(story, { atEnd: true, scrolls: true }, "the story scrolls, and shows its end");
  assert.equal(await page.$eval("#game .more-below", (e) => e.hidden), true, "no marker of more text below");
  await page.close();
});
