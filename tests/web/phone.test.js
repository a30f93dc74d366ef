// The page on small and touch screens, as a reader holds it: the menu folds after each action
// and on Escape, A− and A+ stay under the finger; the story shows its end after a reload and a
// long answer from its start; status lines name the buttons on a touch screen; the picture
// gives way to the story; the saves list's buttons stay in view; the typed commands stand
// apart. Screenshots of the menu, the saves list and the ending are kept for a person to see.
"use strict";
const assert = require("node:assert/strict");
const { test } = require("node:test");
const h = require("./harness");

let server, browser;
h.servePageAndBrowser((s, b) => ([server, browser] = [s, b]));

const wide = { name: "1280x900", viewport: { width: 1280, height: 900 } };
const phone = { name: "390x844", viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } };
const small = { name: "320x568", viewport: { width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true } };
const demo = () => server.page + "?game=" + encodeURIComponent("/repo/games/demo.teg") + "&picture=" + encodeURIComponent("/repo/games/demo.png");
const fixture = (name) => server.page + "?game=" + encodeURIComponent("/repo/tests/web/fixtures/" + name);

async function openAs(screen, theme, address) {
  const page = await h.openTab(browser);
  await page.setViewport(screen.viewport);
  await h.emulateMedia(page, { touch: screen.viewport.hasTouch === true });
  await page.goto(address);
  await page.evaluate((t) => { localStorage.clear(); localStorage.setItem("talewisp.theme", t); }, theme);
  await page.reload();
  await h.settle(page);
  return page;
}

const rect = (page, selector) => page.$eval(selector, (e) => e.getBoundingClientRect().toJSON());
const menuOpen = (page) => page.$eval("#keeping", (e) => e.dataset.menu === "open");
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.className);
// Once the page has drawn what changed.
const drawn = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 30)))));
const endShown = async (page) => Object.values(await storyView(page)).slice(1);  // [at its end, marker]
const storyView = (page) => page.$eval("#game .story", (e) => ({
  height: e.clientHeight, atEnd: e.scrollTop + e.clientHeight >= e.scrollHeight - 4, marker: !document.querySelector("#game .more-below").hidden }));

for (const screen of [phone, small]) {
  for (const theme of ["light", "dark"]) {
    test("on " + screen.name + " (" + theme + ") the menu folds after each action and on Escape, and A+ stays under the finger", async () => {
      const shots = new h.Shots("phone-" + screen.name + "-" + theme);
      const page = await openAs(screen, theme, demo());
      await h.playLines(page, ["встать", "осм"], null);
      // The reader has read the answer to its end.
      if (!(await page.$eval("#game .more-below", (e) => e.hidden))) await page.click("#game .more-below");
      await page.click("#keeping .menu-toggle");
      const larger = await rect(page, "#keeping .text-larger");
      for (let i = 0; i < 3; ++i) {
        await page.click("#keeping .text-larger");
        assert.equal(await menuOpen(page), true, "A+ leaves the menu open");
        assert.deepEqual(await rect(page, "#keeping .text-larger"), larger, "A+ has not moved");
      }
      await drawn(page);
      assert.deepEqual(await endShown(page), [true, false], "the story still shows its end");
      await shots.take(page, "menu open, A+ three times");
      // Enter on A+ keeps the focus there: a second Enter is no empty command.
      const storyBefore = await page.$eval("#game .story", (e) => e.textContent);
      await page.focus("#keeping .text-smaller");
      await page.keyboard.press("Enter");
      await page.keyboard.press("Enter");
      assert.equal(await focused(page), "text-smaller");
      assert.equal(await page.$eval("#game .story", (e) => e.textContent), storyBefore, "nothing was submitted");
      await page.keyboard.press("Enter");  // back to A+×3

      await page.click("#keeping .keep-restore");
      assert.equal(await menuOpen(page), false, "«Восстановить…» folds the menu");
      await shots.take(page, "saves list");
      const [close, dialog] = [await rect(page, "#saves .saves-close"), await rect(page, "#saves")];
      assert.ok(close.bottom <= Math.min(dialog.bottom, screen.viewport.height) && close.top >= dialog.top, "«Закрыть» is in view");
      await page.click("#saves .saves-close");
      await h.playLines(page, ["осм"], null);
      await drawn(page);
      const view = await storyView(page);
      const lineHeight = await page.$eval("#game .story", (e) => parseFloat(getComputedStyle(e).lineHeight));
      assert.ok(view.height >= 4 * lineHeight, "the story has room for some lines: " + view.height);
      const command = await rect(page, "#command");
      assert.ok(command.bottom <= screen.viewport.height, "the command box is whole");
      // The picture gives way to the story on a short screen.
      const picture = await rect(page, "#game .picture img");
      assert.ok(picture.height <= 0.15 * screen.viewport.height + 1, "the picture is " + picture.height + " px");

      await page.click("#keeping .menu-toggle");
      await page.keyboard.press("Escape");
      assert.equal(await menuOpen(page), false, "Escape folds the menu");
      assert.equal(await focused(page), "menu-toggle");
      await page.click("#keeping .menu-toggle");
      await page.click("#keeping .keep-save");
      assert.equal(await menuOpen(page), false, "«Сохранить» folds the menu");
      // A touch screen names the buttons, not keys it does not have.
      const status = await page.$eval("#keeping .keeping-status", (e) => e.textContent);
      assert.match(status, /«Меню», «Восстановить…»/);
      assert.doesNotMatch(status, /Ctrl/);
      assert.doesNotMatch(await page.$eval("#command-help", (e) => e.textContent), /Ctrl/, "nor does the command box's description");
      assert.deepEqual(page.errors, []);
      await page.close();

      const ending = await openAs(screen, theme, fixture("window.teg"));
      await h.playLines(ending, ["осм", "конец"], null);
      await shots.take(ending, "the ending");
      assert.equal(await ending.$eval("#keeping .keeping-status", (e) => e.textContent.includes("Игра окончена")), false, "the note is said once");
      await ending.close();
    });
  }
}

