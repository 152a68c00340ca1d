#!/usr/bin/env python3
"""Browser tests: the web edition in headless Chromium, played by keys.

The page is read back through its test hook (window.gridvane.screenCells())
and played with the terminal end-to-end test's own player and expectations,
so the page must show exactly what the terminal shows. Each test starts a
browser of its own with a fresh profile, so its stored files are its own.

Run by CTest after the web edition is built (tools/build_web.sh) and the
DevTools client installed (tests/web/install_client.sh); by hand:
  GRIDVANE_WEB_CLIENT=build/dev/web-tests/node_modules python3 tests/web/web_test.py -v [Test]
"""

import base64
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import e2e_test  # noqa: E402
from e2e_test import STEP, looks, play_clock  # noqa: E402
from gridvane_pane import Player, classify, gridvane_binary, year_letters  # noqa: E402
from tmux_pane import BLACK, LIGHT_RED, WHITE, Screen  # noqa: E402
from web_page import WebGame, clock_changes, frame_log, log_frames  # noqa: E402

SEASON = os.path.join(HERE, "..", "..", "assets", "1986.tms")


class Walkthrough(e2e_test.Walkthrough):
    """The terminal walkthrough on the page: the title, the set-up, six calls
    on offense (a time out and a punt among them) and six on defense."""

    OFFENSE = [("3", "Off Tackle"), ("0", "Dive"), ("F", "Screen"), ("8", "Sweep"),
               ("M", "Drag"), ("L", "Flat")]
    CALLS = 6

    def setUp(self):
        self.game = WebGame(tag="walk").start()
        self.pane = self.game.pane
        self.player = Player(self.game)

    # The terminal's own way out (Ctrl-C and the shell after it) has no page counterpart.
    test_a_game_from_the_title_to_ctrl_c = None

    def test_a_game_from_the_title_to_six_plays_each_way(self):
        self.pane.evaluate("window.gridvane.toneLog = []")
        self.title_screen()
        self.team_selection()
        self.weather()
        self.coin_toss()
        self.play_until_done()
        self.assertEqual(self.pane.state, "playing")
        self.assertEqual(self.pane.request("errors"), [])
        self.check_speaker(self.pane.evaluate("window.gridvane.toneLog"))

    def check_speaker(self, log):
        """The tone changes as scheduled on the audio clock: in order, each
        at its distance from the one before (up to 60 ms), none shorter than
        0.5 ms, so the kick's sweep of 984 changes made at once is heard."""
        self.assertEqual(self.pane.evaluate("window.gridvane.audioState()"), "running")
        self.assertTrue(log, "no tone was played")
        for (_, game0, audio0), (hz, game1, audio1) in zip(log, log[1:]):
            kept = max(0.0005, min(game1 - game0, 0.06))
            self.assertGreaterEqual(audio1 - audio0, kept - 1e-6, (game0, game1, audio0, audio1))
        sweeps, run = [], 0
        for hz, _, _ in log:
            run = run + 1 if 404 <= hz <= 446 else 0
            if run == 984:
                sweeps.append(run)
        # A kickoff and the punt at least, each with its whole sweep.
        self.assertGreaterEqual(len(sweeps), 2, f"{len(log)} changes")

    def title_screen(self):
        s = self.pane.wait_for(lambda s: classify(s) == "title", STEP, "the title screen")
        self.assertEqual(s.wide_row(8), " " * 12 + "G R I D V A N E" + " " * 13)
        self.assertEqual(looks(s, 8, 25), (LIGHT_RED, BLACK))
        self.assertTrue(s.wide_row(24).startswith("Press any key to continue. "))
        press = s.cell(24, 1)
        self.assertEqual((press.fg, press.bg, press.blink), (WHITE, BLACK, True))
        time.sleep(1)  # through both blink phases
        self.assert_canvas_whole()
        self.pane.type(" ")

    def assert_canvas_whole(self):
        """The canvas, drawn cell by cell as they changed, shows what the
        frame drawn whole shows."""
        self.assertEqual(self.pane.evaluate("window.gridvane.canvasMismatches()"), 0)

    def play_until_done(self):
        self.offense_plays = 0  # scrimmage plays called on offense, the punt apart
        self.offense_calls = 0
        self.defense_plays = 0
        self.time_outs = 3
        self.timed_out = False
        self.punted = False
        deadline = time.monotonic() + 330
        while not (self.offense_calls >= self.CALLS and self.timed_out and self.punted and
                   self.defense_plays >= self.CALLS):
            self.assertLess(time.monotonic(), deadline, f"plays so far: {self.player.log}")
            state, s = self.player.advance(["offense", "defense"], 90)
            if state == "offense":
                self.offense(s)
                self.offense_calls += 1
            else:
                self.defense(s)
            self.assert_canvas_whole()
        log = self.player.log
        self.assertTrue(any(e2e_test.RESULT_LINE.match(line) for line in log),
                        f"no play result: {log}")
        self.assertTrue(any(line.startswith(("The punt travels ", "Blocked Kick !"))
                            for line in log), f"no punt: {log}")

    def offense(self, s):
        self.check_play_menu(s)
        # The fourth call is the punt; after the last listed play, punts.
        if (self.offense_plays == 3 and not self.punted) or self.offense_plays >= len(self.OFFENSE):
            self.call("y", "Punt")
            self.punted = True
            return
        if self.offense_plays == 1:
            self.time_out("offense")
        self.call(*self.OFFENSE[self.offense_plays])
        self.offense_plays += 1


