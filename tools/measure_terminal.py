#!/usr/bin/env python3
"""Measures the terminal game for real, in a tmux pane of 80 x 25.

The built gridvane runs in a pty of this script's own (the relay), itself run
in the tmux pane, so that every byte the terminal backend writes is counted
and timed on its way to tmux; tmux is the terminal that the script reads the
screen from. A scripted player sets up a game and plays it, pausing before
each call like a person. The figures:

  bytes      bytes written per play cycle (from one call of a play or defense
             to the next), the frames (bursts of output) a cycle sends, and
             the bytes of one full repaint of the screen (the game redraws
             everything after a change of the terminal's size)
  idle       CPU time of the game (all its threads) while a selection waits
             ten real seconds for a key, as a share of one core
  clock      the real length of a play-clock second: the times the play clock
             on the scoreboard changes, over 20 of its seconds
  memory     peak resident memory of the game (VmHWM) at the end

Standard library only; needs tmux and the built program:
  tools/measure_terminal.py --binary build/gridvane [--audio dummy|disk]
      [--cycles 30] [--json]
"""

import argparse
import fcntl
import json
import os
import pty
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time
import tty

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from gridvane_pane import classify as classify_screen  # noqa: E402
from tmux_pane import Screen  # noqa: E402

# Output of the game closer together than this is one frame.
FRAME_GAP_S = 0.002


# ---- The relay: runs in the tmux pane, the game in a pty of its own ----

def relay(log_path, pid_path, argv):
    size = fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8)
    pid, fd = pty.fork()
    if pid == 0:
        os.execvp(argv[0], argv)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, size)
    with open(pid_path, "w") as f:
        f.write(str(pid))

    def resized(*_):
        # Setting the size of the game's pty sends it SIGWINCH.
        fcntl.ioctl(fd, termios.TIOCSWINSZ, fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8))

    signal.signal(signal.SIGWINCH, resized)
    saved = termios.tcgetattr(0)
    tty.setraw(0)
    log = open(log_path, "w", buffering=1)
    stream = open(log_path + ".bytes", "wb", buffering=0)
    try:
        while True:
            ready, _, _ = select.select([0, fd], [], [])
            if fd in ready:
                try:
                    data = os.read(fd, 65536)
                except OSError:
                    data = b""
                if not data:
                    break
                log.write(f"{time.monotonic():.6f} {len(data)}\n")
                stream.write(data)
                os.write(1, data)
            if 0 in ready:
                keys = os.read(0, 1024)
                if keys:
                    os.write(fd, keys)
                    log.write(f"key {time.monotonic():.6f} {len(keys)}\n")
    finally:
        termios.tcsetattr(0, termios.TCSADRAIN, saved)
        _, status = os.waitpid(pid, 0)
        log.write(f"end {os.waitstatus_to_exitcode(status)}\n")
        log.close()
        stream.close()


# ---- The pane ----

