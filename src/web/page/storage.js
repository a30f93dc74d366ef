"use strict";
// What the page keeps in the browser's storage: the last game chosen in the start view (its
// name and its bytes, so that a reload can start it again), and for each script (by its
// digest) its saved games and each tab's autosave, as the desktop program's saved-game files.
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

  // Saved games of the script with `digest`, newest first: [{id, name, when, text}]. A save
  // kept before saves had ids gets its moment as one.
  savesOf(digest) {
    try {
      const saves = JSON.parse(localStorage.getItem(this.savesKey(digest)));
      if (!Array.isArray(saves)) return [];
      return saves.filter((s) => s !== null && typeof s.text === "string")
        .map((s) => ({ ...s, id: typeof s.id === "string" ? s.id : String(s.when) }));
    } catch (error) {
      return [];
    }
  },

  // Keeps the saved games of a script, the newest `maxSaves` of them; "" when kept, else why
  // not ("blocked" or "full"). A full storage first gives up the oldest autosaves.
  keepSaves(digest, saves) {
    return this.putMakingRoom(this.savesKey(digest), JSON.stringify(saves.slice(0, this.maxSaves)), null);
  },

  // Removes the save `id` from the list as it stands now (another tab may have changed it).
  forgetSave(digest, id) {
    return this.keepSaves(digest, this.savesOf(digest).filter((s) => s.id !== id));
  },

  newId: () => Date.now().toString(36) + "-" + Math.random().toString(36).slice(2, 10),

  // This tab's own name: a reload keeps it, another tab has its own, so that each tab of one
  // game keeps an autosave of its own (see claimTab for a tab that was given a copy of it).
  tab() {
    if (this.tabId !== null) return this.tabId;
    try {
      let id = sessionStorage.getItem(this.tabKey);
      if (id === null) {
        id = this.newId();
        sessionStorage.setItem(this.tabKey, id);
      }
      this.tabId = id;
    } catch (error) {
      this.tabId = "tab";
    }
    return this.tabId;
  },

  tabId: null,
  liveTabs: new Set(),  // the names of the other tabs of this page open now
  channel: null,

  // The open tabs of the page tell each other their names: a tab opened from another (or a
  // duplicated one) starts with a copy of its session storage, so with the same name, and the
  // tab that finds its name held by one already open gives it up for a new one. Each tab also
  // learns which others are open, whose autosaves are never given up for room.
  claimTab() {
    if (typeof BroadcastChannel !== "function" || this.channel !== null) return;
    try {
      this.channel = new BroadcastChannel("talewisp.tabs");
    } catch (error) {
      return;  // no channel where the page has no origin of its own: every tab keeps its name
    }
    this.channel.onmessage = (event) => {
      const { kind, id } = event.data || {};
      if (typeof id !== "string") return;
      if (kind === "hello" || kind === "here") {
        if (id === this.tab() && kind === "hello") this.channel.postMessage({ kind: "taken", id });
        else if (id !== this.tab()) this.liveTabs.add(id);
        if (kind === "hello") this.channel.postMessage({ kind: "here", id: this.tab() });
      } else if (kind === "taken" && id === this.tab()) {
        this.renameTab();
      } else if (kind === "bye") {
        this.liveTabs.delete(id);
      }
    };
    this.channel.postMessage({ kind: "hello", id: this.tab() });
    window.addEventListener("pagehide", () => this.channel.postMessage({ kind: "bye", id: this.tab() }));
    window.addEventListener("pageshow", (event) => {
      if (event.persisted) this.channel.postMessage({ kind: "hello", id: this.tab() });
    });
  },

  // A new name for this tab; the autosave kept under the old one stays the other tab's.
  renameTab() {
    const old = this.tabId;
    this.tabId = this.newId();
    try {
      sessionStorage.setItem(this.tabKey, this.tabId);
    } catch (error) {
      // the name lasts as long as the page
    }
    this.liveTabs.add(old);
    this.channel.postMessage({ kind: "here", id: this.tabId });
  },

  // Whether the autosave `key` is that of a tab open now (this one or another).
  isLiveAutosave(key) {
    const id = key.slice(key.lastIndexOf(".") + 1);
    return id === this.tab() || this.liveTabs.has(id);
  },

  // Every autosave of the script with `digest` (each tab's, and one kept before tabs kept
  // their own), newest first: [{key, when, text, own}].
  autosavesOf(digest) {
    const found = [];
    try {
      const own = this.autosaveKey(digest);
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key !== own && !key.startsWith(own + ".")) continue;
        const entry = this.readAutosave(key);
        if (entry !== null) found.push({ ...entry, own: key === this.tabAutosaveKey(digest) });
      }
    } catch (error) {
      return [];
    }
    return found.sort((a, b) => b.when - a.when);
  },

  readAutosave(key) {
    const text = localStorage.getItem(key);
    if (text === null) return null;
    try {
      const kept = JSON.parse(text);
      if (kept !== null && typeof kept.autosave === "string") return { key, when: kept.when, text: kept.autosave };
    } catch (error) {
      // an autosave of the time before they carried their moment: the saved game's own text
    }
    return { key, when: 0, text };
  },

  // This tab's autosave of the game, or null.
  autosaveOf(digest) {
    try {
      const entry = this.readAutosave(this.tabAutosaveKey(digest));
      return entry === null ? null : entry.text;
    } catch (error) {
      return null;
    }
  },

  // Keeps this tab's autosave; the oldest autosaves of the game beyond `autosavesKept` go,
  // never one of a tab open now. "" when kept, else "blocked" or "full".
  keepAutosave(digest, text) {
    const key = this.tabAutosaveKey(digest);
    const reason = this.putMakingRoom(key, JSON.stringify({ when: Date.now(), autosave: text }), key);
    if (reason !== "") return reason;
    const others = this.autosavesOf(digest).filter((a) => a.key !== key);
    const open = others.filter((a) => this.isLiveAutosave(a.key)).length;
    const closed = others.filter((a) => !this.isLiveAutosave(a.key));
    for (const old of closed.slice(Math.max(0, this.autosavesKept - 1 - open))) this.remove(old.key);
    return "";
  },

  // This tab's autosave of the game goes (the game has ended).
  forgetAutosave(digest) {
    this.remove(this.tabAutosaveKey(digest));
  },

  maxSaves: 20,
  autosavesKept: 5,
  tabKey: "talewisp.tab",
  savesKey: (digest) => "talewisp.saves." + digest,
  autosaveKey: (digest) => "talewisp.autosave." + digest,
  tabAutosaveKey(digest) {
    return this.autosaveKey(digest) + "." + this.tab();
  },

  // "" when kept, "blocked" when the browser keeps nothing for this page, "full" when there
  // is no room.
  put(key, value) {
    try {
      localStorage.setItem(key, value);
      return "";
    } catch (error) {
      return this.isFull(error) ? "full" : "blocked";
    }
  },

  isFull: (error) => error !== null && typeof error === "object" &&
    (error.name === "QuotaExceededError" || error.name === "NS_ERROR_DOM_QUOTA_REACHED" || error.code === 22),

  // As put, but when the storage is full the oldest autosaves (of any game, never `keep`, never
  // a tab's open now and never a save the player made) are given up one by one until the value
  // fits. A value that does not fit even then takes nothing: every autosave given up is put back.
  putMakingRoom(key, value, keep) {
    let reason = this.put(key, value);
    const givenUp = [];
    while (reason === "full") {
      const oldest = this.oldestAutosave(keep);
      if (oldest === null) break;
      givenUp.push([oldest, localStorage.getItem(oldest)]);
      this.remove(oldest);
      reason = this.put(key, value);
    }
    if (reason !== "") for (const [oldKey, oldValue] of givenUp.reverse()) this.put(oldKey, oldValue);
    return reason;
  },

  oldestAutosave(keep) {
    let oldest = null;
    try {
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (!key.startsWith("talewisp.autosave.") || key === keep || this.isLiveAutosave(key)) continue;
        const entry = this.readAutosave(key);
        if (oldest === null || (entry !== null && entry.when < oldest.when)) oldest = entry || { key, when: 0 };
      }
    } catch (error) {
      return null;
    }
    return oldest === null ? null : oldest.key;
  },

  remove(key) {
    try {
      localStorage.removeItem(key);
    } catch (error) {
      // storage is off: there is nothing to remove
    }
  },

  forgetLastGame() {
    this.remove(this.lastGameKey);
  },
};
