// The page's own parts: the start view, the keyboard, the story area, the screen reader's
// live region and names, the window's effects, the ending and the program's end.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { test } = require("node:test");
const h = require("./harness");

const windowGame = path.join(__dirname, "fixtures/window.teg");
let server, browser;

h.servePageAndBrowser((s, b) => ([server, browser] = [s, b]));

const gameAddress = (file) => server.page + "?game=" + encodeURIComponent("/repo/" + path.relative(h.repo, file));
const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
const storyText = (page) => text(page, "#game .story");

// The roles and names a screen reader gets for the element `root` and what it holds: from the
// browser's accessibility tree in Chromium; Firefox over BiDi has none to give, and there
// axe-core computes them from the page as the accessibility standards define them.
// [role, name] of `root` itself, then of each button and text box in it.
const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
async function accessible(page, root) {
  if (!h.firefox) {
    const tree = await page.accessibility.snapshot({ root: await page.$(root), interestingOnly: true });
    const nodes = [];
    const walk = (n) => { nodes.push(n); (n.children || []).forEach(walk); };
    walk(tree);
    return [[tree.role, tree.name], ...nodes.filter((n) => ["button", "textbox", "combobox"].includes(n.role)).map((n) => [n.role, n.name])];
  }
  if (!(await page.evaluate(() => typeof window.axe === "object"))) await page.evaluate(axeSource);
  return page.evaluate((selector) => {
    const top = document.querySelector(selector);
    window.axe.setup(document);
    try {
      const described = (e) => {
        const node = window.axe.utils.getNodeFromTree(e);
        return [window.axe.commons.aria.getRole(node), window.axe.commons.text.accessibleTextVirtual(node)];
      };
      const controls = [...top.querySelectorAll("*")].filter((e) => window.axe.commons.dom.isVisibleToScreenReaders(window.axe.utils.getNodeFromTree(e)))
        .map(described).filter(([role]) => ["button", "textbox", "combobox"].includes(role));
      return [described(top), ...controls];
    } finally {
      window.axe.teardown();
    }
  }, root);
}

async function boxShown(page) {
  await page.waitForFunction(() => document.getElementById("box").open, { polling: "mutation" });
  return page.evaluate(() => {
    const box = document.getElementById("box");
    return { icon: box.dataset.icon, title: box.querySelector(".box-title").textContent, text: box.querySelector(".box-text").textContent };
  });
}

async function chooseFile(page, file) {
  await h.pickFile(page, "#launcher .action-choose", file);
  await page.waitForFunction((name) => document.querySelector("#launcher .file-label").textContent.endsWith(name),
                             { polling: "mutation" }, path.basename(file));
}

// The start view as a first visit shows it: nothing chosen or kept before.
async function openAfresh(page) {
  await page.goto(server.page);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
}

test("start view: start without a file, choose, remembered after a reload, clear", async () => {
  const page = await h.openTab(browser);
  const shots = new h.Shots("start-view");
  await openAfresh(page);
  assert.equal(await text(page, "#launcher .file-label"), "Имя файла:\n");
  await shots.take(page, "first start");

  await page.click("#launcher .action-start");
  assert.deepEqual(await boxShown(page), { icon: "exclamation", title: "Запуск...", text: "Сначала нужно выбрать файл!" });
  await shots.take(page, "no file chosen");
  await page.keyboard.press("Enter");
  assert.equal(await page.$eval("#launcher", (e) => e.hidden), false, "the start view stays");

  await chooseFile(page, windowGame);
  assert.equal(await text(page, "#launcher .file-label"), "Имя файла:\n window.teg", "a chosen file follows a blank");
  await shots.take(page, "file chosen");

  await page.reload();
  assert.equal(await text(page, "#launcher .file-label"), "Имя файла:\nwindow.teg", "a remembered file has no blank");
  await page.click("#launcher .action-start");
  await h.settle(page);
  assert.equal(await page.title(), "Talewisp - Окно");
  assert.equal(await text(page, "#caption"), "Talewisp - Окно");
  assert.match(await storyText(page), /Начало игры\./);
  await shots.take(page, "remembered game started");

  await page.reload();
  await page.click("#launcher .action-clear");
  assert.equal(await text(page, "#launcher .file-label"), "Имя файла:");
  await page.reload();
  assert.equal(await text(page, "#launcher .file-label"), "Имя файла:\n");

  // Exit ends the program from the start view too.
  await page.click("#launcher .action-exit");
  assert.equal(await page.$eval("#launcher", (e) => e.hidden), true);
  assert.equal(await page.$eval("#ended", (e) => e.hidden), false);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a game dropped on the start view is chosen", async () => {
  const page = await h.openTab(browser);
  await page.goto(server.page);
  const bytes = [...fs.readFileSync(windowGame)];
  await page.evaluate((data) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(data)], "брошенная.teg"));
    document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, bytes);
  await page.waitForFunction(() => document.querySelector("#launcher .file-label").textContent === "Имя файла:\n брошенная.teg",
                             { polling: "mutation" });
  await page.click("#launcher .action-start");
  await h.settle(page);
  assert.equal(await page.title(), "Talewisp - Окно");
  await page.close();
});

