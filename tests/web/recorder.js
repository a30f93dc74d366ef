// Injected into the page before its own scripts: records, in order, every change the page
// makes to what the player sees, as the terminal player's transcript streams name them. It
// reads the page (its nodes and attributes), not the engine, so it sees what a player sees.
(() => {
  const log = [];  // {story: text} | {clear: true} | {notice: line}
  window.__talewispLog = log;
  window.__talewispBoxes = 0;  // boxes opened so far

  // Each attribute record carries the value before it; the value it set is the next record's
  // old value, or the current one.
  function attributeValues(records) {
    const values = new Map();
    const older = new Map();  // element -> attribute -> the old value of its later record
    for (let i = records.length - 1; i >= 0; --i) {
      const r = records[i];
      if (r.type !== "attributes") continue;
      if (!older.has(r.target)) older.set(r.target, new Map());
      const byName = older.get(r.target);
      values.set(r, byName.has(r.attributeName) ? byName.get(r.attributeName) : r.target.getAttribute(r.attributeName));
      byName.set(r.attributeName, r.oldValue);
    }
    return values;
  }

  function boxLines(dialog) {
    const icon = dialog.dataset.icon;
    const title = dialog.querySelector(".box-title").textContent;
    const text = dialog.querySelector(".box-text").textContent;
    return "--- " + icon + ": " + title + "\n" + text + "\n---";
  }

  function start() {
    const game = document.getElementById("game");
    const story = document.querySelector("#game .story");
    const caption = document.querySelector("#game .caption");
    const client = document.querySelector("#game .client");
    const surface = document.querySelector("#game .surface");
    const dialog = document.getElementById("box");
    const ended = document.getElementById("ended");
    if (story === null) return;  // not the page (a blank tab the browser reloaded)
    // The caption the window is shown with is its own, not one the game set: a caption given
    // while the window is hidden is not seen.
    let shown = !game.hidden;
    const observer = new MutationObserver((records) => {
      const values = attributeValues(records);
      for (const r of records) {
        if (r.target === story && r.type === "childList") {
          // Clearing puts a fresh block in place of the old one.
          log.push({ clear: true });
        } else if (r.target === story) {
          log.push({ notice: values.get(r) === "true" ? "--- output: editable" : "--- output: locked" });
        } else if (r.target === game) {
          shown = values.get(r) === null;
        } else if (r.target === caption) {
          if (shown && r.addedNodes.length > 0) log.push({ notice: "--- caption: " + r.addedNodes[0].data });
        } else if (r.target === client) {
          const value = values.get(r);
          if (value === null) continue;  // put back as the window was created
          if (r.attributeName === "data-background") log.push({ notice: "--- background: " + value });
          if (r.attributeName === "data-box-width") log.push({ notice: "--- boxes: " + value + " cm" });
          if (r.attributeName === "data-shrinking") log.push({ notice: "--- timer: " + value });
        } else if (r.target === surface) {
          for (const n of r.addedNodes) log.push({ notice: "--- surface: " + n.textContent.replace(/\r/g, "\\r") });
        } else if (r.target === dialog) {
          if (values.get(r) !== null) {
            log.push({ notice: boxLines(dialog) });
            ++window.__talewispBoxes;
          }
        } else if (r.target === ended) {
          if (values.get(r) === null) log.push({ notice: "--- end" });
        } else if (r.type === "childList") {
          // Text added to a block of the story (perhaps cleared away since).
          // (The echo of a typed command stands in an element of its own.)
          const text = [...r.addedNodes].map((n) => (n.nodeType === Node.TEXT_NODE ? n.data : n.nodeName === "SPAN" ? n.textContent : ""))
            .join("");
          if (text !== "") log.push({ story: text });
        }
      }
    });
    observer.observe(story, { childList: true, subtree: true, attributes: true, attributeOldValue: true, attributeFilter: ["contenteditable"] });
    observer.observe(game, { attributes: true, attributeOldValue: true, attributeFilter: ["hidden"] });
    observer.observe(caption, { childList: true });
    observer.observe(client, { attributes: true, attributeOldValue: true });
    observer.observe(surface, { childList: true });
    observer.observe(dialog, { attributes: true, attributeOldValue: true, attributeFilter: ["open"] });
    observer.observe(ended, { attributes: true, attributeOldValue: true, attributeFilter: ["hidden"] });
  }
  document.addEventListener("DOMContentLoaded", start);
})();
