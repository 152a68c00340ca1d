// Taps on the console: a tap (or a click) on a menu line that shows a key
// the game waits for presses that key, as the key bar does; on the team
// list the team's number is typed and ended by Enter. The game finds the
// lines (gridvane_menu_keys_at); a tap anywhere else does nothing, and a
// replay takes no taps on its lines.
"use strict";

(function () {
  const ROWS = 25;
  const canvas = document.getElementById("console");

  // The cell under a point of the page, 1-based, or null off the console.
  // The canvas's box is the console's, however its pixels are drawn.
  function cellAt(x, y) {
    const box = canvas.getBoundingClientRect();
    if (!(box.width > 0 && box.height > 0)) return null;
    const columns = window.gridvane.screenCells().columns;
    const column = Math.floor(((x - box.left) / box.width) * columns) + 1;
    const row = Math.floor(((y - box.top) / box.height) * ROWS) + 1;
    if (row < 1 || row > ROWS || column < 1 || column > columns) return null;
    return { row, column };
  }

  // The bytes a tap on the cell sends, in order: none off a menu line.
  function keysAt(cell) {
    if (typeof Module === "undefined" || !Module._gridvane_menu_keys_at) return [];
    const keys = [];
    for (let i = 0; ; ++i) {
      const next = Module._gridvane_menu_keys_at(cell.row, cell.column, i);
      if (next < 0) return keys;
      keys.push(next);
    }
  }

  canvas.addEventListener("pointerdown", (e) => {
    if (e.button !== 0 || !e.isPrimary) return;
    if (e.pointerType !== "touch" && e.pointerType !== "mouse") return;
    const input = window.gridvaneInput;
    if (!input || input.sitting() === "replay" || !input.prompt()) return;
    const cell = cellAt(e.clientX, e.clientY);
    const keys = cell ? keysAt(cell) : [];
    if (!keys.length) return;
    // Held from the browser, so that the tap counts at once and selects
    // nothing; the keys go in as the key bar's, which keeps the canvas's focus.
    e.preventDefault();
    for (const key of keys) input.press(input.keyOfByte(key));
  });
})();
