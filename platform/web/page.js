// The page around the game: the canvas, the keyboard, the speaker, the game
// folder in the browser's storage (with the log of every game in Games/), and
// the bar beside the console, which also plays a log back. The game
// (gridvane.js) calls into window.gridvanePage from its waits; tests read the
// console back through window.gridvane.
"use strict";

(function () {
  const GAME_FOLDER = "/gridvane";
  const SHIPPED_FOLDER = "/shipped";
  const LOG_FOLDER = GAME_FOLDER + "/Games";
  // An opened log is copied here, outside the game folder: it is played, not kept.
  const REPLAY_FOLDER = "/replay";
  const FRAME_WIDTH = 720, FRAME_HEIGHT = 400;
  // Loud enough beside other pages, as a square wave is harsh at full scale.
  const VOLUME = 0.08;
  // Tone changes reach the audio clock this much later than the game made
  // them, so that changes made close together keep their spacing.
  const AUDIO_LEAD_S = 0.03;

  // The console's canvas has as many pixels as the screen gives it; the frame
  // as the game drew it, pixel for pixel, is kept beside it.
  const canvas = document.getElementById("console");
  const context = canvas.getContext("2d");
  const frameCanvas = document.createElement("canvas");
  frameCanvas.width = FRAME_WIDTH;
  frameCanvas.height = FRAME_HEIGHT;
  const frameContext = frameCanvas.getContext("2d");
  const frame = frameContext.createImageData(FRAME_WIDTH, FRAME_HEIGHT);
  const status = document.getElementById("status");
  const replayStatus = document.getElementById("replay-status");

  // What the test hook and the measurements read.
  const hook = {
    state: "loading", // then "playing", "ended" or "stopped"
    sitting: "game", // or "replay" or "season": what plays (or played last)
    message: "",
    frames: 0, // frames put on the canvas
    firstFrameAt: 0, // performance.now() of the first one
    lastFrameAt: 0, // and of the last one
    lastKeyAt: 0, // the time stamp of the last key event the game was given
    syncs: 0, // completed writes of the game folder to the browser's storage
    syncing: false,
    syncsWanted: 0, // times the game folder was to be written
    syncedThrough: 0, // how many of those the last completed write covers
    screenText,
    screenCells,
    audioState: () => (audio ? audio.state : "none"),
    consoleKey: (init) => consoleKey(new KeyboardEvent("keydown", init)),
    canvasMismatches,
    toneLog: null, // set to [] to have every tone change logged: [hz, game s, audio s]
    readings: [], // every text put in the screen reader region, oldest first
    hiddenMs: 0, // how long the page was hidden: the game's time stood still
  };
  window.gridvane = hook;

  // ---- the console read back ----

  let codePage = null; // Unicode of each code of the code page
  let pagePointer = 0, pageColumns = 80;
  // The last page shown, copied when the game's own copy went with the game.
  let keptPage = null;

  function cellsOfRow(row) {
    const out = [];
    const bytes = keptPage || Module.HEAPU8, base = keptPage ? 0 : pagePointer;
    for (let c = 0; c < pageColumns; ++c) {
      const at = base + (row * pageColumns + c) * 2;
      const code = bytes[at], attr = bytes[at + 1];
      out.push({
        ch: String.fromCodePoint(codePage[code]), code, attr,
        fg: attr & 15, bg: (attr >> 4) & 7, blink: (attr & 128) !== 0,
      });
    }
    return out;
  }

  // The 25 visible rows as the terminal shows them: in the 40-column mode
  // each cell takes two columns, its character and a blank.
  function screenText() {
    if (!codePage) return "";
    const rows = [];
    for (let r = 0; r < 25; ++r) {
      const chars = cellsOfRow(r).map((cell) => cell.ch);
      rows.push(pageColumns === 40 ? chars.map((ch) => ch + " ").join("") : chars.join(""));
    }
    return rows.join("\n");
  }

  // The cells of the 25 visible rows as the console holds them (40 or 80 a
  // row): character, code, attribute, colours and blink.
  function screenCells() {
    if (!codePage) return { columns: 80, rows: [] };
    const rows = [];
    for (let r = 0; r < 25; ++r) rows.push(cellsOfRow(r));
    return { columns: pageColumns, rows };
  }

  // Pixels of the frame kept that differ from the frame drawn whole, and of
  // the canvas that differ from the canvas drawn whole from it: the cells
  // drawn one by one must add up to it. -1 while no game runs.
  function canvasMismatches() {
    const pointer = Module._gridvane_frame_as_drawn();
    if (!pointer) return -1;
    const differ = (want, got) => {
      let wrong = 0;
      for (let i = 0; i < want.length; i += 4)
        if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) wrong++;
      return wrong;
    };
    const want = Module.HEAPU8.subarray(pointer, pointer + FRAME_WIDTH * FRAME_HEIGHT * 4);
    const kept = frameContext.getImageData(0, 0, FRAME_WIDTH, FRAME_HEIGHT).data;
    const whole = document.createElement("canvas");
    const wholeContext = whole.getContext("2d");
    const wholeSharp = document.createElement("canvas");
    sizeCanvas(whole, wholeContext, wholeSharp, wholeSharp.getContext("2d"),
               canvas.width, canvas.height);
    const shown = (c) => c.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    return differ(want, kept) + differ(shown(whole), shown(canvas));
  }

  // ---- the game's time ----

  // The game's clock is the browser's, standing still while the page is
  // hidden: a player called away loses no time on the play clock.
  let hiddenSince = null;
  function gameNow() {
    return (hiddenSince ?? performance.now()) - hook.hiddenMs;
  }
  function visibilityChanged() {
    const hidden = document.visibilityState === "hidden";
    if (hidden && hiddenSince === null) {
      hiddenSince = performance.now();
    } else if (!hidden && hiddenSince !== null) {
      hook.hiddenMs += performance.now() - hiddenSince;
      hiddenSince = null;
      // A wait for the page to show again ends now.
      if (wake) wake();
    }
  }
  document.addEventListener("visibilitychange", visibilityChanged);
  visibilityChanged();

  // ---- the screen reader's view ----

  // What the screen says is told in a live region once it settled, so that
  // a burst of changes (a play being run) is told once, at its end; and
  // only the parts that changed: the scoreboard, the message, the rest.
  const READ_SETTLE_MS = 300, READ_LONGEST_MS = 1500, READINGS_KEPT = 20;
  const reader = document.getElementById("reader");
  let told = { score: "", clock: "", message: "", body: "" };
  let toTell = null, tellTimer = 0, tellDue = 0;
  function readOut(score, clock, message, body) {
    toTell = { score, clock, message, body };
    const now = performance.now();
    if (!tellTimer) tellDue = now + READ_LONGEST_MS;
    clearTimeout(tellTimer);
    tellTimer = setTimeout(tell, Math.max(0, Math.min(READ_SETTLE_MS, tellDue - now)));
  }
  function tell() {
    tellTimer = 0;
    const parts = ["score", "message", "body"].filter((k) => toTell[k] && toTell[k] !== told[k]);
    told = toTell;
    if (!parts.length) return;
    // The game's clock runs at a call: it is told with the scoreboard, not each second.
    const texts = parts.map((k) => (k === "score" && told.clock ? told.score + "\n" + told.clock : told[k]));
    const said = document.createElement("div");
    for (const line of texts.flatMap((text) => text.split("\n"))) {
      const p = document.createElement("p");
      p.textContent = line;
      said.append(p);
    }
    reader.append(said);
    while (reader.childElementCount > READINGS_KEPT) reader.firstElementChild.remove();
    hook.readings.push(texts.join("\n"));
  }

  // ---- keys ----

  const keys = [];
  let wake = null; // ends the game's current wait

  // The keys as the terminal and the window deliver them, from the hosts' own
  // table (keys.js, written when the page is built); the game starts once it
  // is in.
  let keyTable = null;
  function loadKeyTable(done) {
    const script = document.createElement("script");
    script.src = "keys.js";
    script.onload = () => {
      keyTable = window.gridvaneKeyTable;
      done();
    };
    script.onerror = () => window.gridvanePage.gameEnded("Gridvane stopped: keys.js did not load");
    document.head.append(script);
  }

  // The console key of a keyboard event, or -1 for a key the game has no
  // use for (left to the browser).
  function consoleKey(e) {
    if (!keyTable) return -1;
    // Right Alt types characters on most layouts: only the left one is Alt.
    const altGr = e.getModifierState && e.getModifierState("AltGraph");
    const alt = e.altKey && !altGr, ctrl = e.ctrlKey && !altGr;
    const forms = keyTable.named.get(e.key);
    if (forms)
      return forms[(e.shiftKey ? keyTable.SHIFT : 0) | (ctrl ? keyTable.CTRL : 0) |
                   (alt ? keyTable.ALT : 0)];
    if ([...e.key].length !== 1 || e.metaKey) return -1;
    // Ctrl with a character is the browser's (copy, paste, find, close).
    if (ctrl) return -1;
    if (alt) return keyTable.alt.get(e.key.toLowerCase()) ?? -1;
    const cp = e.key.codePointAt(0);
    if (cp < 128) return cp;
    const byte = codePage ? codePage.indexOf(cp, 128) : -1;
    return byte >= 128 ? byte : -1;
  }

  document.addEventListener("keydown", (e) => {
    startAudio();
    // Buttons and the file chooser of the bar keep Enter and the space bar.
    const t = e.target;
    if (t && t !== document.body && (t.tagName === "BUTTON" || t.tagName === "INPUT" ||
                                     t.tagName === "SUMMARY") && (e.key === "Enter" || e.key === " "))
      return;
    const key = consoleKey(e);
    if (key < 0) return;
    // Kept from the browser: F1 help, F5 reload, F3 find, Backspace, Tab focus, ...
    e.preventDefault();
    queueKey(key, e.timeStamp);
  });
  document.addEventListener("pointerdown", startAudio);

  function queueKey(key, timeStamp) {
    if (hook.state !== "playing") return;
    keys.push(key);
    hook.lastKeyAt = timeStamp;
    if (wake) wake();
  }

  // ---- the key bar ----

  // The keys the game waits for, as buttons for a touch screen. Each button's
  // data-key names its key as KeyboardEvent.key does ("A", "7", "Enter",
  // "Escape", "Backspace", "F1", " " for the space bar), and a tap on it goes
  // through the key table as that key pressed without modifiers would.
  const keybar = document.getElementById("keybar");
  const keybarCaption = document.getElementById("keybar-caption");
  const keybarKeys = document.getElementById("keybar-keys");
  const keybarAll = document.getElementById("keybar-all");
  const keybarMore = document.getElementById("keybar-more");
  // The key of each byte the game reads at a prompt.
  const KEY_OF_BYTE = { "\r": "Enter", "\b": "Backspace", "\x1b": "Escape", "\0": "F1" };
  const KEY_LABELS = { Enter: "Enter", Backspace: "\u232b", Escape: "Esc", F1: "F1", " ": "Space" };
  const DIGITS = "0123456789", LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Every key the game uses anywhere.
  const ALL_KEYS = [...DIGITS, ...LETTERS, "Enter", "Backspace", "Escape", "+", "-", "F1", " "];
  // What the space bar does where any other key passes over the choice.
  const OTHER_KEY = { ANY_KEY: "Continue", DEFENSE_CHANGE: "Play", DEFENSIVE_SET: "Keep",
                      PASS_COVERAGE: "Keep", PASS_RUSH: "Keep" };
  // A replay takes the viewer's keys, whatever the game it plays waited for.
  const REPLAY_KEYS = [[" ", "Pause"], ["+", "+"], ["-", "-"], ["E", "End"], ["Q", "Stop"]];

  function keyButton(name, label) {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.key = name;
    button.setAttribute("inputmode", "none");
    button.textContent = label || KEY_LABELS[name] || name;
    if (name === "Escape") button.title = "Esc: a time out at a play call";
    if (name === "F1") button.title = "F1: the defense's menus";
    return button;
  }

  // A key of the bar pressed: the key as a keyboard would give it, and the
  // keys back to the canvas.
  function pressBarKey(name) {
    startAudio();
    const key = consoleKey({ key: name, shiftKey: false, ctrlKey: false, altKey: false,
                             metaKey: false });
    if (key >= 0) queueKey(key, performance.now());
    canvas.focus({ preventScroll: true });
  }
  for (const area of [keybarKeys, keybarAll]) {
    // On pointerdown, held from the browser, so that the button takes no
    // focus (which could bring up a soft keyboard) and the tap counts at once.
    area.addEventListener("pointerdown", (e) => {
      const button = e.target.closest("button[data-key]");
      if (!button || e.button !== 0) return;
      e.preventDefault();
      pressBarKey(button.dataset.key);
    });
    // A button pressed by the keyboard or a screen reader: no pointer before it.
    area.addEventListener("click", (e) => {
      const button = e.target.closest("button[data-key]");
      if (button && e.detail === 0) pressBarKey(button.dataset.key);
    });
  }
  keybarMore.addEventListener("pointerdown", (e) => e.preventDefault());
  keybarMore.addEventListener("click", () => {
    keybarAll.hidden = !keybarAll.hidden;
    keybarMore.setAttribute("aria-expanded", keybarAll.hidden ? "false" : "true");
    canvas.focus({ preventScroll: true });
    fitCanvas();
  });
  for (const name of ALL_KEYS) keybarAll.append(keyButton(name));

  // The keys of a prompt, by their names, each with its label or null.
  function promptKeys(kind, bytes, anyKey) {
    if (hook.sitting === "replay") return REPLAY_KEYS;
    if (kind === "ANY_KEY") return [[" ", "Continue"]];
    const out = [];
    const add = (name) => {
      if (!out.some(([n]) => n === name)) out.push([name, null]);
    };
    if (kind === "NUMBER") {
      for (const d of DIGITS) add(d);
      add("Backspace");
      add("Enter");
      return out;
    }
    for (const byte of bytes) add(KEY_OF_BYTE[byte] || byte);
    if (anyKey && OTHER_KEY[kind]) out.push([" ", OTHER_KEY[kind]]);
    return out;
  }

  let promptsShown = 0;
  let shownPrompt = null; // what the game waits for: { kind, bytes, anyKey, what }
  function showPrompt(kind, bytes, anyKey, what) {
    shownPrompt = { kind, bytes, anyKey: !!anyKey, what };
    keybarKeys.textContent = "";
    for (const [name, label] of promptKeys(kind, bytes, anyKey))
      keybarKeys.append(keyButton(name, label));
    keybarCaption.textContent = hook.sitting === "replay" ? "replay" : what;
    keybar.dataset.kind = kind;
    keybar.dataset.what = what;
    keybar.dataset.prompts = String(++promptsShown);
    fitCanvas();
    document.dispatchEvent(new CustomEvent("gridvane-prompt", { detail: shownPrompt }));
  }

  // For the page's other scripts (taps on the console, the gamepad): a key
  // pressed as the key bar presses it, and the prompt the game shows.
  window.gridvaneInput = {
    press: pressBarKey,
    // The key bar's name of a byte the game reads.
    keyOfByte: (byte) => {
      const ch = String.fromCharCode(byte);
      return KEY_OF_BYTE[ch] || ch.toUpperCase();
    },
    prompt: () => shownPrompt,
    sitting: () => hook.sitting,
  };

  // ---- the speaker ----

  // The speaker's timer divides this clock by a whole number, so that is the
  // tone it makes.
  const TIMER_HZ = 1193182;
  // Each change sounds at least this long, so that changes made with no wait
  // between them (the kick's sweep) are heard one by one, as in the terminal.
  const MIN_CHANGE_S = 0.0005;
  // Longest wait between two changes that is kept whole when the sound runs
  // late (after the kick's sweep); longer ones give up their surplus.
  const KEPT_GAP_S = 0.06;

  let audio = null, wave = null, level = null, master = null;
  let audioOffset = 0, lastToneAt = -1e9, lastScheduled = 0;
  let muted = localStorage.getItem("gridvane.muted") === "1";

  // Browsers let a page sound only after the player pressed a key or clicked.
  function startAudio() {
    if (audio) {
      if (audio.state === "suspended") audio.resume();
      return;
    }
    audio = new AudioContext();
    wave = audio.createOscillator();
    wave.type = "square";
    level = audio.createGain();
    level.gain.value = 0;
    master = audio.createGain();
    master.gain.value = muted ? 0 : VOLUME;
    wave.connect(level).connect(master).connect(audio.destination);
    wave.start();
  }

  function tone(hz) {
    if (!audio) return;
    const now = performance.now() / 1000;
    // The game's moments carried over to the audio clock: anew after a pause
    // in the sound, or when the audio clock ran ahead.
    if (now - lastToneAt > 0.5 || now + audioOffset < audio.currentTime)
      audioOffset = audio.currentTime - now + AUDIO_LEAD_S;
    // A change keeps its distance to the one before (up to the kept gap),
    // however late the sound runs, and sounds at least the shortest change.
    const gap = Math.max(MIN_CHANGE_S, Math.min(now - lastToneAt, KEPT_GAP_S));
    const at = Math.max(now + audioOffset, lastScheduled + gap);
    lastToneAt = now;
    lastScheduled = at;
    if (hz > 0) {
      const real = TIMER_HZ / Math.max(1, Math.floor(TIMER_HZ / hz));
      wave.frequency.setValueAtTime(real, at);
      level.gain.setValueAtTime(1, at);
    } else {
      level.gain.setValueAtTime(0, at);
    }
    if (hook.toneLog) hook.toneLog.push([hz, now, at]);
  }

  const muteBox = document.getElementById("mute");
  muteBox.checked = muted;
  muteBox.addEventListener("change", () => {
    muted = muteBox.checked;
    localStorage.setItem("gridvane.muted", muted ? "1" : "0");
    if (master) master.gain.value = muted ? 0 : VOLUME;
    muteBox.blur();
  });

  // ---- the canvas ----

  // The frame is shown at the console's 4:3 shape, as large as fits, on a
  // canvas of as many pixels as it covers on the screen. Nearest-pixel
  // scaling would drop or double columns at most sizes, so the frame is
  // first drawn at the next whole-number multiple at or above the scale
  // (each pixel a sharp block) and that is scaled down smoothly: each
  // column and row of the frame keeps its share of the light at any size.
  const sharp = document.createElement("canvas");
  const sharpContext = sharp.getContext("2d");
  // How far above and below a changed rectangle the smooth scaling reaches,
  // in the canvas's pixels: it blends each with a neighbour.
  const FILTER_MARGIN = 2;

  // The rectangle of the frame at (x, y) drawn onto a canvas through its
  // sharp copy. The whole picture is drawn each time, clipped to the rows
  // the rectangle reaches: the scaling's blend of a pixel can come out a
  // shade apart when the drawing starts elsewhere along its row, so every
  // row is drawn from its start, exactly as in a drawing of the whole.
  function showRect(target, targetContext, copy, copyContext, x, y, width, height) {
    const kx = copy.width / FRAME_WIDTH, ky = copy.height / FRAME_HEIGHT;
    copyContext.drawImage(frameCanvas, x, y, width, height, x * kx, y * ky, width * kx,
                          height * ky);
    const sy = target.height / FRAME_HEIGHT;
    const top = Math.max(0, Math.floor(y * sy) - FILTER_MARGIN);
    const bottom = Math.min(target.height, Math.ceil((y + height) * sy) + FILTER_MARGIN);
    targetContext.save();
    targetContext.beginPath();
    targetContext.rect(0, top, target.width, bottom - top);
    targetContext.clip();
    targetContext.drawImage(copy, 0, 0, target.width, target.height);
    targetContext.restore();
  }

  // A canvas (and its sharp copy) of width × height pixels, drawn whole.
  function sizeCanvas(target, targetContext, copy, copyContext, width, height) {
    target.width = width;
    target.height = height;
    copy.width = FRAME_WIDTH * Math.max(1, Math.ceil(width / FRAME_WIDTH));
    copy.height = FRAME_HEIGHT * Math.max(1, Math.ceil(height / FRAME_HEIGHT));
    copyContext.imageSmoothingEnabled = false;
    targetContext.imageSmoothingEnabled = true;
    targetContext.imageSmoothingQuality = "low"; // plain blending of neighbours
    showRect(target, targetContext, copy, copyContext, 0, 0, FRAME_WIDTH, FRAME_HEIGHT);
  }

  function resizeCanvas(width, height) {
    if (width > 0 && height > 0 && (width !== canvas.width || height !== canvas.height))
      sizeCanvas(canvas, context, sharp, sharpContext, width, height);
  }

  // The console as large as its room allows: the screen area less the key
  // bar's least width beside it (or its least height below it, upright).
  // The size is a whole number of the screen's pixels.
  const screenArea = document.getElementById("screen");
  function fitCanvas() {
    const room = screenArea.getBoundingClientRect();
    const barStyle = getComputedStyle(keybar);
    const below = getComputedStyle(screenArea).flexDirection === "column";
    const roomWidth = room.width - (below ? 0 : parseFloat(barStyle.minWidth) || 0);
    const roomHeight = room.height - (below ? parseFloat(barStyle.minHeight) || 0 : 0);
    const ratio = window.devicePixelRatio || 1;
    const width = Math.floor(Math.max(0, Math.min(roomWidth, (roomHeight * 4) / 3)) * ratio);
    const height = Math.floor((width * 3) / 4);
    canvas.style.width = width / ratio + "px";
    canvas.style.height = height / ratio + "px";
    resizeCanvas(width, height);
  }
  window.addEventListener("resize", fitCanvas);
  new ResizeObserver(fitCanvas).observe(screenArea);
  // The screen's own count of the pixels the canvas covers, where it tells
  // it (and it is near fitCanvas's: an emulated pixel ratio is left out of it).
  try {
    new ResizeObserver((entries) => {
      const pixels = entries[0].devicePixelContentBoxSize, css = entries[0].contentBoxSize;
      if (!pixels || !pixels[0] || !css || !css[0]) return;
      const ratio = window.devicePixelRatio || 1;
      const { inlineSize: width, blockSize: height } = pixels[0];
      if (Math.abs(width - css[0].inlineSize * ratio) < 2 &&
          Math.abs(height - css[0].blockSize * ratio) < 2)
        resizeCanvas(width, height);
    }).observe(canvas, { box: "device-pixel-content-box" });
  } catch (e) {
    // fitCanvas's count stands.
  }
  fitCanvas();

  // On a small screen the bar is put away behind a button and opened over
  // the page; a tap on the button leaves the keys with the console.
  const menu = document.getElementById("menu");
  const bar = document.getElementById("bar");
  function openBar(open) {
    bar.classList.toggle("open", open);
    menu.setAttribute("aria-expanded", open ? "true" : "false");
  }
  menu.addEventListener("pointerdown", (e) => e.preventDefault());
  menu.addEventListener("click", () => {
    openBar(!bar.classList.contains("open"));
    canvas.focus({ preventScroll: true });
  });
  // A game that ended or stopped has its word and "Start again" in the bar:
  // the bar opens by itself then.
  const startAgain = document.getElementById("again");
  new MutationObserver(() => {
    if (!startAgain.hidden) openBar(true);
  }).observe(startAgain, { attributes: true, attributeFilter: ["hidden"] });

  // ---- the game folder ----

  let syncAgain = false;

  // Writes the game folder to the browser's storage; one write at a time,
  // and one more when files changed meanwhile, so the last change is
  // always stored.
  function syncFiles() {
    hook.syncsWanted++;
    startSync();
  }
  function startSync() {
    if (hook.syncing) {
      syncAgain = true;
      return;
    }
    hook.syncing = true;
    const covers = hook.syncsWanted;
    FS.syncfs(false, (err) => {
      hook.syncing = false;
      if (err) say("Your games could not be stored in this browser: " + err);
      else {
        hook.syncs++;
        hook.syncedThrough = covers;
      }
      if (syncAgain) {
        syncAgain = false;
        startSync();
      }
    });
  }

  // The storage takes a file again only when its time stamp changed, and
  // the stamp counts whole milliseconds: a record the log got in the same
  // millisecond as the last write to the storage would stay out of it. So
  // every write and truncation moves the file's stamp on.
  function stampEveryChange() {
    const later = (node, before) => {
      if (node.timestamp <= before) node.timestamp = before + 1;
    };
    const write = FS.write;
    FS.write = function (stream, ...rest) {
      const before = stream.node.timestamp;
      const written = write.call(this, stream, ...rest);
      if (written > 0) later(stream.node, before);
      return written;
    };
    const truncate = FS.truncate;
    FS.truncate = function (path, length) {
      const node = typeof path === "string" ? FS.lookupPath(path, { follow: true }).node : path;
      const before = node.timestamp;
      truncate.call(this, path, length);
      later(node, before);
    };
  }

  function exists(path) {
    try {
      FS.stat(path);
      return true;
    } catch (e) {
      return false;
    }
  }

  function say(text) {
    status.textContent = text;
  }

  // Hands a file of the page's own to the browser as a download of that name.
  function download(path, name) {
    const link = document.createElement("a");
    // Not as text: a browser would add ".txt" to the name.
    link.href = URL.createObjectURL(new Blob([FS.readFile(path)], { type: "application/octet-stream" }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  document.getElementById("download").addEventListener("click", (e) => {
    e.currentTarget.blur();
    const path = GAME_FOLDER + "/Record";
    if (!exists(path)) {
      say("No game is recorded yet: the Record is written at the end of a game.");
      return;
    }
    download(path, "Record");
  });

  // The log written last: the running game's, or the last game's.
  function newestLog() {
    if (!exists(LOG_FOLDER)) return null;
    let newest = null;
    for (const name of FS.readdir(LOG_FOLDER)) {
      if (!name.endsWith(".log")) continue;
      const stat = FS.stat(LOG_FOLDER + "/" + name);
      if (!FS.isFile(stat.mode)) continue;
      const at = stat.mtime.getTime();
      if (!newest || at > newest.at || (at === newest.at && name > newest.name))
        newest = { name, at };
    }
    return newest && newest.name;
  }

  document.getElementById("download-replay").addEventListener("click", (e) => {
    e.currentTarget.blur();
    const name = newestLog();
    if (!name) {
      say("No game is logged yet: a game's log starts once both teams are chosen.");
      return;
    }
    download(LOG_FOLDER + "/" + name, name);
  });

  // A button of the bar that opens its hidden file chooser: the file chosen
  // goes to use(file), and the chooser is emptied for the next choice.
  function chooseFileWith(buttonId, chooserId, use) {
    const chooser = document.getElementById(chooserId);
    document.getElementById(buttonId).addEventListener("click", (e) => {
      e.currentTarget.blur();
      chooser.click();
    });
    chooser.addEventListener("change", () => {
      const file = chooser.files[0];
      chooser.value = "";
      if (file) use(file);
    });
  }

  // A log opened in the page ends what runs (a game is in its log as far as
  // it went) and is played back in its place.
  let pendingReplay = null; // its path, until the game takes it
  let replayWaiter = null; // the game waiting for a log, once it ended
  chooseFileWith("open-replay", "replay-file", async (file) => {
    if (typeof FS === "undefined" || hook.state === "loading") {
      say("The game is still loading: open the log again in a moment.");
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!exists(REPLAY_FOLDER)) FS.mkdir(REPLAY_FOLDER);
    for (const old of FS.readdir(REPLAY_FOLDER))
      if (old !== "." && old !== "..") FS.unlink(REPLAY_FOLDER + "/" + old);
    // Its own name, so that what the game says of it names the file.
    const name = file.name.replace(/[/\\]/g, "_") || "replay.log";
    FS.writeFile(REPLAY_FOLDER + "/" + name, bytes);
    pendingReplay = REPLAY_FOLDER + "/" + name;
    canvas.focus();
    if (replayWaiter) startReplay();
    else if (wake) wake();
  });

  // "Play a season" ends what runs, as an opened log does, and starts a
  // season in its place: the game takes this in place of a log's path.
  const SEASON_SITTING = ":season";
  document.getElementById("play-season").addEventListener("click", (e) => {
    e.currentTarget.blur();
    if (typeof FS === "undefined" || hook.state === "loading") {
      say("The game is still loading: ask for the season again in a moment.");
      return;
    }
    pendingReplay = SEASON_SITTING;
    canvas.focus();
    if (replayWaiter) startReplay();
    else if (wake) wake();
  });

  function startReplay() {
    const path = pendingReplay, start = replayWaiter;
    pendingReplay = null;
    replayWaiter = null;
    keys.length = 0;
    hook.state = "playing";
    hook.sitting = path === SEASON_SITTING ? "season" : "replay";
    hook.message = "";
    status.classList.remove("error");
    say("");
    again.hidden = true;
    start(path);
  }

  function showStatus(text) {
    replayStatus.textContent = text;
    replayStatus.hidden = !text;
  }

  chooseFileWith("add-season", "season-file", async (file) => {
    const name = file.name;
    // The game lists the files whose names match 19*.*; no other name is a season.
    if (!/^19/.test(name) || name.includes("/")) {
      say(`"${name}" is not stored: a season file's name starts with 19 (for example 1989.tms).`);
      return;
    }
    if (exists(GAME_FOLDER + "/" + name)) {
      say(`"${name}" is not stored: a file of that name is stored already.`);
      return;
    }
    FS.writeFile(GAME_FOLDER + "/" + name, new Uint8Array(await file.arrayBuffer()));
    syncFiles();
    listSeasons();
    say(`"${name}" is stored: the game lists it at its next start.`);
  });

  // The stored seasons, listed afresh whenever the list is opened; the
  // player's own can be removed again.
  document.getElementById("stored").addEventListener("toggle", () => listSeasons());
  function listSeasons() {
    const list = document.getElementById("seasons");
    list.textContent = "";
    for (const name of FS.readdir(GAME_FOLDER).filter((n) => /^19/.test(n)).sort()) {
      const item = document.createElement("li");
      item.textContent = name + " ";
      if (!exists(SHIPPED_FOLDER + "/" + name)) {
        const remove = document.createElement("button");
        remove.textContent = "remove";
        remove.addEventListener("click", () => {
          FS.unlink(GAME_FOLDER + "/" + name);
          syncFiles();
          listSeasons();
          say(`"${name}" is removed.`);
        });
        item.appendChild(remove);
      }
      list.appendChild(item);
    }
  }

  // A clicked bar item gives the keys back to the game.
  for (const summary of document.querySelectorAll("summary"))
    summary.addEventListener("click", () => setTimeout(() => summary.blur(), 0));

  const again = document.getElementById("again");
  again.addEventListener("click", () => location.reload());

  // ---- what the game calls ----

  let yielder = new MessageChannel();

  window.gridvanePage = {
    now: gameNow,
    hidden() {
      return hiddenSince === null ? 0 : 1;
    },
    readOut,
    // A wait of 0 ms still lets the browser take in events and paint.
    wait(ms) {
      return new Promise((resolve) => {
        let timer = 0;
        const done = () => {
          clearTimeout(timer);
          wake = null;
          yielder.port1.onmessage = null;
          resolve();
        };
        wake = done;
        if (ms > 0) {
          timer = setTimeout(done, ms);
        } else {
          yielder.port1.onmessage = done;
          yielder.port2.postMessage(0);
        }
      });
    },
    takeKey() {
      return keys.length ? keys.shift() : -1;
    },
    keyQueued() {
      return keys.length ? 1 : 0;
    },
    drawFrame(pointer, x, y, width, height) {
      // Whole rows of the frame are copied; only the changed rectangle is drawn.
      const from = pointer + y * FRAME_WIDTH * 4, rows = height * FRAME_WIDTH * 4;
      frame.data.set(Module.HEAPU8.subarray(from, from + rows), y * FRAME_WIDTH * 4);
      frameContext.putImageData(frame, 0, 0, x, y, width, height);
      showRect(canvas, context, sharp, sharpContext, x, y, width, height);
      hook.lastFrameAt = performance.now();
      if (hook.frames++ === 0) hook.firstFrameAt = hook.lastFrameAt;
    },
    setCodePage(pointer) {
      codePage = Array.from(Module.HEAPU32.subarray(pointer >> 2, (pointer >> 2) + 256));
    },
    showPage(pointer, columns) {
      pagePointer = pointer;
      pageColumns = columns;
      keptPage = null;
    },
    keepPage() {
      keptPage = Module.HEAPU8.slice(pagePointer, pagePointer + 25 * pageColumns * 2);
    },
    tone,
    syncFiles,
    gameEnded(message) {
      showStatus("");
      // Ended for a log the player opened: it starts at once.
      if (pendingReplay) return;
      hook.message = message;
      hook.state = message ? "stopped" : "ended";
      const over = hook.sitting === "replay"   ? "The replay is over." :
                   hook.sitting === "season" ? "The season is saved; ask for it again to go on." :
                                               "The game is over; its result is in the Record.";
      say(message || over);
      if (message) status.classList.add("error");
      again.hidden = false;
      again.focus();
    },
    showStatus,
    showPrompt,
    stopWanted() {
      return pendingReplay ? 1 : 0;
    },
    // Resolves with the path of the next log to play back, once the player opens one.
    nextReplay() {
      return new Promise((resolve) => {
        replayWaiter = resolve;
        if (pendingReplay) startReplay();
      });
    },
  };

  // ---- start-up ----

  // What the bar says once the game starts: a note from reading the storage.
  let startNote = "";

  // A Record the game appends to must be text: its own lines, in the code
  // page's characters (control bytes apart from line ends, tabs, form feeds
  // and the end-of-file mark mean it is something else).
  function isText(bytes) {
    const allowed = [9, 10, 12, 13, 26];
    return bytes.every((b) => b >= 32 || allowed.includes(b));
  }

  // The stored entry's bytes, or null when it is no file of bytes at all.
  function entryBytes(entry) {
    if (!entry || typeof entry !== "object" || !FS.isFile(entry.mode)) return null;
    const c = entry.contents;
    if (ArrayBuffer.isView(c)) return new Uint8Array(c.buffer, c.byteOffset, c.byteLength);
    if (typeof entry.contents === "string") return new TextEncoder().encode(entry.contents);
    return null;
  }

  // What can be kept of an entry that is no file of bytes: its contents (or
  // itself) as text.
  function entryAsText(entry) {
    const what = entry && typeof entry === "object" && "contents" in entry ? entry.contents : entry;
    if (typeof what === "string") return what;
    try {
      return JSON.stringify(what) ?? String(what);
    } catch (e) {
      return String(what);
    }
  }

  // A stored Record that is not text would stay at the head of every later
  // game's Record: it is moved aside in the storage, under a name with the
  // date that the game never reads, before the game folder is read in.
  function setAsideUnreadableRecord(done) {
    IDBFS.getDB(GAME_FOLDER, (err, db) => {
      if (err) return done(); // reading the folder in reports it
      const files = IDBFS.DB_STORE_NAME;
      const store = db.transaction([files], "readwrite").objectStore(files);
      const key = GAME_FOLDER + "/Record";
      const got = store.get(key);
      got.onerror = () => done();
      got.onsuccess = () => {
        const entry = got.result;
        if (entry === undefined) return done();
        const bytes = entryBytes(entry);
        if (bytes && isText(bytes)) return done();
        const keys = store.getAllKeys();
        keys.onerror = () => done();
        keys.onsuccess = () => {
          const d = new Date();
          const day = [d.getFullYear(), d.getMonth() + 1, d.getDate()]
            .map((n) => String(n).padStart(2, "0")).join("-");
          let name = "Record.unreadable-" + day;
          for (let n = 2; keys.result.includes(GAME_FOLDER + "/" + name); ++n)
            name = `Record.unreadable-${day}-${n}`;
          const kept = {
            timestamp: new Date(),
            mode: bytes ? entry.mode : 0o100666, // a plain file otherwise
            contents: bytes || new TextEncoder().encode(entryAsText(entry)),
          };
          store.put(kept, GAME_FOLDER + "/" + name);
          store.delete(key);
          store.transaction.oncomplete = () => {
            startNote = "Your stored Record could not be read as text: it is kept aside as " +
                        `"${name}", and your next game starts a new Record.`;
            done();
          };
          store.transaction.onerror = () => done();
        };
      };
    });
  }

  window.Module = {
    canvas,
    // The game folder is the browser's own storage, read in before the game starts.
    preRun: [
      () => {
        addRunDependency("key-table");
        loadKeyTable(() => removeRunDependency("key-table"));
        stampEveryChange();
        FS.mkdir(GAME_FOLDER);
        FS.mount(IDBFS, {}, GAME_FOLDER);
        addRunDependency("game-folder");
        setAsideUnreadableRecord(() => {
          FS.syncfs(true, (err) => {
            if (err) startNote = "Stored games could not be read in this browser: " + err;
            removeRunDependency("game-folder");
          });
        });
      },
    ],
    onRuntimeInitialized() {
      hook.state = "playing";
      say(startNote);
      canvas.focus();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort(what) {
      window.gridvanePage.gameEnded("Gridvane stopped: " + what);
    },
  };
})();
