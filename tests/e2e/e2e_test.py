#!/usr/bin/env python3
"""End-to-end tests: the built gridvane in a real terminal (tmux, 80x25).

Each test prepares a fresh game folder with the play command's own
preparation, starts the program in a detached tmux pane on a private server
and plays it through the keyboard as a player would, reading the pane back
after every step. The game runs in real time, so every wait polls the pane
for what must come with a timeout; the few fixed pauses are there to show
that nothing happens meanwhile.

Run by CTest with GRIDVANE_BINARY set to the built program; by hand:
  GRIDVANE_BINARY=build/gridvane python3 tests/e2e/e2e_test.py [-v] [Test.name]
"""

import glob
import os
import re
import resource
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gridvane_pane import (BALL, BEFORE_LINE, DEFENDER, LINE_TO_GAIN, MARK_COMPUTER, MARK_PLAYER,
                           PLAYER_SQUARE, PROMPT, RESULT_LINE, STATUS_LINE, GamePane, Player,
                           classify, gridvane_binary, prepare_game_folder, team_numbers,
                           year_letters)
from tmux_pane import (BLACK, BLUE, BROWN, DEFAULT, GREEN, LIGHT_BLUE, LIGHT_CYAN, LIGHT_GREEN,
                       LIGHT_RED, RED, WHITE, YELLOW)

# Generous: the game answers within a second, but a loaded machine is slow.
STEP = 15


def clock(screen):
    """The game clock on the scoreboard as shown, e.g. '14:55'."""
    return screen.at(2, 18, 5)


def play_clock(screen):
    return int(screen.at(3, 34, 2))


def looks(screen, row, column):
    c = screen.cell(row, column)
    return c.fg, c.bg


class TerminalChecks(unittest.TestCase):
    """What every way out of the game must leave behind."""

    def assert_terminal_restored(self, game, status, alternate_screen=True):
        self.assertEqual(game.exit_status(STEP), status)
        screen = game.pane.wait_for_text(PROMPT.strip(), STEP)
        lines = [r.rstrip() for r in screen.rows]
        if alternate_screen:
            # The shell's own screen is back, as it was before the game.
            self.assertEqual(lines[0], BEFORE_LINE, screen.text())
        flags = game.pane.flags()
        self.assertEqual(flags["alternate_on"], "0", "alternate screen still on")
        self.assertEqual(flags["cursor_flag"], "1", "cursor left hidden")
        self.assertEqual(flags["keypad_flag"], "0", "keypad transmit mode left on")
        self.assertEqual(flags["keypad_cursor_flag"], "0", "cursor key mode left on")
        before, after = game.terminal_modes()
        self.assertEqual(after, before, "stty modes changed by the game")
        # The shell takes a command, echoed and answered in plain colours.
        game.pane.type("echo ok-$((6*7))")
        game.pane.send_keys("Enter")
        screen = game.pane.wait_for(lambda s: any(r.rstrip() == "ok-42" for r in s.rows), STEP,
                                    "the answer of the shell")
        answer = [i for i, r in enumerate(screen.rows) if r.rstrip() == "ok-42"]
        self.assertTrue(answer, screen.text())
        cell = screen.cell(answer[0] + 1, 1)
        self.assertEqual((cell.fg, cell.bg, cell.blink), (DEFAULT, DEFAULT, False),
                         "attributes left set")
        return lines


