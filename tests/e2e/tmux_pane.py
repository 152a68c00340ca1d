"""A program in a detached tmux pane, read back cell by cell.

Each Pane runs its own tmux server on a private socket, so that tests running
at the same time never see each other's sessions. The pane's contents come
from `capture-pane -e`: the text and, for every cell, its colours and blink,
with the 256-colour numbers mapped back to the console's 16 colours.
"""

import array
import fcntl
import itertools
import os
import re
import secrets
import shutil
import subprocess
import tempfile
import termios
import time
import unicodedata

# The 256-colour table entries the terminal program uses for console colours
# 0..15 (black, blue, green, cyan, red, magenta, brown, light grey, dark grey,
# light blue, light green, light cyan, light red, light magenta, yellow, white).
_CONSOLE_OF_256 = {
    16: 0, 19: 1, 34: 2, 37: 3, 124: 4, 127: 5, 130: 6, 248: 7,
    240: 8, 63: 9, 83: 10, 87: 11, 203: 12, 207: 13, 227: 14, 231: 15,
}
# The 16 basic colours as a terminal with fewer colours would get them.
_CONSOLE_OF_BASIC = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15]

BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHT_GREY = range(8)
DARK_GREY, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN, LIGHT_RED, LIGHT_MAGENTA, YELLOW, WHITE = range(8, 16)

DEFAULT = None  # the terminal's own default colour

_SGR = re.compile(r"\x1b\[([0-9;:]*)m")
_OTHER_ESCAPE = re.compile(r"\x1b(?:\[[0-9;:?]*[A-Za-z]|\][^\x07\x1b]*(?:\x07|\x1b\\)|.)")
_counter = itertools.count()


def char_width(ch):
    """Terminal columns a character takes."""
    return 2 if unicodedata.east_asian_width(ch) in ("W", "F") else 1


class Cell:
    __slots__ = ("ch", "fg", "bg", "blink", "bold", "reverse")

    def __init__(self, ch=" ", fg=DEFAULT, bg=DEFAULT, blink=False, bold=False, reverse=False):
        self.ch, self.fg, self.bg = ch, fg, bg
        self.blink, self.bold, self.reverse = blink, bold, reverse

    def __repr__(self):
        flags = "".join(f for f, on in (("blink ", self.blink), ("bold ", self.bold),
                                         ("reverse ", self.reverse)) if on)
        return f"Cell({self.ch!r} {flags}fg={self.fg} bg={self.bg})"