class Session:
    def __init__(self, binary, audio, width=80, height=25):
        self.dir = tempfile.mkdtemp(prefix="gridvane-measure-")
        self.socket = f"gridvane-measure-{os.getpid()}"
        self.log_path = os.path.join(self.dir, "output.log")
        self.pid_path = os.path.join(self.dir, "game.pid")
        self.width, self.height = width, height
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(self.dir, "data"))
        game_dir = subprocess.run([os.path.join(HERE, "prepare_game_folder.sh")], env=env,
                                  capture_output=True, text=True, check=True).stdout.strip()
        config = os.path.join(self.dir, "tmux.conf")
        with open(config, "w") as f:
            f.write("set -g status off\nset -g remain-on-exit on\n")
        self.base = ["tmux", "-u", "-L", self.socket, "-f", config]
        command = " ".join(map(sh_quote, [sys.executable, os.path.abspath(__file__), "--relay",
                                          self.log_path, self.pid_path, "--",
                                          os.path.abspath(binary), "--here"]))
        game_env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                    "SDL_AUDIODRIVER": audio,
                    "SDL_DISKAUDIOFILE": os.path.join(self.dir, "audio.raw")}
        args = ["new-session", "-d", "-s", "m", "-x", str(width), "-y", str(height),
                "-c", game_dir]
        for k, v in game_env.items():
            args += ["-e", f"{k}={v}"]
        self.tmux(*args, command)
        self.log_at = 0
        self.chunks = []  # (time, bytes) of every read of the game's output
        self.keys = []  # times the relay passed keys on to the game
        deadline = time.monotonic() + 10
        while not os.path.exists(self.pid_path):
            if time.monotonic() > deadline:
                raise RuntimeError("the game did not start:\n" + "\n".join(self.rows()))
            time.sleep(0.02)
        time.sleep(0.05)
        with open(self.pid_path) as f:
            self.pid = int(f.read())

    def tmux(self, *args):
        env = dict(os.environ)
        env.pop("TMUX", None)
        out = subprocess.run(self.base + list(args), capture_output=True, text=True, env=env,
                             timeout=30)
        if out.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(args)}: {out.stderr.strip()}")
        return out.stdout

    def close(self):
        subprocess.run(self.base + ["kill-server"], capture_output=True)
        shutil.rmtree(self.dir, ignore_errors=True)

    def rows(self, first=1, last=None):
        last = last or self.height
        out = self.tmux("capture-pane", "-p", "-t", "m", "-S", str(first - 1), "-E", str(last - 1))
        rows = out.split("\n")[:last - first + 1]
        return [r.ljust(self.width) for r in rows] + [" " * self.width] * (last - first + 1 -
                                                                            len(rows))

    def type(self, text):
        self.tmux("send-keys", "-t", "m", "-l", text)

    def key(self, name):
        self.tmux("send-keys", "-t", "m", name)

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "m", "-x", str(width), "-y", str(height))

    def output(self):
        """Every read of the game's output so far, as (time, bytes)."""
        with open(self.log_path) as f:
            f.seek(self.log_at)
            text = f.read()
        done = text.rfind("\n") + 1
        self.log_at += len(text[:done].encode())
        for line in text[:done].splitlines():
            fields = line.split()
            if fields[0] == "key":
                self.keys.append(float(fields[1]))
            elif fields[0] != "end":
                self.chunks.append((float(fields[0]), int(fields[1])))
        return self.chunks

    def stream(self):
        """Every byte the game has written so far."""
        with open(self.log_path + ".bytes", "rb") as f:
            return f.read()

    def bytes_written(self):
        return sum(n for _, n in self.output())

    def cpu_seconds(self):
        """CPU time of all the game's threads (ns precision where the kernel keeps it)."""
        total = 0
        for task in os.listdir(f"/proc/{self.pid}/task"):
            with open(f"/proc/{self.pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        return total / 1e9

    def cpu_by_thread(self):
        """CPU seconds of each of the game's threads, by thread name."""
        found = {}
        for task in os.listdir(f"/proc/{self.pid}/task"):
            with open(f"/proc/{self.pid}/task/{task}/comm") as f:
                name = f"{f.read().strip()}/{task}"
            with open(f"/proc/{self.pid}/task/{task}/schedstat") as f:
                found[name] = int(f.read().split()[0]) / 1e9
        return found

    def cpu_ticks_seconds(self):
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def memory(self):
        found = {}
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                key, _, value = line.partition(":")
                if key in ("VmHWM", "VmRSS", "VmPeak"):
                    found[key] = int(value.split()[0])  # kB
        return found


def sh_quote(s):
    return "'" + s.replace("'", "'\\''") + "'"


def frames(chunks):
    """The number of frames among reads: bursts separated by a pause."""
    count, last = 0, None
    for t, _ in chunks:
        if last is None or t - last > FRAME_GAP_S:
            count += 1
        last = t
    return count


# ---- A scripted player ----

ANSWERS = {"presskey": " ", "return": "r", "kick": "d", "options": "r", "pat": "1",
           "foul": "1", "summary": " ", "set": " ", "coverage": " ", "rush": " ", "toss": "h",
           "home": "b", "title": " "}
PLAYS = "38HO4JMA"  # Off Tackle, Sweep, Slant, Come Back, Trap, Quick Out, Drag, Option


def classify(rows):
    """The prompt on screen, named as the end-to-end tests name it; any other
    screen with text on it counts as one that takes any key."""
    state = classify_screen(Screen("\n".join(rows), len(rows[0]), len(rows)))
    if state is None and any(r.strip() for r in rows):
        return "title"
    return state


class Player:
    def __init__(self, session):
        self.s = session
        self.plays = 0

    def wait(self, wanted, timeout=60):
        """Answers every prompt until one in wanted shows; returns its name."""
        deadline = time.monotonic() + timeout
        last_key_at, last_state = 0.0, None
        while time.monotonic() < deadline:
            rows = self.s.rows()
            state = classify(rows)
            if state in wanted:
                return state
            now = time.monotonic()
            # Answer a prompt once, then give the game time to take the key.
            if state != last_state or now - last_key_at > 1.5:
                key = self.answer(state, rows)
                if key:
                    if key == "\r":
                        self.s.key("Enter")
                    else:
                        self.s.type(key)
                    last_key_at, last_state = now, state
            time.sleep(0.05)
        raise RuntimeError(f"no {sorted(wanted)} within {timeout} s; the pane shows:\n" +
                           "\n".join(self.s.rows()))

    def answer(self, state, rows):
        if state == "year":
            for row in rows:
                m = re.search(r"([A-Z])    1986\.tms", row)
                if m:
                    return m.group(1).lower()
            return None
        if state == "team":
            own = any("Select a team by number or enter 0" in r for r in rows)
            self.s.type("1" if own else "2")
            time.sleep(0.2)
            return "\r"
        return ANSWERS.get(state)

    def call(self, state):
        """Answers a selection: a play letter or a defense shift."""
        if state == "offense":
            self.s.type(PLAYS[self.plays % len(PLAYS)])
        else:
            self.s.type("7")
        self.plays += 1

    def next_selection(self, timeout=90):
        return self.wait({"offense", "defense"}, timeout)

    def leave_selection(self, state):
        """Calls, then waits until the selection is gone from the screen."""
        self.call(state)
        deadline = time.monotonic() + 5
        while classify(self.s.rows()) == state and time.monotonic() < deadline:
            time.sleep(0.03)


# ---- Measurements ----

def quiet(session, seconds=0.3, timeout=5.0):
    """Waits until the game has written nothing for a while."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        chunks = session.output()
        if chunks and time.monotonic() - chunks[-1][0] > seconds:
            return
        time.sleep(0.05)


def full_repaint(session, player):
    """Bytes of a full repaint: the game redraws all after a resize. Measured
    at a prompt that waits in a key read, where nothing else is drawn."""
    deadline = time.monotonic() + 300
    while (state := player.wait({"summary", "offense", "defense"}, 90)) != "summary":
        if time.monotonic() > deadline:
            raise RuntimeError("no defensive summary came up")
        player.leave_selection(state)
    quiet(session)
    sizes = []
    for height in (session.height + 1, session.height):
        before = session.bytes_written()
        session.resize(session.width, height)
        time.sleep(0.1)
        quiet(session)
        sizes.append(session.bytes_written() - before)
    return sizes


def cycles(session, player, count, pause):
    """Bytes, frames and changed cells from one selection to the next, over
    count cycles, and the key-to-screen time of each call."""
    marks = []
    calls = []
    state = player.next_selection()
    for _ in range(count + 1):
        chunks = session.output()
        marks.append((time.monotonic(), len(chunks), sum(n for _, n in chunks), state))
        time.sleep(pause)
        before = len(session.keys)
        player.leave_selection(state)
        calls += key_latency(session, before)[:1]
        state = player.next_selection()
    chunks = session.output()
    cells = changed_cells(session.stream(), chunks, session.width, session.height)
    per_cycle = []
    for (t0, i0, b0, s0), (t1, i1, b1, _) in zip(marks, marks[1:]):
        per_cycle.append({"seconds": t1 - t0, "bytes": b1 - b0, "frames": frames(chunks[i0:i1]),
                          "selection": s0,
                          "changed_cells": sum(cells[i0:i1]) if cells is not None else None})
    # A play-clock tick: reads that change one cell.
    ticks = [n for (_, n), c in zip(chunks, cells or []) if c == 1]
    return per_cycle, state, calls, ticks


def visible_cells(screen):
    """What each cell of a pyte screen shows: a blank its background only."""
    cells = []
    for y in range(screen.lines):
        line = screen.buffer[y]
        for x in range(screen.columns):
            c = line[x]
            if c.data == " " and not c.reverse:
                cells.append((" ", c.bg))
            else:
                cells.append((c.data, c.fg, c.bg, c.bold, c.reverse))  # pyte 0.8 keeps no blink
    return cells


def changed_cells(stream, chunks, width, height):
    """Cells of the screen that changed with each read of the output, found by
    replaying the byte stream through a terminal emulator (pyte); None when
    pyte is not installed."""
    try:
        import pyte
    except ImportError:
        return None
    screen = pyte.Screen(width, height)
    feed = pyte.ByteStream(screen)
    last = visible_cells(screen)
    at, counts = 0, []
    for _, n in chunks:
        feed.feed(stream[at:at + n])
        at += n
        now = visible_cells(screen)
        counts.append(sum(1 for a, b in zip(last, now) if a != b))
        last = now
    return counts


def key_latency(session, keys_before):
    """Seconds from each key passed on to the game since keys_before to the
    first byte the game wrote after it."""
    session.output()
    times = [t for t, _ in session.chunks]
    found = []
    for k in session.keys[keys_before:]:
        after = next((t for t in times if t >= k), None)
        if after is not None:
            found.append(after - k)
    return found


def defense_keys(session, player, count=20):
    """Key-to-screen at the defense menu: + shows the next defense."""
    while (state := player.next_selection()) != "defense":
        player.leave_selection(state)
    time.sleep(1.0)
    lat = []
    for i in range(count):
        before = len(session.keys)
        session.type("+")
        time.sleep(0.23 + 0.011 * (i % 7))  # not in step with the clock's steps
        lat += key_latency(session, before)[:1]
    return lat, state


def press_any_key_cpu(session, player, seconds=10.0):
    """CPU share of one core while "Press any key to continue." waits: a time
    out called with Esc at a selection."""
    player.next_selection()
    session.key("Escape")
    deadline = time.monotonic() + 10
    while not any("Time Out charged to Player" in r for r in session.rows()):
        if time.monotonic() > deadline:
            raise RuntimeError("no time out:\n" + "\n".join(session.rows()))
        time.sleep(0.05)
    time.sleep(4.0)  # the sound device closes three seconds after the last tone
    result = idle_cpu(session, seconds)
    session.type(" ")
    return result


def idle_cpu(session, seconds=10.0):
    """CPU share of one core while the selection on screen waits for a key."""
    c0, k0, t0 = session.cpu_seconds(), session.cpu_ticks_seconds(), time.monotonic()
    threads0 = session.cpu_by_thread()
    watch = os.environ.get("GRIDVANE_IDLE_WATCH")
    if watch:
        # A profiler or tracer attached for the wait, such as
        # "perf record -g -p {pid} -o idle.data -- sleep {seconds}".
        subprocess.run(watch.format(pid=session.pid, seconds=seconds), shell=True,
                       capture_output=True)
    else:
        time.sleep(seconds)
    c1, k1, t1 = session.cpu_seconds(), session.cpu_ticks_seconds(), time.monotonic()
    threads1 = session.cpu_by_thread()
    by_thread = {name: threads1.get(name, 0.0) - threads0[name] for name in threads0}
    for name in threads0.keys() - threads1.keys():
        by_thread[name] = None  # ended during the wait: its last figure is gone
    # A thread that ended (the audio device closes in a long silence) takes its
    # nanosecond figures with it; the process's clock ticks keep its time.
    ended = any(v is None for v in by_thread.values())
    cpu = k1 - k0 if ended else c1 - c0
    return {"wall_s": t1 - t0, "cpu_s": cpu, "cpu_ticks_s": k1 - k0,
            "share": cpu / (t1 - t0), "threads": by_thread}


def play_clock(session, changes=21, timeout=30):
    """Times of the play clock's changes during the selection on screen."""
    seen = []
    last = None
    deadline = time.monotonic() + timeout
    while len(seen) < changes and time.monotonic() < deadline:
        row = session.rows(3, 3)[0]
        t = time.monotonic()
        value = row[33:35]
        if value != last:
            if last is not None:
                seen.append((t, value))
            last = value
        time.sleep(0.002)
    gaps = [b[0] - a[0] for a, b in zip(seen, seen[1:])]
    return {"values": [v.strip() for _, v in seen], "gaps": gaps,
            "mean_s": (seen[-1][0] - seen[0][0]) / (len(seen) - 1) if len(seen) > 1 else None}


def measure(binary, audio, count, pause):
    session = Session(binary, audio)
    result = {"audio": audio}
    try:
        player = Player(session)
        result["press_any_key"] = press_any_key_cpu(session, player)
        result["full_repaint_bytes"] = full_repaint(session, player)
        per_cycle, state, calls, ticks = cycles(session, player, count, pause)
        result["cycles"] = per_cycle
        result["call_latency_s"] = calls
        result["one_cell_reads"] = ticks
        player.leave_selection(state)
        result["defense_plus_latency_s"], state = defense_keys(session, player)
        # Let the play clock run on a fresh selection for each figure.
        result["idle"] = idle_cpu(session)
        player.leave_selection(state)
        player.next_selection()
        result["play_clock"] = play_clock(session)
        result["memory_kB"] = session.memory()
        session.key("C-c")
    finally:
        session.close()
    return result


def report(r):
    repaint = statistics.mean(r["full_repaint_bytes"])
    c = r["cycles"]
    b = [x["bytes"] for x in c]
    f = [x["frames"] for x in c]
    print(f"audio driver: {r['audio']}")
    print(f"full repaint: {' and '.join(map(str, r['full_repaint_bytes']))} bytes")
    print(f"play cycles: {len(c)}, {statistics.mean(b):.0f} bytes a cycle on average "
          f"(median {statistics.median(b):.0f}, {statistics.mean(b) / repaint:.2f} of a full "
          f"repaint), {statistics.mean(f):.1f} frames a cycle, "
          f"{sum(b) / max(sum(f), 1):.0f} bytes a frame")
    cells = [x["changed_cells"] for x in c]
    if None not in cells:
        print(f"changed cells (by replay through pyte): {statistics.mean(cells):.0f} a cycle, "
              f"{sum(b) / max(sum(cells), 1):.2f} bytes a changed cell "
              f"(cycle by cycle {min(x / max(y, 1) for x, y in zip(b, cells)):.2f} to "
              f"{max(x / max(y, 1) for x, y in zip(b, cells)):.2f})")
    if r["one_cell_reads"]:
        t = r["one_cell_reads"]
        print(f"reads that change one cell (play-clock ticks): {len(t)}, "
              f"median {statistics.median(t):.0f} bytes")
    for name in ("call_latency_s", "defense_plus_latency_s"):
        lat = sorted(1000 * x for x in r[name])
        if lat:
            print(f"key to first byte, {name[:-10].replace('_', ' ')}: median "
                  f"{statistics.median(lat):.2f} ms, max {lat[-1]:.2f} ms over {len(lat)} keys")
    pk = r["press_any_key"]
    main = max(pk["threads"].values(), key=lambda v: v or 0) or 0
    print(f"press any key waiting {pk['wall_s']:.2f} s: {pk['cpu_s'] * 1000:.1f} ms of CPU "
          f"({100 * pk['share']:.3f} % of one core; the game's own thread "
          f"{main * 1000:.2f} ms, {100 * main / pk['wall_s']:.3f} %)")
    i = r["idle"]
    print(f"selection waiting {i['wall_s']:.2f} s: {i['cpu_s'] * 1000:.1f} ms of CPU "
          f"({100 * i['share']:.2f} % of one core; {i['cpu_ticks_s'] * 1000:.0f} ms by clock "
          f"ticks)")
    for name, cpu in sorted(i["threads"].items(), key=lambda kv: -(kv[1] or 0)):
        print(f"  thread {name}: " + ("ended during the wait" if cpu is None else
                                      f"{cpu * 1000:.1f} ms"))
    p = r["play_clock"]
    if p["mean_s"]:
        print(f"play-clock second: {p['mean_s']:.4f} s over {len(p['gaps'])} seconds "
              f"(shortest {min(p['gaps']):.3f}, longest {max(p['gaps']):.3f})")
    m = r["memory_kB"]
    print(f"memory: peak {m.get('VmHWM', 0) / 1024:.1f} MB resident "
          f"({m.get('VmRSS', 0) / 1024:.1f} MB at the end)")


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--relay":
        relay(sys.argv[2], sys.argv[3], sys.argv[5:])
        return
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=os.environ.get("GRIDVANE_BINARY",
                                                           os.path.join(ROOT, "build", "play",
                                                                        "gridvane")))
    parser.add_argument("--audio", default="dummy", help="SDL_AUDIODRIVER (dummy, disk, ...)")
    parser.add_argument("--cycles", type=int, default=30)
    parser.add_argument("--pause", type=float, default=1.5,
                        help="seconds the player thinks before a call")
    parser.add_argument("--json", action="store_true", help="print every figure as JSON")
    args = parser.parse_args()
    if shutil.which("tmux") is None:
        sys.exit("measure_terminal: tmux is not installed")
    result = measure(args.binary, args.audio, args.cycles, args.pause)
    if args.json:
        print(json.dumps(result, indent=1))
    report(result)


if __name__ == "__main__":
    main()