class Walkthrough(TerminalChecks):
    """From the title screen through the set-up, plays on offense and on
    defense, a time out and a punt, to Ctrl-C."""

    def setUp(self):
        self.game = GamePane(tag="walk").start()
        self.pane = self.game.pane
        self.player = Player(self.game)

    def tearDown(self):
        self.game.close()

    def test_a_game_from_the_title_to_ctrl_c(self):
        self.title_screen()
        self.team_selection()
        self.weather()
        self.coin_toss()
        self.play_until_done()
        self.pane.send_keys("C-c")
        lines = self.assert_terminal_restored(self.game, 130)
        self.assertRegex(lines[1], STATUS_LINE)
        # Nothing but the wrapper's lines and the prompt: the game printed nothing.
        self.assertEqual([l for l in lines[2:] if l and not l.startswith(PROMPT.rstrip())], [],
                         "\n".join(lines))

    # The set-up

    def title_screen(self):
        s = self.pane.wait_for(lambda s: classify(s) == "title", STEP, "the title screen")
        self.assertEqual(self.pane.flags()["alternate_on"], "1")
        self.assertFalse(s.contains(BEFORE_LINE))
        # 40-column mode: the title centred in 40 cells of two columns each.
        self.assertEqual(s.wide_row(8), " " * 12 + "G R I D V A N E" + " " * 13)
        self.assertEqual(looks(s, 8, 25), (LIGHT_RED, BLACK))
        self.assertTrue(s.wide_row(24).startswith("Press any key to continue. "))
        press = s.cell(24, 1)
        self.assertEqual((press.fg, press.bg, press.blink), (WHITE, BLACK, True))
        self.pane.type(" ")

    def team_selection(self):
        s = self.pane.wait_for(lambda s: classify(s) == "year" and year_letters(s), STEP,
                               "the year list")
        self.assertEqual(s.rows[0].rstrip(), "Please select a year for your team (by number).")
        self.assertEqual(looks(s, 1, 1)[0], LIGHT_GREEN)  # left so by the title screen
        letters = year_letters(s)
        self.assertEqual(sorted(letters), ["1986.tms", "1987.tms", "1988.tms"])
        for name, letter in letters.items():
            # Four entries of 20 columns a line.
            k = ord(letter) - ord("A")
            row, col = s.find(f"{letter}    {name}")
            self.assertEqual(col, 20 * (k % 4) + 1, name)

        # An unknown letter is refused and the list comes back.
        self.pane.type("z")
        self.pane.wait_for_text("There are no teams for the year you selected.", STEP)
        s = self.pane.wait_for(lambda s: classify(s) == "year" and year_letters(s) and
                               not s.contains("There are no teams"), STEP, "the year list again")

        s = self.player.choose_year("1986.tms")
        self.assertEqual(s.rows[0].rstrip(), "1986.tms")
        teams = team_numbers(s)
        self.assertEqual(teams.get("Ironclads"), 1, s.text())
        self.assertEqual(teams.get("Kestrels"), 2, s.text())
        row, col = s.find("  0  Get another year.")
        self.assertEqual(looks(s, row, 3)[0], LIGHT_CYAN)
        # The typed line is echoed below the prompt and can be edited.
        prompt = s.find("Select a team by number or enter 0 to select another year.")[0]
        self.pane.type("17")
        self.pane.wait_for(lambda s: s.rows[prompt].rstrip() == "17", STEP, "the echo of 17")
        self.pane.send_keys("BSpace")
        self.pane.wait_for(lambda s: s.rows[prompt].rstrip() == "1", STEP, "17 edited to 1")
        self.pane.send_keys("Enter")

        s = self.pane.wait_for(lambda s: s.contains("for the computer's team.") and
                               year_letters(s), STEP, "the computer's year list")
        self.assertEqual(s.rows[0].rstrip(),
                         "Please select a year (by number) for the computer's team.")
        s = self.player.choose_year("1987.tms")
        row, col = s.find("You are 86 Ironclads.")
        self.assertEqual(looks(s, row, col)[0], LIGHT_GREEN)
        self.assertTrue(s.contains("Select the opposing team by number or enter 0 for another year."))
        self.player.choose_team(2)

        s = self.pane.wait_for(lambda s: classify(s) == "home", STEP, "the home team question")
        for text, colours in (("You are 86 Ironclads.", (WHITE, BLUE)),
                              ("The computer is 87 Kestrels.", (WHITE, RED)),
                              ("A.  87 Kestrels", (WHITE, RED)),
                              ("B.  86 Ironclads", (WHITE, BLUE))):
            found = s.find(text)
            self.assertIsNotNone(found, text)
            self.assertEqual(looks(s, *found), colours, text)
        self.pane.type("b")

    def weather(self):
        s = self.pane.wait_for(lambda s: s.contains("per hour on the field.") and
                               s.contains("Press any key to continue."), STEP, "the weather")
        text = s.text()
        field = re.search(r"^(Snow is falling on the field\.|Rain is falling on the field\.|"
                          r"The field is dry\.)$", text, re.M)
        self.assertIsNotNone(field, text)
        temperature = int(re.search(r"^The current temperature is (\d+)$", text, re.M).group(1))
        self.assertIn(temperature, range(25, 55))
        if field.group(1).startswith("Snow"):
            self.assertLess(temperature, 30)
        if field.group(1).startswith("Rain"):
            self.assertGreaterEqual(temperature, 30)
        wind = re.search(r"^The current wind speed is (\d+) mile(s?) per hour on the field\.$",
                         text, re.M)
        self.assertIsNotNone(wind, text)
        self.assertIn(int(wind.group(1)), range(0, 19))
        self.assertEqual(wind.group(2) == "", int(wind.group(1)) == 1)
        row, col = s.find("Press any key to continue.")
        self.assertEqual(row, 24)
        press = s.cell(row, col)
        self.assertEqual((press.fg, press.bg, press.blink), (LIGHT_RED, BLACK, True))
        self.pane.type(" ")

    def coin_toss(self):
        s = self.pane.wait_for(lambda s: classify(s) == "toss", STEP, "the coin toss")
        # The scoreboard: both names, the time outs, and the ball at 45 on the left half.
        self.assertEqual(s.at(2, 40, 11), "87 Kestrels")
        self.assertEqual(looks(s, 2, 40), (WHITE, RED))
        self.assertEqual(s.at(2, 65, 12), "86 Ironclads")
        self.assertEqual(looks(s, 2, 65), (WHITE, BLUE))
        self.assertEqual((s.at(4, 45), s.at(4, 71)), ("3", "3"))
        self.assertEqual(s.at(3, 34, 2), "25")
        self.assertEqual(s.at(7, 45), MARK_COMPUTER)
        self.assertEqual(looks(s, 7, 45), (LIGHT_RED, BLACK))
        ball = s.cell(16, 45)
        self.assertEqual((ball.ch, ball.fg, ball.bg, ball.blink), (BALL, BROWN, BLACK, True))
        # The bottom window on the left, away from the ball.
        self.assertEqual(s.find("86 Ironclads call the toss,"), (15, 1))
        self.assertEqual(s.find("heads (H) or tails (T)."), (16, 1))
        self.assertEqual(looks(s, 15, 1), (WHITE, BLUE))
        self.pane.type("h")
        s = self.pane.wait_for(lambda s: s.contains("You Win.") or s.contains("You lose."),
                               STEP, "the toss result")
        if s.contains("You lose."):
            self.assertTrue(s.contains("I will defer my option"))
            self.assertTrue(s.contains("until halftime."))
        else:
            self.assertTrue(s.contains("D  Defer Option to Halftime"))
        s = self.pane.wait_for(lambda s: s.contains("K  Kickoff") and s.contains("R  Receive"),
                               STEP, "the kick or receive choice")
        self.pane.type("r")
        # The computer kicks off from its 35 towards the player's goal line.
        self.pane.wait_for(lambda s: re.search(r"\d+ yard kick\.", s.text()), STEP,
                           "the kickoff")

    # The plays

    def play_until_done(self):
        self.offense_plays = 0  # scrimmage plays called on offense
        self.defense_plays = 0
        self.time_outs = 3  # the player's, as the scoreboard must show them
        self.timed_out = False
        self.punted = False
        deadline = time.monotonic() + 300
        while not (self.offense_plays >= 3 and self.timed_out and self.punted and
                   self.defense_plays >= 3):
            self.assertLess(time.monotonic(), deadline, f"plays so far: {self.player.log}")
            state, s = self.player.advance(["offense", "defense"], 90)
            if state == "offense":
                self.offense(s)
            else:
                self.defense(s)
        # Quit at the next call.
        self.player.advance(["offense", "defense"], 90)
        log = self.player.log
        self.assertTrue(any(RESULT_LINE.match(line) for line in log), f"no play result: {log}")
        self.assertTrue(any(line.startswith(("The punt travels ", "Blocked Kick !"))
                            for line in log), f"no punt: {log}")

    def check_field(self, s, marker, covered=range(0)):
        """Possession marker and line to gain on row 7, the ball on row 16
        in the marker's column, both huddles beside it. Columns of row 7 in
        covered lie under a side window, which may hide the line to gain."""
        marks = s.columns_of(7, marker)
        self.assertEqual(len(marks), 1, s.text())
        b = marks[0]
        colour = LIGHT_BLUE if marker == MARK_PLAYER else LIGHT_RED
        self.assertEqual(looks(s, 7, b), (colour, BLACK))
        # The line to gain, yards to go from the ball towards the goal the
        # side attacks, when it lies on the half shown.
        ytg = int(s.at(4, 23, 2))
        expected = b - ytg if marker == MARK_PLAYER else b + ytg
        gain = s.columns_of(7, LINE_TO_GAIN)
        if expected in covered:
            self.assertIn(gain, ([], [expected]), s.text())
        else:
            self.assertEqual(gain, [expected] if 1 <= expected <= 80 else [], s.text())
        for column in gain:
            self.assertEqual(looks(s, 7, column), (colour, BLACK))
        ball = s.cell(16, b)
        self.assertEqual((ball.ch, ball.fg, ball.blink), (BALL, BROWN, True), s.text())
        # The red huddle left, the blue huddle right of a start column, on
        # rows 14 to 18 (the last one under the play menu).
        start = b - 3 if marker == MARK_PLAYER else b - 8
        for row in range(14, 18):
            for column, colour in ((start, LIGHT_RED), (start + 1, LIGHT_RED),
                                   (start + 10, LIGHT_BLUE), (start + 11, LIGHT_BLUE)):
                if 1 <= column <= 80:
                    self.assertEqual((s.at(row, column), s.cell(row, column).fg),
                                     (PLAYER_SQUARE, colour), f"huddle at {row},{column}")
        return b

    def offense(self, s):
        self.check_play_menu(s)
        if self.offense_plays >= 3 or self.punted:
            self.call("y", "Punt")
            self.punted = True
            return
        if self.offense_plays == 1:
            self.time_out("offense")
        key, name = [("3", "Off Tackle"), ("0", "Dive"), ("F", "Screen")][self.offense_plays]
        self.call(key, name)
        self.offense_plays += 1

    def check_play_menu(self, s):
        self.assertEqual(s.rows[5].rstrip(), "Select a play by letter.")
        self.assertEqual(looks(s, 6, 1), (LIGHT_RED, BLACK))
        for row, col, text, fg in ((18, 1, "0  Dive        8  Sweep", YELLOW),
                                   (25, 1, "7  Pitch Out", YELLOW),
                                   (20, 16, "   Option Plays", LIGHT_RED),
                                   (24, 16, "D  Power I 3x Option", LIGHT_RED),
                                   (18, 38, "  PASS Plays  M  Drag", WHITE),
                                   (25, 38, "L  Flat       T  Bomb", WHITE),
                                   (18, 67, "SPECIAL Plays", LIGHT_GREEN),
                                   (24, 67, "Z  Place Kick", LIGHT_GREEN)):
            self.assertEqual(s.at(row, col, len(text)), text)
            # A blank shows no foreground: the colour is read at the first letter.
            first = col + len(text) - len(text.lstrip())
            self.assertEqual(looks(s, row, first), (fg, BLUE), text)
        self.check_field(s, MARK_PLAYER)
        self.assertEqual(s.at(4, 71), str(self.time_outs))

    def time_out(self, state):
        """Esc at a play call: one time out less, and the game clock stands
        for the rest of the call while the play clock runs on."""
        computer = self.pane.screen().at(4, 45)
        self.pane.send_keys("Escape")
        s = self.pane.wait_for(lambda s: s.rows[5].startswith("Time Out charged to Player."),
                               STEP, "the time out")
        self.assertEqual(s.rows[5].rstrip(),
                         "Time Out charged to Player.  Press any key to continue.")
        self.time_outs -= 1
        self.assertEqual(s.at(4, 71), str(self.time_outs))
        self.assertEqual(s.at(4, 45), computer)
        self.pane.type(" ")
        s = self.pane.wait_for(lambda s: classify(s) == state, STEP, "the call again")
        if state == "defense":
            s = self.pane.wait_for(lambda s: self.diagram(s), STEP, "the defense diagram")
        stopped_at, played = clock(s), play_clock(s)
        s = self.pane.wait_for(lambda s: play_clock(s) <= played - 2, STEP,
                               "two play-clock seconds")
        self.assertEqual(clock(s), stopped_at)
        self.timed_out = True
        return s

    def call(self, key, name):
        """Calls a play on offense and checks the summary of both calls."""
        self.pane.type(key)
        s = self.pane.wait_for(lambda s: s.contains("Defensive Play: ") or
                               classify(s) not in ("offense", None), STEP, f"the {name} call")
        if not s.contains("Defensive Play: "):
            return  # the game clock ran out meanwhile
        self.assertTrue(s.contains("Offense:   " + name), s.text())
        self.check_formations(s, LIGHT_BLUE, LIGHT_RED)

    def check_formations(self, s, offense, defense):
        squares = {(s.cell(r, c).fg) for r in range(12, 21) for c in range(1, 81)
                   if s.at(r, c) == PLAYER_SQUARE}
        self.assertEqual(squares, {offense, defense}, s.text())

    def defense(self, s):
        s = self.pane.wait_for(lambda s: self.diagram(s), STEP, "the defense diagram")
        row6 = "<Esc> for time out, - for previous defense, + for next defense"
        self.assertEqual(s.rows[5].rstrip(), row6)
        self.assertEqual(looks(s, 6, 1), (WHITE, BLACK))
        row, col = s.find("Pick defense shift by number.")
        self.assertEqual(looks(s, row, col), (LIGHT_RED, BLUE))
        for k, text in enumerate(["0   Goal Line Defense", "1   Over Center", "2   Off Tackle",
                                  "3   Wide", "4   Short Zones", "5   Medium Pass Zones",
                                  "6   Long Pass Zones", "7   Balanced Defense"]):
            self.assertEqual(s.at(row + 1 + k, col, len(text)), text)
        # The defense's name and diagram fill the side window from row 7 on,
        # on the side of the field away from the ball.
        side = range(51, 81) if col > 40 else range(1, 32)
        self.check_field(s, MARK_COMPUTER, side)
        self.assertEqual(s.at(4, 71), str(self.time_outs))
        first = self.diagram(s)

        if self.defense_plays == 0:
            # Step to the next alignment and back, then on again.
            self.pane.type("+")
            s = self.pane.wait_for(lambda s: self.diagram(s) != first, STEP, "the next alignment")
            second = self.diagram(s)
            self.pane.type("-")
            self.pane.wait_for(lambda s: self.diagram(s) == first, STEP, "the first alignment")
            self.pane.type("+")
            self.pane.wait_for(lambda s: self.diagram(s) == second, STEP, "the next alignment")
            self.pane.type("5")
            s = self.pane.wait_for(lambda s: classify(s) == "summary", STEP, "the summary")
            self.assert_alignment(s, "Defense:        ", second)
            self.assertTrue(s.contains("Medium Pass Zones"))
            # Esc opens the three menus.
            self.pane.send_keys("Escape")
            for prompt, key in (("Select your defensive set.", "s"),
                                ("Select your pass coverage.", "z"),
                                ("Select your Pass Rush.", "c")):
                self.pane.wait_for_text(prompt, STEP)
                self.pane.type(key)
            s = self.pane.wait_for_text("Defensive Play: ", STEP)
            self.assert_alignment(s, "Defensive Play: ", second)
            for text in ("Defensive Set:  Spread",
                         "Pass Coverage:  Zone", "Pass Rush:  Blitz Over Center",
                         "   Medium Pass Zones"):
                self.assertTrue(s.contains(text), f"{text!r} in\n{s.text()}")
        else:
            if self.defense_plays == 2:
                self.time_out("defense")
            key, shift = [("7", "Balanced Defense"), ("3", "Wide")][self.defense_plays % 2]
            self.pane.type(key)
            s = self.pane.wait_for(lambda s: classify(s) == "summary", STEP, "the summary")
            self.assert_alignment(s, "Defense:        ", first)
            if self.defense_plays == 1:
                # A function key opens the three menus too.
                self.pane.send_keys("F5")
                for prompt, key in (("Select your defensive set.", "t"),
                                    ("Select your pass coverage.", "m"),
                                    ("Select your Pass Rush.", "r")):
                    self.pane.wait_for_text(prompt, STEP)
                    self.pane.type(key)
                expected = ["Defensive Set:  Tight", "Pass Coverage:  Man-To-Man",
                            "Pass Rush:  Standard"]
            else:
                self.pane.type(" ")
                expected = []
            s = self.pane.wait_for_text("Defensive Play: ", STEP)
            self.assert_alignment(s, "Defensive Play: ", first)
            for text in expected + ["   " + shift]:
                self.assertTrue(s.contains(text), f"{text!r} in\n{s.text()}")
        self.assertTrue(re.search(r"Offense:   \S", s.text()), s.text())
        self.check_formations(s, LIGHT_RED, LIGHT_BLUE)
        self.defense_plays += 1

    def assert_alignment(self, s, label, title):
        """The alignment named after label is the one titled title."""
        found = s.find(label)
        self.assertIsNotNone(found, s.text())
        rest = s.at(found[0], found[1] + len(label), 30)
        name = re.match(r"\S+(?: \S+)*", rest).group(0)  # up to the window's edge
        self.assertIn(name.upper(), (title, title[:-len(" DEFENSE")]), s.text())

    def diagram(self, s):
        """Title of the defense diagram ("EAGLE DEFENSE"), checked for its
        colours, or None while it is not drawn yet (it follows a beep)."""
        for col in (1, 51):
            title = s.at(7, col, 30).strip()
            if title.endswith(" DEFENSE"):
                found = s.find(title)
                self.assertEqual(looks(s, *found), (LIGHT_RED, BLACK))
                defenders = [(r, c) for r in range(8, 15) for c in range(col, col + 30)
                             if s.at(r, c) == DEFENDER]
                if not defenders:
                    return None
                for r, c in defenders:
                    self.assertEqual(looks(s, r, c), (LIGHT_BLUE, GREEN))
                return title
        return None


