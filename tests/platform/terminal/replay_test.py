#!/usr/bin/env python3
"""Replays the frames of a headless game, as the terminal backend sends them
to a 24-bit, a 256-colour, an 8-colour and a monochrome terminal, through a
terminal emulator (pyte), and compares the emulator's screen after every frame with
what the console page shows: every glyph, and the colours and attributes the
console look gives on that terminal (for a blank, only what can be seen:
its background). Also checks the bytes a changed cell costs.

Usage: replay_test.py PATH-TO-terminal_replay_frames
Exits 77 (skipped) when pyte is not installed.
"""

import os
import struct
import subprocess
import sys
import tempfile
import unittest

try:
    import pyte
    from pyte.graphics import FG_ANSI, FG_BG_256
    from wcwidth import wcwidth
except ImportError:
    print("replay_test: pyte (Debian: python3-pyte) is not installed")
    sys.exit(77)

GENERATOR = None
ROWS, WIDTH = 25, 80
FRAMES = 1500

# The console's 16 colours, as 24-bit colour gives them and as the nearest
# entries of the 256-colour table, and the order of the 8 basic colours (the
# console has blue first, ANSI red first).
CONSOLE_RGB = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
               "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"]
SHADES_256 = [16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231]
BASE = [0, 4, 2, 6, 1, 5, 3, 7]


def look(attr, palette):
    """(fg, bg, bold, blink, reverse) as pyte reports them for an attribute."""
    fg, bg, blink = attr & 15, (attr >> 4) & 7, bool(attr & 0x80)
    if palette == "24-bit":
        return CONSOLE_RGB[fg], CONSOLE_RGB[bg], False, blink, False
    if palette == 256:
        return FG_BG_256[SHADES_256[fg]], FG_BG_256[SHADES_256[bg]], False, blink, False
    if palette == 8:
        return FG_ANSI[30 + BASE[fg & 7]], FG_ANSI[30 + BASE[bg]], bool(fg & 8), blink, False
    return "default", "default", bool(fg & 8), blink, bg != 0


class BlinkingScreen(pyte.Screen):
    """pyte's screen with the blink attribute (SGR 5 and 25) kept per cell,
    which pyte 0.8 does not keep."""

    def __init__(self, columns, lines):
        super().__init__(columns, lines)
        self.blinking = False
        self.blink = {}

    def select_graphic_rendition(self, *attrs, **kwargs):
        params = list(attrs) or [0]
        i = 0
        while i < len(params):
            p = params[i]
            if p in (38, 48):  # a colour: 5;n or 2;r;g;b follow
                i += 3 if i + 1 < len(params) and params[i + 1] == 5 else 5
                continue
            if p == 0:
                self.blinking = False
            elif p == 5:
                self.blinking = True
            elif p == 25:
                self.blinking = False
            i += 1
        super().select_graphic_rendition(*attrs, **kwargs)

    def draw(self, data):
        for ch in data:
            super().draw(ch)
            width = max(wcwidth(ch), 1)
            self.blink[(self.cursor.x - width, self.cursor.y)] = self.blinking


def frames(path):
    with open(path, "rb") as f:
        data = f.read()
    at = 0
    while at < len(data):
        (n,) = struct.unpack_from("<I", data, at)
        at += 4
        sent = data[at:at + n]
        at += n
        columns, shown, cx, cy = data[at:at + 4]
        at += 4
        page = data[at:at + ROWS * columns * 2]
        at += ROWS * columns * 2
        glyphs = struct.unpack_from(f"<{ROWS * WIDTH}I", data, at)
        at += ROWS * WIDTH * 4
        yield sent, columns, (bool(shown), cx, cy), page, glyphs


class Replay(unittest.TestCase):
    def replay(self, term, palette, hides_cursor=True, colorterm=""):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "frames")
            # COLORTERM as the case says, never the machine's own.
            env = dict(os.environ, COLORTERM=colorterm)
            subprocess.run([GENERATOR, term, path, str(FRAMES)], check=True, env=env)
            screen = BlinkingScreen(WIDTH, ROWS)
            stream = pyte.ByteStream(screen)
            total_bytes = changed = 0
            before = None
            count = 0
            for index, (sent, columns, cursor, page, glyphs) in enumerate(frames(path)):
                stream.feed(sent)
                per_cell = WIDTH // columns
                now = []
                for y in range(ROWS):
                    line = screen.buffer[y]
                    for x in range(WIDTH):
                        cell = line[x]
                        want = chr(glyphs[y * WIDTH + x]) if glyphs[y * WIDTH + x] else ""
                        i = y * columns + x // per_cell
                        fg, bg, bold, blink, reverse = look(page[i * 2 + 1], palette)
                        got = (cell.data, cell.bg, cell.reverse)
                        if want == " " and not reverse:
                            expected = (" ", bg, False)  # a blank shows its background only
                        elif want == "":
                            expected = ("", bg, reverse)  # the right half of a wide glyph
                        else:
                            expected = (want, bg, reverse)
                            got += (cell.fg, cell.bold, screen.blink.get((x, y), False))
                            expected += (fg, bold, blink)
                        if got != expected:
                            self.fail(f"{term}, frame {index}, row {y + 1}, column {x + 1}: "
                                      f"shows {got}, should show {expected}")
                        now.append(got)
                visible, cx, cy = cursor
                if not visible and not hides_cursor:
                    # Out of the way instead, at the bottom right.
                    visible, cx, cy = True, columns, ROWS
                self.assertEqual(screen.cursor.hidden, not visible, f"{term}, frame {index}")
                if visible:
                    self.assertEqual((screen.cursor.x, screen.cursor.y),
                                     ((cx - 1) * per_cell, cy - 1), f"{term}, frame {index}")
                if before is not None and len(before) == len(now):
                    total_bytes += len(sent)
                    changed += sum(1 for a, b in zip(before, now) if a != b)
                before = now
                count += 1
            self.assertGreater(count, FRAMES // 2, "the game showed too few frames")
            return total_bytes / max(changed, 1)

    def test_24_bit(self):
        per_cell = self.replay("xterm-256color", "24-bit", colorterm="truecolor")
        print(f"xterm-256color, COLORTERM=truecolor: {per_cell:.2f} bytes a changed cell",
              file=sys.stderr)
        self.assertLessEqual(per_cell, 3.3)

    def test_256_colours(self):
        per_cell = self.replay("xterm-256color", 256)
        print(f"xterm-256color: {per_cell:.2f} bytes a changed cell", file=sys.stderr)
        self.assertLessEqual(per_cell, 3.3)

    def test_8_colours(self):
        per_cell = self.replay("xterm", 8)
        print(f"xterm: {per_cell:.2f} bytes a changed cell", file=sys.stderr)
        self.assertLessEqual(per_cell, 3.3)

    def test_monochrome(self):
        per_cell = self.replay("vt100", 0, hides_cursor=False)  # no civis
        print(f"vt100: {per_cell:.2f} bytes a changed cell", file=sys.stderr)
        self.assertLessEqual(per_cell, 3.3)


if __name__ == "__main__":
    GENERATOR = sys.argv.pop(1)
    unittest.main()