class Keys(unittest.TestCase):
    """Keyboard events become the console keys the terminal and the window
    deliver: plain bytes, or 256 + the scan code."""

    CASES = [
        # key event, console key (-1: left to the browser)
        ({"key": "a"}, ord("a")),
        ({"key": "A", "shiftKey": True}, ord("A")),
        ({"key": "+"}, ord("+")),
        ({"key": "-"}, ord("-")),
        ({"key": " "}, 32),
        ({"key": "Enter"}, 13),
        ({"key": "Escape"}, 27),
        ({"key": "Backspace"}, 8),
        ({"key": "Tab"}, 9),
        ({"key": "Tab", "shiftKey": True}, 256 + 15),
        ({"key": "F1"}, 256 + 59),
        ({"key": "F10"}, 256 + 68),
        ({"key": "F5", "shiftKey": True}, 256 + 88),
        ({"key": "F5", "ctrlKey": True}, 256 + 98),
        ({"key": "F5", "altKey": True}, 256 + 108),
        ({"key": "F5", "ctrlKey": True, "shiftKey": True}, -1),
        ({"key": "F11"}, 256 + 133),
        ({"key": "F12", "altKey": True}, 256 + 140),
        ({"key": "F5", "ctrlKey": True, "altKey": True}, 256 + 98),
        ({"key": "F5", "shiftKey": True, "altKey": True}, 256 + 88),
        ({"key": "F13"}, -1),
        ({"key": "ArrowUp"}, 256 + 72),
        ({"key": "ArrowUp", "shiftKey": True}, 256 + 72),
        ({"key": "ArrowLeft", "ctrlKey": True}, 256 + 115),
        ({"key": "PageDown", "altKey": True}, 256 + 161),
        ({"key": "Home", "ctrlKey": True, "shiftKey": True}, 256 + 119),
        ({"key": "ArrowDown", "altKey": True, "shiftKey": True}, 256 + 160),
        ({"key": "ArrowRight", "ctrlKey": True, "altKey": True}, -1),
        ({"key": "Delete"}, 256 + 83),
        ({"key": "x", "altKey": True}, 256 + 45),
        ({"key": "1", "altKey": True}, 256 + 120),
        ({"key": "Backspace", "altKey": True}, 256 + 14),
        ({"key": "Tab", "ctrlKey": True}, 9),
        ({"key": "Escape", "altKey": True}, 27),
        ({"key": "Q", "altKey": True, "shiftKey": True}, 256 + 16),
        ({"key": "\\", "altKey": True}, 256 + 43),
        ({"key": "@", "ctrlKey": True, "altKey": True, "modifierAltGraph": True}, ord("@")),
        ({"key": "c", "ctrlKey": True}, -1),
        ({"key": "v", "metaKey": True}, -1),
        ({"key": "\u00e9"}, 130),  # é, a code of the code page
        ({"key": "\u20ac"}, -1),  # not in the code page
        ({"key": "Shift", "shiftKey": True}, -1),
    ]

    def test_the_key_table(self):
        game = WebGame(tag="keys").start()
        try:
            got = [game.pane.evaluate(f"window.gridvane.consoleKey({json.dumps(init)})")
                   for init, _ in self.CASES]
        finally:
            game.close()
        for (init, expected), key in zip(self.CASES, got):
            self.assertEqual(key, expected, init)


class PlayClock(unittest.TestCase):
    """While a call waits, the canvas shows the play clock count down one
    second at a time. (How long its seconds last on the real clock is
    measured by bench/web_timing.py.)"""

    CHANGES = 6

    def test_the_play_clock_counts_down(self):
        game = WebGame(tag="clock").start()
        try:
            player = Player(game)
            player.set_up()
            player.advance(["offense", "defense"], 120)
            log_frames(game.pane)
            frames = []
            deadline = time.monotonic() + 60
            while len(clock_changes(frames)) < self.CHANGES:
                self.assertLess(time.monotonic(), deadline, clock_changes(frames))
                time.sleep(0.5)
                frames += frame_log(game.pane)
        finally:
            game.close()
        values = [int(d) for d, _ in clock_changes(frames)]
        self.assertEqual(values, list(range(values[0], values[0] - len(values), -1)), values)


class HiddenPage(unittest.TestCase):
    """While the page is hidden the game's time stands still: the play clock
    at a call shows the same second from being hidden to being shown again,
    and then counts down from there."""

    HIDDEN_S = 4

    def test_the_play_clock_stands_still_while_hidden(self):
        game = WebGame(tag="hidden").start()
        try:
            page = game.pane
            player = Player(game)
            player.set_up()
            player.advance(["offense", "defense"], 120)
            # Running: it has counted down at least a second.
            s = page.wait_for(lambda s: play_clock(s) <= 23, 10, "the play clock running")
            page.set_hidden(True)
            at_hiding = play_clock(page.screen())
            game_time = page.evaluate("window.gridvanePage.now()")
            time.sleep(self.HIDDEN_S)
            self.assertEqual(play_clock(page.screen()), at_hiding)
            self.assertEqual(page.evaluate("window.gridvanePage.now()"), game_time)
            page.set_hidden(False)
            after = page.screen()
            self.assertIn(play_clock(after), (at_hiding, at_hiding - 1), after.text())
            self.assertGreaterEqual(page.evaluate("window.gridvane.hiddenMs"), self.HIDDEN_S * 1000)
            # And it goes on.
            page.wait_for(lambda s: play_clock(s) < at_hiding - 1, 10, "the play clock again")
            self.assertEqual(page.request("errors"), [])
        finally:
            game.close()


