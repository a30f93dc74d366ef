"use strict";
// Where the page may move the focus. A page shown in a frame of another leaves the focus alone
// until the reader clicks, touches or types in it (or tabs into it): moving the focus into a
// frame takes it from the host page and scrolls the host to the frame.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.Focus = {
  allowed: (() => {
    try {
      return window.top === window.self;
    } catch (error) {
      return false;
    }
  })(),

  // Moves the focus to `element` (the page never scrolls for it) when the page may.
  take(element) {
    if (this.allowed) element.focus({ preventScroll: true });
  },
};

for (const kind of ["pointerdown", "keydown", "focusin"]) {
  document.addEventListener(kind, () => { Talewisp.Focus.allowed = true; }, { capture: true, passive: true });
}