class MissingScreenImage(TerminalChecks):
    """A screen image that is not there stops the game with one line, printed
    after the terminal is given back."""

    CASES = [
        # file, whether the game gets as far as the team selection
        ("Left.Fld", False),
        ("ScoreBd", True),
    ]

    def test_the_run_time_error_follows_the_restored_terminal(self):
        for name, after_teams in self.CASES:
            with self.subTest(file=name):
                game = GamePane(tag="missing")
                try:
                    os.remove(os.path.join(game.game_dir, name))
                    game.start()
                    if after_teams:
                        player = Player(game)
                        player.set_up()
                        game.pane.wait_for(lambda s: s.contains("per hour on the field."), STEP,
                                           "the weather")
                        game.pane.type(" ")
                    lines = self.assert_terminal_restored(game, 2)
                    self.assertEqual(lines[1], f'gridvane: run-time error 2: cannot open "{name}": '
                                     "No such file or directory")
                    self.assertRegex(lines[2], STATUS_LINE)
                finally:
                    game.close()


class SmallTerminal(unittest.TestCase):
    """A terminal smaller than 80x25 holds the game with a notice; the game
    goes on, where it was, once the terminal is large enough."""

    def notice(self, s):
        return " ".join(" ".join(s.rows).split())

    def wait_notice(self, pane, columns, rows):
        text = (f"Gridvane needs a terminal of at least 80 columns and 25 rows; this one has "
                f"{columns} columns and {rows} rows. Make it larger to go on, or press Ctrl-C "
                "to quit.")
        return pane.wait_for(lambda s: text in self.notice(s), STEP, f"the notice for {columns}x{rows}")

    def test_notice_until_enlarged(self):
        with GamePane(width=60, height=20, tag="small") as game:
            pane = game.pane
            s = self.wait_notice(pane, 60, 20)
            self.assertTrue(all(len(r.rstrip()) < 60 for r in s.rows), s.text())
            # Keys typed at the notice are not for the game.
            pane.type("xyz")
            pane.wait_input_taken(STEP, "the game to read the keys while held")
            pane.resize(80, 25)
            pane.wait_for(lambda s: classify(s) == "title", STEP, "the title screen")
            # The title tune plays on: the keys above did not end the title.
            time.sleep(1.0)
            self.assertEqual(classify(pane.screen()), "title")
            pane.type(" ")
            pane.wait_for(lambda s: classify(s) == "year" and year_letters(s), STEP, "the year list")

            # Too narrow by one column, then larger than needed: the game in the middle.
            pane.resize(79, 25)
            self.wait_notice(pane, 79, 25)
            pane.resize(100, 31)
            s = pane.wait_for(lambda s: s.contains("The following years are available:"), STEP,
                              "the year list, centred")
            self.assertEqual(s.find("Please select a year for your team (by number)."), (4, 11))
            pane.resize(80, 25)
            s = pane.wait_for(lambda s: s.find("Please select a year for your team") == (1, 1),
                              STEP, "the year list at the top left")

            # In a play call: no time passes while the game is held.
            player = Player(game)
            player.choose_year("1986.tms")
            player.choose_team(1)
            pane.wait_for(lambda s: s.contains("for the computer's team."), STEP, "the second list")
            player.choose_year("1987.tms")
            player.choose_team(2)
            pane.wait_for(lambda s: classify(s) == "home", STEP, "the home team question")
            pane.type("b")
            state, s = player.advance(["offense", "defense"], 90)
            held_at = play_clock(pane.screen())
            # The clock runs until the game sees the notice's size and again
            # once it sees the size back: however long a busy machine takes
            # for that is allowed, besides a second either way.
            began = time.monotonic()
            pane.resize(80, 24)
            self.wait_notice(pane, 80, 24)
            running = time.monotonic() - began
            time.sleep(4)  # four play-clock seconds, if the clock were running
            began = time.monotonic()
            pane.resize(80, 25)
            s = pane.wait_for(lambda s: classify(s) == state, STEP, "the play call again")
            running += time.monotonic() - began
            self.assertGreaterEqual(play_clock(s), held_at - 2 - int(running), s.text())
            pane.send_keys("C-c")
            self.assertEqual(game.exit_status(STEP), 130)