class ScreenReader(unittest.TestCase):
    """A screen reader is told, in a polite live region, what the screen says:
    the menu offered at a call, and after the play its result on the message
    line; each text once, and never the play clock's seconds."""

    def reader_text(self, page):
        [text] = page.accessible_text("log")
        return text

    def test_the_menu_and_the_play_are_read(self):
        game = WebGame(tag="reader").start()
        try:
            page = game.pane
            self.assertEqual(page.evaluate(
                "document.getElementById('reader').getAttribute('aria-live')"), "polite")
            self.assertEqual(page.evaluate(
                "document.getElementById('console').getAttribute('aria-label')"), "The game's console")
            player = Player(game)
            player.set_up()
            state, s = player.advance(["offense"], 120)
            page.wait_for(lambda s: "0 Dive; 8 Sweep" in self.reader_text(page), STEP,
                          "the play menu read")
            text = self.reader_text(page)
            self.assertIn("Select a play by letter.", text)
            self.assertIn("7 Pitch Out; E Wishbone; L Flat; T Bomb", text)
            self.assertIn("QTR 1", text)
            # Told once: the play clock counting down tells nothing.
            told = len(page.evaluate("window.gridvane.readings"))
            clock = play_clock(page.screen())
            page.wait_for(lambda s: play_clock(s) <= clock - 2, 10, "the play clock running")
            time.sleep(0.5)
            self.assertEqual(len(page.evaluate("window.gridvane.readings")), told,
                             page.evaluate("window.gridvane.readings"))
            s = page.screen()
            # The play, and its result on the message line.
            player.press(player.answers[state], s)
            player.advance(["offense", "defense"], 90)
            results = [line for line in player.log if e2e_test.RESULT_LINE.match(line)]
            self.assertTrue(results, player.log)
            page.wait_for(lambda s: results[-1] in self.reader_text(page), STEP,
                          f"{results[-1]!r} read")
            readings = page.evaluate("window.gridvane.readings")
            page.screenshot(os.path.join(os.environ.get("GRIDVANE_SHOTS", page.dir), "reader.png"))
        finally:
            game.close()
        for before, after in zip(readings, readings[1:]):
            self.assertNotEqual(before, after)
        self.assertFalse([r for r in readings if "PLAY CLOCK" in r], readings)
        # The menu was told once while the call waited, however long the play clock ran.
        # The score of each side.
        self.assertTrue(any("0 SCORE; SCORE; 0" in r for r in readings), readings)


class Seasons(unittest.TestCase):
    """A season file added through the page is stored and listed by the game
    after a reload; a name the game would not list is refused."""

    def test_an_added_season_is_listed_after_a_reload(self):
        game = WebGame(tag="seasons").start()
        try:
            page = game.pane
            added = os.path.join(page.dir, "1989.tms")
            with open(SEASON, "rb") as f, open(added, "wb") as out:
                out.write(f.read())
            page.upload_season(added)
            page.wait_for(lambda s: "stored" in page.status(), STEP, "the stored note")
            self.assertEqual(page.status(), '"1989.tms" is stored: the game lists it at its next start.')

            refused = os.path.join(page.dir, "teams.tms")
            with open(refused, "wb") as out:
                out.write(b"86 Nobody\n")
            page.upload_season(refused)
            page.wait_for(lambda s: "teams.tms" in page.status(), STEP, "the refusal")
            self.assertIn("not stored", page.status())

            self.wait_synced(page)
            page.reload()
            player = Player(game)
            s = player.advance("year", 30)
            s = page.wait_for(lambda s: len(year_letters(s)) == 4, STEP, "four years")
            self.assertEqual(year_letters(s), {"1986.tms": "A", "1987.tms": "B",
                                               "1988.tms": "C", "1989.tms": "D"})
            self.assertEqual(s.find("D    1989.tms"), (6, 61))
            # It is a season like the shipped ones.
            s = player.choose_year("1989.tms")
            self.assertTrue(s.contains("Ironclads"), s.text())
            page.click("#stored summary")
            listed = "[...document.querySelectorAll('#seasons li')].map((li) => li.textContent)"
            page.wait_for(lambda s: page.evaluate(listed), STEP, "the stored seasons")
            self.assertEqual(page.evaluate(listed),
                             ["1986.tms ", "1987.tms ", "1988.tms ", "1989.tms remove"])
        finally:
            game.close()

    @staticmethod
    def wait_synced(page):
        page.wait_for(lambda s: page.evaluate("!window.gridvane.syncing && window.gridvane.syncs > 0"),
                      STEP, "the files written to the browser's storage")


class BadSeason(unittest.TestCase):
    """A bad season file gives the terminal's run-time error on the page, with
    a way to start again; the file stays stored until the player removes it."""

    def test_the_run_time_error_and_start_again(self):
        game = WebGame(tag="bad").start()
        try:
            page = game.pane
            bad = os.path.join(page.dir, "1990.tms")
            with open(bad, "wb") as out:
                out.write(b"90 Misprints\r\n11\r\nseven\r\n")
            page.upload_season(bad)
            page.wait_for(lambda s: "stored" in page.status(), STEP, "the stored note")
            Seasons.wait_synced(page)
            page.reload()
            player = Player(game)
            player.advance("year", 30)
            s = page.wait_for(lambda s: "1990.tms" in year_letters(s), STEP, "the bad season listed")
            page.type(year_letters(s)["1990.tms"].lower())
            page.wait_for(lambda s: page.state == "stopped", STEP, "the run-time error")
            self.assertEqual(page.status(),
                             'gridvane: run-time error 106: invalid number in "1990.tms" line 3')
            # The page reads back what the game last showed: the year list, or
            # the file's name above the teams being read.
            after = page.screen()
            self.assertTrue(after.rows == s.rows or after.rows[0].rstrip() == "1990.tms",
                            after.text())
            self.assertFalse(page.evaluate("document.getElementById('again').hidden"))

            page.click("#again", navigates=True)
            page.wait_for(lambda s: classify(s) == "title", STEP, "the title again")
            self.assertEqual(page.state, "playing")
            # Still stored, and removed only by the player.
            page.click("#stored summary")
            page.wait_for(lambda s: page.evaluate("!!document.querySelector('#seasons button')"),
                          STEP, "the stored seasons")
            page.click("#seasons button")
            page.wait_for(lambda s: "removed" in page.status(), STEP, "the removal")
            Seasons.wait_synced(page)
            page.reload()
            Player(game).advance("year", 30)
            s = page.wait_for(lambda s: year_letters(s), STEP, "the year list")
            self.assertEqual(sorted(year_letters(s)), ["1986.tms", "1987.tms", "1988.tms"])
        finally:
            game.close()


