"use strict";
// Starts the page: a game published inside the page opens at once; so does a game given in the
// address (?game=URL, on the page's own site); otherwise the start view comes first.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.main = async function () {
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
    keeping.attach(name);
  };
  launcher.onStart = (name, bytes) => play(bytes, name);
  Talewisp.page = { game, launcher, messageBox, keeping };

  const published = document.getElementById("published-game");
  if (published !== null) {
    return play(Talewisp.Storage.stringToBytes(atob(published.textContent.trim())), published.dataset.name || "game.teg");
  }
  const address = new URLSearchParams(location.search).get("game");
  if (address !== null && address !== "") {
    const bytes = await Talewisp.fetchGame(address, messageBox);
    if (bytes !== null) return play(bytes, Talewisp.gameName(address));
  }
  launcher.show();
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
// after a box that says why not.
Talewisp.fetchGame = async function (address, messageBox) {
  let reason;
  try {
    const url = new URL(address, location.href);
    if (url.origin !== location.origin || location.origin === "null") {
      reason = "игру можно открыть только с того же сайта, что и страницу";
    } else {
      const response = await fetch(url);
      if (response.ok) return new Uint8Array(await response.arrayBuffer());
      reason = "сервер ответил: " + response.status + " " + response.statusText;
    }
  } catch (error) {
    reason = "файл не удалось прочитать";
  }
  await messageBox.show(Talewisp.unreadableFileMessage(address, reason), Talewisp.unreadableFileTitle, "stop");
  return null;
};

document.addEventListener("DOMContentLoaded", () => Talewisp.main());