test("keyboard alone: choose, start, play, close a box, recall lines", async () => {
  const page = await h.openTab(browser);
  const shots = new h.Shots("keyboard");
  await openAfresh(page);
  const focused = () => page.evaluate(() => document.activeElement.textContent.trim() || document.activeElement.id);
  assert.equal(await focused(), "Запуск", "the start action has the focus");
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  assert.equal(await focused(), "Сменить файл");
  const chooser = await h.fileChooser(page, () => page.keyboard.press("Enter"));
  await chooser.accept([windowGame]);
  await page.waitForFunction(() => document.querySelector("#launcher .file-label").textContent.includes("window.teg"), { polling: "mutation" });
  await page.keyboard.press("Tab");
  assert.equal(await focused(), "Запуск");
  await page.keyboard.press("Enter");
  await h.settle(page);
  assert.equal(await focused(), "command", "the command box has the focus");

  await page.keyboard.type("шуметь");
  await page.keyboard.press("Enter");
  const box = await boxShown(page);
  assert.equal(box.icon, "stop");
  assert.equal(await page.evaluate(() => document.activeElement.className), "box-ok", "OK has the focus");
  await shots.take(page, "box");
  await page.keyboard.press("Enter");
  assert.equal(await h.settle(page), "idle");
  assert.match(await storyText(page), />шуметь\r\nдо\r\nпосле\r\n$/, "the text after the box follows it");
  assert.equal(await focused(), "command", "the focus is back in the command box");

  // Escape closes a box as OK does.
  await page.keyboard.type("шуметь");
  await page.keyboard.press("Enter");
  await boxShown(page);
  await page.keyboard.press("Escape");
  assert.equal(await h.settle(page), "idle");
  assert.match(await storyText(page), /\r\nпосле\r\n$/);

  await page.keyboard.type("осм");
  await page.keyboard.press("Enter");
  await h.settle(page);
  await page.keyboard.type("недописанное");
  const box_ = () => page.$eval("#command", (e) => [e.value, e.selectionStart]);
  // "шуметь" twice in a row is kept once.
  const steps = [["ArrowUp", "осм"], ["ArrowUp", "шуметь"], ["ArrowUp", "шуметь"], ["ArrowDown", "осм"], ["ArrowDown", "недописанное"], ["ArrowDown", "недописанное"]];
  for (const [key, expected] of steps) {
    await page.keyboard.press(key);
    assert.deepEqual(await box_(), [expected, expected.length], key + " shows " + expected + ", the caret at its end");
  }
  await shots.take(page, "history");
  await page.close();
});