class StoredRecord(unittest.TestCase):
    """A Record found in the browser's storage that is not text is moved
    aside under a dated name, and the page says so once; a Record of text
    stays where it is."""

    FILE = "{timestamp: new Date(), mode: 0o100666, contents: %s}"
    # (what is stored as the Record, the bytes the game folder then holds)
    CASES = [
        (FILE % "new Uint8Array([0, 255, 19, 55, 1, 2, 3])", [0, 255, 19, 55, 1, 2, 3]),
        ('"garbage"', list(b"garbage")),
        (FILE % "42", list(b"42")),
    ]
    TEXT = list(b"\n\r01/02/1987\n 86 Ironclads  \x82 17\n")

    PUT = """new Promise((resolve, reject) => IDBFS.getDB("/gridvane", (err, db) => {
        if (err) return reject(err);
        const t = db.transaction(["FILE_DATA"], "readwrite");
        t.objectStore("FILE_DATA").put(%s, "/gridvane/Record");
        t.oncomplete = () => resolve(true);
        t.onerror = () => reject(t.error);
      }))"""
    FOLDER = """Object.fromEntries(FS.readdir("/gridvane").filter((n) => n.startsWith("Record"))
        .map((n) => [n, Array.from(FS.readFile("/gridvane/" + n))]))"""

    def stored_then_reloaded(self, page, entry):
        page.evaluate(self.PUT % entry)
        page.reload()
        return page.evaluate(self.FOLDER)

    def test_a_record_that_is_no_text_is_set_aside(self):
        for entry, kept in self.CASES:
            with self.subTest(entry):
                game = WebGame(tag="record").start()
                try:
                    page = game.pane
                    folder = self.stored_then_reloaded(page, entry)
                    self.assertEqual(len(folder), 1, folder)
                    [(name, contents)] = folder.items()
                    self.assertRegex(name, r"^Record\.unreadable-\d{4}-\d\d-\d\d$")
                    self.assertEqual(contents, kept)
                    self.assertEqual(page.status(),
                                     "Your stored Record could not be read as text: it is kept "
                                     f'aside as "{name}", and your next game starts a new Record.')
                    # Kept there, and told only once.
                    page.reload()
                    self.assertEqual(page.evaluate(self.FOLDER), folder)
                    self.assertEqual(page.status(), "")
                finally:
                    game.close()

    def test_a_record_of_text_stays(self):
        game = WebGame(tag="record").start()
        try:
            page = game.pane
            folder = self.stored_then_reloaded(page, self.FILE % f"new Uint8Array({self.TEXT})")
            self.assertEqual(folder, {"Record": self.TEXT})
            self.assertEqual(page.status(), "")
        finally:
            game.close()


def log_path(page):
    """The path of the one game log in the page's game folder."""
    logs = page.logs()
    if len(logs) != 1:
        raise AssertionError(f"not one game log: {logs}")
    return "/gridvane/Games/" + logs[0]


def play_calls(player, calls):
    """Answers the prompts through calls calls on offense or defense; the
    screen of the next call."""
    state, s = player.advance(["offense", "defense"], 90)
    for _ in range(calls):
        s = player.press(player.answers[state], s)
        state, s = player.advance(["offense", "defense"], 90)
    return state, s


class GameLogs(unittest.TestCase):
    """Every game is logged in Games/ of the game folder, and the browser's
    storage holds the log as it was after the last key: a reload in the
    middle of a game offers to resume it, and Y goes on where it stood."""

    def test_a_game_left_by_a_reload_is_offered_and_resumed(self):
        game = WebGame(tag="resume").start()
        try:
            page = game.pane
            player = Player(game)
            player.set_up()
            state, _ = play_calls(player, 2)
            path = log_path(page)
            # What the page's files hold is what the storage holds, after every key.
            page.wait_synced()
            self.assertEqual(page.stored_bytes(path), page.file_bytes(path))
            before = page.stable_screen()
            page.reload()

            s = page.wait_for(lambda s: s.contains("Resume it (Y/N)?"), 30, "the question")
            question = " ".join(row.strip(" \u2551") for row in s.rows if "\u2551" in row).split()
            self.assertRegex(" ".join(question),
                             r"^An unfinished game from \d{1,2} [A-Z][a-z]{2} \d\d:\d\d: "
                             # A kick return or a long gain may already have scored.
                             r"86 Ironclads \d{1,2}, 87 Kestrels \d{1,2}, 1st quarter \d{1,2}:\d\d\. "
                             r"Resume it \(Y/N\)\?$")
            page.type("y")
            s = page.wait_for(lambda s: classify(s) == state, 30, "the game resumed")
            # Below the scoreboard (its play clock runs on) as it was left.
            self.assertEqual(s.rows[5:], before.rows[5:], s.text())

            # It goes on in the same log, still stored after every key.
            stored = page.file_bytes(path)
            play_calls(player, 1)
            page.wait_synced()
            self.assertEqual(page.logs(), [path.rsplit("/", 1)[1]])
            grown = page.file_bytes(path)
            self.assertTrue(grown.startswith(stored) and len(grown) > len(stored))
            self.assertEqual(page.stored_bytes(path), grown)
            self.assertEqual(page.request("errors"), [])
        finally:
            game.close()

    # Two changes to a file within one millisecond, the second after the
    # first was written to the storage: (the first, the second written).
    CHANGES = [
        ("A", "AB"),  # appended, as the log is
        ("ABC", "X"),  # cut short and rewritten
    ]
    WRITE_TWICE = """(async () => {
        const path = "/gridvane/Games/same-millisecond.log", hook = window.gridvane;
        const synced = () => new Promise((resolve) => {
          const check = () => (!hook.syncing && hook.syncedThrough === hook.syncsWanted) ?
                               resolve() : setTimeout(check, 5);
          check();
        });
        const realNow = Date.now, frozen = realNow();
        Date.now = () => frozen;
        try {
          if (!FS.analyzePath("/gridvane/Games").exists) FS.mkdir("/gridvane/Games");
          FS.writeFile(path, %s);
          window.gridvanePage.syncFiles();
          await synced();
          const second = %s;
          if (second.startsWith(%s)) {
            const stream = FS.open(path, "a");
            const bytes = new TextEncoder().encode(second.slice(%s.length));
            FS.write(stream, bytes, 0, bytes.length);
            FS.close(stream);
          } else {
            FS.writeFile(path, second);
          }
          window.gridvanePage.syncFiles();
          await synced();
        } finally {
          Date.now = realNow;
        }
        return path;
      })()"""

    def test_a_change_in_the_same_millisecond_is_stored(self):
        game = WebGame(tag="stamp").start()
        try:
            page = game.pane
            for first, second in self.CHANGES:
                with self.subTest(first=first, second=second):
                    a, b = json.dumps(first), json.dumps(second)
                    path = page.evaluate(self.WRITE_TWICE % (a, b, a, a))
                    self.assertEqual(page.file_bytes(path), second.encode())
                    self.assertEqual(page.stored_bytes(path), second.encode())
        finally:
            game.close()


