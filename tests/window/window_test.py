"""The window edition end to end: the built program on an Xvfb display of
its own, typed to through xdotool, looked at through screenshots of its
window, and closed the way a window manager closes it. Run one class:
    GRIDVANE_BINARY=build/dev/gridvane python3 window_test.py -v Walkthrough
Exits with status 77 (a skip for CTest) when Xvfb, xdotool or ImageMagick's
import is not installed."""

import glob
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
sys.path.insert(0, os.path.dirname(__file__))

import xvfb  # noqa: E402
from gridvane_pane import gridvane_binary, prepare_game_folder  # noqa: E402

SKIP = 77
# Generous: the game answers within a second, but a loaded machine (several
# copies of these tests on two cores) can be slow to start a display and a game.
STEP = 60

# The console's colours as the window shows them.
BLACK = (0x00, 0x00, 0x00)
BLUE = (0x00, 0x00, 0xAA)
RED = (0xAA, 0x00, 0x00)
LIGHT_GREEN = (0x55, 0xFF, 0x55)
LIGHT_CYAN = (0x55, 0xFF, 0xFF)
LIGHT_RED = (0xFF, 0x55, 0x55)
WHITE = (0xFF, 0xFF, 0xFF)


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def colours(self, x0=0, y0=0, x1=None, y1=None):
        """{colour: pixel count} of a rectangle (the whole picture by default)."""
        x1 = self.width if x1 is None else x1
        y1 = self.height if y1 is None else y1
        counts = {}
        for y in range(y0, y1):
            row = self.rgb[(y * self.width + x0) * 3:(y * self.width + x1) * 3]
            for i in range(0, len(row), 3):
                c = tuple(row[i:i + 3])
                counts[c] = counts.get(c, 0) + 1
        return counts

    def crop(self, x0, y0, width, height):
        """The rgb bytes of a rectangle of the picture."""
        return b"".join(self.rgb[((y * self.width) + x0) * 3:((y * self.width) + x0 + width) * 3]
                        for y in range(y0, y0 + height))

    def cell_box(self, column, row, columns=80):
        """Window pixels of a console cell (1-based): 25 rows over the height."""
        w = self.width / columns
        h = self.height / 25
        return (round((column - 1) * w), round((row - 1) * h), round(column * w), round(row * h))


class NoDisplay(unittest.TestCase):
    def run_without(self, **env_changes):
        env = dict(os.environ, **env_changes)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
            if name not in env_changes:
                env.pop(name, None)
        with tempfile.TemporaryDirectory() as folder:
            return subprocess.run([os.path.abspath(gridvane_binary()), "--window", "--here"], env=env, cwd=folder,
                                  capture_output=True, text=True, timeout=STEP)

    def check_one_line(self, out):
        self.assertEqual(out.returncode, 1)
        self.assertEqual(out.stdout, "")
        lines = out.stderr.splitlines()
        self.assertEqual(len(lines), 1, out.stderr)
        self.assertTrue(lines[0].startswith("gridvane: cannot open a window: "), lines[0])
        return lines[0]

    def test_unset_display(self):
        line = self.check_one_line(self.run_without())
        self.assertIn("DISPLAY", line)

    def test_display_that_is_not_there(self):
        line = self.check_one_line(self.run_without(DISPLAY=":187"))
        self.assertIn(":187", line)


class OnADisplay(unittest.TestCase):
    """An Xvfb display of the test's own, and the game's folder in a home of
    its own."""

    def setUp(self):
        self.display = xvfb.Display()
        self.addCleanup(self.display.close)
        self.home = tempfile.TemporaryDirectory()
        self.addCleanup(self.home.cleanup)
        self.folder = prepare_game_folder(self.home.name)
        self.binary = os.path.realpath(gridvane_binary())


