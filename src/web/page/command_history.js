"use strict";
// Up and Down in the command box recall the lines submitted before; Down past the newest
// brings back what was being typed.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.CommandHistory = class {
  constructor() {
    this.lines = [];
    this.shown = 0;  // the entry on show; lines.length is the draft
    this.draft = "";
  }

  // A submitted line joins the history unless it is blank or repeats the newest entry.
  remember(line) {
    if (line.trim() !== "" && this.lines[this.lines.length - 1] !== line) this.lines.push(line);
    this.shown = this.lines.length;
    this.draft = "";
  }

  // The text to show for one step back (-1) or forward (+1) from `current`, or null.
  step(direction, current) {
    const entry = this.shown + direction;
    if (entry < 0 || entry > this.lines.length) return null;
    if (this.shown === this.lines.length) this.draft = current;
    this.shown = entry;
    return entry === this.lines.length ? this.draft : this.lines[entry];
  }
};
