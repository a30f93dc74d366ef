"use strict";
// Keeping a game on the page: save (Ctrl+S) into the browser's storage, restore (Ctrl+O) from
// it or from a saved-game file, undo (Ctrl+Z in an empty command box) and restart (undone by
// Ctrl+Z too); after a command the game is kept as this tab's autosave of the script, at most
// once in a while, and whenever the page is hidden or left or the program ends. Saved games are
// the desktop program's JSON files: one downloaded here restores there, and the other way round.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.Keeping = class {
  constructor(game, messageBox, toolbar, dialog) {
    this.game = game;
    this.messageBox = messageBox;
    this.toolbar = toolbar;
    this.dialog = dialog;
    this.list = dialog.querySelector(".saves-list");
    this.status = toolbar.querySelector(".keeping-status");
    this.picker = dialog.querySelector(".saves-picker");
    this.digest = null;
    this.scriptName = "game.teg";
    this.undoButton = toolbar.querySelector(".keep-undo");
    toolbar.querySelector(".keep-save").addEventListener("click", () => this.save());
    toolbar.querySelector(".keep-restore").addEventListener("click", () => this.openSaves());
    this.undoButton.addEventListener("click", () => this.undo());
    toolbar.querySelector(".keep-restart").addEventListener("click", () => this.restart());
    toolbar.querySelector(".keep-story").addEventListener("click", () => this.saveStory());
    this.menuToggle = toolbar.querySelector(".menu-toggle");
    this.menuToggle.addEventListener("click", () => this.showMenu(toolbar.dataset.menu !== "open"));
    // After any action of the bar the menu folds and the player types on: the command box has
    // the focus (a dialog the action opens gives it back when it closes). A− and A+ are
    // pressed again and again: the menu stays open and the focus stays on them.
    toolbar.querySelector(".keeping-actions").addEventListener("click", (event) => {
      const button = event.target.closest("button");
      if (button === null || button.matches(".text-smaller, .text-larger")) return;
      this.showMenu(false);
      if (!this.dialog.open && !this.messageBox.open) game.focusCommand();
    });
    dialog.addEventListener("close", () => game.focusCommand());
    dialog.querySelector(".saves-file").addEventListener("click", () => this.picker.click());
    dialog.querySelector(".saves-close").addEventListener("click", () => dialog.close());
    this.picker.addEventListener("change", () => {
      const file = this.picker.files[0];
      this.picker.value = "";
      if (file !== undefined) this.restoreFile(file);
    });
    document.addEventListener("keydown", (event) => this.onKey(event));
    this.notice = document.getElementById("notice");
    this.storageTold = "";  // the storage's last refusal the page has told, "" once it kept again
    this.autosaveDue = false;    // a command has changed the game since the last autosave
    this.autosaveAsked = false;  // autosave() will be called once the wait is over and the browser idle
    this.autosaveWritten = 0;    // when the last autosave was written (Date.now())
    window.addEventListener("pagehide", () => this.autosave());
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") this.autosave();
    });
    game.afterAction = (kind) => this.afterAction(kind);
  }

  // The game `name` is open: its saves are those of its script's digest.
  // A reload (or a tab the browser discarded) continues this tab's game where it stood;
  // earlier games of other tabs and sittings are offered in the list of saves.
  // After «Начать снова» (the program ended) the reload starts the game anew, the game before
  // it one undo away.
  async attach(name) {
    this.scriptName = name;
    this.digest = this.game.engine.digest();
    this.toolbar.hidden = false;
    if (window.matchMedia("(pointer: coarse)").matches) {
      // A touch screen's reader has no Ctrl keys to be told of.
      document.getElementById("command-help").textContent = "Введите команду и нажмите Enter или «Отправить». " +
        "Сохранить, восстановить, отменить ход и изменить размер текста можно кнопками над рассказом (на узком экране — в «Меню»).";
    }
    this.afterAction("load");
    const own = Talewisp.Storage.autosaveOf(this.digest);
    const anew = Talewisp.Keeping.takeStartAnew();
    if (own !== null) {
      const result = await this.game.restore(own, anew ? null : Talewisp.Keeping.continued);
      if (result.ok && anew) {
        this.nameUndo();
        await this.game.restart();
        this.say(this.game.engine.keepingReply());
        return;
      }
      if (result.ok) {
        this.say(Talewisp.Keeping.continued + " «Начать заново» — с начала.");
        return;
      }
    }
    if (Talewisp.Storage.autosavesOf(this.digest).length > 0) {
      this.say("Прошлую игру можно продолжить: " + this.where("restore") + ", «Автосохранение».");
    }
  }

  // Whether this tab's autosave will be continued once the game `engine` has loaded (the
  // load's own text is then not read out: the continued game's room is).
  continues(engine) {
    return Talewisp.Storage.autosaveOf(engine.digest()) !== null;
  }

  static continued = "Игра продолжена с того места, где вы остановились.";

  // «Начать снова» asks the next load of this tab to start anew; true once, when it was asked.
  static askStartAnew() {
    try {
      sessionStorage.setItem("talewisp.startAnew", "1");
    } catch (error) {
      // without session storage the reload continues the game instead
    }
  }

  static takeStartAnew() {
    try {
      const asked = sessionStorage.getItem("talewisp.startAnew") !== null;
      sessionStorage.removeItem("talewisp.startAnew");
      return asked;
    } catch (error) {
      return false;
    }
  }

  // How the player reaches an action: by its keys, or on a touch screen by its button (in
  // the menu where the bar folds into one).
  where(action) {
    const keys = { restore: "Ctrl+O", undo: "Ctrl+Z" };
    const buttons = { restore: "«Восстановить…»", undo: "«Отменить ход»" };
    if (!window.matchMedia("(pointer: coarse)").matches) return keys[action];
    return (getComputedStyle(this.menuToggle).display === "none" ? "" : "«Меню», ") + buttons[action];
  }

  // The engine's replies to a restore or restart say how to take it back as this page does.
  nameUndo() {
    this.game.engine.setUndoKey(this.where("undo"));
  }

  // The autosave follows the game the player plays on: a new start of the script (a load or
  // a restart) leaves the one kept from before. A saved game holds the whole story, so it is
  // written at most every autosaveEvery milliseconds, once the browser has shown what the
  // command printed, and at once if the page is hidden or left before that.
  // The program's end ("end") keeps the game at once, for a reload to continue it or
  // «Начать снова» to bring it back by an undo; a game at its ending keeps no autosave.
  afterAction(kind) {
    this.undoButton.disabled = !this.game.engine.canUndo();
    if (this.digest === null || kind === "load") return;
    if (kind === "end") {
      this.autosaveDue = true;
      this.autosave();
      return;
    }
    this.autosaveDue = true;
    if (this.autosaveAsked) return;
    this.autosaveAsked = true;
    const wait = Math.max(0, this.autosaveWritten + Talewisp.Keeping.autosaveEvery - Date.now());
    setTimeout(() => Talewisp.Keeping.whenIdle(() => this.autosave()), wait);
  }

  // Runs `run` once the browser is idle, or, in a browser without idle callbacks, once it has
  // shown the next frame.
  static whenIdle(run) {
    if (typeof window.requestIdleCallback === "function") window.requestIdleCallback(run, { timeout: 1000 });
    else requestAnimationFrame(() => setTimeout(run, 0));
  }

  // What is written, and when a game that has ended removes its autosave, the engine decides
  // as every program does.
  autosave() {
    this.autosaveAsked = false;
    if (!this.autosaveDue) return;
    const step = this.game.engine.autosaveStep();
    if (step !== "write") {
      this.autosaveDue = false;
      if (step === "remove") Talewisp.Storage.forgetAutosave(this.digest);
      return;
    }
    const text = this.game.engine.saveCompact();
    if (text === null) return;  // the engine is at work: the end of its action asks again
    this.autosaveDue = false;
    this.autosaveWritten = Date.now();
    this.tellStorage(Talewisp.Storage.keepAutosave(this.digest, text), "Браузер не смог сохранить игру автоматически");
  }

  // A refusal of the storage is told once (until the storage keeps a game again), on the line
  // under the window and in a live region of its own, apart from the story's.
  tellStorage(reason, what) {
    if (reason === this.storageTold) return;
    this.storageTold = reason;
    if (reason === "") return;
    const text = this.notKept(reason, what);
    this.say(text);
    this.notice.textContent = text;
  }

  // What the page says when the storage did not keep a game, by why.
  notKept(reason, what) {
    return what + (reason === "full"
      ? ": в хранилище браузера нет места."
      : ": браузер не даёт этой странице хранилища (оно отключено или запрещено).") +
      " Скачайте игру файлом: " + this.where("restore") + ", «Скачать игру».";
  }

  // The line under the window shows `text`; the live region reads it when `announce` is true
  // (what the game view has not read out already).
  say(text, announce = false) {
    this.status.textContent = text;
    if (announce) this.game.announcer.say(text);
  }

  save() {
    if (!this.game.ready()) return;
    const text = this.game.engine.saveCompact();
    if (text === null) return;
    const saves = Talewisp.Storage.savesOf(this.digest);
    saves.unshift({ id: Talewisp.Storage.newId(), name: this.game.caption.textContent, when: new Date().toISOString(), text });
    const reason = Talewisp.Storage.keepSaves(this.digest, saves);
    if (reason === "") this.storageTold = "";
    this.say(reason === "" ? "Игра сохранена в браузере. Восстановить её: " + this.where("restore") + "." : this.notKept(reason, "Игра не сохранена"), true);
  }

  undo() {
    if (!this.game.ready()) return;
    this.game.undo().then(() => this.say(this.game.engine.keepingReply()));
  }

  restart() {
    if (!this.game.ready()) return;
    this.nameUndo();
    this.game.restart().then(() => this.say(this.game.engine.keepingReply()));
  }

  // The folded menu of a narrow screen opens or closes.
  showMenu(open) {
    if (open) this.toolbar.dataset.menu = "open";
    else delete this.toolbar.dataset.menu;
    this.menuToggle.setAttribute("aria-expanded", String(open));
    if (open) this.toolbar.querySelector(".keeping-actions button:not(:disabled)").focus();
  }

  // The story as the UTF-8 text file GAME.txt, one LF a line break, as the desktop writes it.
  saveStory() {
    this.downloadFile(this.game.storyText(), "text/plain;charset=utf-8", ".txt");
  }

  // The list of saved games: the autosaves (this tab's and the others', newest first), the
  // player's saves, each to restore, download or delete; last the running game to download,
  // whatever the storage can do.
  openSaves() {
    if (!this.game.ready() || this.dialog.open) return;
    const saves = Talewisp.Storage.savesOf(this.digest);
    const autosaves = Talewisp.Storage.autosavesOf(this.digest).map((a) => ({
      name: "Автосохранение" + (a.own ? " этой вкладки" : "") + Talewisp.Keeping.summaryText(a.text),
      when: a.when > 0 ? a.when : null, text: a.text, id: null }));
    const entries = autosaves.concat(saves);
    this.list.replaceChildren();
    for (const entry of entries) this.list.appendChild(this.entryItem(entry));
    if (entries.length === 0) {
      const none = document.createElement("li");
      none.textContent = "Сохранённых игр пока нет.";
      this.list.appendChild(none);
    }
    this.list.appendChild(this.currentGameItem());
    // Closing a dialog gives the focus back to where it was: the command box.
    this.game.focusCommand();
    this.dialog.showModal();
    (this.list.querySelector("button") || this.dialog.querySelector(".saves-file")).focus();
  }

  // ", room, N ходов" from a saved game's summary, when it has one.
  static summaryText(text) {
    try {
      const summary = JSON.parse(text).summary;
      if (summary === undefined || typeof summary.commands !== "number") return "";
      const n = summary.commands, last = n % 10, lastTwo = n % 100;
      const word = lastTwo >= 11 && lastTwo <= 14 ? "ходов" : last === 1 ? "ход" : last >= 2 && last <= 4 ? "хода" : "ходов";
      return (typeof summary.room === "string" && summary.room !== "" ? ", " + summary.room : "") + ", " + n + " " + word;
    } catch (error) {
      return "";
    }
  }

  // The running game as a file, there whether or not the browser keeps anything.
  currentGameItem() {
    const item = document.createElement("li");
    const label = document.createElement("span");
    label.className = "save-name";
    label.textContent = "Эта игра сейчас";
    item.appendChild(label);
    const b = document.createElement("button");
    b.type = "button";
    b.className = "save-current";
    b.textContent = "Скачать игру";
    b.setAttribute("aria-label", "Скачать игру: как она идёт сейчас");
    b.addEventListener("click", () => {
      const text = this.game.engine.save();
      if (text !== null) this.download(text);
    });
    item.appendChild(b);
    return item;
  }

  entryItem(entry) {
    const item = document.createElement("li");
    const label = document.createElement("span");
    label.className = "save-name";
    // A player's save is named by the game's caption, then like an autosave by where it stands.
    const name = entry.id === null ? entry.name : entry.name + Talewisp.Keeping.summaryText(entry.text);
    label.textContent = entry.when === null ? name : name + ", " + new Date(entry.when).toLocaleString("ru-RU");
    item.appendChild(label);
    const button = (text, action) => {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = text;
      b.setAttribute("aria-label", text + ": " + label.textContent);
      b.addEventListener("click", action);
      item.appendChild(b);
    };
    button("Восстановить", () => {
      this.dialog.close();
      this.restoreText(entry.text);
    });
    // The storage keeps what changed from the script; a file holds the whole game.
    button("Скачать", () => this.download(this.game.engine.fullSave(entry.text) || entry.text));
    if (entry.id !== null) {
      button("Удалить", () => {
        Talewisp.Storage.forgetSave(this.digest, entry.id);
        this.dialog.close();
        this.openSaves();
      });
    }
    return item;
  }

  async restoreText(text) {
    this.nameUndo();
    const result = await this.game.restore(text);
    if (result.ok) {
      this.say(this.game.engine.keepingReply());
    } else {
      await this.messageBox.show(result.reason, "", "exclamation");
    }
    this.game.focusCommand();
  }

  async restoreFile(file) {
    this.dialog.close();
    // Refused unread, in the engine's words: a file it would refuse never reaches its memory.
    if (file.size > Talewisp.Keeping.maxSaveBytes) {
      await this.messageBox.show("Файл слишком большой для сохранённой игры (больше " + Talewisp.Keeping.maxSaveBytes / 1048576 + " МБ).",
                                 "", "exclamation");
      this.game.focusCommand();
      return;
    }
    let text;
    try {
      text = await file.text();
    } catch (error) {
      await this.messageBox.show("Файл сохранения не удалось прочитать.", "", "exclamation");
      return;
    }
    await this.restoreText(text);
  }

  // A saved game as the file GAME.save.json, the name the terminal player gives it too.
  download(text) {
    this.downloadFile(text, "application/json", ".save.json");
  }

  downloadFile(text, type, ending) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type }));
    link.download = this.scriptName.replace(/\.teg$/i, "") + ending;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  onKey(event) {
    // Escape folds the open menu (a dialog takes its own Escape).
    if (event.key === "Escape" && this.toolbar.dataset.menu === "open" && document.querySelector("dialog[open]") === null) {
      event.preventDefault();
      const inMenu = this.toolbar.contains(document.activeElement);
      this.showMenu(false);
      if (inMenu) this.menuToggle.focus();
      return;
    }
    if (this.toolbar.hidden || this.game.root.hidden || !event.ctrlKey || event.altKey || event.metaKey) return;
    if (this.messageBox.open) return;
    const key = event.key.toLowerCase();
    if (key === "s" || key === "ы") {
      event.preventDefault();
      this.save();
    } else if (key === "o" || key === "щ") {
      event.preventDefault();
      this.openSaves();
    } else if ((key === "z" || key === "я") && document.activeElement === this.game.command && this.game.command.value === "") {
      event.preventDefault();
      this.undo();
    }
  }
};

// The most a saved-game file may hold, as for every other player of the engine (32 MiB).
Talewisp.Keeping.maxSaveBytes = 32 * 1024 * 1024;

// The least time between two autosaves while the page stays open.
Talewisp.Keeping.autosaveEvery = 10000;
