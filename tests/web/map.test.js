// The player's map on the page: «Карта» shows exactly the rooms seen and the ways taken in the
// demo's first moves (a dark room unnamed), as a drawing and as a list, at a desktop and a
// phone size in both themes; the map survives a save and restore, an undo and a reload.
"use strict";
const assert = require("node:assert/strict");
const { test } = require("node:test");
const h = require("./harness");

let server, browser;
h.servePageAndBrowser((s, b) => ([server, browser] = [s, b]));

const atTheCave = ["Домик смотрителя", "з → Берег", "Берег", "ю → Тёмное место", "Тёмное место — вы здесь"];

async function openDemo(size) {
  const page = await h.openTab(browser);
  await page.setViewport(size);
  await page.goto(server.page + "?game=" + encodeURIComponent("/repo/games/demo.teg"));
  await h.settle(page);
  return page;
}

// Opens the map through its button (in the menu on a narrow screen) and reads its list: each
// room, then each of its ways.
async function openMap(page) {
  if (await page.$eval("#keeping .menu-toggle", (b) => getComputedStyle(b).display !== "none")) {
    await page.click("#keeping .menu-toggle");
  }
  await page.click("#keeping .show-map");
  await page.waitForFunction(() => document.getElementById("map").open, { polling: "mutation" });
  return page.$$eval("#map .map-list > li", (rooms) => rooms.flatMap((room) =>
    [room.firstChild.textContent, ...[...room.querySelectorAll("li")].map((way) => way.textContent)]));
}

async function closeMap(page) {
  await page.click("#map .map-close");
  await page.waitForFunction(() => !document.getElementById("map").open, { polling: "mutation" });
}

test("the map names the rooms seen and the ways taken, drawn and listed, at two sizes and in both themes", async () => {
  const shots = new h.Shots("map");
  for (const [name, size] of [["desktop", { width: 1280, height: 900 }], ["phone", { width: 390, height: 844, isMobile: true, hasTouch: true }]]) {
    for (const theme of ["light", "dark"]) {
      const page = await openDemo(size);
      await page.evaluate((t) => Talewisp.page.view.setTheme(t), theme);
      await h.playLines(page, ["встать", "з", "ю"], null);
      assert.deepEqual(await openMap(page), atTheCave, `${name}, ${theme}`);
      const drawn = await page.$$eval("#map .map-room text", (texts) => texts.map((t) => t.textContent));
      assert.deepEqual(drawn, ["Домик смотрителя", "Берег", "Тёмное место"]);
      assert.equal(await page.$$eval("#map .map-way", (ways) => ways.length), 2);
      assert.equal(await page.$eval("#map .map-here text", (t) => t.textContent), "Тёмное место");
      // North up: the cave, reached by «ю», is drawn below the shore; the shore, by «з», left of the cabin.
      const boxes = await page.$$eval("#map .map-room rect", (rects) => rects.map((r) => ({ x: +r.getAttribute("x"), y: +r.getAttribute("y") })));
      assert.ok(boxes[2].y > boxes[1].y && boxes[1].x < boxes[0].x, JSON.stringify(boxes));
      // The dialog fits the screen: its close button is in view.
      const close = await page.$eval("#map .map-close", (b) => b.getBoundingClientRect().bottom);
      assert.ok(close <= size.height, `the close button at ${close} of ${size.height}`);
      await shots.take(page, `${name}-${theme}`);
      await closeMap(page);
      // The dialog's close event comes after it has closed: the focus follows it.
      await page.waitForFunction(() => document.activeElement.id === "command", { timeout: 5000 });
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  }
});

test("the map survives a save and restore, an undo and a reload", async () => {
  const page = await openDemo({ width: 1280, height: 900 });
  await page.evaluate(() => localStorage.clear());
  await h.playLines(page, ["встать", "з", "ю"], null);
  const saved = await page.evaluate(() => Talewisp.page.game.engine.save());
  await h.playLines(page, ["с"], null);
  const back = await openMap(page);
  assert.ok(back.includes("с → Берег") && back.includes("Берег — вы здесь"), back.join(" | "));
  await closeMap(page);

  await page.click("#keeping .keep-undo");
  await h.settle(page);
  assert.deepEqual(await openMap(page), atTheCave, "undo takes the way back off the map");
  await closeMap(page);

  await h.playLines(page, ["с", "в"], null);
  const restored = await page.evaluate((text) => Talewisp.page.game.engine.restore(text), saved);
  assert.equal(restored.ok, true);
  assert.deepEqual(await openMap(page), atTheCave, "a restored game brings its map");
  await closeMap(page);

  // The tab's autosave keeps the map: a reload continues the game with it.
  await h.playLines(page, ["с"], null);
  await page.evaluate(() => window.dispatchEvent(new Event("pagehide")));
  await page.reload();
  await h.settle(page);
  const reloaded = await openMap(page);
  assert.ok(reloaded.includes("с → Берег") && reloaded.includes("Берег — вы здесь"), reloaded.join(" | "));
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a map larger than the screen stays readable and opens on the current room", async () => {
  for (const size of [{ width: 1280, height: 900 }, { width: 390, height: 844, isMobile: true, hasTouch: true }]) {
    const page = await h.openTab(browser);
    await page.setViewport(size);
    await page.goto(server.page + "?game=" + encodeURIComponent("/repo/tests/web/fixtures/long_walk.teg"));
    await page.evaluate(() => localStorage.clear());
    await h.playLines(page, ["идти по длинному коридору до самого конца на восток", ...Array(38).fill("в")], null);
    const listed = await openMap(page);
    assert.equal(listed.at(-1), "Зал 40 — вы здесь");
    // A long line is cut in the drawing, so its label stays beside its way; the list keeps it whole.
    assert.equal(listed[1], "идти по длинному коридору до самого конца на восток → Зал 2");
    const labels = await page.$$eval("#map .map-way-label", (texts) => texts.map((t) => t.textContent));
    assert.ok(labels[0].length <= 16 && labels[0].endsWith("…") && labels.slice(1).every((l) => l === "в"), labels.join(" | "));
    const { here, view, rooms } = await page.evaluate(() => {
      const box = (element) => {
        const r = element.getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, height: r.height };
      };
      return { here: box(document.querySelector("#map .map-here rect")), view: box(document.querySelector("#map .map-picture")),
               rooms: document.querySelectorAll("#map .map-room").length };
    });
    assert.equal(rooms, 40);
    // Not shrunk to a speck to fit: the box stays tall enough for its name to be read.
    assert.ok(here.height >= 18, `the current room's box is ${here.height}px tall at ${size.width}px`);
    assert.ok(here.left >= view.left && here.right <= view.right && here.top >= view.top && here.bottom <= view.bottom,
              `the current room ${JSON.stringify(here)} is in view ${JSON.stringify(view)} at ${size.width}px`);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});
