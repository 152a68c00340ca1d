#!/usr/bin/env python3
"""The window edition's figures on an Xvfb display of its own: the CPU the
game takes and how often it wakes while it waits at a screen, and the time
from a key to the frame that shows it. Not a test: it prints what it measured.
    python3 bench/window_bench.py <build folder>
It needs the build's gridvane and window_latency, Xvfb and xdotool."""

import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "window"))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import xvfb  # noqa: E402
from gridvane_pane import prepare_game_folder  # noqa: E402

IDLE_SECONDS = 20
KEYS = 50


def cpu_and_wakeups(pid):
    """Nanoseconds on a CPU and times scheduled onto one, over all the
    threads of a process so far (a thread's wake-up counts as a time)."""
    ns = runs = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                on_cpu, _, times = f.read().split()
        except (OSError, ValueError):
            continue
        ns += int(on_cpu)
        runs += int(times)
    return ns, runs


def idle(display, build, folder):
    """CPU share and wake-ups a second of the game waiting at four screens,
    reached by typing."""
    game = subprocess.Popen([os.path.join(build, "gridvane"), "--window"], cwd=folder,
                            env=display.env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    window = display.find_window("Gridvane", 15)
    results = []
    # The title blinks; the year list stands still; the team list waits for
    # a typed number with the cursor blinking; the kick or receive menu after
    # the coin toss blinks its ball.
    stages = [("title (blinking line)", []),
              ("year list (nothing moves)", [" "]),
              ("team number prompt (blinking cursor)", ["a"]),
              ("kick or receive menu (blinking ball)", ["1\r", "b", "2\r", "b", " ", "h"])]
    for name, keys in stages:
        for text in keys:
            display.type(window, text)
            time.sleep(1.5)
        time.sleep(2)
        ns, runs = cpu_and_wakeups(game.pid)
        time.sleep(IDLE_SECONDS)
        ns_after, runs_after = cpu_and_wakeups(game.pid)
        results.append((name, (ns_after - ns) / 1e9 / IDLE_SECONDS,
                        (runs_after - runs) / IDLE_SECONDS))
    game.kill()
    game.wait()
    return results


def latency(display, build):
    """Milliseconds from each key sent to its frame on the display."""
    program = subprocess.Popen([os.path.join(build, "window_latency")], env=display.env,
                               stdout=subprocess.PIPE, text=True)
    assert program.stdout.readline().strip() == "ready"
    window = display.find_window("Gridvane", 15)
    display.xdotool("windowfocus", "--sync", str(window))
    keyboard = xvfb.Keyboard(display.name)
    times = []
    for _ in range(KEYS):
        time.sleep(0.2)
        sent = time.monotonic_ns()
        keyboard.press("a")
        key, shown = program.stdout.readline().split()
        times.append((int(shown) - sent) / 1e6)
    keyboard.press("Escape")
    keyboard.close()
    program.wait(15)
    return times


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    display = xvfb.Display()
    try:
        times = latency(display, build)
        times.sort()
        print(f"key to screen, {len(times)} keys: median {statistics.median(times):.2f} ms, "
              f"90th percentile {times[int(len(times) * 0.9)]:.2f} ms, most {times[-1]:.2f} ms")
        with tempfile.TemporaryDirectory() as home:
            for name, share, wakeups in idle(display, build, prepare_game_folder(home)):
                print(f"idle at the {name}: {share * 100:.3f}% of a core, "
                      f"{wakeups:.1f} wake-ups a second over {IDLE_SECONDS} s")
    finally:
        display.close()


if __name__ == "__main__":
    main()
