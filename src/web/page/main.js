"use strict";
// Starts the page: a game published inside the page opens at once; so does a game given in the
// address (?game=URL, on the page's own site, with its picture as &picture=URL); otherwise the
// start view comes first.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.main = async function () {
  Talewisp.Storage.claimTab();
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
    Talewisp.Focus.take(ended.querySelector(".restart"));
  };
  // A new start of the program: the game starts anew, the game before it one undo away.
  ended.querySelector(".restart").addEventListener("click", () => {
    Talewisp.Keeping.askStartAnew();
    location.reload();
  });
  game.onEnd = endProgram;
  launcher.onExit = endProgram;
  const keeping = new Talewisp.Keeping(game, messageBox, document.getElementById("keeping"), document.getElementById("saves"));
  const map = new Talewisp.MapView(game, document.getElementById("map"));
  document.querySelector("#keeping .show-map").addEventListener("click", () => map.open());
  const play = async (bytes, name) => {
    await game.open(bytes, name, (engine) => keeping.continues(engine));
    await keeping.attach(name);
  };
  launcher.onStart = (name, bytes) => play(bytes, name);
  Talewisp.page = { game, launcher, messageBox, keeping, view, map };
  Talewisp.wireViewControls(view, document.getElementById("keeping"), game);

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
// A story shown to its end stays there at a new text size.
Talewisp.wireViewControls = function (view, bar, game) {
  const dark = bar.querySelector(".theme-dark");
  const smaller = bar.querySelector(".text-smaller");
  const larger = bar.querySelector(".text-larger");
  view.onChange = () => {
    dark.setAttribute("aria-pressed", String(view.theme === "dark"));
    const scales = Talewisp.ViewSettings.scales;
    smaller.disabled = view.scale === scales[0];
    larger.disabled = view.scale === scales[scales.length - 1];
    game.followEnd();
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
      if (response.ok) {
        const bytes = await Talewisp.readBounded(response);
        if (bytes !== null) return bytes;
        const length = Number(response.headers.get("content-length"));
        reason = Talewisp.tooLargeReason(length > Talewisp.maxScriptBytes ? length : null);
      } else {
        reason = Talewisp.refusal(response.status);
      }
    }
  } catch (error) {
    reason = "файл не удалось прочитать";
  }
  await messageBox.show(Talewisp.unreadableFileMessage(address, reason), Talewisp.unreadableFileTitle, "stop");
  return null;
};

// A response's bytes, or null once they pass the most a game file may hold (the rest is not
// read, and what was read is let go).
Talewisp.readBounded = async function (response) {
  const length = Number(response.headers.get("content-length"));
  if (length > Talewisp.maxScriptBytes) {
    await response.body?.cancel();
    return null;
  }
  if (response.body === null) return new Uint8Array(await response.arrayBuffer());
  const reader = response.body.getReader();
  const parts = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > Talewisp.maxScriptBytes) {
      await reader.cancel();
      return null;
    }
    parts.push(value);
  }
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
};

// Why a server did not give the game, whatever words it used itself.
Talewisp.refusal = function (status) {
  if (status === 404 || status === 410) return "на сервере нет такого файла";
  if (status === 401 || status === 403) return "сервер не даёт прочитать этот файл";
  return "сервер не отдал файл (ошибка " + status + ")";
};

document.addEventListener("DOMContentLoaded", () => Talewisp.main());