class _Pen:
    """The SGR state while a capture is read."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.fg = self.bg = DEFAULT
        self.blink = self.bold = self.reverse = False

    def apply(self, params):
        codes = [int(p) if p else 0 for p in re.split("[;:]", params)] if params else [0]
        i = 0
        while i < len(codes):
            c = codes[i]
            if c in (38, 48) and i + 1 < len(codes):
                if codes[i + 1] == 5 and i + 2 < len(codes):
                    n = codes[i + 2]
                    colour = _CONSOLE_OF_256.get(n, ("256", n))
                    if n < 16:
                        colour = _CONSOLE_OF_BASIC[n]
                    i += 3
                elif codes[i + 1] == 2 and i + 4 < len(codes):
                    colour = ("rgb",) + tuple(codes[i + 2:i + 5])
                    i += 5
                else:
                    i += 2
                    continue
                if c == 38:
                    self.fg = colour
                else:
                    self.bg = colour
                continue
            if c == 0:
                self.reset()
            elif c == 1:
                self.bold = True
            elif c == 5:
                self.blink = True
            elif c == 7:
                self.reverse = True
            elif c == 22:
                self.bold = False
            elif c == 25:
                self.blink = False
            elif c == 27:
                self.reverse = False
            elif 30 <= c <= 37:
                self.fg = _CONSOLE_OF_BASIC[c - 30]
            elif c == 39:
                self.fg = DEFAULT
            elif 40 <= c <= 47:
                self.bg = _CONSOLE_OF_BASIC[c - 40]
            elif c == 49:
                self.bg = DEFAULT
            elif 90 <= c <= 97:
                self.fg = _CONSOLE_OF_BASIC[c - 90 + 8]
            elif 100 <= c <= 107:
                self.bg = _CONSOLE_OF_BASIC[c - 100 + 8]
            i += 1

    def cell(self, ch):
        return Cell(ch, self.fg, self.bg, self.blink, self.bold, self.reverse)


class Screen:
    """One capture of the pane: rows of cells, 0-based here, one cell per
    terminal column (the column after a double-width character holds '')."""

    def __init__(self, captured, width, height):
        self.width, self.height = width, height
        self.raw = captured
        self.cells = []
        pen = _Pen()
        for line in captured.split("\n")[:height]:
            row = []
            pos = 0
            while pos < len(line):
                m = _SGR.match(line, pos)
                if m:
                    pen.apply(m.group(1))
                    pos = m.end()
                    continue
                m = _OTHER_ESCAPE.match(line, pos)
                if m:
                    pos = m.end()
                    continue
                ch = line[pos]
                pos += 1
                row.append(pen.cell(ch))
                if char_width(ch) == 2:
                    row.append(pen.cell(""))
            # Trailing blanks may be left out of a capture.
            while len(row) < width:
                row.append(Cell())
            self.cells.append(row[:width])
        while len(self.cells) < height:
            self.cells.append([Cell() for _ in range(width)])
        self.rows = ["".join(c.ch for c in row) for row in self.cells]

    def same_as(self, other):
        return self.raw == other.raw

    def text(self):
        return "\n".join(r.rstrip() for r in self.rows)

    def contains(self, text):
        return any(text in r for r in self.rows)

    def find(self, text):
        """(row, column) of text, both 1-based in screen cells, or None."""
        for r, row in enumerate(self.cells):
            line = "".join(c.ch or "\0" for c in row)
            col = line.find(text)
            if col >= 0:
                return r + 1, col + 1
        return None

    def at(self, row, column, length=1):
        """The text of length cells from (row, column), 1-based."""
        cells = self.cells[row - 1][column - 1:column - 1 + length]
        return "".join(c.ch for c in cells)

    def cell(self, row, column):
        return self.cells[row - 1][column - 1]

    def columns_of(self, row, ch):
        """1-based columns on row holding character ch."""
        return [i + 1 for i, c in enumerate(self.cells[row - 1]) if c.ch == ch]

    def wide_row(self, row):
        """Row read as 40 double-width cells: full-width forms as ASCII."""
        out = []
        for i in range(0, self.width, 2):
            pair = self.cells[row - 1][i:i + 2]
            ch = pair[0].ch
            if "\uff01" <= ch <= "\uff5e":
                ch = chr(ord(ch) - 0xFEE0)
            out.append(ch if ch.strip() else " ")
        return "".join(out)


class Pane:
    """A detached tmux session of one pane, on a private server."""

    def __init__(self, width=80, height=25, tag="e2e"):
        if shutil.which("tmux") is None:
            raise RuntimeError("tmux is not installed")
        self.width, self.height = width, height
        self.dir = tempfile.mkdtemp(prefix=f"gridvane-{tag}-")
        self.socket = f"gridvane-{tag}-{os.getpid()}-{next(_counter)}-{secrets.token_hex(4)}"
        self.config = os.path.join(self.dir, "tmux.conf")
        with open(self.config, "w") as f:
            # No status line: the pane is the whole window. A pane whose
            # program ended stays, so that its last screen can be read.
            f.write("set -g status off\nset -g remain-on-exit on\n"
                    "set -g history-limit 200\n")
        self.target = "e2e:0.0"
        self.started = False

    # tmux itself

    def tmux(self, *args, check=True):
        env = dict(os.environ, LC_ALL="C.UTF-8")
        env.pop("TMUX", None)
        result = subprocess.run(["tmux", "-u", "-L", self.socket, "-f", self.config, *args],
                                capture_output=True, text=True, env=env, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def start(self, command, env=None, cwd=None):
        """Starts command (a shell command line) in the pane."""
        args = ["new-session", "-d", "-s", "e2e", "-x", str(self.width), "-y", str(self.height)]
        if cwd:
            args += ["-c", cwd]
        for key, value in (env or {}).items():
            args += ["-e", f"{key}={value}"]
        self.tmux(*args, command)
        self.started = True

    def close(self):
        if self.started:
            self.tmux("kill-server", check=False)
            self.started = False
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # Reading

    def screen(self):
        out = self.tmux("capture-pane", "-p", "-e", "-N", "-t", self.target)
        return Screen(out, self.width, self.height)

    def info(self, fmt):
        return self.tmux("display-message", "-p", "-t", self.target, fmt).strip()

    def flags(self):
        """The pane's terminal modes as tmux sees them."""
        names = ["alternate_on", "cursor_flag", "keypad_flag", "keypad_cursor_flag",
                 "insert_flag", "wrap_flag", "origin_flag", "pane_width", "pane_height"]
        values = self.info(" ".join("#{%s}" % n for n in names)).split(" ")
        return dict(zip(names, values))

    def pane_pid(self):
        return int(self.info("#{pane_pid}"))

    def cursor(self):
        """The cursor's cell, 1-based (row, column)."""
        y, x = self.info("#{cursor_y} #{cursor_x}").split()
        return int(y) + 1, int(x) + 1

    def input_pending(self):
        """Bytes sent to the pane's program that it has not read yet."""
        fd = os.open(self.info("#{pane_tty}"), os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            count = array.array("i", [0])
            fcntl.ioctl(fd, termios.FIONREAD, count, True)
            return count[0]
        finally:
            os.close(fd)

    def stable_screen(self, interval=0.05, timeout=1.0):
        """A capture that the next one repeats: the terminal is not in the
        middle of taking in a frame."""
        deadline = time.monotonic() + timeout
        last = self.screen()
        while True:
            time.sleep(interval)
            screen = self.screen()
            if screen.same_as(last) or time.monotonic() > deadline:
                return screen
            last = screen

    def wait_for(self, predicate, timeout, what, interval=0.05):
        """Polls the screen until predicate(screen) is true of a whole frame
        and returns that screen. Fails with the last screen when timeout
        seconds pass."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.screen()
            if predicate(screen):
                screen = self.stable_screen()
                if predicate(screen):
                    return screen
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out after {timeout} s waiting for {what}; "
                                     f"the pane shows:\n{screen.text()}")
            time.sleep(interval)

    def wait_for_text(self, text, timeout=10):
        return self.wait_for(lambda s: s.contains(text), timeout, repr(text))

    def wait_for_prompt(self, prompt, timeout, what="the shell's prompt"):
        """Waits until the cursor stands right after prompt, on whatever row
        the shell printed it (a program stopped in the middle of a frame
        leaves the cursor anywhere on the screen)."""
        def at_prompt(screen):
            row, column = self.cursor()
            return (row <= len(screen.rows) and
                    screen.rows[row - 1][:column - 1].rstrip().endswith(prompt.rstrip()))
        return self.wait_for(at_prompt, timeout, what)

    def wait_input_taken(self, timeout, what="the program to read its keys"):
        """Waits until the pane's program has read every key sent so far."""
        self.info("#{pane_id}")  # one more round trip: tmux has passed the keys on
        deadline = time.monotonic() + timeout
        while self.input_pending():
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out after {timeout} s waiting for {what}")
            time.sleep(0.02)

    # Writing

    def send_keys(self, *keys):
        """Keys by tmux name: 'Enter', 'Escape', 'C-c', or single characters."""
        self.tmux("send-keys", "-t", self.target, *keys)

    def type(self, text):
        """Text typed as it stands."""
        self.tmux("send-keys", "-t", self.target, "-l", text)

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "e2e:0", "-x", str(width), "-y", str(height))
        self.width, self.height = width, height