test("the story only grows at its end; the live region reads only what a command added", async () => {
  const page = await h.openTab(browser);
  await page.goto(gameAddress(windowGame));
  await h.settle(page);
  await page.evaluate(() => {
    window.__firstNode = document.querySelector("#game .story div").firstChild;
    window.__firstText = window.__firstNode.data;
  });
  for (const [line, said] of [["осм", ">осм\nСветлая комната."], ["шуметь", ">шуметь\nдо\nпосле"]]) {
    await h.typeLine(page, line, false);
    await h.settle(page);
    assert.equal(await text(page, "#announce"), said);
    assert.equal(await page.$eval("#announce", (e) => e.getAttribute("aria-live")), "polite");
  }
  assert.equal(await page.evaluate(() => window.__firstNode.isConnected && window.__firstNode.data === window.__firstText), true,
               "the text shown before is the same node, unchanged");
  // A long story stands in chunks, each begun at the start of a line.
  await page.evaluate(async () => {
    for (let i = 0; i < 40; ++i) await Talewisp.page.game.submitLine(i % 2 ? "тихо" : "непонятное слово");
  });
  const chunks = await page.$$eval("#game .story > div > div", (all) => all.map((c) => c.textContent));
  assert.ok(chunks.length > 1, "more than one chunk");
  for (let i = 1; i < chunks.length; ++i) assert.ok(chunks[i - 1].endsWith("\n"), "chunk " + i + " begins a line");
  await page.close();
});

test("every control has a name a screen reader reads", async () => {
  const page = await h.openTab(browser);
  await page.goto(server.page);
  const named = async (root) => (await accessible(page, root)).slice(1);
  assert.deepEqual(await named("#launcher"), [["button", "Сменить файл"], ["button", "Запуск"], ["button", "Выход"], ["button", "Очистить"]]);
  await page.goto(gameAddress(windowGame));
  await h.settle(page);
  assert.deepEqual(await named("#game"), [["button", "Сохранить"], ["button", "Восстановить…"], ["button", "Отменить ход"],
                                          ["button", "Начать заново"], ["button", "Сохранить текст"], ["button", "Карта"], ["button", "A− мельче текст"],
                                          ["button", "A+ крупнее текст"], ["button", "Тёмная тема"], ["textbox", "Текст игры"],
                                          ["textbox", "Команда"]]);
  await h.typeLine(page, "шуметь", false);
  await page.waitForFunction(() => document.getElementById("box").open, { polling: "mutation" });
  assert.deepEqual((await accessible(page, "#box"))[0], ["alertdialog", "Внимание!"]);
  assert.deepEqual(await named("#box"), [["button", "ОК"]]);
  await page.close();
});