test("a reload and a restore show the story's end; a long answer on a phone shows from its start", async () => {
  for (const screen of [phone, small]) {
    const page = await openAs(screen, "light", demo());
    await h.playLines(page, ["встать", "осм", "инв", "з", "осм", "в", "осм"], null);
    await page.evaluate(() => { Talewisp.page.keeping.autosaveDue = true; Talewisp.page.keeping.autosave(); });
    await page.evaluate(() => Talewisp.page.keeping.save());
    await page.reload();
    await h.settle(page);
    await drawn(page);
    assert.deepEqual(await endShown(page), [true, false], screen.name + ": after a reload");
    await page.click("#keeping .menu-toggle");
    await page.click("#keeping .keep-restore");
    await page.click('#saves .saves-list button[aria-label^="Восстановить"]:not([aria-label*="Автосохранение"])');
    await h.settle(page);
    await drawn(page);
    assert.deepEqual(await endShown(page), [true, false], screen.name + ": after a restore");
    await page.close();

    // The demo's opening is longer than a phone's story area: it is shown from its start.
    const opening = await openAs(screen, "light", demo());
    await drawn(opening);
    const firstLineShown = await opening.$eval("#game .story", (e) => e.scrollTop < parseFloat(getComputedStyle(e).lineHeight) / 2);
    assert.deepEqual([firstLineShown, (await storyView(opening)).marker], [true, true], screen.name + ": the opening from its start");
    await opening.close();

    const long = await openAs(screen, "light", fixture("long.teg"));
    await h.playLines(long, ["длинно"], null);
    await drawn(long);
    const shown = await long.$eval("#game .story", (e) => {
      const echo = [...e.querySelectorAll(".typed")].pop().getBoundingClientRect();
      const box = e.getBoundingClientRect();
      return { echoInView: echo.top >= box.top - 1 && echo.bottom <= box.bottom + 1 };
    });
    assert.deepEqual({ ...shown, marker: (await storyView(long)).marker }, { echoInView: true, marker: true }, screen.name + ": the answer from its start");
    await long.close();
  }
});

test("status lines name the keys where there is a keyboard", async () => {
  const page = await openAs(wide, "light", demo());
  await h.playLines(page, ["встать"], null);
  await page.click("#keeping .keep-save");
  assert.match(await page.$eval("#keeping .keeping-status", (e) => e.textContent), /Восстановить её: Ctrl\+O\./);
  await page.click("#keeping .keep-restart");
  await h.settle(page);
  assert.match(await page.$eval("#keeping .keeping-status", (e) => e.textContent), /Вернуть как было: Ctrl\+Z\./);
  assert.match(await page.$eval("#command-help", (e) => e.textContent), /Ctrl\+S/);
  await page.close();
  const touch = await openAs(phone, "light", demo());
  await touch.click("#keeping .menu-toggle");
  await touch.click("#keeping .keep-restart");
  await h.settle(touch);
  assert.match(await touch.$eval("#keeping .keeping-status", (e) => e.textContent), /Вернуть как было: «Меню», «Отменить ход»\./);
  await touch.close();
});

test("typed commands stand apart from the story in both themes, and are read out as before", async () => {
  for (const theme of ["light", "dark"]) {
    const page = await openAs(wide, theme, demo());
    await h.playLines(page, ["встать"], null);
    const [typed, told] = await page.$eval("#game .story", (e) => {
      const echo = e.querySelector(".typed");
      const style = (n) => { const s = getComputedStyle(n); return s.color + " " + s.fontStyle; };
      return [{ text: echo.textContent, differs: style(echo) !== style(e) }, document.getElementById("announce").textContent];
    });
    assert.deepEqual(typed, { text: ">встать\r\n", differs: true }, theme);
    assert.match(told, /^>встать\nВы встаёте/, theme + ": read out with its echo");
    await page.close();
  }
});
