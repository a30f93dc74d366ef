"use strict";
// The polite live region: after each command, the text that command added to the story, and
// nothing else, is read out once.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.Announcer = class {
  constructor(region) {
    this.region = region;
  }

  say(text) {
    const words = text.replace(/\r\n?/g, "\n").trim();
    if (words === "") return;
    this.region.replaceChildren(document.createTextNode(words));
  }
};