test("a game that never names itself is shown under the window's own caption from its start", async () => {
  const page = await h.openTab(browser);
  await page.goto(gameAddress(path.join(h.repo, "tests/transcripts/movement.teg")));
  await h.settle(page);
  assert.deepEqual([await text(page, "#caption"), await page.title()], ["Игра", "Игра"]);
  assert.equal(h.streams(await page.evaluate(() => window.__talewispLog)).err.includes("caption"), false,
               "no caption of the game's own is told");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the window's effects: colour, read-only switch, picture, shrinking timer, surface", async () => {
  const page = await h.openTab(browser);
  const shots = new h.Shots("window-effects");
  await page.goto(gameAddress(path.join(h.repo, "tests/transcripts/commands.teg")));
  await h.settle(page);
  const client = () => page.$eval("#game .client", (e) => ({ colour: getComputedStyle(e).backgroundColor, text: getComputedStyle(e.querySelector(".story")).color,
                                                                width: e.offsetWidth, height: e.offsetHeight }));
  const start = await client();
  assert.equal(start.colour, "rgba(0, 0, 0, 0)", "the page's own background until the game gives a colour");

  // The game's colour, with the text in black or white, whichever reads better on it.
  await h.typeLine(page, "/цвет желтый", false);
  await h.settle(page);
  assert.deepEqual([(await client()).colour, (await client()).text], ["rgb(255, 255, 0)", "rgb(0, 0, 0)"]);
  const textOn = (rgb) => page.evaluate((c) => Talewisp.GameView.textOn(...c), rgb);
  for (const [rgb, textColour] of [[[0, 0, 128], "#ffffff"], [[255, 255, 0], "#000000"], [[128, 128, 128], "#000000"], [[0, 0, 0], "#ffffff"]]) {
    assert.equal(await textOn(rgb), textColour, rgb.join(","));
  }

  await h.typeLine(page, "~lock", false);
  await h.settle(page);
  assert.equal(await page.$eval("#game .story", (e) => e.isContentEditable), true);
  // Enter in the editable story submits the command box's line.
  await page.$eval("#command", (e) => { e.value = "осм"; });
  await page.focus("#game .story");
  await page.keyboard.press("Enter");
  await h.settle(page);
  assert.match(await storyText(page), />осм\r\nПросторный зал\.\r\n$/);
  await shots.take(page, "yellow and editable");
  await h.typeLine(page, "~lock", false);
  await h.settle(page);
  assert.equal(await page.$eval("#game .story", (e) => e.isContentEditable), false);

  await h.typeLine(page, "###", false);
  await h.settle(page);
  assert.deepEqual(await page.$eval("#command", (e) => [e.value, e.selectionStart]), ["###", 3]);
  await h.typeLine(page, "1", true);
  await h.settle(page);
  await page.waitForFunction((w) => document.querySelector("#game .client").offsetWidth < w, {}, start.width);
  await shots.take(page, "shrinking");
  // It shrinks from the size it was shown at, however long the story: from the first tick on
  // the command line stays in view.
  const shrunk = await client();
  assert.ok(shrunk.height < start.height, "the first tick: " + shrunk.height + " px high, from " + start.height);
  assert.equal(await page.$eval("#command", (e) => e.getBoundingClientRect().bottom <= innerHeight), true, "the command box in view while it shrinks");
  // 200 twips of width and 100 of height a tick, down to 1800 by 300 (at 15 twips a pixel);
  // the command line stays at the bottom of the screen.
  await page.waitForFunction(() => document.querySelector("#game .client").offsetHeight === 20, { timeout: 20000 });
  assert.equal((await client()).width, 120);
  assert.equal(await page.$eval("#command", (e) => e.getBoundingClientRect().bottom <= innerHeight), true);
  await page.close();

  // `picture` without a picture of the game's own: nothing to show, and the story keeps its room.
  const picture = await h.openTab(browser);
  await picture.goto(gameAddress(path.join(h.repo, "tests/transcripts/script.teg")));
  await h.settle(picture);
  assert.equal(await picture.$eval("#game .client", (e) => e.dataset.boxWidth), "8");
  assert.equal(await picture.$eval("#game .picture", (e) => e.childElementCount + getComputedStyle(e).display), "0none");
  assert.equal(await picture.$eval("#game .surface", (e) => e.innerText.replace(/\r/g, "")), "Ошибка! (Строка 13)\nНужно 1/0, а есть - да! Falied");
  await shots.take(picture, "picture and surface");
  await picture.close();
});

test("the ending shows its note in the command box, and the program's end says the game has ended", async () => {
  const page = await h.openTab(browser);
  const shots = new h.Shots("ending");
  await page.goto(gameAddress(windowGame));
  await h.settle(page);
  await h.typeLine(page, "конец", false);
  await h.settle(page);
  assert.match(await page.$eval("#command", (e) => e.value), /Игра окончена/);
  // The note is said once, in the command box: the line under the window does not repeat it.
  assert.doesNotMatch(await text(page, "#keeping .keeping-status"), /Игра окончена/);
  const before = await storyText(page);
  await h.typeLine(page, "осм", false);
  await h.settle(page);
  assert.equal(await storyText(page), before, "nothing answers");
  assert.match(await page.$eval("#command", (e) => e.value), /Игра окончена/, "the box keeps the note");
  await shots.take(page, "after die");
  await page.close();

  const quit = await h.openTab(browser);
  await quit.goto(gameAddress(path.join(h.repo, "tests/transcripts/quit.teg")));
  await h.settle(quit);
  await h.typeLine(quit, "~quit", false);
  assert.equal(await h.settle(quit), "ended");
  assert.equal(await quit.$eval("#game", (e) => e.hidden), true);
  assert.equal(await text(quit, "#ended h1"), "Игра завершена.");
  assert.equal(await quit.evaluate(() => document.activeElement.className), "restart");
  await shots.take(quit, "program ended");
  await quit.close();
});

