#!/usr/bin/env python3
"""The web edition's play clock against the real clock, in headless Chromium
(a benchmark, not a test: load on the machine changes its figures).

Plays into calls on offense and on defense and lets each run for a few
seconds of the play clock. A second is timed in the page, at the frames put
on the canvas: the first from the frame that shows the call's prompt to the
frame that shows the clock one lower, each later one between two changes of
its digits.
The goal is every second 1.00 +/- 0.02 s, the first included; the exit status
is 1 when a second misses it.

While each call waits it also counts the game's hand-overs to the browser
(its wake-ups: each wait of the game is one) and the main thread's busy time;
goal: at most 3 hand-overs a second and under 0.2 % of a core.

  bench/web_timing.py [--calls N] [--seconds S]

It needs the built site (GRIDVANE_WEB_SITE, default build/web) and the
browser tests' DevTools client (GRIDVANE_WEB_CLIENT), as tools/measure_web.py.
Run it on an otherwise idle machine.
"""

import argparse
import os
import statistics
import sys
import time

sys.dont_write_bytecode = True
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

# web_page first: it finds the terminal harness.
from web_page import WebGame, clock_changes, frame_log, log_frames  # noqa: E402
from gridvane_pane import Player, classify  # noqa: E402

GOAL_S, SLACK_S = 1.0, 0.02
CALLS = ("offense", "defense")


# The first line of a call's prompt, drawn a frame or two before its menu.
PROMPTS = ("Select a play by letter.", "<Esc> for time out")


def in_call(screen):
    return classify(screen) in CALLS or screen.rows[5].startswith(PROMPTS)


def call_seconds(frames):
    """The play clock's seconds (in s) of the first call among frames: the
    first one from the frame that shows the call's prompt, then each between
    two changes of the digits."""
    start = next((i for i, (_, _, s) in enumerate(frames) if in_call(s)), None)
    if start is None:
        return None, []
    frames = frames[start:]
    kind = next((classify(s) for _, _, s in frames if classify(s) in CALLS), None)
    # The call ends at the first frame that shows no call (frames between
    # two parts of its menu apart).
    end = next((i for i, (_, _, s) in enumerate(frames)
                if not in_call(s) and classify(s) is not None), len(frames))
    times = [t for _, t in clock_changes(frames[:end])]
    return kind, [(b - a) / 1000 for a, b in zip(times, times[1:])]


# Counts the game's waits: each one hands control to the browser until a
# timer or a key wakes the game again.
COUNT_WAITS = """(() => {
  const page = window.gridvanePage;
  if (page.waitsCounted === undefined) {
    const wait = page.wait.bind(page);
    page.waitsCounted = 0;
    page.wait = (ms) => { page.waitsCounted++; return wait(ms); };
  }
  return page.waitsCounted;
})()"""


def hand_overs(page):
    m = page.metrics()
    return page.evaluate(COUNT_WAITS), m["TaskDuration"], time.monotonic()


def play_clock(calls, seconds, idle=None, frames=True):
    """[(offense or defense, [seconds])] of each call; idle, if given, gets
    (hand-overs a second, share of a core) of each call's wait. Without
    frames the frames are not logged (nor the seconds timed), so that the
    share is the game's own."""
    game = WebGame(tag="timing").start()
    results = []
    try:
        page = game.pane
        player = Player(game)
        player.set_up()
        if frames:
            log_frames(page)
        # A punt after the first call on offense hands the ball over, so
        # that calls on defense follow.
        player.answers["offense"] = "y"
        while len(results) < calls:
            state, _ = player.advance(list(CALLS), 120)
            # The clock runs for a few seconds before the call is made; its
            # waits are counted once the call's screen is drawn.
            time.sleep(1.0)
            w0, busy0, t0 = hand_overs(page)
            time.sleep(seconds - 0.5)
            w1, busy1, t1 = hand_overs(page)
            if idle is not None:
                idle.append(((w1 - w0) / (t1 - t0), (busy1 - busy0) / (t1 - t0)))
            kind, gaps = call_seconds(frame_log(page)) if frames else (state, [])
            if kind:
                results.append((kind, gaps))
            player.press(player.answers[state], page.screen())
            if frames:
                frame_log(page)  # the call's last frames
    finally:
        game.close()
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--calls", type=int, default=4, help="calls to time (default 4)")
    parser.add_argument("--seconds", type=float, default=6,
                        help="play-clock seconds to time at each call (default 6)")
    parser.add_argument("--idle-only", action="store_true",
                        help="only the hand-overs and the busy time, with no frames logged")
    args = parser.parse_args()

    idle = []
    results = play_clock(args.calls, args.seconds, idle, not args.idle_only)
    if args.idle_only:
        for w, b in idle:
            print(f"While a call waits: {w:.1f} hand-overs to the browser a second, "
                  f"main thread busy {100 * b:.3f}% of a core")
        return 0
    missed = unseen = 0
    for kind, gaps in results:
        missed += sum(abs(g - GOAL_S) > SLACK_S for g in gaps)
        if gaps:
            later = " ".join(f"{g:.3f}" for g in gaps[1:])
            print(f"{kind:8} first second {gaps[0]:.3f} s, then {later}")
        else:
            unseen += 1
            print(f"{kind:8} no second seen")
    every = [g for _, gaps in results for g in gaps]
    firsts = [gaps[0] for _, gaps in results if gaps]
    later = [g for _, gaps in results for g in gaps[1:]]
    if later:
        print(f"Later seconds ({len(later)}): mean {statistics.mean(later):.4f} s, "
              f"min {min(later):.4f}, max {max(later):.4f}")
    if firsts:
        print(f"First seconds ({len(firsts)}): mean {statistics.mean(firsts):.4f} s, "
              f"min {min(firsts):.4f}, max {max(firsts):.4f}")
    print(f"Goal {GOAL_S:.2f} +/- {SLACK_S:.2f} s: {len(every) - missed} of {len(every)} "
          f"seconds met it")
    if idle:
        print("While a call waits: hand-overs to the browser a second "
              + ", ".join(f"{w:.1f}" for w, _ in idle) + "; main thread busy "
              + ", ".join(f"{100 * b:.3f}%" for _, b in idle) + " of a core")
    return 1 if missed or unseen or not every else 0


if __name__ == "__main__":
    sys.exit(main())
