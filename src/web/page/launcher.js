"use strict";
// The start view (`Intro`): shows the game chosen last time, lets the player choose another
// `.teg` file (or drop one on the page) or forget the choice, and starts the game.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.Launcher = class {
  static fileLabel = "Имя файла:";

  constructor(root, messageBox) {
    this.root = root;
    this.messageBox = messageBox;
    this.label = root.querySelector(".file-label");
    this.status = root.querySelector(".launcher-status");
    this.picker = root.querySelector(".file-picker");
    this.chosen = null;  // {name, bytes}
    this.onStart = () => {};
    this.onExit = () => {};
    root.querySelector(".action-choose").addEventListener("click", () => this.picker.click());
    root.querySelector(".action-start").addEventListener("click", () => this.start());
    root.querySelector(".action-exit").addEventListener("click", () => this.onExit());
    root.querySelector(".action-clear").addEventListener("click", () => this.forget());
    this.picker.addEventListener("change", () => {
      if (this.picker.files.length > 0) this.choose(this.picker.files[0]);
      this.picker.value = "";
    });
    document.addEventListener("dragover", (event) => {
      if (this.root.hidden) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = "copy";
    });
    document.addEventListener("drop", (event) => {
      if (this.root.hidden) return;
      event.preventDefault();
      if (event.dataTransfer.files.length > 0) this.choose(event.dataTransfer.files[0]);
    });
  }

  // The view as a reload shows it: the remembered game, after a line break.
  show() {
    this.chosen = Talewisp.Storage.lastGame();
    this.setLabel(Talewisp.Launcher.fileLabel + "\n" + (this.chosen === null ? "" : this.chosen.name));
    this.root.hidden = false;
    document.title = "Talewisp";
    Talewisp.Focus.take(this.root.querySelector(".action-start"));
  }

  // A file chosen in the dialog or dropped on the page becomes the game to start.
  async choose(file) {
    // Refused before it is read: a file the engine could not take never reaches the page's memory.
    if (file.size > Talewisp.maxScriptBytes) {
      await this.messageBox.show(Talewisp.unreadableFileMessage(file.name, Talewisp.tooLargeReason(file.size)),
                                 Talewisp.unreadableFileTitle, "stop");
      return;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      await this.messageBox.show(Talewisp.unreadableFileMessage(file.name, "файл не удалось прочитать"),
                                 Talewisp.unreadableFileTitle, "stop");
      return;
    }
    this.chosen = { name: file.name, bytes };
    this.setLabel(Talewisp.Launcher.fileLabel + "\n " + file.name);
    const kept = Talewisp.Storage.keepLastGame(file.name, bytes);
    this.status.textContent = kept ? "" : "Браузер не смог запомнить эту игру до следующего раза.";
  }

  forget() {
    this.chosen = null;
    this.setLabel(Talewisp.Launcher.fileLabel);
    this.status.textContent = "";
    Talewisp.Storage.forgetLastGame();
  }

  async start() {
    if (this.chosen === null) {
      await this.messageBox.show("Сначала нужно выбрать файл!", "Запуск...", "exclamation");
      return;
    }
    this.root.hidden = true;
    this.onStart(this.chosen.name, this.chosen.bytes);
  }

  setLabel(text) {
    this.label.textContent = text;
  }
};

// The most a game file may hold, as for every other player of the engine (32 MiB), and the
// reason given for a larger one (`size` in bytes, or null when only its excess is known).
Talewisp.maxScriptBytes = 32 * 1024 * 1024;
Talewisp.tooLargeReason = (size) =>
  "файл слишком большой (" + (size === null ? "больше " + Talewisp.maxScriptBytes : size) + " байт); файл игры может занимать не больше " +
  Talewisp.maxScriptBytes + " байт (" + Talewisp.maxScriptBytes / 1048576 + " МБ)";

// The box that reports a game file that cannot be read, as the desktop program words it.
Talewisp.unreadableFileTitle = "Ошибка!";
Talewisp.unreadableFileMessage = (name, reason) =>
  "Не удалось открыть файл игры:\r" + name + "\rПричина: " + reason;
