#!/usr/bin/env python3
"""Plays one whole game of Gridvane in the browser and checks its record.

The web edition (built by tools/build_web.sh) is loaded into headless
Chromium with a fresh profile and played through its keyboard by the same
scripted player as tools/play_full_game.py plays the terminal: the set-up,
all four quarters, the end screens. Then the page is loaded anew, and the
Record is taken out through the page's own "Download Record" button: it must
hold the block of the game just played, agreeing with the end screen, so a
finished game survives a reload.

The game runs in real time (about ten minutes). Not part of the test suite:

  tools/play_full_game_web.py [--seed N] [--timeout MINUTES] [--quiet]
                              [--screenshots DIR]

It needs the built site (GRIDVANE_WEB_SITE, default build/web) and the
browser tests' DevTools client (GRIDVANE_WEB_CLIENT, default
tests/web/node_modules; tests/web/install_client.sh FOLDER installs it).
The exit status is 0 when every check passed, 1 otherwise.
"""

import argparse
import os
import random
import sys
import time

sys.dont_write_bytecode = True
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

import play_full_game as full_game  # noqa: E402
from gridvane_pane import classify  # noqa: E402
from web_page import WebGame  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--timeout", type=float, default=40)
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("--screenshots", default=None, help="folder for screenshots of the page")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else int(time.time())
    print(f"player's seed: {seed}", flush=True)
    failures = full_game.Failures()
    game = WebGame(tag="full-web")
    page = game.pane
    started = time.monotonic()

    def screenshot(name):
        if args.screenshots:
            os.makedirs(args.screenshots, exist_ok=True)
            page.screenshot(os.path.join(os.path.abspath(args.screenshots), name))

    try:
        game.start()
        page.wait_for(lambda s: classify(s) == "title", 30, "the title screen")
        screenshot("title.png")
        full = full_game.FullGame(game, random.Random(seed), args.quiet, failures)
        full.play(started + args.timeout * 60)
        full.note_texts()
        s = page.wait_for(lambda s: s.contains("Total Yards"), 30, "the statistics")
        time.sleep(1.0)  # a closing remark may pause between its lines
        s = page.stable_screen()
        screenshot("end.png")
        print("\nThe end screen:\n" + s.text() + "\n", flush=True)
        names = full.player.names
        shown = full_game.parse_end_screen(s, names)
        page.type(" ")
        page.wait_for(lambda s: page.state != "playing", 30, "the end of the game")
        failures.check(page.state == "ended", f"the game ended normally: {page.state}, "
                       f"{page.evaluate('window.gridvane.message')!r}")
        page.wait_for(lambda s: page.evaluate("!window.gridvane.syncing"), 30,
                      "the Record written to the browser's storage")
        failures.check(page.request("errors") == [], "no script error on the page")

        # A new visit: the page starts again, with the Record kept.
        page.reload()
        s = page.wait_for(lambda s: classify(s) == "title", 30, "the title after the reload")
        record_bytes = page.download_record(os.path.join(page.dir, "downloads"))
        block = record_bytes.decode("ascii", errors="replace")
        print("The Record after the reload:\n" + block.replace("\r", "\\r"), flush=True)
        full_game.check_game(full, block, shown, started, failures)
    except (AssertionError, TimeoutError, RuntimeError) as error:
        failures.check(False, f"the game could not be played to its end: {error}")
    finally:
        game.close()

    return failures.verdict()


if __name__ == "__main__":
    sys.exit(main())
