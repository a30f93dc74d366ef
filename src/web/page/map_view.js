"use strict";
// The player's map on the page: the rooms seen, drawn north up as SVG from the engine's
// compass layout, the current one marked and each way labelled with the line typed; below it
// the same map as a list (each room with its ways out) for screen readers.
var Talewisp = window.Talewisp || (window.Talewisp = {});

Talewisp.MapView = class {
  constructor(game, dialog) {
    this.game = game;
    this.dialog = dialog;
    this.picture = dialog.querySelector(".map-picture");
    this.list = dialog.querySelector(".map-list");
    dialog.querySelector(".map-close").addEventListener("click", () => dialog.close());
    dialog.addEventListener("close", () => game.focusCommand());
  }

  // Opens the map of the game as it stands.
  open() {
    if (!this.game.ready() || this.dialog.open) return;
    const text = this.game.engine.seenMap();
    if (text === "") return;
    this.show(JSON.parse(text));
    this.dialog.showModal();
    this.dialog.querySelector(".map-close").focus();
    this.scrollToCurrent();
  }

  // A drawing wider or taller than the dialog scrolls: the current room is brought to the middle.
  scrollToCurrent() {
    const here = this.picture.querySelector(".map-here rect");
    if (!here) return;
    const view = this.picture.getBoundingClientRect(), box = here.getBoundingClientRect();
    this.picture.scrollLeft += box.left + box.width / 2 - (view.left + view.width / 2);
    this.picture.scrollTop += box.top + box.height / 2 - (view.top + view.height / 2);
  }

  show(map) {
    this.list.replaceChildren(...map.rooms.map((room, index) => this.listed(map, room, index)));
    this.picture.replaceChildren(Talewisp.MapView.drawing(map));
  }

  listed(map, room, index) {
    const item = document.createElement("li");
    item.textContent = room.name + (room.current ? " — вы здесь" : "");
    if (room.current) item.className = "map-here";
    const ways = map.ways.filter((way) => way.from === index);
    if (ways.length > 0) {
      const out = document.createElement("ul");
      for (const way of ways) {
        const line = document.createElement("li");
        line.textContent = way.line + " → " + map.rooms[way.to].name;
        out.appendChild(line);
      }
      item.appendChild(out);
    }
    return item;
  }

  // The SVG picture: boxes on a grid (in ems of the page's text, so it grows with A+), north up.
  static drawing(map) {
    const svgNs = "http://www.w3.org/2000/svg";
    const make = (name, attributes, text) => {
      const element = document.createElementNS(svgNs, name);
      for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
      if (text !== undefined) element.textContent = text;
      return element;
    };
    const em = 16;  // the drawing's unit; the SVG scales to the page's text size
    const widest = Math.max(6, ...map.rooms.map((room) => Math.min(room.name.length, 24)));
    const boxWidth = (widest * 0.62 + 1.2) * em;
    const boxHeight = 2.2 * em;
    const wayWidth = Math.max(3, ...map.ways.map((way) => Math.min(way.line.length, 16))) * 0.62 * em;
    const cellWidth = boxWidth + wayWidth + 1.5 * em;
    const cellHeight = boxHeight + 3.2 * em;
    const xs = map.rooms.map((room) => room.x), ys = map.rooms.map((room) => room.y);
    const minX = Math.min(0, ...xs), maxX = Math.max(0, ...xs);
    const minY = Math.min(0, ...ys), maxY = Math.max(0, ...ys);
    const margin = em;
    const width = 2 * margin + (maxX - minX) * cellWidth + boxWidth;
    const height = 2 * margin + (maxY - minY) * cellHeight + boxHeight;
    const svg = make("svg", { viewBox: `0 0 ${width} ${height}`, width: width / em + "em", height: height / em + "em",
                              class: "map-drawing", role: "img", "aria-label": "Рисунок карты",
                              // Shrunk to fit the dialog, but never past where its names can be read.
                              style: `min-width: ${(0.6 * width / em).toFixed(2)}em` });
    const box = (index) => {
      const room = map.rooms[index];
      return { x: margin + (room.x - minX) * cellWidth, y: margin + (maxY - room.y) * cellHeight, w: boxWidth, h: boxHeight };
    };
    const centre = (b) => ({ x: b.x + b.w / 2, y: b.y + b.h / 2 });
    // Where the line from the box's centre towards `to` leaves the box.
    const edge = (b, to) => {
      const c = centre(b), dx = to.x - c.x, dy = to.y - c.y;
      const s = Math.min(dx === 0 ? Infinity : b.w / 2 / Math.abs(dx), dy === 0 ? Infinity : b.h / 2 / Math.abs(dy));
      return { x: c.x + dx * s, y: c.y + dy * s };
    };
    const defs = make("defs", {});
    const marker = make("marker", { id: "map-arrow", viewBox: "0 0 10 10", refX: 10, refY: 5, markerWidth: 7,
                                    markerHeight: 7, orient: "auto-start-reverse" });
    marker.appendChild(make("path", { d: "M0 0L10 5L0 10z", class: "map-arrowhead" }));
    defs.appendChild(marker);
    svg.appendChild(defs);
    for (const way of map.ways) {
      const from = box(way.from), to = box(way.to);
      const a = centre(from), b = centre(to);
      const length = Math.hypot(b.x - a.x, b.y - a.y);
      if (length < 1) continue;
      // A little to the right of the direction of travel: a way and the way back side by side.
      const right = { x: -(b.y - a.y) / length, y: (b.x - a.x) / length };
      const shift = 0.3 * em;
      const start = edge(from, { x: b.x + right.x * shift, y: b.y + right.y * shift });
      const end = edge(to, { x: a.x + right.x * shift, y: a.y + right.y * shift });
      svg.appendChild(make("line", { x1: start.x + right.x * shift, y1: start.y + right.y * shift, x2: end.x + right.x * shift,
                                     y2: end.y + right.y * shift, class: "map-way", "marker-end": "url(#map-arrow)" }));
      const mark = way.step === "up" ? " ↑" : way.step === "down" ? " ↓" : "";
      // Cut as the cells are spaced for it, so a long line does not run over the rooms beside.
      const line = way.line.length > 16 ? way.line.slice(0, 15) + "…" : way.line;
      const label = line + mark;
      const labelWidth = label.length * 0.55 * em;
      const clear = Math.abs(right.x) * labelWidth / 2 + Math.abs(right.y) * 0.6 * em + 0.3 * em;
      svg.appendChild(make("text", { x: (start.x + end.x) / 2 + right.x * clear, y: (start.y + end.y) / 2 + right.y * clear,
                                     class: "map-way-label", "text-anchor": "middle", "dominant-baseline": "central" }, label));
    }
    map.rooms.forEach((room, index) => {
      const b = box(index);
      const group = make("g", { class: room.current ? "map-room map-here" : "map-room" });
      group.appendChild(make("rect", { x: b.x, y: b.y, width: b.w, height: b.h, rx: 0.4 * em }));
      const shown = room.name.length > 24 ? room.name.slice(0, 23) + "…" : room.name;
      group.appendChild(make("text", { x: b.x + b.w / 2, y: b.y + b.h / 2, "text-anchor": "middle",
                                       "dominant-baseline": "central" }, shown));
      svg.appendChild(group);
    });
    return svg;
  }
};