class Walkthrough(OnADisplay):
    def setUp(self):
        super().setUp()
        # A record of earlier games, which a game ended early must leave as it was.
        self.record = os.path.join(self.folder, "Record")
        self.earlier_games = b"12/24/2026\r\nan earlier game\r\n"
        with open(self.record, "wb") as f:
            f.write(self.earlier_games)
        # --here: in the test's own folder, never the game folder of the
        # user running the tests.
        self.game = subprocess.Popen([self.binary, "--window", "--here"], cwd=self.folder,
                                     env=self.display.env, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        self.addCleanup(self.stop_game)
        self.window = self.display.find_window("Gridvane", STEP, self.game.poll)
        if self.window is None and self.game.poll() is not None:
            out, err = self.game.communicate()
            self.fail(f"the game ended with status {self.game.returncode} before its window "
                      f"was up: {(out + err).decode(errors='replace')!r}")
        self.assertIsNotNone(self.window, "no window titled Gridvane")

    def stop_game(self):
        if self.game.poll() is None:
            self.game.kill()
        self.game.communicate()

    def wait_for(self, test, what):
        end = time.monotonic() + STEP
        while time.monotonic() < end:
            self.assertIsNone(self.game.poll(), f"the game ended waiting for {what}")
            shot = self.display.picture(self.window)
            if shot:
                picture = Picture(*shot)
                if test(picture):
                    return picture
            time.sleep(0.2)
        self.fail(f"timed out waiting for {what}")

    def answer(self, text, test, what):
        """Types text until the window shows what comes next (a key typed
        while the game still draws may be thrown away as typed ahead)."""
        for _ in range(3):
            self.display.type(self.window, text)
            try:
                return self.wait_for(test, what)
            except AssertionError:
                if self.game.poll() is not None:
                    raise
        self.fail(f"no {what} after typing {text!r}")

    def test_title_to_the_home_question_then_closed(self):
        self.assertEqual(self.display.geometry(self.window), (720, 540))

        def title(p):
            # "G R I D V A N E" in light red on black, row 8 of the 40-column title.
            x0, y0, _, _ = p.cell_box(13, 8, 40)
            _, _, x1, y1 = p.cell_box(27, 8, 40)
            inside = p.colours(x0, y0, x1, y1)
            return (inside.get(LIGHT_RED, 0) > 100 and
                    set(inside) == {BLACK, LIGHT_RED} and
                    p.colours().get(LIGHT_RED) == inside[LIGHT_RED])
        p = self.wait_for(title, "the title")
        self.assertEqual(p.at(0, 0), BLACK)

        def has(*colours, without=()):
            return lambda p: (all(p.colours().get(c, 0) > 50 for c in colours) and
                              not any(c in p.colours() for c in without))
        self.answer(" ", has(WHITE, without=(LIGHT_RED,)), "the year list")
        self.answer("a", has(LIGHT_CYAN), "the team list of 1986")
        self.answer("1\r", has(WHITE, without=(LIGHT_CYAN,)), "the computer's year list")
        self.answer("b", has(LIGHT_GREEN, LIGHT_CYAN), "the team list of 1987")
        self.answer("2\r", has(BLUE, RED), "the home team question")

        self.display.ask_to_close(self.window)
        try:
            status = self.game.wait(STEP)
        except subprocess.TimeoutExpired:
            self.fail("the game went on after its window was closed")
        out, err = self.game.communicate()
        # As Ctrl-C ends it: status 130, nothing printed, the record untouched.
        self.assertEqual(status, 130)
        self.assertEqual((out, err), (b"", b""))
        with open(self.record, "rb") as f:
            self.assertEqual(f.read(), self.earlier_games)
        self.assertEqual(self.running_copies(), [])

    def blink_phases(self, width, height, what):
        """The two pictures the window shows at a size, one a blink phase,
        each seen at least twice (a picture caught while a new size is still
        being drawn is seen once at most)."""
        counts = {}

        def both_seen(p):
            if (p.width, p.height) == (width, height):
                counts[p.rgb] = counts.get(p.rgb, 0) + 1
            return sum(1 for n in counts.values() if n >= 2) >= 2
        self.wait_for(both_seen, what)
        return [rgb for rgb, n in counts.items() if n >= 2]

    def test_sizes_keep_letters_whole(self):
        self.wait_for(lambda p: LIGHT_RED in p.colours(), "the title")
        self.assertEqual(self.display.minimum_size(self.window), (720, 540))
        # Larger: the blinking line drawn alone looks as when all is drawn.
        self.display.resize(self.window, 1000, 750)
        self.assertEqual(len(self.blink_phases(1000, 750, "the title at 1000x750")), 2)
        # Forced smaller, as without a window manager: the middle of the
        # picture at its own size, cut at the edges, not a shrunken picture.
        self.display.resize(self.window, 720, 540)
        phases = self.blink_phases(720, 540, "the title at 720x540")
        self.assertEqual(len(phases), 2)
        middles = {Picture(720, 540, rgb).crop(210, 170, 300, 200) for rgb in phases}
        self.display.resize(self.window, 300, 200)
        self.wait_for(lambda p: (p.width, p.height) == (300, 200) and p.rgb in middles,
                      "the middle of the title in a 300x200 window")

    def test_ctrl_c_in_the_window(self):
        self.wait_for(lambda p: LIGHT_RED in p.colours(), "the title")
        self.display.xdotool("windowfocus", "--sync", str(self.window))
        self.display.xdotool("key", "ctrl+c")
        try:
            status = self.game.wait(STEP)
        except subprocess.TimeoutExpired:
            self.fail("the game went on after Ctrl-C")
        self.assertEqual(status, 130)
        self.assertEqual(self.game.communicate(), (b"", b""))

    def test_display_gone(self):
        self.wait_for(lambda p: LIGHT_RED in p.colours(), "the title")
        self.display.close()
        try:
            status = self.game.wait(STEP)
        except subprocess.TimeoutExpired:
            self.fail("the game went on without its display")
        out, err = self.game.communicate()
        # As the terminal edition ends when its terminal goes away, but saying so.
        self.assertEqual(status, 129)
        self.assertEqual(out, b"")
        self.assertEqual(err.decode(), f"gridvane: lost the display {self.display.name}\n")

    def running_copies(self):
        """Processes still running the built program in this test's game
        folder (other tests may run it elsewhere meanwhile)."""
        found = []
        folder = os.path.realpath(self.folder)
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                if (os.path.realpath(f"/proc/{pid}/exe") == self.binary and
                        os.path.realpath(f"/proc/{pid}/cwd") == folder):
                    found.append(int(pid))
            except OSError:
                pass
        return found


class Replay(OnADisplay):
    """--window --replay of a log: the game played again in the window, the
    replay's state in the window's title, Q stops it with status 0."""

    # The window's title for each state of the replay.
    TITLES = {
        "playing": "Gridvane - replay 1x",
        "paused": "Gridvane - replay paused: Space goes on",
        "faster": "Gridvane - replay 2x, sound off",
        "at the end": "Gridvane - Replay: the log ends here. Q leaves",
    }

    def setUp(self):
        super().setUp()
        # Fast, so that the replay's waits (the title tune) pass quickly.
        self.env = dict(self.display.env, GRIDVANE_TIME_SCALE="20")
        self.games = []

    def start(self, *args):
        game = subprocess.Popen([self.binary, "--window", "--here", *args], cwd=self.folder, env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.games.append(game)
        self.addCleanup(self.stop, game)
        return game

    def stop(self, game):
        if game.poll() is None:
            game.kill()
        game.communicate()

    def wait_for(self, game, window, test, what):
        end = time.monotonic() + STEP
        while time.monotonic() < end:
            self.assertIsNone(game.poll(), f"the game ended waiting for {what}")
            shot = self.display.picture(window)
            if shot:
                picture = Picture(*shot)
                if test(picture):
                    return picture
            time.sleep(0.2)
        self.fail(f"timed out waiting for {what}")

    def title(self, window):
        return self.display.title(window)

    def wait_title(self, game, window, title):
        end = time.monotonic() + STEP
        while self.title(window) != title:
            self.assertIsNone(game.poll(), f"the game ended waiting for the title {title!r}")
            self.assertLess(time.monotonic(), end,
                            f"the title is {self.title(window)!r}, not {title!r}")
            time.sleep(0.1)

    def record_a_log(self):
        """A game in the window up to the weather, then closed: its log."""
        game = self.start()
        window = self.display.find_window("Gridvane", STEP, game.poll)
        self.assertIsNotNone(window, "no window titled Gridvane")

        def has(*colours, without=()):
            return lambda p: (all(p.colours().get(c, 0) > 50 for c in colours) and
                              not any(c in p.colours() for c in without))
        # On the fast clock the title's tune, and the title with it, is over at once.
        steps = [("a", has(LIGHT_CYAN), "the team list of 1986"),
                 ("1\r", has(WHITE, without=(LIGHT_CYAN,)), "the computer's year list"),
                 ("b", has(LIGHT_GREEN, LIGHT_CYAN), "the team list of 1987"),
                 ("2\r", has(BLUE, RED), "the home team question"),
                 # Below the question, with "Press any key" blinking in light red.
                 ("b", has(LIGHT_RED, BLUE), "the weather")]
        self.wait_for(game, window, has(WHITE, without=(LIGHT_RED,)), "the year list")
        for keys, test, what in steps:
            # A key typed while the game still draws may be thrown away as typed ahead.
            for attempt in range(3):
                self.display.type(window, keys)
                try:
                    self.wait_for(game, window, test, what)
                    break
                except AssertionError:
                    if attempt == 2 or game.poll() is not None:
                        raise
        self.display.ask_to_close(window)
        self.assertEqual(game.wait(STEP), 130)
        logs = glob.glob(os.path.join(self.folder, "Games", "*.log"))
        self.assertEqual(len(logs), 1, logs)
        return logs[0]

    def test_the_state_in_the_title_and_q_stops_it(self):
        log = self.record_a_log()
        game = self.start("--replay", log)
        window = self.display.find_window("Gridvane.*", STEP, game.poll)
        self.assertIsNotNone(window, "no replay window")
        # The log ends at the weather, before its "Press any key" (the game
        # looks for a key first): the replay holds there, and says so.
        self.wait_title(game, window, self.TITLES["at the end"])
        weather = self.wait_for(game, window, lambda p: all(
            p.colours().get(c, 0) > 50 for c in (BLUE, RED, WHITE)) and
            LIGHT_RED not in p.colours(), "the weather, as played")
        self.display.picture_file(window, os.environ.get("GRIDVANE_WINDOW_SHOT"))
        self.assertEqual(weather.at(0, 0), BLUE)  # "You are 86 Ironclads." on blue
        self.display.type(window, "q")
        try:
            status = game.wait(STEP)
        except subprocess.TimeoutExpired:
            self.fail("Q did not stop the replay")
        self.assertEqual(status, 0)
        self.assertEqual(game.communicate(), (b"", b""))

    def test_space_and_plus_while_it_plays(self):
        log = self.record_a_log()
        # At the real pace: the title tune alone lasts long enough to press keys at.
        self.env.pop("GRIDVANE_TIME_SCALE")
        game = self.start("--replay", log)
        window = self.display.find_window("Gridvane.*", STEP, game.poll)
        self.assertIsNotNone(window, "no replay window")
        self.wait_title(game, window, self.TITLES["playing"])
        for key, state in ((" ", "paused"), (" ", "playing"), ("+", "faster")):
            self.display.type(window, key)
            self.wait_title(game, window, self.TITLES[state])
        self.display.type(window, "q")
        self.assertEqual(game.wait(STEP), 0)


if __name__ == "__main__":
    if xvfb.missing_tools() and any(s in a for a in sys.argv[1:] for s in ("Walkthrough", "Replay")):
        print("window tests left out: missing " + ", ".join(xvfb.missing_tools()))
        sys.exit(SKIP)
    unittest.main()
