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
  }

  // Opens the game window and runs the top part of the script (its bytes, a Uint8Array).
  load(bytes) {
    const pointer = this.module._malloc(Math.max(bytes.length, 1));
    this.module.HEAPU8.set(bytes, pointer);
    return this.call("tw_load", pointer, bytes.length);
  }

  // Submits the command box's line.
  submit(line) {
    const pointer = this.module._malloc(Math.max(2 * line.length, 2));
    const units = this.module.HEAPU16;
    for (let i = 0; i < line.length; ++i) units[(pointer >> 1) + i] = line.charCodeAt(i);
    return this.call("tw_submit", pointer, line.length);
  }

  // Whether the game has reached its ending (`die`).
  dead() {
    return this.module._tw_dead() !== 0;
  }

  async call(name, pointer, size) {
    try {
      await this.module.ccall(name, null, ["number", "number"], [pointer, size], { async: true });
    } finally {
      this.module._free(pointer);
    }
  }
};
