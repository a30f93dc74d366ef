"use strict";
// What the page keeps in the browser's storage: the last game chosen in the start view (its
// name and its bytes, so that a reload can start it again).
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.Storage = {
  lastGameKey: "talewisp.lastGame",

  // Bytes as a string of one character a byte (code 0 to 255), and back.
  bytesToString(bytes) {
    let text = "";
    for (let start = 0; start < bytes.length; start += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(start, start + 0x8000));
    }
    return text;
  },

  stringToBytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  },

  // {name, bytes} or null when nothing (readable) is kept.
  lastGame() {
    try {
      const kept = JSON.parse(localStorage.getItem(this.lastGameKey));
      if (kept === null || typeof kept.name !== "string" || typeof kept.bytes !== "string") return null;
      return { name: kept.name, bytes: this.stringToBytes(kept.bytes) };
    } catch (error) {
      return null;
    }
  },

  // False when the browser would not keep it (storage off, or the game is too large).
  keepLastGame(name, bytes) {
    try {
      localStorage.setItem(this.lastGameKey, JSON.stringify({ name, bytes: this.bytesToString(bytes) }));
      return true;
    } catch (error) {
      this.forgetLastGame();
      return false;
    }
  },

  forgetLastGame() {
    try {
      localStorage.removeItem(this.lastGameKey);
    } catch (error) {
      // storage is off: there is nothing to forget
    }
  },
};
