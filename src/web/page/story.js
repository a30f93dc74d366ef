"use strict";
// The story area (`Output`): it only grows at its end, a text node for each piece the engine
// hands over (a long word in several, with break opportunities between them), until it is cleared, which puts a fresh empty block in place of the block that
// held the text since the last clear. Within a block the text stands in chunks of some lines,
// each begun at the start of a line, so that the browser lays out again only the last chunk
// when text is added, however long the story has grown. The nodes hold the game's text
// exactly, line breaks CR LF included; the browser shows CR LF as one line break, and a CR that no LF follows is shown
// as a line break too (by a <br> after it), as in the desktop window.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.Story = class {
  constructor(element) {
    this.element = element;
    this.block = element.querySelector("div");  // the page's first, empty block
    this.chunk = null;     // the last chunk of the block, where text is added
    this.chunkLines = 0;   // line breaks in it
    this.chunkLength = 0;  // characters in it
    this.atLineStart = true;
    this.heldCr = false;  // the last piece ended in CR: the next shows whether an LF follows
    this.added = "";      // text added since the last call of takeAdded()
    this.echo = null;     // the typed command's echo the next text begins with
    this.addedFrom = null;  // the first node of the text added since takeAdded()
  }

  // The next text added begins with the echo of the command the reader typed (`echo`, as the
  // game prints it): that echo is shown in a style of its own.
  expectEcho(echo) {
    this.echo = echo;
  }

  append(text) {
    if (text === "") return;
    if (this.echo !== null) {
      const echo = this.echo;
      this.echo = null;
      const at = /^[\r\n]*/.exec(text)[0].length;  // the echo follows a blank line
      if (text.startsWith(echo, at)) {
        const end = at + echo.length + (text.startsWith("\r\n", at + echo.length) ? 2 : 0);
        if (at > 0) this.append(text.slice(0, at));
        this.openChunk();
        this.appendPart(text.slice(at, end), true);
        text = text.slice(end);
        if (text === "") return;
      }
    }
    // A full chunk takes the text up to its first line break; a new chunk the rest.
    if (this.chunk !== null && this.full() && !this.atLineStart) {
      const lf = text.indexOf("\n");
      if (lf !== -1 && lf < text.length - 1) {
        this.appendPart(text.slice(0, lf + 1));
        text = text.slice(lf + 1);
      }
    }
    this.openChunk();
    this.appendPart(text);
  }

  // A new chunk when there is none, or the last is full at a line's start.
  openChunk() {
    if (this.chunk === null || (this.full() && this.atLineStart)) {
      this.chunk = document.createElement("div");
      this.block.appendChild(this.chunk);
      this.chunkLines = 0;
      this.chunkLength = 0;
    }
  }

  full() {
    return this.chunkLines >= Talewisp.Story.chunkLines || this.chunkLength >= Talewisp.Story.chunkLength;
  }

  // `echo`: the text is the echo of a typed command, set in an element of its own.
  appendPart(text, echo = false) {
    const pieces = echo ? document.createElement("span") : document.createDocumentFragment();
    if (echo) pieces.className = "typed";
    if (this.heldCr && text[0] !== "\n") pieces.appendChild(document.createElement("br"));
    let start = 0;
    for (let cr = text.indexOf("\r"); cr !== -1 && cr < text.length - 1; cr = text.indexOf("\r", cr + 1)) {
      if (text[cr + 1] === "\n") continue;
      Talewisp.Story.addText(pieces, text.slice(start, cr + 1));
      pieces.appendChild(document.createElement("br"));
      start = cr + 1;
    }
    Talewisp.Story.addText(pieces, text.slice(start));
    if (this.added === "") this.addedFrom = echo ? pieces : pieces.firstChild;
    this.chunk.appendChild(pieces);
    this.heldCr = text[text.length - 1] === "\r";
    for (let lf = text.indexOf("\n"); lf !== -1; lf = text.indexOf("\n", lf + 1)) ++this.chunkLines;
    this.chunkLength += text.length;
    this.atLineStart = text[text.length - 1] === "\n";
    this.added += text;
  }

  // Adds `text` to `pieces`, with a break opportunity (<wbr>) after every 64 characters of
  // a longer word: the browser lays out one long unbroken word in
  // time that grows with the square of its length, a word broken into pieces in linear time.
  static addText(pieces, text) {
    const long = Talewisp.Story.longWord;
    long.lastIndex = 0;
    let start = 0;
    for (let found = long.exec(text); found !== null; found = long.exec(text)) {
      const end = found.index + found[0].length;
      pieces.appendChild(document.createTextNode(text.slice(start, end)));
      pieces.appendChild(document.createElement("wbr"));
      start = end;
    }
    pieces.appendChild(document.createTextNode(text.slice(start)));
  }

  static longWord = /[^ \t\r\n]{64}/g;

  clear() {
    this.block = document.createElement("div");
    this.element.replaceChildren(this.block);
    this.chunk = null;
    this.atLineStart = true;
    this.heldCr = false;
    this.added = "";
  }

  // The caret and the view at the end of the text (the command's last word) or at its start.
  view(atEnd) {
    // The caret moves only where the player has it: the page has one selection, and the
    // command box must keep its own.
    const selection = window.getSelection();
    const inStory = selection.rangeCount > 0 && this.element.contains(selection.anchorNode);
    if (inStory || document.activeElement === this.element) {
      const last = this.chunk || this.block;
      if (atEnd) selection.collapse(last, last.childNodes.length);
      else selection.collapse(this.block, 0);
    }
    this.element.scrollTop = atEnd ? this.element.scrollHeight : 0;
  }

  // A chunk is full from this many line breaks or characters on.
  static chunkLines = 50;
  static chunkLength = 4000;

  setLocked(locked) {
    this.element.setAttribute("contenteditable", locked ? "false" : "true");
    this.element.setAttribute("aria-readonly", locked ? "true" : "false");
  }

  // The text added since the last call, for the screen reader, as one announcement.
  takeAdded() {
    const added = this.added;
    this.added = "";
    this.addedFrom = null;
    return added;
  }
};
