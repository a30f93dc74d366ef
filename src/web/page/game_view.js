"use strict";
// The game window (`MainForm`) on the page: its caption as the page's title and heading, the
// story area, the command box, the picture frame, the surface the game can print on, and the
// shrinking timer. The engine reaches it only through pageCalls().
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.GameView = class {
  // The client area in twips, what each timer tick takes off it, and where it stops.
  static clientWidth = 5205;
  static clientHeight = 4200;
  static shrinkWidth = 200;
  static shrinkHeight = 100;
  static minWidth = 1800;
  static minHeight = 300;
  static deadHint = "Игра окончена. Чтобы выйти, закройте страницу.";

  constructor(root, messageBox, announcer) {
    this.root = root;
    this.messageBox = messageBox;
    this.announcer = announcer;
    this.caption = root.querySelector(".caption");
    this.client = root.querySelector(".client");
    this.surface = root.querySelector(".surface");
    this.command = root.querySelector(".command");
    this.story = new Talewisp.Story(root.querySelector(".story"));
    this.history = new Talewisp.CommandHistory();
    this.engine = null;
    this.busy = false;
    this.ended = false;
    this.onEnd = () => {};
    this.afterAction = (kind) => {};  // after every load, command and keeping action
    this.width = Talewisp.GameView.clientWidth;
    this.height = Talewisp.GameView.clientHeight;
    this.timer = null;
    this.command.addEventListener("keydown", (event) => this.onCommandKey(event));
    this.story.element.addEventListener("keydown", (event) => {
      // Enter submits the command box's line from the story area too, once it is editable.
      if (event.key === "Enter" && !event.isComposing) {
        event.preventDefault();
        this.submit();
      }
    });
  }

  // Shows the window, then loads the script `bytes` (from the file `name`) in it; the
  // window's Load runs first.
  async open(bytes, name) {
    this.root.hidden = false;
    document.title = this.caption.textContent;  // "Игра" until the game names itself
    this.command.focus();
    this.engine = await Talewisp.Engine.create(this.pageCalls());
    await this.act(() => this.engine.load(bytes, name));
  }

  // The player pressed Enter: the engine takes the command box's line.
  submit() {
    return this.submitLine(this.command.value);
  }

  // What Enter does with `line` as the command box's text.
  submitLine(line) {
    if (!this.ready()) return;
    this.history.remember(line);
    return this.act(() => this.engine.submit(line), undefined, "command");
  }

  // True when the engine can take the next command (or a keeping action).
  ready() {
    return !this.busy && !this.ended && this.engine !== null;
  }

  // Keeping: each shows the game it leads to, and says so instead of reading out the story.
  restore(text) {
    let result = { ok: false, reason: "" };
    return this.act(() => { result = this.engine.restore(text); }, "Сохранённая игра восстановлена.", "restore")
      .then(() => result);
  }

  undo() {
    let undone = false;
    return this.act(() => { undone = this.engine.undo(); }, () => (undone ? "Ход отменён." : "Отменять нечего."), "undo")
      .then(() => undone);
  }

  restart() {
    return this.act(() => this.engine.restart(), "Игра начата заново.", "restart");
  }

  // Runs an engine call of `kind` ("load", "command", "restore", "undo", "restart"); then the
  // live region reads what it added to the story, or `said` (a text, or a function that
  // gives it once the call is done).
  async act(run, said, kind = "load") {
    this.busy = true;
    this.story.element.setAttribute("aria-busy", "true");
    try {
      await run();
    } finally {
      this.busy = false;
      this.story.element.setAttribute("aria-busy", "false");
    }
    if (this.ended) return;
    const added = this.story.takeAdded();
    this.announcer.say(said === undefined ? added : typeof said === "function" ? said() : said);
    if (this.engine.dead() && this.command.placeholder === "") {
      this.command.placeholder = Talewisp.GameView.deadHint;
      this.root.dataset.dead = "true";
    }
    this.afterAction(kind);
  }

  onCommandKey(event) {
    if (event.isComposing || event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.key === "Enter") {
      event.preventDefault();
      this.submit();
    } else if (event.key === "ArrowUp" || event.key === "ArrowDown") {
      event.preventDefault();
      const text = this.history.step(event.key === "ArrowUp" ? -1 : 1, this.command.value);
      if (text !== null) this.setInput(text);
    } else if (event.key === "PageUp" || event.key === "PageDown") {
      event.preventDefault();
      const page = this.story.element.clientHeight * 0.9;
      this.story.element.scrollBy(0, event.key === "PageUp" ? -page : page);
    }
  }

  setInput(text) {
    this.command.value = text;
    this.command.setSelectionRange(text.length, text.length);
  }

  setCaption(text) {
    this.caption.textContent = text;
    document.title = text;
  }

  shrink() {
    const view = Talewisp.GameView;
    this.width = Math.max(this.width - view.shrinkWidth, view.minWidth);
    this.height = Math.max(this.height - view.shrinkHeight, view.minHeight);
    this.client.style.setProperty("--client-width", String(this.width));
    this.client.style.setProperty("--client-height", String(this.height));
  }

  // The program's end: every window closes and nothing of the game runs any more.
  end() {
    this.ended = true;
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
    this.root.hidden = true;
    this.onEnd();
  }

  // The window as it was created, before a saved, an earlier or a new game is shown in it.
  reset() {
    const view = Talewisp.GameView;
    this.story.clear();
    this.story.setLocked(true);
    this.setCaption("Игра");
    for (const name of ["background", "boxWidth", "shrinking"]) delete this.client.dataset[name];
    for (const name of ["--form-colour", "--box-width-cm", "--client-width", "--client-height"]) {
      this.client.style.removeProperty(name);
    }
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
    this.width = view.clientWidth;
    this.height = view.clientHeight;
    this.surface.replaceChildren();
    this.setInput("");
    this.command.placeholder = "";
    delete this.root.dataset.dead;
  }

  // What the engine's window calls do on the page (src/web/page_calls.h).
  pageCalls() {
    return {
      append: (text) => this.story.append(text),
      clear: () => this.story.clear(),
      view: (atEnd) => this.story.view(atEnd),
      lock: (locked) => this.story.setLocked(locked),
      setInput: (text) => this.setInput(text),
      box: (text, title, icon) => this.messageBox.show(text, title, icon),
      caption: (text) => this.setCaption(text),
      boxWidths: (centimetres) => {
        this.client.dataset.boxWidth = String(centimetres);
        this.client.style.setProperty("--box-width-cm", String(centimetres));
      },
      background: (red, green, blue) => {
        const hex = (n) => n.toString(16).toUpperCase().padStart(2, "0");
        this.client.dataset.background = "#" + hex(red) + hex(green) + hex(blue);
        this.client.style.setProperty("--form-colour", `rgb(${red}, ${green}, ${blue})`);
      },
      shrinkTimer: () => {
        this.client.dataset.shrinking = "on";
        if (this.timer === null) this.timer = setInterval(() => this.shrink(), 100);
      },
      surface: (text) => {
        // One printed text a block, each CR in it a line break.
        const block = document.createElement("div");
        text.split("\r").forEach((line, i, lines) => {
          block.appendChild(document.createTextNode(i < lines.length - 1 ? line + "\r" : line));
          if (i < lines.length - 1) block.appendChild(document.createElement("br"));
        });
        this.surface.appendChild(block);
      },
      end: () => this.end(),
      reset: () => this.reset(),
    };
  }
};
