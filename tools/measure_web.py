#!/usr/bin/env python3
"""Measures the web edition in headless Chromium (a benchmark, not a test).

  - what the browser downloads: every file of the built site the page loads,
    as stored and gzip-compressed (as a static host would send it);
  - load to title: from the start of the navigation to the first frame on the
    canvas (the title screen), on 127.0.0.1, a fresh profile each time;
  - CPU of the page while a menu waits, from Chromium's own metrics (the
    main thread's task time over wall time): at the title, whose "Press any
    key" blinks, and at the year list, which does not;
  - key-to-canvas latency: from the key event's time stamp to the frame that
    shows the typed digit's echo (or its removal by Backspace) put on the
    canvas, at the team number prompt;
  - the play clock's seconds, timed at the frames that show them, as
    bench/web_timing.py times them.

  tools/measure_web.py [--loads N] [--idle SECONDS] [--keys N]

It needs the built site (GRIDVANE_WEB_SITE, default build/web) and the
browser tests' DevTools client (GRIDVANE_WEB_CLIENT).
"""

import argparse
import gzip
import os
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

PAGE_FILES = ["index.html", "page.css", "page.js", "keys.js", "gridvane.js", "gridvane.wasm",
              "gridvane.data"]


def download_size():
    site = site_folder()
    raw = packed = 0
    print("What the browser downloads:")
    for name in PAGE_FILES:
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        z = len(gzip.compress(data, 9))
        raw += len(data)
        packed += z
        print(f"  {name:14} {len(data):9,} bytes, {z:9,} gzip-compressed")
    print(f"  {'all':14} {raw:9,} bytes, {packed:9,} gzip-compressed "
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
        key_latency(page, Player(game), args.keys)
    finally:
        game.close()
    play_clock(6)
    return 0


if __name__ == "__main__":
    sys.exit(main())
