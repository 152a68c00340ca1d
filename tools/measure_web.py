#!/usr/bin/env python3
"""Measures the web edition in headless Chromium (a benchmark, not a test).

  - what the browser downloads: every file of the built site the page loads
    (what index.html names, what the page and the game fetch, the service
    worker and the files it keeps), as stored and gzip-compressed (as a
    static host would send it);
  - load to title: from the start of the navigation to the first frame on the
    canvas (the title screen), on 127.0.0.1, a fresh profile each time;
  - CPU of the page while a menu waits, from Chromium's own metrics (the
    main thread's task time over wall time): at the title, whose "Press any
    key" blinks, and at the year list, which does not, and there again with
    a (faked) gamepad connected, which the page reads at every frame;
  - key-to-canvas latency: from the key event's time stamp to the frame that
    shows the typed digit's echo (or its removal by Backspace) put on the
    canvas, at the team number prompt;
  - on a phone (390x844 CSS pixels, 3 device pixels each, touch): tap to
    canvas, from the time stamp of a tap's pointerdown on a key bar button
    (a DevTools touch event) to the frame that shows the key's echo put on
    the canvas, at the same prompt; and the CPU while the "Press any key to
    continue." after the set-up waits;
  - the play clock's seconds, timed at the frames that show them, as
    bench/web_timing.py times them.

  tools/measure_web.py [--loads N] [--idle SECONDS] [--keys N] [--taps N]

It needs the built site (GRIDVANE_WEB_SITE, default build/web) and the
browser tests' DevTools client (GRIDVANE_WEB_CLIENT).
"""

import argparse
import gzip
import os
import re
import statistics
import sys
import time

sys.dont_write_bytecode = True
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

sys.path.insert(0, os.path.join(ROOT, "bench"))

from web_page import WebGame, site_folder  # noqa: E402  (first: it finds the terminal harness)
from gridvane_pane import Player, classify, lowest  # noqa: E402
import web_timing  # noqa: E402

# What the page loads beyond what index.html names: the key table (page.js)
# and the game's code and files (gridvane.js).
GAME_FILES = ["keys.js", "gridvane.js", "gridvane.wasm", "gridvane.data"]

# Where a file of the site is named: index.html's src and href attributes,
# the service worker's list of the files it keeps, its registration.
NAMED_IN_PAGE = re.compile(r'(?:src|href)="([^"#?:]+)"')
KEPT_BY_WORKER = re.compile(r'const FILES = "([^"]*)"')
WORKER = re.compile(r'serviceWorker\.register\("([^"]+)"')


def page_files(site):
    """The site's files a first visit loads, in the order they are found."""
    def read(name):
        path = os.path.join(site, name)
        if not os.path.isfile(path):
            return ""
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    names = ["index.html"] + NAMED_IN_PAGE.findall(read("index.html")) + GAME_FILES
    for script in list(names):
        if script.endswith(".js"):
            names += WORKER.findall(read(script))
    for script in list(names):
        for files in KEPT_BY_WORKER.findall(read(script)):
            names += [n for n in files.split(",") if n and n != "./"]
    found = []
    for name in names:
        name = os.path.normpath(name.lstrip("/"))
        if name not in found and os.path.isfile(os.path.join(site, name)):
            found.append(name)
    return found


def download_size():
    site = site_folder()
    raw = packed = 0
    names = page_files(site)
    print(f"What the browser downloads ({len(names)} files):")
    for name in names:
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        z = len(gzip.compress(data, 9))
        raw += len(data)
        packed += z
        print(f"  {name:20} {len(data):9,} bytes, {z:9,} gzip-compressed")
    print(f"  {'all':20} {raw:9,} bytes, {packed:9,} gzip-compressed "
          f"({raw / 2**20:.2f} MiB, {packed / 2**20:.2f} MiB)")


def load_to_title(loads):
    times = []
    for _ in range(loads):
        game = WebGame(tag="load").start()
        try:
            game.pane.wait_for(lambda s: classify(s) == "title", 30, "the title")
            times.append(game.pane.evaluate("window.gridvane.firstFrameAt"))
        finally:
            game.close()
    print(f"Load to title (ms, {loads} fresh loads): median {statistics.median(times):.0f}, "
          f"min {min(times):.0f}, max {max(times):.0f}")


def busy(page):
    m = page.metrics()
    return m["TaskDuration"], m["ScriptDuration"], time.monotonic()


def idle_cpu(page, what, seconds):
    task0, script0, t0 = busy(page)
    time.sleep(seconds)
    task1, script1, t1 = busy(page)
    wall = t1 - t0
    print(f"CPU while {what} waits ({seconds:.0f} s): main thread busy "
          f"{100 * (task1 - task0) / wall:.2f}% of a core, script {100 * (script1 - script0) / wall:.2f}%")


# A standard gamepad, connected and left alone: the page reads it at every
# animation frame while it is connected.
IDLE_PAD = """(() => {
  const pad = { id: "Idle pad", index: 0, connected: true, mapping: "standard", timestamp: 0,
                axes: [0, 0, 0, 0],
                buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
  let pads = [pad];
  Object.defineProperty(navigator, "getGamepads", { configurable: true, value: () => pads });
  const tell = (type) => {
    const e = new Event(type);
    e.gamepad = pad;
    window.dispatchEvent(e);
  };
  window.idlePad = {
    disconnect() {
      pad.connected = false;
      pads = [];
      tell("gamepaddisconnected");
    },
  };
  tell("gamepadconnected");
})()"""