class Signals(TerminalChecks):
    """A termination signal ends the game like Ctrl-C does, with its status;
    a terminal that goes away ends it too."""

    def test_sigterm_at_the_play_call(self):
        with GamePane(tag="signal") as game:
            player = Player(game)
            player.set_up()
            player.advance(["offense", "defense"], 90)
            pid = game.game_pid()
            self.assertIsNotNone(pid)
            os.kill(pid, signal.SIGTERM)
            self.assert_terminal_restored(game, 128 + signal.SIGTERM)

    def test_the_terminal_closing_ends_the_game(self):
        with GamePane(tag="hangup") as game:
            game.pane.wait_for(lambda s: classify(s) == "title", STEP, "the title screen")
            pid = game.game_pid()
            self.assertIsNotNone(pid)
            game.pane.tmux("kill-session", "-t", "e2e")
            deadline = time.monotonic() + STEP
            while os.path.exists(f"/proc/{pid}") and not zombie(pid):
                self.assertLess(time.monotonic(), deadline, "the game outlived its terminal")
                time.sleep(0.05)


def zombie(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True


class TerminalTypes(TerminalChecks):
    """The terminal's colours as its type offers them, and a type the game
    cannot use refused with one line before anything is drawn."""

    CASES = [
        # TERM, the title's colour and whether bright shows as bold
        ("xterm-256color", LIGHT_RED, False),
        ("xterm", RED, True),
        ("vt100", DEFAULT, True),  # no colours and no alternate screen
    ]

    def test_the_title_in_each_palette(self):
        for term, colour, bold in self.CASES:
            with self.subTest(term=term), GamePane(term=term, tag="palette") as game:
                s = game.pane.wait_for(lambda s: classify(s) == "title", STEP, "the title screen")
                title = s.cell(8, 25)
                self.assertEqual((title.ch, title.fg, title.bold), ("\uff27", colour, bold))
                self.assertTrue(s.cell(24, 1).blink)
                game.pane.send_keys("C-c")
                self.assert_terminal_restored(game, 130, alternate_screen=term != "vt100")

    def test_an_unknown_terminal_type(self):
        # An unknown type, and one that cannot place its cursor (an editor's
        # shell buffer): one line each, nothing drawn.
        for term in ("gridvane-no-such-terminal", "dumb"):
            with self.subTest(term=term), GamePane(term=term, tag="unknown") as game:
                status = game.exit_status(STEP)
                self.assertEqual(status, 1)
                lines = self.assert_terminal_restored(game, status)
                end = next(i for i, line in enumerate(lines) if STATUS_LINE.match(line))
                message = "".join(lines[1:end])  # one line, wrapped at the pane's edge
                self.assertIn(f"gridvane: cannot use this terminal (TERM={term})", message)


class FatalSignals(TerminalChecks):
    """Every signal whose default would end the program gives the terminal
    back first, then ends the game with that signal's status."""

    # Faults sent by hand die of the signal after the terminal is put right;
    # the rest end the game at its next wait.
    AT_THE_TITLE = [signal.SIGUSR2, signal.SIGALRM, signal.SIGPIPE, signal.SIGXCPU,
                    signal.SIGXFSZ, signal.SIGVTALRM, signal.SIGPROF, signal.SIGIO,
                    signal.SIGPWR, signal.SIGQUIT, signal.SIGRTMIN, signal.SIGRTMAX,
                    signal.SIGSEGV, signal.SIGABRT, signal.SIGSYS, signal.SIGTRAP]

    @classmethod
    def setUpClass(cls):
        # No core files from the faults: the tmux servers inherit the limit.
        soft, hard = resource.getrlimit(resource.RLIMIT_CORE)
        cls.core_limit = (soft, hard)
        resource.setrlimit(resource.RLIMIT_CORE, (0, hard))

    @classmethod
    def tearDownClass(cls):
        resource.setrlimit(resource.RLIMIT_CORE, cls.core_limit)

    def test_sigusr1_at_the_play_call(self):
        with GamePane(tag="usr1") as game:
            player = Player(game)
            player.set_up()
            player.advance(["offense", "defense"], 90)
            self.assertEqual(game.pane.flags()["keypad_flag"], "1")
            os.kill(game.game_pid(), signal.SIGUSR1)
            self.assert_terminal_restored(game, 128 + signal.SIGUSR1)

    def test_every_other_signal_at_the_title(self):
        for sig in self.AT_THE_TITLE:
            with self.subTest(signal=signal.Signals(sig).name), GamePane(tag="fatal") as game:
                game.pane.wait_for(lambda s: classify(s) == "title", STEP, "the title screen")
                self.assertEqual(game.pane.flags()["alternate_on"], "1")
                os.kill(game.game_pid(), sig)
                self.assert_terminal_restored(game, 128 + sig)


# A whole game of about ten real minutes plays in well under one at this
# many times the real clock's pace; a play clock's 25 seconds last 1.25 s,
# time enough for the player here to answer.
TIME_SCALE = 20
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
ORDINALS = ["1st", "2nd", "3rd", "4th"]
# The question before the title, about the newest unfinished log.
RESUME_QUESTION = re.compile(r"An unfinished game from (\d+) (\w{3}) (\d\d):(\d\d): "
                             r"(.+) (\d+), (.+) (\d+), (\w+) quarter (\d+):(\d\d)\. "
                             r"Resume it \(Y/N\)\?")
# What --verify says of an unfinished log, after the log's path.
UNFINISHED = re.compile(r": the game in the log is unfinished: it stops at (.+)$")
# A log's name: when its game started, then the clubs.
LOG_NAME = re.compile(r"^(\d{4})-(\d\d)-(\d\d)-(\d\d)(\d\d) (.+)-(.+)\.log$")


def quarter_shown(screen):
    text = screen.at(2, 7).strip()
    return int(text) if text.isdigit() else None


def boxed_text(screen):
    """The words inside the question's box (rows 9 to 15, between its
    double-line edges), as one line."""
    words = []
    for row in range(9, 16):
        line = screen.rows[row - 1]
        inner = line[line.find("\u2551") + 1:line.rfind("\u2551")] if "\u2551" in line else ""
        words.extend(inner.split())
    return " ".join(words)


class FastClock(TerminalChecks):
    """Whole games on a fast clock in a game folder of their own."""

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="gridvane-logs-")
        self.addCleanup(shutil.rmtree, self.home, ignore_errors=True)
        self.game_dir = prepare_game_folder(self.home)
        self.env = {"GRIDVANE_TIME_SCALE": str(TIME_SCALE)}

    def pane(self, tag, args=()):
        game = GamePane(game_dir=self.game_dir, tag=tag, args=args, env=self.env)
        self.addCleanup(game.close)
        return game.start()

    def logs(self):
        return sorted(glob.glob(os.path.join(self.game_dir, "Games", "*.log")))

    def verify(self, log):
        # Bytes as printed: the Record's lines end in carriage returns too.
        out = subprocess.run([os.path.abspath(gridvane_binary()), "--verify", log],
                             cwd=self.game_dir, capture_output=True, timeout=120)
        out.stdout, out.stderr = out.stdout.decode(), out.stderr.decode()
        return out

    def record(self):
        path = os.path.join(self.game_dir, "Record")
        if not os.path.exists(path):
            return ""
        with open(path, newline="") as f:
            return f.read()

    def play(self, player, until, deadline):
        """Plays on (the default calls) until until(state, screen) is true at
        a call or the end; returns that state and screen."""
        while True:
            left = deadline - time.monotonic()
            self.assertGreater(left, 0, f"the game went on too long: {player.log[-5:]}")
            state, s = player.advance(["offense", "defense", "end"], min(left, 90))
            if until(state, s):
                return state, s
            self.assertNotEqual(state, "end", "the game ended too soon")
            s = player.press(player.answers[state], s)