# A player mashing keys, put into the page in place of its keyboard, on a
# page clock that runs SPEED times as fast: a whole game in well under a
# minute. Keys come at least GAP page milliseconds apart, so that the game's
# discarding of waiting keys ends.
FAST_PLAYER = """(() => {
    const SPEED = %d, GAP = 300, KEYS = "0123456789ABCDEFHLMTYZhrd12 +-";
    const realNow = performance.now.bind(performance), start = realNow();
    performance.now = () => start + (realNow() - start) * SPEED;
    const page = window.gridvanePage, wait = page.wait.bind(page);
    page.wait = (ms) => wait(ms / SPEED);
    let seed = %d, last = 0;
    const ready = () => performance.now() - last >= GAP;
    page.keyQueued = () => (ready() ? 1 : 0);
    page.takeKey = () => {
      if (!ready()) return -1;
      last = performance.now();
      seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
      const k = KEYS[(seed >>> 8) %% KEYS.length];
      return (seed >>> 4) %% 23 === 0 ? 13 : k.charCodeAt(0);
    };
  })()"""


class VerifyNative(unittest.TestCase):
    """A whole game played in the page verifies with the native program:
    `gridvane --verify` on the page's log gives the final score and the very
    Record block the page wrote. GRIDVANE_BINARY names the native program."""

    SPEED = 40

    def test_the_pages_log_verifies_natively(self):
        binary = gridvane_binary()
        game = WebGame(tag="verify").start()
        folder = tempfile.mkdtemp(prefix="gridvane-verify-")
        try:
            page = game.pane
            player = Player(game)
            player.set_up()
            page.evaluate(FAST_PLAYER % (self.SPEED, 1987))
            page.wait_for(lambda s: page.state != "playing", 240, "the end of the game")
            self.assertEqual((page.state, page.evaluate("window.gridvane.message")), ("ended", ""))
            page.wait_synced()
            path = log_path(page)
            log = page.file_bytes(path)
            self.assertEqual(page.stored_bytes(path), log)
            record = page.file_bytes("/gridvane/Record")
            self.assertTrue(record, "no Record")
            target = os.path.join(folder, path.rsplit("/", 1)[1])
            with open(target, "wb") as f:
                f.write(log)
            out = subprocess.run([binary, "--verify", target], capture_output=True, timeout=60)
            self.assertEqual(out.returncode, 0, out.stderr)
            score, _, block = out.stdout.partition(b"\n")
            self.assertEqual(block, record)
            line = re.match(r"^(.+)  \d+,  (.+)  \d+$", score.decode("ascii"))
            self.assertTrue(line, score)
            self.assertEqual(sorted(line.groups()), sorted(player.names))
        finally:
            game.close()
            subprocess.run(["rm", "-rf", folder])


class OpenReplay(unittest.TestCase):
    """The bar's "Download replay" gives the game's log under its own name;
    "Open replay" ends the game and plays that log back in the page, its
    state in the bar, the viewer's keys taken; the page then offers to start
    again, and the game left by it is offered for resume."""

    # (viewer's key, the bar's line after it)
    KEYS = [
        ("+", "Gridvane replay 2x, sound off"),
        ("+", "Gridvane replay 4x, sound off"),
        ("-", "Gridvane replay 2x, sound off"),
        (" ", "Gridvane replay paused: Space goes on"),
        (" ", "Gridvane replay 2x, sound off"),
        ("E", "Replay: the log ends here. Q leaves"),
    ]

    def test_a_downloaded_log_is_played_back(self):
        game = WebGame(tag="replay").start()
        try:
            page = game.pane
            self.assertIsNone(page.replay_status())
            player = Player(game)
            player.set_up()
            play_calls(player, 2)
            before = page.stable_screen()
            path = log_path(page)
            name = path.rsplit("/", 1)[1]
            self.assertRegex(name, r"^\d{4}-\d\d-\d\d-\d{4} 86 Ironclads-87 Kestrels\.log$")
            log = page.download("#download-replay", name, os.path.join(page.dir, "downloads"))
            self.assertEqual(log, page.file_bytes(path))
            page.screenshot(os.path.join(os.environ.get("GRIDVANE_SHOTS", page.dir), "bar.png"))

            page.open_replay(os.path.join(page.dir, "downloads", name))
            page.wait_for(lambda s: page.replay_status() == "Gridvane replay 1x", 30, "the replay")
            self.assertEqual(page.evaluate("window.gridvane.sitting"), "replay")
            for key, line in self.KEYS:
                page.type(key)
                page.wait_for(lambda s: page.replay_status() == line, 30, repr(line))
                if "paused" in line:
                    page.screenshot(os.path.join(os.environ.get("GRIDVANE_SHOTS", page.dir),
                                                 "replay.png"))
            # The end of the log: the field, the game's clock where it stood.
            s = page.stable_screen()
            self.assertEqual(s.rows[1], before.rows[1], s.text())
            page.type("q")
            page.wait_for(lambda s: page.state == "ended", 10, "the end of the replay")
            self.assertIsNone(page.replay_status())
            self.assertEqual(page.status(), "The replay is over.")
            self.assertFalse(page.evaluate("document.getElementById('again').hidden"))
            # The replay wrote nothing; the game it ended is still there to resume.
            page.wait_synced()
            self.assertEqual(page.file_bytes(path), log)
            self.assertEqual(page.request("errors"), [])
            page.click("#again", navigates=True)
            page.wait_for(lambda s: s.contains("Resume it (Y/N)?"), 30, "the question")
        finally:
            game.close()

    def test_a_log_that_is_not_one_is_refused(self):
        game = WebGame(tag="badlog").start()
        try:
            page = game.pane
            page.wait_for(lambda s: classify(s) == "title", 30, "the title")
            bad = os.path.join(page.dir, "notes.log")
            with open(bad, "wb") as f:
                f.write(b"not a game log\\n")
            page.open_replay(bad)
            page.wait_for(lambda s: page.state == "stopped", 30, "the refusal")
            self.assertEqual(page.status(), "gridvane: /replay/notes.log: this is not a Gridvane game log")
            self.assertIsNone(page.replay_status())
            self.assertFalse(page.evaluate("document.getElementById('again').hidden"))
        finally:
            game.close()