def with_a_gamepad(page, seconds):
    page.evaluate(IDLE_PAD)
    idle_cpu(page, "the year list (a gamepad connected)", seconds)
    page.evaluate("window.idlePad.disconnect()")


def key_latency(page, player, keys):
    # The team number prompt of the player's own team: a digit's echo, then Backspace.
    player.advance("year", 30)
    player.choose_year("1986.tms")
    latencies = []
    for i in range(keys):
        before = page.evaluate("window.gridvane.frames")
        page.type("1") if i % 2 == 0 else page.send_keys("BSpace")
        deadline = time.monotonic() + 5
        while page.evaluate("window.gridvane.frames") == before:
            if time.monotonic() > deadline:
                raise AssertionError("no frame after the key")
            time.sleep(0.01)
        latencies.append(page.evaluate("window.gridvane.lastFrameAt - window.gridvane.lastKeyAt"))
        time.sleep(0.05)
    latencies.sort()
    print(f"Key to canvas (ms, {keys} keys): median {statistics.median(latencies):.1f}, "
          f"90th percentile {latencies[int(0.9 * (len(latencies) - 1))]:.1f}, max {max(latencies):.1f}")
    # Back to a state the rest can use: an empty line and Enter is passed over.
    if keys % 2:
        page.send_keys("BSpace")


def tap_latency(page, player, taps):
    # On a phone, the team number prompt: taps on the key bar's digit and Backspace.
    player.advance("year", 30)
    player.choose_year("1986.tms")
    page.wait_for(lambda s: page.keybar()["what"] == "team number", 10, "the team number's keys")
    # The tap's own time: its pointerdown's time stamp; and when the page was
    # given it, before any of the page's handlers.
    page.evaluate("""window.addEventListener("pointerdown", (e) => {
        window.tapAt = e.timeStamp;
        window.tapSeenAt = performance.now();
      }, { capture: true })""")
    latencies, unseen = [], []
    for i in range(taps):
        before = page.evaluate("window.gridvane.frames")
        page.tap_key("1" if i % 2 == 0 else "Backspace")
        deadline = time.monotonic() + 5
        while page.evaluate("window.gridvane.frames") == before:
            if time.monotonic() > deadline:
                raise AssertionError("no frame after the tap")
            time.sleep(0.01)
        latency, waited = page.evaluate(
            "[window.gridvane.lastFrameAt - window.tapAt, window.tapSeenAt - window.tapAt]")
        latencies.append(latency)
        unseen.append(waited)
        time.sleep(0.05)
    latencies.sort()
    print(f"Tap to canvas on a phone (ms, {taps} taps): median {statistics.median(latencies):.1f}, "
          f"90th percentile {latencies[int(0.9 * (len(latencies) - 1))]:.1f}, "
          f"max {max(latencies):.1f}; of it before the page is given the tap: median "
          f"{statistics.median(unseen):.1f}")
    if taps % 2:
        page.tap_key("Backspace")


def on_a_phone(seconds, taps):
    game = WebGame(tag="phone").start()
    try:
        page = game.pane
        page.phone(390, 844, 3)
        page.wait_for(lambda s: classify(s) == "title", 30, "the title")
        player = Player(game)
        tap_latency(page, player, taps)
        player.choose_team(1)
        player.pane.wait_for(lambda s: s.contains("for the computer's team."), 20,
                             "the computer's year list")
        player.choose_year("1987.tms")
        player.choose_team(2)
        page.wait_for(lambda s: classify(s) == "home", 20, "the home team question")
        page.type("b")
        page.wait_for(lambda s: classify(s) == "presskey", 20, "the press-key wait")
        idle_cpu(page, '"Press any key to continue." on a phone', seconds)
    finally:
        game.close()


def play_clock(seconds):
    seconds_of_calls = web_timing.play_clock(2, seconds)
    firsts = [gaps[0] for _, gaps in seconds_of_calls if gaps]
    later = [g for _, gaps in seconds_of_calls for g in gaps[1:]]
    if not later:
        print("Play clock seconds: none seen")
        return
    print(f"Play clock seconds ({len(later)}): mean {statistics.mean(later):.4f} s, "
          f"min {min(later):.4f}, max {max(later):.4f}; the first of a call "
          + ", ".join(f"{g:.4f}" for g in firsts))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--loads", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10)
    parser.add_argument("--keys", type=int, default=40)
    parser.add_argument("--taps", type=int, default=40)
    args = parser.parse_args()

    download_size()
    load_to_title(args.loads)
    game = WebGame(tag="measure").start()
    try:
        page = game.pane
        page.wait_for(lambda s: classify(s) == "title", 30, "the title")
        idle_cpu(page, "the title", args.idle)
        page.type(" ")
        page.wait_for(lambda s: classify(s) == "year" and lowest(s, "1988.tms"), 15, "the years")
        idle_cpu(page, "the year list", args.idle)
        with_a_gamepad(page, args.idle)
        key_latency(page, Player(game), args.keys)
    finally:
        game.close()
    on_a_phone(args.idle, args.taps)
    play_clock(6)
    return 0


if __name__ == "__main__":
    sys.exit(main())