class GameLogs(FastClock):
    """A real-time game on a fast clock, killed in the third quarter, offered
    again at the next start, resumed and played to its end; its log then
    verified against the Record and replayed."""

    def test_killed_resumed_verified_and_replayed(self):
        deadline = time.monotonic() + 240
        # The first start: a game up to its second call of the third quarter, then killed.
        first = self.pane("first")
        player = Player(first)
        player.set_up()
        calls_in_third = []

        def second_call_of_the_third(state, s):
            if quarter_shown(s) == 3 and state in ("offense", "defense"):
                calls_in_third.append(state)
            return len(calls_in_third) >= 2
        _, at_kill = self.play(player, second_call_of_the_third, deadline)
        computer, own = player.names
        os.kill(first.game_pid(), signal.SIGKILL)
        self.assertEqual(first.exit_status(STEP), 128 + signal.SIGKILL)
        self.assertEqual(self.record(), "", "a game killed early left a Record block")
        logs = self.logs()
        self.assertEqual(len(logs), 1, logs)
        log = logs[0]
        name = LOG_NAME.match(os.path.basename(log))
        self.assertIsNotNone(name, log)
        self.assertEqual(name.group(6, 7), (own, computer))
        unfinished = self.verify(log)
        self.assertEqual(unfinished.returncode, 1, unfinished.stderr)
        self.assertEqual(unfinished.stdout, "")
        stops_at = UNFINISHED.search(unfinished.stderr.rstrip("\n"))
        self.assertIsNotNone(stops_at, unfinished.stderr)

        # The second start: the question about it, before the title.
        second = self.pane("second")
        s = second.pane.wait_for(lambda s: "(Y/N)?" in boxed_text(s), STEP, "the question")
        self.assertFalse(s.contains("G R I D V A N E"))
        question = boxed_text(s)
        found = RESUME_QUESTION.fullmatch(question)
        self.assertIsNotNone(found, question)
        year, month, day, hour, minute = name.group(1, 2, 3, 4, 5)
        self.assertEqual(found.group(1, 2, 3, 4),
                         (str(int(day)), MONTHS[int(month) - 1], hour, minute), question)
        standing = question[question.index(": ") + 2:question.rindex(". Resume")]
        self.assertEqual(standing, stops_at.group(1))
        # The clubs, with the scores the scoreboard showed at the kill.
        self.assertEqual({found.group(5): int(found.group(6)), found.group(7): int(found.group(8))},
                         {computer: int(at_kill.at(3, 43, 3)), own: int(at_kill.at(3, 69, 3))},
                         at_kill.text())
        self.assertEqual(found.group(9), ORDINALS[2])
        second.pane.type("y")

        # It goes on where it stopped, and is played to its end.
        player = Player(second)
        player.names = (computer, own)
        state, s = player.advance(["offense", "defense", "end"], STEP)
        self.assertIn(quarter_shown(s), (3, 4), s.text())
        self.play(player, lambda state, s: state == "end", deadline)
        second.pane.wait_for(lambda s: s.contains("Total Yards"), STEP, "the statistics")
        for _ in range(5):
            if os.path.exists(os.path.join(second.pane.dir, "status")):
                break
            second.pane.type(" ")
            time.sleep(0.5)
        self.assert_terminal_restored(second, 0)

        # One log, now finished: --verify prints the final score and the very
        # block the game added to the Record, its only one.
        self.assertEqual(self.logs(), [log])
        verified = self.verify(log)
        self.assertEqual(verified.returncode, 0, verified.stderr)
        self.assertEqual(verified.stderr, "")
        score_line, block = verified.stdout.split("\n", 1)
        self.assertRegex(score_line, r"^\S.*  \d+,  \S.*  \d+$")
        record = self.record()
        self.assertEqual(record, block)
        self.assertEqual(len(re.findall(r"Game Statistics", record)), 1, record)

        self.replay(log)

    def test_the_title_only_where_the_terminal_has_one(self):
        # A log of a game up to the weather, then Ctrl-C.
        first = self.pane("short")
        player = Player(first)
        player.set_up()
        first.pane.wait_for(lambda s: s.contains("per hour on the field."), STEP, "the weather")
        first.pane.send_keys("C-c")
        self.assertEqual(first.exit_status(STEP), 130)
        # tmux names a pane after the host until the program in it says otherwise.
        before = first.pane.info("#{pane_title}")
        logs = self.logs()
        self.assertEqual(len(logs), 1, logs)
        cases = [
            # TERM, the title while the replay holds at the log's end
            ("xterm-256color", "Replay: the log ends here. Q leaves"),
            ("screen", "Replay: the log ends here. Q leaves"),
            ("vt100", None),  # no title: nothing sent, tmux's own stays
        ]
        for term, held in cases:
            with self.subTest(term=term):
                game = GamePane(game_dir=self.game_dir, tag="title", term=term,
                                args=["--replay", logs[0]], env=self.env)
                self.addCleanup(game.close)
                own = game.start().pane
                s = own.wait_for(lambda s: s.contains("per hour on the field."), STEP,
                                 "the replay at the weather")
                if held:
                    deadline = time.monotonic() + STEP
                    while own.info("#{pane_title}") != held:
                        self.assertLess(time.monotonic(), deadline, own.info("#{pane_title}"))
                        time.sleep(0.05)
                else:
                    time.sleep(1.0)  # time for a title, were one sent
                    self.assertEqual(own.info("#{pane_title}"), before)
                self.assertFalse(s.contains("Replay"), s.text())
                own.type("q")
                self.assert_terminal_restored(game, 0, alternate_screen=term != "vt100")
                self.assertEqual(own.info("#{pane_title}"), before)

    def replay(self, log):
        """--replay of the log: its state in the pane's title, never on the
        game's screen; Space, + and E; Q stops it with status 0."""
        game = self.pane("replay", args=["--replay", log])
        pane = game.pane

        def title():
            return pane.info("#{pane_title}")

        def wait_title(text):
            deadline = time.monotonic() + STEP
            while title() != text:
                self.assertLess(time.monotonic(), deadline,
                                f"the title {title()!r}, not {text!r}")
                time.sleep(0.05)
        wait_title("Gridvane replay 1x")
        # A prompt's screen shows only as long as the player took to answer it,
        # a moment at the time scale: any screen of the game will do here.
        pane.wait_for(lambda s: any(row.strip() for row in s.rows), STEP, "the replay's first screen")
        pane.type(" ")
        wait_title("Gridvane replay paused: Space goes on")
        paused = pane.stable_screen()
        time.sleep(1.0)  # 20 seconds of the game, were it running
        self.assertTrue(pane.screen().same_as(paused), "the replay went on while paused")
        pane.type(" ")
        wait_title("Gridvane replay 1x")
        pane.type("+")
        wait_title("Gridvane replay 2x, sound off")
        pane.type("e")
        wait_title("Replay: the end. Q leaves")
        s = pane.wait_for(lambda s: s.contains("Total Yards"), STEP, "the end of the replay")
        for screen in (paused, s):
            self.assertFalse(any("replay" in row.lower() for row in screen.rows), screen.text())
        pane.type("q")
        lines = self.assert_terminal_restored(game, 0)
        self.assertNotIn("replay", title().lower())
        # Nothing printed: the wrapper's lines and the shell's.
        self.assertRegex(lines[1], STATUS_LINE)