test("markup in a script's text is shown as text and never runs", async () => {
  const page = await h.openTab(browser);
  await page.goto(gameAddress(path.join(__dirname, "fixtures/markup.teg")));
  const box = await boxShown(page);
  assert.match(box.text, /\(#<img#\)/);
  await h.settle(page);
  await h.typeLine(page, "шуметь", false);
  await h.settle(page);
  const caption = '<script>window.pwned="caption"</script><img src=x onerror="window.pwned=\'caption img\'">';
  const story = await storyText(page);
  for (const shown of [caption, "<b>жирный</b> <img src=x onerror=\"window.pwned='room'\">", '</script><script>window.pwned="story"</script>',
                       "<iframe srcdoc=\"<script>parent.pwned='frame'</script>\"></iframe>"]) {
    assert.ok(story.includes(shown), "the story shows " + shown);
  }
  assert.equal(await page.title(), "Talewisp - " + caption);
  assert.equal(await text(page, "#game .caption"), "Talewisp - " + caption);
  const made = await page.$$eval("#game .story *, #game .caption *, #box .box-text *, #announce *", (all) => all.filter((e) => !["DIV", "BR", "WBR"].includes(e.tagName) && !(e.tagName === "SPAN" && e.className === "typed"))
                                                                                                                  .map((e) => e.tagName));
  assert.deepEqual(made, []);
  assert.equal(await page.evaluate(() => window.pwned), undefined);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a game in the address is named by its address's last part", async () => {
  const page = await h.openTab(browser);
  await page.goto(server.page);
  const cases = [
    ["/games/demo.teg", "demo.teg"],
    ["games/%D0%BC%D0%B0%D1%8F%D0%BA.teg?v=2", "маяк.teg"],
    ["100%.teg", "100%.teg"],
    ["a%E0%A4%A.teg", "a%E0%A4%A.teg"],
    ["/games/", "game.teg"],
  ];
  for (const [address, name] of cases) {
    assert.equal(await page.evaluate((a) => Talewisp.gameName(a), address), name, address);
  }
  await page.close();
});

test("a game in the address must come from the page's own site", async () => {
  const cases = [
    ["http://elsewhere.invalid/game.teg", "игру можно открыть только с того же сайта, что и страницу"],
    ["/repo/tests/web/fixtures/absent.teg", "на сервере нет такого файла"],
  ];
  for (const [address, reason] of cases) {
    const page = await h.openTab(browser);
    await page.goto(server.page + "?game=" + encodeURIComponent(address));
    assert.deepEqual(await boxShown(page), { icon: "stop", title: "Ошибка!", text: "Не удалось открыть файл игры:\n" + address + "\nПричина: " + reason });
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.getElementById("launcher").hidden, { polling: "mutation" });
    await page.close();
  }
});

test("a game the server will not give is told in the page's own words; from file:// ?game= asks for a web server", async () => {
  const page = await h.openTab(browser);
  await page.goto(server.page);
  const cases = [
    [404, "на сервере нет такого файла"],
    [410, "на сервере нет такого файла"],
    [403, "сервер не даёт прочитать этот файл"],
    [500, "сервер не отдал файл (ошибка 500)"],
  ];
  for (const [status, reason] of cases) assert.equal(await page.evaluate((s) => Talewisp.refusal(s), status), reason, String(status));
  await page.goto("file://" + path.join(h.pageDir, "index.html") + "?game=game.teg");
  const box = await boxShown(page);
  assert.match(box.text, /Причина: страница открыта с диска, а игру по адресу \(\?game=\) она берёт только с веб-сервера/);
  await page.close();
});