# What the key bar offers at each prompt (by classify's name): its caption
# and the data-key of each key, in order; None where the screen decides.
DIGITS = list("0123456789")
LETTERS = list("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
KEYBAR = {
    "title": ("any key", [" "]),
    "presskey": ("any key", [" "]),
    "year": ("year", None),
    "team": ("team number", DIGITS + ["Backspace", "Enter"]),
    "home": ("home team", ["A", "B"]),
    "toss": ("coin toss", ["H", "T"]),
    "options": ("toss option", ["D", "K", "R"]),
    "kick or receive": ("kick or receive", ["K", "R"]),
    "kick": ("kickoff", ["O", "D", "S"]),
    "return": ("kick return", ["F", "L", "R"]),
    "pat": ("point after try", ["1", "2"]),
    "foul": ("penalty or result", ["1", "2"]),
    "offense": ("play", DIGITS + LETTERS + ["Escape"]),
    "defense": ("defense", list("01234567+-") + ["Escape"]),
    "summary": ("change the defense", ["F1", "Escape", " "]),
    "set": ("defensive set", ["N", "S", "T", " "]),
    "coverage": ("pass coverage", ["M", "Z", " "]),
    "rush": ("pass rush", ["R", "C", "E", "T", " "]),
}
# Every key the game uses, in the key bar's full set.
ALL_KEYS = DIGITS + LETTERS + ["Enter", "Backspace", "Escape", "+", "-", "F1", " "]
# The tests' key names (tmux's) as the key bar's.
TAP_NAMES = {"Enter": "Enter", "Escape": "Escape", "BSpace": "Backspace", "Space": " "}


class TouchKeys(unittest.TestCase):
    """On a phone held upright, the key bar below the console offers the
    keys each prompt takes, and taps on them play: the set-up, the toss and
    the first plays, every key by touch, each key button at least 44 CSS
    pixels high."""

    PLAYS = 3
    # Seconds after which a call still on the screen is answered again.
    RECALL_S = 5

    def setUp(self):
        self.game = WebGame(tag="touch").start()
        self.page = self.game.pane
        self.page.phone()
        self.seen = {}  # prompt name: the keys the bar offered there
        # The player's keys become taps on the key bar.
        self.page.type = lambda text: [self.tap(ch.upper()) for ch in text]
        self.page.send_keys = lambda *names: [self.tap(TAP_NAMES[n]) for n in names]
        self.player = Player(self.game)

    def tearDown(self):
        self.game.close()

    def assert_tappable(self, bar):
        for key, _, _, width, height in bar["boxes"]:
            self.assertGreaterEqual(height, 44, key)
            self.assertGreaterEqual(width, 44, key)

    def tap(self, name):
        """Taps name on the key bar once it offers the keys of the prompt on the screen."""
        page = self.page
        state = [None]

        def ready(s):
            state[0] = classify(s)
            # The toss's options without the deferral read like them.
            if state[0] == "options" and not s.contains("D  Defer"):
                state[0] = "kick or receive"
            want = KEYBAR.get(state[0])
            bar[0] = page.keybar()
            return want and bar[0]["what"] == want[0]
        bar = [None]
        s = page.wait_for(ready, 10, f"the key bar's keys for {name!r}")
        want = KEYBAR[state[0]][1]
        if want is None:  # the years listed
            want = sorted(year_letters(s).values())
        self.assertEqual(bar[0]["keys"], want, state[0])
        self.assert_tappable(bar[0])
        self.seen[state[0]] = bar[0]["keys"]
        # A key the player chose from a screen the game has left already (a
        # tap before it was taken) is not tapped: the player looks again.
        if name in bar[0]["keys"]:
            page.tap_key(name)

    def test_a_game_begun_by_taps(self):
        page = self.page
        page.wait_for(lambda s: classify(s) == "title", 30, "the title")
        layout = page.evaluate("""(() => {
            const c = document.getElementById('console').getBoundingClientRect(),
                  k = document.getElementById('keybar').getBoundingClientRect();
            return [innerWidth, c.left, c.right, c.bottom, k.top, k.left, k.right]; })()""")
        width, left, right, bottom, top, bar_left, bar_right = layout
        self.assertEqual(width, 390)
        # The console the whole width, the key bar below it.
        self.assertGreaterEqual(left, 0)
        self.assertLessEqual(right, width)
        self.assertGreater(right - left, 300)
        self.assertGreaterEqual(top, bottom - 1)
        self.assertGreaterEqual(bar_left, 0)
        self.assertLessEqual(bar_right, width)

        # "keys" opens every key the game uses; a tap on it again closes them.
        def all_keys():
            return page.evaluate("[...document.querySelectorAll('#keybar-all button')]"
                                 ".filter((b) => b.offsetParent !== null).map((b) => b.dataset.key)")

        def tap_more():
            x, y = page.evaluate("""(() => { const r = document.getElementById('keybar-more')
                .getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()""")
            page.tap(x, y)
        self.assertEqual(all_keys(), [])
        tap_more()
        page.wait_for(lambda s: all_keys(), 5, "every key")
        self.assertEqual(all_keys(), ALL_KEYS)
        self.assert_tappable(page.keybar())
        tap_more()
        page.wait_for(lambda s: not all_keys(), 5, "every key put away")
        # The taps left the keys with the console, and no key went to the game.
        self.assertEqual(page.evaluate("document.activeElement.id"), "console")
        self.assertEqual(classify(page.screen()), "title")

        self.player.set_up()
        self.player.advance("toss", 30)
        plays = 0
        while plays < self.PLAYS:
            state, s = self.player.advance(["offense", "defense"], 60)
            before = len(self.player.log)
            self.player.press(self.player.answers[state], s)
            called_at = time.monotonic()
            # The call is taken, the play runs (the summary of the calls
            # passed with a tap of its own), and its result is told.
            deadline = time.monotonic() + 60
            while not any(e2e_test.RESULT_LINE.match(line) for line in self.player.log[before:]):
                if time.monotonic() > deadline:
                    # What the player saw, the keys offered, the last touches the
                    # page saw and its zoom.
                    self.fail((state, self.player.log[before:], page.keybar()["keys"],
                               page.evaluate("[(window.touchesSeen || []).slice(-12), "
                                             "visualViewport.scale, visualViewport.offsetTop]"),
                               page.screen().text()))
                s = page.screen()
                self.player.note(s)
                now = classify(s)
                if now not in ("offense", "defense") and now in self.player.answers:
                    self.player.press(self.player.answers[now], s)
                elif now == state and time.monotonic() - called_at > self.RECALL_S:
                    # A call still asked (its tap came while the game cleared
                    # the keys typed ahead, or it is asked again after a
                    # delay of game) is answered again, as a player would.
                    self.player.press(self.player.answers[state], s)
                    called_at = time.monotonic()
                time.sleep(0.05)
            plays += 1
        for name in ("title", "year", "team", "home", "toss"):
            self.assertIn(name, self.seen)
        # The toss won or lost: the options, or the choice the computer left.
        self.assertTrue({"options", "kick or receive"} & set(self.seen), self.seen)
        self.assertTrue({"offense", "defense"} & set(self.seen), self.seen)
        self.assertEqual(page.state, "playing")
        self.assertEqual(page.request("errors"), [])
        self.assertEqual(page.evaluate("document.activeElement.id"), "console")


# The page's clock SPEED times as fast: the game's waits, its animations and
# the play clock pass SPEED times as fast, and so do the page's own timers.
FAST_CLOCK = """(() => {
    const SPEED = %d;
    const realNow = performance.now.bind(performance), start = realNow();
    performance.now = () => start + (realNow() - start) * SPEED;
    const page = window.gridvanePage, wait = page.wait.bind(page);
    page.wait = (ms) => wait(ms / SPEED);
  })()"""

# What the console shows, the prompt the key bar offers keys for and the
# console's box on the page, read at once.
CONSOLE_NOW = """(() => {
    const bar = document.getElementById('keybar'),
          box = document.getElementById('console').getBoundingClientRect();
    return { text: window.gridvane.screenText(), columns: window.gridvane.screenCells().columns,
             what: bar.dataset.what || '', prompts: Number(bar.dataset.prompts || 0),
             box: [box.x, box.y, box.width, box.height], state: window.gridvane.state }; })()"""

# From now on every key a tap on the console presses is logged, by its name,
# in window.tapped.
LOG_TAPPED = """(() => {
    const input = window.gridvaneInput, press = input.press;
    window.tapped = [];
    input.press = (name) => { window.tapped.push(name); press(name); };
  })()"""


def screenshot(page, path):
    """The page as the emulated screen shows it, at its pixel density."""
    shot = page.cdp("Page.captureScreenshot", format="png")
    with open(path, "wb") as f:
        f.write(base64.b64decode(shot["data"]))


def console_now(page):
    """(the prompt's name by classify, the screen, the rest of CONSOLE_NOW)."""
    now = page.evaluate(CONSOLE_NOW)
    s = Screen(now["text"], 80, 25)
    state = classify(s)
    # The toss's options without the deferral read like them.
    if state == "options" and not s.contains("D  Defer"):
        state = "kick or receive"
    return state, s, now


def tap_text(page, now, s, text):
    """Taps the console in the middle of text, found on the screen s."""
    found = s.find(text)
    if found is None:
        raise AssertionError(f"no {text!r} on the screen:\n{s.text()}")
    row, column = found
    tap_cell(page, now, row, column + len(text) // 2)


def tap_cell(page, now, row, column):
    """Taps the middle of the console's cell at row and column (1-based, of
    80 columns), in the box of the canvas that now read."""
    x, y, width, height = now["box"]
    page.tap(x + (column - 0.5) * width / 80, y + (row - 0.5) * height / 25)


def wait_prompt(page, states, timeout=30):
    """Waits until the page's key bar offers the keys of one of the prompts
    named in states (classify's names), shown on the screen; returns
    console_now then."""
    deadline = time.monotonic() + timeout
    while True:
        state, s, now = console_now(page)
        if state in states and KEYBAR[state][0] == now["what"]:
            return state, s, now
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {states} (at {state}, the bar's "
                                 f"{now['what']!r}):\n{s.text()}")
        time.sleep(0.05)


class TapLines(unittest.TestCase):
    """A tap on a menu line on the console presses exactly its key (a team's
    number and Enter), wherever on its text; a tap on the screen's other
    text or on a blank presses none and the game waits on."""

    # (prompt, text of the line tapped, the keys pressed, text that is no menu line)
    CASES = [
        ("year", "1986.tms", ["A"], "The following years are available:"),
        ("team", "Ironclads", ["1", "Enter"], "Select a team by number"),
        ("year", "1987.tms", ["B"], "for the computer's team."),
        ("team", "Kestrels", ["2", "Enter"], "You are 86 Ironclads."),
        ("home", "B.  86 Ironclads", ["B"], "Which team is the home team?"),
        ("toss", "tails", ["T"], "call the toss,"),
        ("offense", "Off Tackle", ["3"], "PASS Plays"),
        ("defense", "Balanced Defense", ["7"], "Pick defense shift by number."),
    ]

    def test_a_tap_on_a_line_presses_its_key(self):
        game = WebGame(tag="taplines").start()
        try:
            page = game.pane
            page.phone()
            player = Player(game)
            player.advance("year", 30)
            page.evaluate(LOG_TAPPED)
            for state, line, keys, other in self.CASES:
                with self.subTest(state=state, line=line):
                    # The prompts between (the weather, the kicks) answered by keys.
                    player.advance(["offense", "defense"] if state == "offense" else [state], 90)
                    if classify(page.screen()) != state:
                        continue  # the toss gave the ball the other way: the next case
                    _, s, now = wait_prompt(page, [state])
                    # The screen's other text, a blank cell, the field: no key.
                    tap_text(page, now, s, other)
                    tap_cell(page, now, 25, 80)
                    tap_cell(page, now, 12, 30)
                    self.assertEqual(page.evaluate("window.tapped.splice(0)"), [])
                    self.assertEqual(console_now(page)[2]["prompts"], now["prompts"])
                    tap_text(page, now, s, line)
                    page.wait_for(lambda s: console_now(page)[2]["prompts"] != now["prompts"],
                                  10, f"the game past {state}")
                    self.assertEqual(page.evaluate("window.tapped.splice(0)"), keys)

            # Played back, the same screens take no taps on their lines: the
            # replay paused at the year list, a tap on a year presses nothing.
            path = log_path(page)
            copy = os.path.join(page.dir, path.rsplit("/", 1)[1])
            with open(copy, "wb") as f:
                f.write(page.file_bytes(path))
            page.open_replay(copy)
            page.wait_for(lambda s: classify(s) == "year" and year_letters(s), 30,
                          "the year list played back")
            page.type(" ")
            paused = "Gridvane replay paused: Space goes on"
            s = page.wait_for(lambda s: page.replay_status() == paused, 10, "the pause")
            self.assertEqual(classify(s), "year", s.text())
            tap_text(page, console_now(page)[2], s, "1986.tms")
            self.assertEqual(page.evaluate("window.tapped"), [])
            self.assertEqual(page.replay_status(), paused)
            self.assertEqual(page.screen().rows, s.rows)
            self.assertEqual(page.request("errors"), [])
        finally:
            game.close()


class TapGame(unittest.TestCase):
    """On a phone, a whole game played by taps alone, from the title to the
    end screen: the year, the team, the home team, the toss and its option,
    the kicks and the plays on offense and on defense picked by a tap on
    their lines on the console, the rest on the key bar. The Record is then
    in the browser's storage."""

    # Fast enough for a whole game in a few minutes, slow enough that the
    # player answers most play clocks in time (a delay of game is no failure).
    SPEED = 10
    OFFENSE = ["Off Tackle", "Dive", "Sweep", "Hook", "Draw", "Screen"]
    DEFENSE = ["Balanced Defense", "Over Center", "Short Zones", "Off Tackle"]
    # Answered by a tap on a line of the console: the text tapped.
    LINES = {"home": "B.  86 Ironclads", "toss": "heads", "options": "Receive",
             "kick or receive": "Receive", "kick": "Deep Kick", "return": "Return the ball",
             "pat": "Place Kick", "foul": "Result of Play"}
    # Answered on the key bar.
    BAR = {"title": " ", "presskey": " ", "end": " ", "summary": " ", "set": " ",
           "coverage": " ", "rush": " "}
    # A prompt answered is answered again only when the game has not taken the
    # tap by then (seconds), and the game must show a new prompt within
    # STALL_S: a loaded machine slows the game down, which is no failure.
    RETRY_S = 5
    STALL_S = 120

    def line_for(self, state, s):
        """The text of the line to tap at the prompt, or None for the key bar."""
        if state == "year":
            return "1987.tms" if s.contains("for the computer's team.") else "1986.tms"
        if state == "team":
            return "Kestrels" if s.contains("Select the opposing team") else "Ironclads"
        if state == "offense":
            self.calls += 1
            if "DOWN 4" in s.rows[3]:
                return "Punt"
            return self.OFFENSE[self.calls % len(self.OFFENSE)]
        if state == "defense":
            self.calls += 1
            return self.DEFENSE[self.calls % len(self.DEFENSE)]
        return self.LINES.get(state)

    def test_a_whole_game_by_taps(self):
        game = WebGame(tag="tapgame").start()
        try:
            page = game.pane
            page.phone()
            page.evaluate(LOG_TAPPED)
            page.evaluate(FAST_CLOCK % self.SPEED)
            self.calls = 0
            by_line, by_bar = set(), set()
            answered, answered_at, retries = -1, 0, 0
            seen, seen_at = -1, time.monotonic()
            shots = os.environ.get("GRIDVANE_SHOTS")
            while True:
                state, s, now = console_now(page)
                if now["state"] != "playing":
                    break
                if now["prompts"] != seen:
                    seen, seen_at = now["prompts"], time.monotonic()
                self.assertLess(time.monotonic() - seen_at, self.STALL_S,
                                f"at {state}, answered {sorted(by_line)} by lines:\n{s.text()}")
                want = KEYBAR.get("presskey" if state == "end" else state)
                again = now["prompts"] == answered
                if not want or want[0] != now["what"] or (
                        again and time.monotonic() - answered_at < self.RETRY_S):
                    time.sleep(0.03)
                    continue
                # A tap the game did not take, again and again: it is not getting through.
                retries = retries + 1 if again else 0
                self.assertLess(retries, 5, f"the {state} prompt took no tap:\n{s.text()}")
                if shots and state not in by_line | by_bar:
                    screenshot(page, os.path.join(shots, f"tapgame-{state.replace(' ', '-')}.png"))
                line = self.line_for(state, s)
                if line:
                    tap_text(page, now, s, line)
                    by_line.add(state)
                else:
                    page.tap_key(self.BAR[state])
                    by_bar.add(state)
                answered, answered_at = now["prompts"], time.monotonic()
            self.assertEqual((now["state"], page.evaluate("window.gridvane.message")),
                             ("ended", ""))
            self.assertTrue({"year", "team", "home", "toss", "offense", "defense"} <= by_line,
                            by_line)
            self.assertIn("end", by_bar)
            self.assertTrue(page.evaluate("window.tapped.length"))
            page.wait_synced()
            record = page.file_bytes("/gridvane/Record")
            self.assertTrue(record, "no Record")
            self.assertEqual(page.stored_bytes("/gridvane/Record"), record)
            self.assertEqual(page.request("errors"), [])
        finally:
            game.close()


if __name__ == "__main__":
    unittest.main()