def tty_modes(pane):
    """The pane's terminal modes (termios), read from outside."""
    fd = os.open(pane.info("#{pane_tty}"), os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
    try:
        return termios.tcgetattr(fd)
    finally:
        os.close(fd)


class Season(FastClock):
    """--league on a fast clock: a season started, its first game played to
    the end, the standings of every club, a quit, and week 2 on the next
    start."""

    def season_pane(self, tag):
        return self.pane(tag, args=["--league"])

    def test_first_week_played_then_going_on_in_week_two(self):
        deadline = time.monotonic() + 240
        first = self.season_pane("season")
        player = Player(first)
        player.advance("year", STEP)
        player.choose_year("1987.tms")
        player.choose_team(2)
        pane = first.pane
        week = pane.wait_for(lambda s: s.contains("Week 1 of 17"), STEP, "the week screen")
        self.assertTrue(week.contains("87 Kestrels"), week.text())
        pane.type("p")
        # The game from the weather on: no title screen, no team selection.
        pane.wait_for(lambda s: s.contains("per hour on the field."), STEP, "the weather")
        state, s = self.play(player, lambda state, s: state == "end", deadline)
        # The end screen clears the keys typed ahead as it comes up: a key
        # that came then is typed again while the statistics still show.
        for tries in range(3):
            pane.type(" ")
            try:
                results = pane.wait_for(
                    lambda s: s.contains("Week 1") and not s.contains("Game Statistics"),
                    STEP, "the week's results")
                break
            except AssertionError:
                if tries == 2 or not pane.screen().contains("Game Statistics"):
                    raise
        self.assertTrue(results.contains("87 Kestrels"), results.text())
        with open(os.path.join(self.game_dir, "Record")) as f:
            self.assertEqual(f.read().count("Game Statistics"), 1, "the player's game's block only")

        # Every club of the file in the standings, over their pages.
        with open(os.path.join(self.game_dir, "1987.tms"), newline="") as f:
            clubs = [line[3:].strip() for line in f.read().splitlines()[0::15] if line.strip()]
        self.assertEqual(len(clubs), 24)
        pane.type("s")
        seen = ""
        screen = pane.wait_for(lambda s: s.contains("Standings") or s.contains("STANDINGS"), STEP,
                               "the standings")
        for _ in range(6):
            seen += screen.text()
            if all(c in seen for c in clubs):
                break
            before = screen
            pane.type(" ")
            screen = player.wait_change(before, 2)
        missing = [c for c in clubs if c not in seen]
        self.assertEqual(missing, [], seen)
        pane.type("q")
        self.assert_terminal_restored(first, 0)

        again = self.season_pane("again")
        question = again.pane.wait_for(lambda s: s.contains("Go on with the season"), STEP,
                                       "the offer to go on")
        words = " ".join(question.text().replace("\u2551", " ").split())
        self.assertIn("week 2 (Y/N)?", words, question.text())
        again.pane.type("y")
        again.pane.wait_for(lambda s: s.contains("Week 2 of 17"), STEP, "week 2")
        again.pane.type("q")
        self.assert_terminal_restored(again, 0)


class JobControlGame(GamePane):
    """The game started from an interactive shell with job control, as a
    player starts it: a stopped game gives the terminal back to the shell,
    which sets its own modes, and fg continues it."""

    def start(self):
        d = self.pane.dir
        rc = os.path.join(d, "bashrc")
        with open(rc, "w") as f:
            f.write(f"PS1={shlex.quote(PROMPT)}\nHISTFILE=\n")
        env = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "HOME": d, "TERM": self.term}
        self.pane.start(f"bash --noprofile --rcfile {shlex.quote(rc)} -i", env=env, cwd=d)
        self.pane.wait_for_text(PROMPT.strip(), STEP)
        self.shell_modes = tty_modes(self.pane)
        self.pane.type(f"cd {shlex.quote(self.game_dir)}")
        self.pane.send_keys("Enter")
        # The game alone on its command line, so that stopping it stops nothing else.
        self.pane.type(f"TERM={shlex.quote(self.term)} SDL_AUDIODRIVER=dummy "
                       f"{shlex.quote(self.binary)}")
        self.pane.send_keys("Enter")
        return self


