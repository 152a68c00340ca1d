// A gamepad plays the key bar: the d-pad (or the left stick) moves a chosen
// key among the key bar's buttons shown, A presses it as a tap would, B opens
// or closes every key ("keys"). The pads are read once an animation frame,
// and only while one is connected: without a pad this costs nothing.
"use strict";

(function () {
  // The standard mapping's buttons.
  const A = 0, B = 1, UP = 12, DOWN = 13, LEFT = 14, RIGHT = 15;
  // How far the left stick must lean to count as the d-pad.
  const DEAD_ZONE = 0.5;
  // A direction held this long moves again, and again at each interval.
  const REPEAT_DELAY_MS = 500, REPEAT_EVERY_MS = 180;

  let chosen = null; // the chosen key's button, while a pad is connected
  let frame = 0; // the pending animation frame, 0 while the pads are not read
  let held = null; // the buttons each pad held at the last reading, by its index
  const repeatAt = {}; // when a held direction moves again, by button

  // What the tests read: the animation frames the pads were read at, and
  // the chosen key's name.
  const state = { polls: 0, chosen: () => (chosen ? chosen.dataset.key : null) };
  window.gridvaneGamepad = state;
  if (typeof navigator.getGamepads !== "function") return;

  const keybar = document.getElementById("keybar");
  const more = document.getElementById("keybar-more");
  if (!keybar || !more) return;

  // The key buttons shown, in reading order.
  function shownKeys() {
    return [...keybar.querySelectorAll("button[data-key]")].filter((b) => b.offsetParent !== null);
  }

  function choose(button) {
    if (chosen === button) return;
    if (chosen) {
      chosen.classList.remove("chosen");
      chosen.removeAttribute("aria-current");
    }
    chosen = button;
    if (!chosen) return;
    chosen.classList.add("chosen");
    chosen.setAttribute("aria-current", "true");
    chosen.scrollIntoView({ block: "nearest", inline: "nearest" });
  }

  // The key offered of the same name as the one chosen, or else the first
  // one offered (or shown): a new prompt, or every key put away.
  function chooseAgain() {
    const keys = shownKeys();
    const offered = keys.filter((b) => b.parentElement.id === "keybar-keys");
    const name = chosen && chosen.dataset.key;
    choose(offered.find((b) => b.dataset.key === name) || offered[0] || keys[0] || null);
  }

  // The button a direction leads to from the chosen one: along the reading
  // order for left and right, to the row above or below (the key nearest
  // across) for up and down.
  function neighbour(direction) {
    const keys = shownKeys();
    const at = keys.indexOf(chosen);
    if (at < 0) return keys[0] || null;
    if (direction === LEFT) return keys[Math.max(at - 1, 0)];
    if (direction === RIGHT) return keys[Math.min(at + 1, keys.length - 1)];
    // Rows as laid out: a button that starts below the last one's top starts a row.
    const rows = [];
    let top = -Infinity;
    for (const b of keys) {
      const r = b.getBoundingClientRect();
      if (r.top >= top + 1 || !rows.length) rows.push([]);
      top = r.top;
      rows[rows.length - 1].push({ b, centre: r.left + r.width / 2 });
    }
    const row = rows.findIndex((keysOfRow) => keysOfRow.some((k) => k.b === chosen));
    const to = rows[row + (direction === UP ? -1 : 1)];
    if (!to) return chosen;
    const r = chosen.getBoundingClientRect(), centre = r.left + r.width / 2;
    let best = to[0];
    for (const k of to) if (Math.abs(k.centre - centre) < Math.abs(best.centre - centre)) best = k;
    return best.b;
  }

  function pressed(pad, index) {
    const button = pad.buttons && pad.buttons[index];
    return !!button && (typeof button === "object" ? button.pressed : button === 1);
  }

  // The buttons a pad holds, the stick counted as the d-pad.
  function holding(pad) {
    const axes = pad.axes || [];
    const x = Number(axes[0]) || 0, y = Number(axes[1]) || 0;
    return {
      [A]: pressed(pad, A),
      [B]: pressed(pad, B),
      [UP]: pressed(pad, UP) || y < -DEAD_ZONE,
      [DOWN]: pressed(pad, DOWN) || y > DEAD_ZONE,
      [LEFT]: pressed(pad, LEFT) || x < -DEAD_ZONE,
      [RIGHT]: pressed(pad, RIGHT) || x > DEAD_ZONE,
    };
  }

  function act(button) {
    if (chosen && (!chosen.isConnected || chosen.offsetParent === null)) chooseAgain();
    if (button === A) {
      if (chosen && window.gridvaneInput) window.gridvaneInput.press(chosen.dataset.key);
    } else if (button === B) {
      // B opens or closes every key ("keys"), so that any key can be reached.
      more.click();
      if (!chosen || chosen.offsetParent === null) chooseAgain();
    } else {
      choose(neighbour(button));
    }
  }

  function readPads(now) {
    state.polls++;
    const pads = [...navigator.getGamepads()].filter((pad) => pad && pad.connected);
    const was = held || {};
    held = {};
    for (const pad of pads) {
      const holds = holding(pad), before = was[pad.index];
      held[pad.index] = holds;
      // A pad's first reading is what it held already: a press that only
      // woke the pad plays no key.
      if (!before) continue;
      for (const button of [A, B, UP, DOWN, LEFT, RIGHT]) {
        if (!holds[button]) continue;
        if (!before[button]) {
          repeatAt[button] = now + REPEAT_DELAY_MS;
          act(button);
        } else if (button >= UP && now >= repeatAt[button]) {
          repeatAt[button] = now + REPEAT_EVERY_MS;
          act(button);
        }
      }
    }
  }

  // Gamepad code never throws into the page: what fails is told once in
  // the console, and the pads are read again at the next frame.
  let told = false;
  function guarded(what) {
    return (...args) => {
      try {
        what(...args);
      } catch (e) {
        if (!told) console.warn("Gridvane: the gamepad failed:", e);
        told = true;
      }
    };
  }

  const poll = (now) => {
    frame = requestAnimationFrame(poll);
    guarded(readPads)(now);
  };

  function stop() {
    if (frame) cancelAnimationFrame(frame);
    frame = 0;
    held = null;
    choose(null);
  }

  function connected() {
    try {
      return [...navigator.getGamepads()].some((pad) => pad && pad.connected);
    } catch (e) {
      return false;
    }
  }

  window.addEventListener("gamepadconnected", guarded(() => {
    if (!frame) frame = requestAnimationFrame(poll);
    if (!chosen || !chosen.isConnected) chooseAgain();
  }));
  window.addEventListener("gamepaddisconnected", guarded(() => {
    if (!connected()) stop();
  }));
  document.addEventListener("gridvane-prompt", guarded(() => {
    if (frame) chooseAgain();
  }));
})();
