"use strict";
// The modal message box: the game's text, its title, its icon and one OK button. Closing it
// (OK, Enter or Escape) settles the promise that the waiting engine holds.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.MessageBox = class {
  // The application's title, for boxes that bring no title of their own.
  static defaultTitle = "Talewisp";
  static iconNames = { stop: "Ошибка", exclamation: "Внимание" };

  constructor(dialog) {
    this.dialog = dialog;
    this.title = dialog.querySelector(".box-title");
    this.icon = dialog.querySelector(".box-icon");
    this.text = dialog.querySelector(".box-text");
    this.ok = dialog.querySelector(".box-ok");
    this.ok.addEventListener("click", () => this.dialog.close());
  }

  // Line breaks in `text` are CR alone; `icon` is "none", "stop" or "exclamation".
  show(text, title, icon) {
    this.title.textContent = title === "" ? Talewisp.MessageBox.defaultTitle : title;
    this.text.textContent = text.replace(/\r/g, "\n");
    this.dialog.dataset.icon = icon;
    this.dialog.setAttribute("role", icon === "none" ? "dialog" : "alertdialog");
    const iconName = Talewisp.MessageBox.iconNames[icon];
    this.icon.toggleAttribute("hidden", iconName === undefined);
    if (iconName !== undefined) this.icon.setAttribute("aria-label", iconName);
    return new Promise((resolve) => {
      this.dialog.addEventListener("close", () => resolve(), { once: true });
      // A modal box takes the focus, and in a frame the reader has not come into yet that takes
      // it from the host page and scrolls the host: there the box is shown without the focus.
      if (Talewisp.Focus.allowed) {
        this.dialog.showModal();
        Talewisp.Focus.take(this.ok);
      } else {
        this.dialog.setAttribute("open", "");
        // Such a box does not close on Escape by itself.
        const escape = (event) => {
          if (event.key === "Escape" && this.dialog.open && !this.dialog.matches(":modal")) this.dialog.close();
        };
        document.addEventListener("keydown", escape);
        this.dialog.addEventListener("close", () => document.removeEventListener("keydown", escape), { once: true });
      }
    });
  }

  get open() {
    return this.dialog.open;
  }
};
