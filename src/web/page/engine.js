"use strict";
// The engine (the core compiled to WebAssembly) as the page uses it: each call that can show
// a box returns a promise that settles when the engine has finished.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.Engine = class {
  // `page` carries out the window's effects (see GameView.pageCalls).
  static async create(page) {
    return new Talewisp.Engine(await createTalewispEngine({ page }));
  }

  constructor(module) {
    this.module = module;
    this.utf8 = new TextDecoder("utf-8");
  }

  // Opens the game window and runs the top part of the script (its bytes, a Uint8Array) from
  // the file `name`.
  load(bytes, name) {
    return this.withBytes(bytes, (text, size) =>
      this.withUnits(name, (units, unitCount) => this.call("tw_load", [text, size, units, unitCount])));
  }

  // Submits the command box's line.
  submit(line) {
    return this.withUnits(line, (units, size) => this.call("tw_submit", [units, size]));
  }

  // Whether the game has reached its ending (`die`).
  dead() {
    return this.module._tw_dead() !== 0;
  }

  // The saved game's JSON text, or null while the engine is at work.
  save() {
    return this.module._tw_save() < 0 ? null : this.reply();
  }

  // The same holding only what changed since the script's load (for the browser's storage:
  // only this page restores it), or null.
  saveCompact() {
    return this.module._tw_save_compact() < 0 ? null : this.reply();
  }

  // A saved game's text (compact or whole) as the whole file every program reads, or null.
  fullSave(text) {
    const bytes = new TextEncoder().encode(text);
    return this.withBytes(bytes, (pointer, size) => this.module._tw_full_save(pointer, size)) < 0 ? null : this.reply();
  }

  // Goes on from a saved game's text: {ok} or {ok: false, reason}.
  restore(text) {
    const bytes = new TextEncoder().encode(text);
    const ok = this.withBytes(bytes, (pointer, size) => this.module._tw_restore(pointer, size)) === 1;
    return ok ? { ok } : { ok, reason: this.reply() };
  }

  undo() {
    return this.module._tw_undo() === 1;
  }

  canUndo() {
    return this.module._tw_can_undo() === 1;
  }

  restart() {
    return this.call("tw_restart", []);
  }

  // What the last undo, restore or restart told the player, in every program's words.
  keepingReply() {
    this.module._tw_keeping_reply();
    return this.reply();
  }

  // How the replies to a restore or restart name the way to take it back ("Ctrl+Z").
  setUndoKey(text) {
    this.withUnits(text, (units, size) => this.module._tw_undo_key(units, size));
  }

  // What the tab's autosave needs now: "none", "write" or "remove" (the game has ended).
  autosaveStep() {
    return ["none", "write", "remove"][this.module._tw_autosave_step()];
  }

  // The player's room as the look word describes it, nothing shown in the story ("" while the
  // engine is at work).
  roomDescription() {
    this.module._tw_room_description();
    return this.reply();
  }

  // The player's map as JSON: the rooms seen with their places, and the ways gone ("" while
  // the engine is at work).
  seenMap() {
    this.module._tw_seen_map();
    return this.reply();
  }

  // The caption of the game window as it is created.
  startCaption() {
    this.module._tw_start_caption();
    return this.reply();
  }

  // The digest by which saved games know the script.
  digest() {
    this.module._tw_digest();
    return this.reply();
  }

  reply() {
    const pointer = this.module._tw_reply_data();
    return this.utf8.decode(this.module.HEAPU8.subarray(pointer, pointer + this.module._tw_reply_size()));
  }

  // Runs `use(pointer, size)` with `bytes` copied into the engine's memory, then frees them
  // (after the promise `use` returns, if any).
  withBytes(bytes, use) {
    const pointer = this.module._malloc(Math.max(bytes.length, 1));
    this.module.HEAPU8.set(bytes, pointer);
    return this.freeAfter(pointer, () => use(pointer, bytes.length));
  }

  // The same with a text as UTF-16 code units.
  withUnits(text, use) {
    const pointer = this.module._malloc(Math.max(2 * text.length, 2));
    const units = this.module.HEAPU16;
    for (let i = 0; i < text.length; ++i) units[(pointer >> 1) + i] = text.charCodeAt(i);
    return this.freeAfter(pointer, () => use(pointer, text.length));
  }

  freeAfter(pointer, use) {
    let result;
    try {
      result = use();
    } catch (error) {
      this.module._free(pointer);
      throw error;
    }
    if (result instanceof Promise) return result.finally(() => this.module._free(pointer));
    this.module._free(pointer);
    return result;
  }

  call(name, args) {
    const types = args.map(() => "number");
    return Promise.resolve(this.module.ccall(name, null, types, args, { async: true }));
  }
};
