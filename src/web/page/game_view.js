"use strict";
// The game window (`MainForm`) on the page: its caption as the page's title and heading, the
// story area, the command box, the game's picture, the surface the game can print on, and the
// shrinking timer. The engine reaches it only through pageCalls(). The command box keeps the
// focus: after every action, and for every letter typed while the focus is elsewhere.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.GameView = class {
  // The page shows the window's twips at 15 a pixel (the shrinking timer's step and floor).
  static twipsPerPixel = 15;
  static deadHint = "Игра окончена. Чтобы выйти, закройте страницу.";

  constructor(root, messageBox, announcer) {
    this.root = root;
    this.messageBox = messageBox;
    this.announcer = announcer;
    this.caption = root.querySelector(".caption");
    this.client = root.querySelector(".client");
    this.surface = root.querySelector(".surface");
    this.picture = root.querySelector(".picture");
    this.pictureAddress = null;  // the game's own picture, if it has one
    this.command = root.querySelector(".command");
    this.story = new Talewisp.Story(root.querySelector(".story"));
    this.moreBelow = root.querySelector(".more-below");
    this.history = new Talewisp.CommandHistory();
    this.engine = null;
    this.busy = false;
    this.ended = false;
    this.onEnd = () => {};
    this.afterAction = (kind) => {};  // after every load, command and keeping action
    this.width = null;  // the shrunk client area, once the timer runs
    this.height = null;
    this.timer = null;
    this.shrinking = null;  // what a tick takes off and where it stops, in pixels
    this.startCaption = "";
    this.command.addEventListener("keydown", (event) => this.onCommandKey(event));
    this.story.element.addEventListener("keydown", (event) => {
      // Enter submits the command box's line from the story area too, once it is editable.
      if (event.key === "Enter" && !event.isComposing) {
        event.preventDefault();
        this.submit();
      }
    });
    this.story.element.addEventListener("scroll", () => this.showMoreBelow(), { passive: true });
    // A story read to its end stays at its end when its room changes (the menu, the text size,
    // the line under the bar): only the reader's own scrolling takes it from there, a scroll
    // that a smaller room forces does not.
    this.atEnd = true;
    this.readerScrolled = -Infinity;  // when the reader last scrolled or touched the story
    for (const kind of ["wheel", "touchmove", "pointerdown", "keydown"]) {
      this.story.element.addEventListener(kind, () => { this.readerScrolled = performance.now(); }, { passive: true });
    }
    new ResizeObserver(() => this.followEnd()).observe(this.story.element);
    this.moreBelow.addEventListener("click", () => {
      this.story.element.scrollTop = this.story.element.scrollHeight;
      this.focusCommand();
    });
    document.addEventListener("keydown", (event) => this.typedElsewhere(event), true);
  }

  // A letter typed while the focus is elsewhere on the page goes to the command box (unless
  // the story is open for editing, or a button takes Space).
  typedElsewhere(event) {
    if (event.key.length !== 1 || event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return;
    const target = document.activeElement;
    if (this.root.hidden || this.ended || target === this.command || document.querySelector("dialog[open]") !== null) return;
    if (target !== null && (target.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(target.tagName))) return;
    if (event.key === " " && target !== null && target.tagName === "BUTTON") return;
    this.focusCommand();
  }

  focusCommand() {
    if (this.root.hidden || this.ended || document.querySelector("dialog[open]") !== null) return;
    Talewisp.Focus.take(this.command);
  }

  // A story read to its end goes on showing its end (its room or its text size changed).
  followEnd() {
    if (this.atEnd) this.story.element.scrollTop = this.story.element.scrollHeight;
  }

  // The marker shows while text lies below what the story area shows.
  showMoreBelow() {
    const story = this.story.element;
    const atEnd = story.scrollTop + story.clientHeight >= story.scrollHeight - 4;
    if (atEnd || performance.now() - this.readerScrolled < 1000) this.atEnd = atEnd;
    this.moreBelow.hidden = atEnd;
  }

  // After a command (or the game's opening) the reader sees its text: all of it at the end of
  // the story when it fits, else from its start (the marker of more text below shows), so
  // nothing of it goes unseen.
  revealAdded(from) {
    const story = this.story.element;
    story.scrollTop = story.scrollHeight;
    this.atEnd = true;
    if (from === null || !from.isConnected) return;
    const range = document.createRange();
    range.selectNode(from);
    const top = range.getBoundingClientRect().top - story.getBoundingClientRect().top + story.scrollTop;
    if (story.scrollHeight - top > story.clientHeight) {
      story.scrollTop = top;
      this.atEnd = false;
    }
  }

  // The game's own picture, shown by `picture` (a data: or same-site address).
  setPicture(address) {
    this.pictureAddress = address;
  }

  // The story as a text file's lines: each line break of the game one LF.
  storyText() {
    return this.story.element.textContent.replace(/\r\n?/g, "\n");
  }

  // Shows the window with the engine's start caption, then loads the script `bytes` (from
  // the file `name`) in it; the window's Load runs first. When `continues(engine)` says a kept
  // game will be continued at once, the load's text is not read out (the continued game's room
  // is, a moment later).
  async open(bytes, name, continues = () => false) {
    this.engine = await Talewisp.Engine.create(this.pageCalls());
    this.startCaption = this.engine.startCaption();
    this.setCaption(this.startCaption);
    this.root.hidden = false;
    this.focusCommand();
    await this.act(() => this.engine.load(bytes, name), (added) => (continues(this.engine) ? "" : added));
  }

  // The player pressed Enter: the engine takes the command box's line. After the ending the
  // box shows the ending note and takes nothing.
  submit() {
    if (this.engine !== null && this.command.readOnly) {
      this.setInput(Talewisp.GameView.deadHint);
      return;
    }
    return this.submitLine(this.command.value);
  }

  // What Enter does with `line` as the command box's text.
  submitLine(line) {
    if (!this.ready()) return;
    this.history.remember(line);
    this.story.expectEcho(">" + line);
    return this.act(() => this.engine.submit(line), undefined, "command");
  }

  // True when the engine can take the next command (or a keeping action).
  ready() {
    return !this.busy && !this.ended && this.engine !== null;
  }

  // Keeping: each shows the game it leads to, and says so, then reads out where the player
  // is: the room's description, as the look word gives it.
  // `first` is what is said before the room (null: nothing, as when a restart follows at once;
  // left out: the engine's reply).
  restore(text, first = undefined) {
    let result = { ok: false, reason: "" };
    const said = () => {
      if (!result.ok || first === null) return "";
      return (first === undefined ? this.engine.keepingReply() : first) + "\n" + this.engine.roomDescription();
    };
    return this.act(() => { result = this.engine.restore(text); }, said, "restore").then(() => result);
  }

  undo() {
    let undone = false;
    const said = () => (undone ? this.engine.keepingReply() + "\n" + this.engine.roomDescription() : this.engine.keepingReply());
    return this.act(() => { undone = this.engine.undo(); }, said, "undo").then(() => undone);
  }

  restart() {
    return this.act(() => this.engine.restart(), () => this.engine.keepingReply() + "\n" + this.engine.roomDescription(), "restart");
  }

  // Runs an engine call of `kind` ("load", "command", "restore", "undo", "restart"); then the
  // live region reads what it added to the story, or `said` (a text, or a function that
  // gives it from what was added once the call is done).
  async act(run, said, kind = "load") {
    this.busy = true;
    this.story.element.setAttribute("aria-busy", "true");
    try {
      await run();
    } finally {
      this.story.expectEcho(null);
      this.busy = false;
      this.story.element.setAttribute("aria-busy", "false");
    }
    if (this.ended) {
      this.afterAction("end");
      return;
    }
    const from = this.story.addedFrom;
    const added = this.story.takeAdded();
    this.announcer.say(said === undefined ? added : typeof said === "function" ? said(added) : said);
    this.showEnding(this.engine.dead());
    // The line under the bar may take some of the story's room first. A command, a load and a
    // restart show what they printed; a restore and an undo the story's end.
    this.afterAction(kind);
    if (kind === "command" || kind === "load" || kind === "restart") {
      this.revealAdded(from);
    } else {
      this.story.element.scrollTop = this.story.element.scrollHeight;
      this.atEnd = true;
    }
    this.showMoreBelow();
    this.focusCommand();
  }

  // After the ending the command box holds the ending note and ignores typing.
  showEnding(dead) {
    if (dead === (this.root.dataset.dead === "true")) return;
    this.command.readOnly = dead;
    this.command.placeholder = dead ? Talewisp.GameView.deadHint : "";
    this.setInput(dead ? Talewisp.GameView.deadHint : "");
    if (dead) this.root.dataset.dead = "true";
    else delete this.root.dataset.dead;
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
      this.readerScrolled = performance.now();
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

  // The shrinking timer begins from the size the client area is shown at (measured before it
  // takes its shrinking size, which would otherwise be its whole text's). Every `tickMs` it
  // takes `step` off, down to `floor` (in twips).
  startShrinking(tickMs, step, floor) {
    const pixels = (size) => ({ width: size.width / Talewisp.GameView.twipsPerPixel, height: size.height / Talewisp.GameView.twipsPerPixel });
    this.shrinking = { step: pixels(step), floor: pixels(floor) };
    if (this.width === null) {
      const shown = this.client.getBoundingClientRect();
      this.width = shown.width;
      this.height = shown.height;
      this.client.style.setProperty("--shrunk-width", this.width + "px");
      this.client.style.setProperty("--shrunk-height", this.height + "px");
    }
    this.client.dataset.shrinking = "on";
    if (this.timer === null) this.timer = setInterval(() => this.shrink(), tickMs);
  }

  // One tick of the shrinking timer.
  shrink() {
    const { step, floor } = this.shrinking;
    this.width = Math.max(this.width - step.width, floor.width);
    this.height = Math.max(this.height - step.height, floor.height);
    this.client.style.setProperty("--shrunk-width", this.width + "px");
    this.client.style.setProperty("--shrunk-height", this.height + "px");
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
    this.story.clear();
    this.story.setLocked(true);
    this.setCaption(this.startCaption);
    for (const name of ["background", "boxWidth", "shrinking"]) delete this.client.dataset[name];
    for (const name of ["--game-colour", "--game-text", "--shrunk-width", "--shrunk-height"]) {
      this.client.style.removeProperty(name);
    }
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
    this.width = null;
    this.height = null;
    this.surface.replaceChildren();
    this.picture.replaceChildren();
    this.showEnding(false);
    this.setInput("");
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
        // The boxes narrow to uncover the picture: on the page the story makes room for it.
        this.client.dataset.boxWidth = String(centimetres);
        this.showPicture();
      },
      background: (red, green, blue) => {
        const hex = (n) => n.toString(16).toUpperCase().padStart(2, "0");
        this.client.dataset.background = "#" + hex(red) + hex(green) + hex(blue);
        this.client.style.setProperty("--game-colour", `rgb(${red}, ${green}, ${blue})`);
        this.client.style.setProperty("--game-text", Talewisp.GameView.textOn(red, green, blue));
      },
      shrinkTimer: (tickMs, step, floor) => this.startShrinking(tickMs, step, floor),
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

  showPicture() {
    if (this.pictureAddress === null || this.picture.firstChild !== null) return;
    const image = document.createElement("img");
    image.alt = "Картинка игры";
    image.src = this.pictureAddress;
    this.picture.appendChild(image);
  }

  // Black or white, whichever reads better on the colour the game gave its window.
  static textOn(red, green, blue) {
    const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
    const luminance = 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
    return (luminance + 0.05) / 0.05 >= 1.05 / (luminance + 0.05) ? "#000000" : "#ffffff";
  }
};
