"use strict";
// Starts the page: a game published inside the page opens at once; so does a game given in the
// address (?game=URL, on the page's own site, with its picture as &picture=URL); otherwise the
// start view comes first.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.main = async function () {
  const view = new Talewisp.ViewSettings();
  const messageBox = new Talewisp.MessageBox(document.getElementById("box"));
  const announcer = new Talewisp.Announcer(document.getElementById("announce"));
  const game = new Talewisp.GameView(document.getElementById("game"), messageBox, announcer);
  const launcher = new Talewisp.Launcher(document.getElementById("launcher"), messageBox);
  const ended = document.getElementById("ended");
  const endProgram = () => {
    launcher.root.hidden = true;
    ended.hidden = false;
    document.title = "Talewisp";
    ended.querySelector(".restart").focus();
  };
  ended.querySelector(".restart").addEventListener("click", () => location.reload());
  game.onEnd = endProgram;
  launcher.onExit = endProgram;
  const keeping = new Talewisp.Keeping(game, messageBox, document.getElementById("keeping"), document.getElementById("saves"));
  const play = async (bytes, name) => {
    await game.open(bytes, name);
    await keeping.attach(name);
  };
  launcher.onStart = (name, bytes) => play(bytes, name);
  Talewisp.page = { game, launcher, messageBox, keeping, view };
  Talewisp.wireViewControls(view, document.getElementById("keeping"));

  const published = document.getElementById("published-game");
  if (published !== null) {
    if (published.dataset.picture) game.setPicture(published.dataset.picture);
    return play(Talewisp.Storage.stringToBytes(atob(published.textContent.trim())), published.dataset.name || "game.teg");
  }
  const query = new URLSearchParams(location.search);
  const address = query.get("game");
  if (address !== null && address !== "") {
    const bytes = await Talewisp.fetchGame(address, messageBox);
    if (bytes !== null) {
      const picture = query.get("picture");
      if (picture !== null && Talewisp.sameSite(picture)) game.setPicture(new URL(picture, location.href).href);
      return play(bytes, Talewisp.gameName(address));
    }
  }
  launcher.show();
};

// A−, A+ and the theme switch.
Talewisp.wireViewControls = function (view, bar) {
  const dark = bar.querySelector(".theme-dark");
  const smaller = bar.querySelector(".text-smaller");
  const larger = bar.querySelector(".text-larger");
  view.onChange = () => {
    dark.setAttribute("aria-pressed", String(view.theme === "dark"));
    const scales = Talewisp.ViewSettings.scales;
    smaller.disabled = view.scale === scales[0];
    larger.disabled = view.scale === scales[scales.length - 1];
  };
  view.onChange();
  smaller.addEventListener("click", () => view.stepText(-1));
  larger.addEventListener("click", () => view.stepText(1));
  dark.addEventListener("click", () => view.setTheme(view.theme === "dark" ? "light" : "dark"));
};

Talewisp.sameSite = function (address) {
  try {
    return location.origin !== "null" && new URL(address, location.href).origin === location.origin;
  } catch (error) {
    return false;
  }
};

// The file name of the game at `address`, its escapes decoded where they read as UTF-8; a
// name with a stray "%" (a file "100%.teg" that a server still found) stays as it stands.
Talewisp.gameName = function (address) {
  const last = new URL(address, location.href).pathname.split("/").pop();
  let name = last;
  try {
    name = decodeURIComponent(last);
  } catch (error) {
    // not an escape: the name as the address spells it
  }
  return name || "game.teg";
};

// The bytes of the game at `address` (relative to the page, on the page's own site), or null
// after a box that says why not, in the page's own words.
Talewisp.fetchGame = async function (address, messageBox) {
  let reason;
  try {
    if (location.protocol === "file:") {
      reason = "страница открыта с диска, а игру по адресу (?game=) она берёт только с веб-сервера. " +
        "Откройте страницу через веб-сервер или выберите файл игры на странице";
    } else if (!Talewisp.sameSite(address)) {
      reason = "игру можно открыть только с того же сайта, что и страницу";
    } else {
      const response = await fetch(new URL(address, location.href));
      if (response.ok) return new Uint8Array(await response.arrayBuffer());
      reason = Talewisp.refusal(response.status);
    }
  } catch (error) {
    reason = "файл не удалось прочитать";
  }
  await messageBox.show(Talewisp.unreadableFileMessage(address, reason), Talewisp.unreadableFileTitle, "stop");
  return null;
};

// Why a server did not give the game, whatever words it used itself.
Talewisp.refusal = function (status) {
  if (status === 404 || status === 410) return "на сервере нет такого файла";
  if (status === 401 || status === 403) return "сервер не даёт прочитать этот файл";
  return "сервер не отдал файл (ошибка " + status + ")";
};

document.addEventListener("DOMContentLoaded", () => Talewisp.main());
