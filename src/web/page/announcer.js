"use strict";
// The polite live region: after each command, the text that command added to the story, and
// nothing else, is read out once; a long text is cut to its first and last lines.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.Announcer = class {
  static keptLines = 3;     // lines kept at each end of a long text
  static lineLength = 300;  // characters kept at each end of a long line

  constructor(region) {
    this.region = region;
  }

  say(text) {
    const words = Talewisp.Announcer.cut(text);
    if (words === "") return;
    this.region.replaceChildren(document.createTextNode(words));
  }

  // `text` with LF for its line breaks and its blank ends trimmed; a text of more lines than
  // fit is its first and last lines with "…" between them, a long line its two ends likewise.
  // Only the two ends of a long text are read, so the cost does not grow with it.
  static cut(text) {
    const kept = Talewisp.Announcer.keptLines;
    const length = Talewisp.Announcer.lineLength;
    const reach = 4 * kept * length;
    const lines = (part) => part.replace(/\r\n?/g, "\n").split("\n");
    let shown;
    if (text.length <= 2 * reach) {
      const all = lines(text.trim());
      shown = all.length <= 2 * kept + 1 ? all : [...all.slice(0, kept), "…", ...all.slice(-kept)];
    } else {
      shown = [...lines(text.slice(0, reach).trimStart()).slice(0, kept), "…",
               ...lines(text.slice(-reach).trimEnd()).slice(-kept)];
    }
    const shorten = (line) => (line.length <= 2 * length ? line : line.slice(0, length) + "…" + line.slice(-length));
    return shown.map(shorten).join("\n").trim();
  }
};