def without_clocks(screen):
    """The rows of a screen with the game clock and the play clock blanked,
    which run on meanwhile."""
    rows = [r.ljust(80) for r in screen.rows]
    rows[1] = rows[1][:17] + " " * 5 + rows[1][22:]
    rows[2] = rows[2][:33] + " " * 2 + rows[2][35:]
    return rows


class StopAndContinue(unittest.TestCase):
    """A game stopped (kill -STOP or -TSTP, or Ctrl-Z typed) and continued
    with fg plays on with the terminal as it was: its modes, keypad mode, the
    alternate screen and the whole screen drawn again."""

    def test_stop_and_fg_at_the_play_call(self):
        with JobControlGame(tag="stop") as game:
            pane = game.pane
            player = Player(game)
            player.set_up()
            state, _ = player.advance(["offense", "defense"], 90)
            pid = game.game_pid()
            self.assertIsNotNone(pid)
            game_modes = tty_modes(pane)
            game_flags = pane.flags()
            self.assertEqual(game_flags["keypad_flag"], "1")
            # How the game is stopped, and whether it gave the terminal back
            # first (SIGSTOP cannot be caught: it stops wherever it lands).
            stops = [("SIGSTOP", lambda: os.kill(pid, signal.SIGSTOP), False),
                     ("SIGTSTP", lambda: os.kill(pid, signal.SIGTSTP), True),
                     ("Ctrl-Z", lambda: pane.send_keys("C-z"), True)]
            for name, stop, gives_back in stops:
                with self.subTest(stop=name):
                    before = without_clocks(pane.stable_screen())
                    stop()
                    pane.wait_for(lambda s: "Stopped" in s.text(), STEP, "the shell's notice")
                    pane.wait_for_prompt(PROMPT, STEP)
                    # The shell has the terminal in its own modes now.
                    self.assertNotEqual(tty_modes(pane), game_modes)
                    if gives_back:
                        flags = pane.flags()
                        self.assertEqual(flags["alternate_on"], "0", "alternate screen still on")
                        self.assertEqual(flags["cursor_flag"], "1", "cursor left hidden")
                        self.assertEqual(flags["keypad_flag"], "0", "keypad mode left on")
                    pane.type("fg")
                    pane.send_keys("Enter")
                    s = pane.wait_for(lambda s: without_clocks(s) == before, STEP,
                                      "the game screen drawn again")
                    self.assertEqual(classify(s), state)
                    self.assertEqual(tty_modes(pane), game_modes, "terminal modes not set again")
                    flags = pane.flags()
                    for flag in ("alternate_on", "cursor_flag", "keypad_flag",
                                 "keypad_cursor_flag"):
                        self.assertEqual(flags[flag], game_flags[flag], flag)
            # A key reaches the game at once, unechoed: the call is made.
            s = player.press(Player.answers[state], pane.screen())
            self.assertNotEqual(classify(s), state, s.text())
            pane.send_keys("C-c")
            pane.wait_for_prompt(PROMPT, STEP, "the shell's prompt after the game")
            pane.type("echo status-$?")
            pane.send_keys("Enter")
            pane.wait_for_text("status-130", STEP)
            flags = pane.flags()
            self.assertEqual(flags["alternate_on"], "0")
            self.assertEqual(flags["cursor_flag"], "1")
            self.assertEqual(flags["keypad_flag"], "0")
            self.assertEqual(tty_modes(pane), game.shell_modes)


if __name__ == "__main__":
    unittest.main()
