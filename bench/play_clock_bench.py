#!/usr/bin/env python3
"""The terminal game's play clock measured for real, in a tmux pane.

A scripted player sets up a game and, at each selection, waits a few seconds
before calling, while a second thread reads the play clock off the pane every
few milliseconds. The figures:

  seconds    the real length of every play-clock second, the first of each
             selection ("25" shown to "24") apart, for offense and defense
  wakeups    context switches of the game (all its threads) per second while
             a selection waits for a key, once the sound device has closed
             after the selection's beep, and its share of one core

Goal: every second 1.00 +/- 0.02 s, the first included; at most 3 wake-ups a
second and under 0.2 % of a core while a selection waits. Needs tmux and the
built program:
  bench/play_clock_bench.py --binary build/test/gridvane [--selections 8]
"""

import argparse
import os
import statistics
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tools"))

from measure_terminal import Player, Session, classify  # noqa: E402


# The sound device stays open (its thread awake) this long after a tone.
SOUND_CLOSES_S = 3.5


def by_thread(pid):
    """Context switches and CPU seconds of each of the game's threads so far."""
    found = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            n = 0
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        n += int(line.split()[1])
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                found[task] = (n, int(f.read().split()[0]) / 1e9)
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return found


def spent(before, after):
    """Switches and CPU seconds between two readings; a thread that started
    meanwhile counts whole, one that ended counts up to its last reading."""
    n = cpu = 0
    for task, (n1, c1) in after.items():
        n0, c0 = before.get(task, (0, 0.0))
        n, cpu = n + n1 - n0, cpu + c1 - c0
    return n, cpu


class ClockWatch(threading.Thread):
    """Records each change of the play clock on the scoreboard, with its time."""

    def __init__(self, session):
        super().__init__(daemon=True)
        self.s = session
        self.changes = []  # (time, value)
        self.stop = False

    def run(self):
        last = None
        while not self.stop:
            value = self.s.rows(3, 3)[0][33:35].strip()
            if value != last:
                self.changes.append((time.monotonic(), value))
                last = value
            time.sleep(0.002)


def seconds_of(changes):
    """Lengths of first seconds (25 to 24) and of the others (n to n-1)."""
    first, others = [], []
    for (t0, a), (t1, b) in zip(changes, changes[1:]):
        if not (a.isdigit() and b.isdigit()) or int(b) != int(a) - 1:
            continue
        (first if a == "25" else others).append(t1 - t0)
    return first, others


def measure(binary, selections, wait_s):
    session = Session(binary, "dummy")
    player = Player(session)
    watch = ClockWatch(session)
    result = {"offense": [[], []], "defense": [[], []], "wakeups": [], "share": []}
    try:
        player.next_selection()
        watch.start()
        for _ in range(selections):
            state = player.next_selection()
            mark = len(watch.changes)
            time.sleep(SOUND_CLOSES_S)
            b0, t0 = by_thread(session.pid), time.monotonic()
            time.sleep(wait_s)
            b1, t1 = by_thread(session.pid), time.monotonic()
            n, cpu = spent(b0, b1)
            # The selection's changes, from the "25" it began with.
            begin = max(0, mark - 2)
            first, others = seconds_of(watch.changes[begin:])
            result[state][0] += first[:1]
            result[state][1] += others
            result["wakeups"].append(n / (t1 - t0))
            result["share"].append(cpu / (t1 - t0))
            player.leave_selection(state)
    finally:
        watch.stop = True
        session.close()
    return result


def describe(name, values):
    if not values:
        return f"  {name}: none"
    return (f"  {name}: {len(values)}, min {min(values):.3f}, median "
            f"{statistics.median(values):.3f}, max {max(values):.3f}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "test", "gridvane"))
    ap.add_argument("--selections", type=int, default=8)
    ap.add_argument("--wait", type=float, default=4.0,
                    help="seconds measured at each selection")
    args = ap.parse_args()
    r = measure(args.binary, args.selections, args.wait)
    print("play-clock seconds (s):")
    for side in ("offense", "defense"):
        print(describe(f"{side} first", r[side][0]))
        print(describe(f"{side} others", r[side][1]))
    print("while a selection waits:")
    print(describe("wake-ups a second", r["wakeups"]))
    print(describe("share of a core (%)", [100 * s for s in r["share"]]))


if __name__ == "__main__":
    main()
