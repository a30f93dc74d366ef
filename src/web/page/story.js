"use strict";
// The story area (`Output`): it only grows at its end, a text node for each piece the engine
// hands over, until it is cleared, which puts a fresh empty block in place of the block that
// held the text since the last clear. The nodes hold the game's text exactly, line breaks CR LF
// included; the browser shows CR LF as one line break, and a CR that no LF follows is shown
// as a line break too (by a <br> after it), as in the desktop window.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.Story = class {
  constructor(element) {
    this.element = element;
    this.block = element.querySelector("div");  // the page's first, empty block
    this.heldCr = false;  // the last piece ended in CR: the next shows whether an LF follows
    this.added = "";      // text added since the last call of takeAdded()
  }

  append(text) {
    if (text === "") return;
    const pieces = document.createDocumentFragment();
    if (this.heldCr && text[0] !== "\n") pieces.appendChild(document.createElement("br"));
    let start = 0;
    for (let cr = text.indexOf("\r"); cr !== -1 && cr < text.length - 1; cr = text.indexOf("\r", cr + 1)) {
      if (text[cr + 1] === "\n") continue;
      pieces.appendChild(document.createTextNode(text.slice(start, cr + 1)));
      pieces.appendChild(document.createElement("br"));
      start = cr + 1;
    }
    pieces.appendChild(document.createTextNode(text.slice(start)));
    this.heldCr = text[text.length - 1] === "\r";
    this.block.appendChild(pieces);
    this.added += text;
  }

  clear() {
    this.block = document.createElement("div");
    this.element.replaceChildren(this.block);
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
      selection.collapse(this.block, atEnd ? this.block.childNodes.length : 0);
    }
    this.element.scrollTop = atEnd ? this.element.scrollHeight : 0;
  }

  setLocked(locked) {
    this.element.setAttribute("contenteditable", locked ? "false" : "true");
    this.element.setAttribute("aria-readonly", locked ? "true" : "false");
  }

  // The text added since the last call, for the screen reader, as one announcement.
  takeAdded() {
    const added = this.added;
    this.added = "";
    return added;
  }
};
