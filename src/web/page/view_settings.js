"use strict";
// How the page looks to this reader: the text size (A−/A+, Ctrl+plus and Ctrl+minus) and the
// theme (light or dark; until the reader picks one, the system's choice), both remembered.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.ViewSettings = class {
  static scales = [0.75, 0.875, 1, 1.125, 1.25, 1.5, 1.75, 2, 2.5, 3];
  static scaleKey = "talewisp.textScale";
  static themeKey = "talewisp.theme";

  constructor(root = document.documentElement) {
    this.root = root;
    this.onChange = () => {};
    const kept = Number(Talewisp.ViewSettings.read(Talewisp.ViewSettings.scaleKey));
    this.scale = Talewisp.ViewSettings.scales.includes(kept) ? kept : 1;
    const theme = Talewisp.ViewSettings.read(Talewisp.ViewSettings.themeKey);
    this.chosenTheme = theme === "dark" || theme === "light" ? theme : null;
    this.systemDark = window.matchMedia("(prefers-color-scheme: dark)");
    this.systemDark.addEventListener("change", () => this.apply());
    document.addEventListener("keydown", (event) => this.onKey(event));
    this.apply();
  }

  get theme() {
    return this.chosenTheme || (this.systemDark.matches ? "dark" : "light");
  }

  // One step larger (+1) or smaller (-1), or back to the browser's own size (0).
  stepText(direction) {
    const scales = Talewisp.ViewSettings.scales;
    const at = scales.indexOf(this.scale);
    this.scale = direction === 0 ? 1 : scales[Math.min(Math.max(at + direction, 0), scales.length - 1)];
    Talewisp.ViewSettings.write(Talewisp.ViewSettings.scaleKey, String(this.scale));
    this.apply();
  }

  setTheme(theme) {
    this.chosenTheme = theme;
    Talewisp.ViewSettings.write(Talewisp.ViewSettings.themeKey, theme);
    this.apply();
  }

  apply() {
    this.root.style.setProperty("--text-scale", String(this.scale));
    this.root.dataset.theme = this.theme;
    this.onChange();
  }

  // Ctrl+plus, Ctrl+minus and Ctrl+0 size the page's text instead of zooming the browser.
  onKey(event) {
    if (!event.ctrlKey || event.altKey || event.metaKey) return;
    const steps = { "+": 1, "=": 1, "-": -1, "_": -1, "0": 0 };
    const step = steps[event.key];
    if (step === undefined) return;
    event.preventDefault();
    this.stepText(step);
  }

  static read(key) {
    try {
      return localStorage.getItem(key);
    } catch (error) {
      return null;  // storage is off: the page's defaults
    }
  }

  static write(key, value) {
    try {
      localStorage.setItem(key, value);
    } catch (error) {
      // storage is off: the choice lasts until the page is left
    }
  }
};
