"use strict";
// What the page keeps in the browser's storage: the last game chosen in the start view (its
// name and its bytes, so that a reload can start it again), and for each script (by its
// digest) its saved games and its autosave, as the desktop program's saved-game files.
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

  // Saved games of the script with `digest`, newest first: [{name, when, text}].
  savesOf(digest) {
    try {
      const saves = JSON.parse(localStorage.getItem(this.savesKey(digest)));
      return Array.isArray(saves) ? saves.filter((s) => typeof s.text === "string") : [];
    } catch (error) {
      return [];
    }
  },

  // Keeps the saved games of a script, the newest `maxSaves` of them; false if the browser
  // would not keep them.
  keepSaves(digest, saves) {
    return this.put(this.savesKey(digest), JSON.stringify(saves.slice(0, this.maxSaves)));
  },

  // The game as it was after its last command, kept after each one.
  autosaveOf(digest) {
    try {
      return localStorage.getItem(this.autosaveKey(digest));
    } catch (error) {
      return null;
    }
  },

  keepAutosave(digest, text) {
    return this.put(this.autosaveKey(digest), text);
  },

  maxSaves: 20,
  savesKey: (digest) => "talewisp.saves." + digest,
  autosaveKey: (digest) => "talewisp.autosave." + digest,

  put(key, value) {
    try {
      localStorage.setItem(key, value);
      return true;
    } catch (error) {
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
