#!/usr/bin/env python3
"""Plays one whole game of Gridvane in a real terminal and checks its record.

A scripted player runs the built terminal program in a detached tmux pane at
80x25, in a fresh game folder prepared as the play command prepares it, and
plays all four quarters as a person would: the team choice, the toss, kicks
and returns, calls on offense (runs, options, passes, punts and field goals
on fourth down, a time out late in each half) and on defense (alignments,
shifts and now and then a changed set, coverage and rush), and every prompt
between. When the game is over it reads the end screens, presses a key, and
checks that the terminal was given back and that the Record file holds the
block the game appended: the date, the score by quarter of both teams, and
the 17 statistics, agreeing with the end screen and with each other.

The game runs in real time, so a game takes about ten minutes. Not part of
the test suite; run it by hand:

  tools/play_full_game.py [--binary PATH] [--seed N] [--data-home DIR] [--keep]
                          [--timeout MINUTES] [--quiet]

  --binary     the built gridvane program (default: $GRIDVANE_BINARY, else
               build/play/gridvane, which ./play.sh builds, else
               build/gridvane)
  --seed       seed of the player's own choices (default: from the clock);
               the game seeds itself from the clock, so no two games are alike
  --data-home  XDG_DATA_HOME for the game folder (default: a fresh temporary
               folder); a Record already there must be kept as it was
  --keep       keep the temporary game folder and print where it is
  --timeout    give up after this many minutes (default 40)
  --quiet      no line per play

It needs tmux and Python 3 (standard library only). The exit status is 0 when
the game ended normally and every check passed, 1 otherwise.
"""

import argparse
import datetime
import os
import random
import re
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from gridvane_pane import (MARK_COMPUTER, MARK_PLAYER, PROMPT, GamePane, Player,  # noqa: E402
                           classify, prepare_game_folder)

STATSTRING = [
    "Total Rushes", "Rushing Yards", "Fumbles Lost", "Fumbles Recovered", "Pass Attempts",
    "Complete Passes", "Incomplete Passes", "Interceptions", "Passing Yards", "Penalties",
    "Penalty Yardage", "Number of Punts", "Punt Yardage", "First Downs", "Kick/Punt Returns",
    "Intercept. Rtn", "Total Yards",
]
REMARK_OPENINGS = [
    "Next time, ask my dog", "On the highway of life", "Have you had the air pressure",
    "If your brain were placed on the edge", "Your head is proof", "Have you considered a brain",
    "Never pick your nose", "If your brain were placed in a thimble", "Do you spend your spare",
    "Aren't you the guy", "If brains were dynamite", "Have you been attending night",
    "How long has your brain", "You would lose a battle", "How long has your age",
    "Stick to watching football", "If you knew any less", "You should know better",
    "If you belonged to me", "You'd better stick to watching", "Try a game at your intellectual",
    "You've played too many games", "I think your elevator", "Keep this up and Tampa Bay",
]


def default_binary():
    for path in (os.environ.get("GRIDVANE_BINARY"), os.path.join(ROOT, "build", "play", "gridvane"),
                 os.path.join(ROOT, "build", "gridvane")):
        if path and os.access(path, os.X_OK):
            return path
    sys.exit("no gridvane program found: build it or pass --binary")


class Failures:
    def __init__(self):
        self.items = []

    def check(self, ok, what):
        if not ok:
            self.items.append(what)
            print(f"CHECK FAILED: {what}", flush=True)
        return ok

    def verdict(self):
        """Says how the checks went; the tool's exit status."""
        if self.items:
            print(f"\n{len(self.items)} check(s) failed.")
            return 1
        print("\nEvery check passed.")
        return 0


class FullGame:
    def __init__(self, game, rng, quiet, failures):
        self.game, self.pane, self.rng, self.quiet = game, game.pane, rng, quiet
        self.player = Player(game)
        self.failures = failures
        self.started = time.monotonic()
        self.calls = {"offense": 0, "defense": 0}
        self.time_out_half = 0  # the half in which the script last called a time out
        self.quarters_seen = set()
        self.last_scores = (0, 0)
        self.texts_seen = set()

    # Reading the scoreboard and the field

    @staticmethod
    def scoreboard(s):
        def number(text):
            text = text.strip()
            return int(text) if re.fullmatch(r"-?\d+", text) else None
        return {
            "quarter": number(s.at(2, 7)),
            "clock": s.at(2, 18, 5),
            "computer": number(s.at(3, 43, 3)),
            "player": number(s.at(3, 69, 3)),
            "down": number(s.at(4, 7)),
            "ytg": number(s.at(4, 23, 2)),
            "player_time_outs": number(s.at(4, 71)),
        }

    @staticmethod
    def ball_position(s, marker):
        """BALLPOSITION from the possession marker and the half shown."""
        marks = s.columns_of(7, marker)
        if len(marks) != 1:
            return None
        # A window may cover one goal line, never both.
        goal = "\u2551"
        if any(s.at(row, 71) == goal for row in range(9, 26)):  # the player's: the right half
            return marks[0] + 39
        if any(s.at(row, 10) == goal for row in range(9, 26)):  # the computer's: the left half
            return marks[0]
        return None

    def progress(self, state, board, position, key):
        self.quarters_seen.add(board["quarter"])
        scores = (board["computer"], board["player"])
        self.failures.check(board["quarter"] in (1, 2, 3, 4), f"quarter shown: {board}")
        self.failures.check(re.fullmatch(r"[ 1]\d:[ 0-5]\d", board["clock"]) is not None,
                            f"clock shown: {board['clock']!r}")
        if None not in scores:
            self.failures.check(scores[0] >= self.last_scores[0] and
                                scores[1] >= self.last_scores[1],
                                f"a score went down: {self.last_scores} -> {scores}")
            self.last_scores = scores
        if not self.quiet:
            elapsed = time.monotonic() - self.started
            print(f"{elapsed:6.0f} s  Q{board['quarter']} {board['clock']}  "
                  f"computer {board['computer']:>2} player {board['player']:>2}  "
                  f"{state:7} {board['down']}&{board['ytg']:<2} at {position}  -> {key!r}",
                  flush=True)

    # The calls

    def offense_key(self, s):
        board = self.scoreboard(s)
        position = self.ball_position(s, MARK_PLAYER)
        to_goal = (position - 10) if position else 60
        half = 1 if (board["quarter"] or 1) <= 2 else 2
        minutes = int(board["clock"][:2]) if board["clock"][:2].strip().isdigit() else 15
        if (board["quarter"] in (2, 4) and minutes < 2 and self.time_out_half != half and
                (board["player_time_outs"] or 0) > 0):
            self.time_out_half = half
            return board, position, "Escape"
        if board["down"] == 4:
            if to_goal <= 30:
                return board, position, "z"  # a place kick, refused when out of range
            if (board["ytg"] or 10) <= 1 and to_goal < 50:
                return board, position, self.rng.choice("0u3")
            return board, position, "y"
        keys = "0123456789abcde" + "fghijklmnopq"
        if to_goal >= 10:
            keys += "rs"
        if to_goal >= 30:
            keys += "t"
        if (board["ytg"] or 10) <= 1:
            keys += "uu"
        return board, position, self.rng.choice(keys)

    def play_offense(self, s):
        board, position, key = self.offense_key(s)
        self.progress("offense", board, position, key)
        if key == "Escape":
            self.pane.send_keys("Escape")
            self.pane.wait_for(lambda s: s.rows[5].startswith("Time Out charged to Player.") or
                               classify(s) != "offense", 15, "the time out")
            return
        self.pane.type(key)
        s = self.player.wait_change(s, 2.0)
        if classify(s) == "offense" and key == "z":
            self.pane.type("y")  # out of field-goal range: punt instead
        self.calls["offense"] += 1

    def play_defense(self, s):
        board = self.scoreboard(s)
        position = self.ball_position(s, MARK_COMPUTER)
        steps = self.rng.choice(["", "", "", "+", "-", "++"])
        shift = self.rng.choice("01234567")
        self.progress("defense", board, position, steps + shift)
        for step in steps:
            self.pane.type(step)
            time.sleep(0.15)
        self.pane.type(shift)
        s = self.pane.wait_for(lambda s: classify(s) != "defense", 15, "the defense call")
        if classify(s) == "summary":
            if self.rng.random() < 0.2:
                self.pane.send_keys("Escape")
                for prompt, keys in (("Select your defensive set.", "nst "),
                                     ("Select your pass coverage.", "mz "),
                                     ("Select your Pass Rush.", "rcet ")):
                    self.pane.wait_for_text(prompt, 15)
                    self.pane.type(self.rng.choice(keys))
            else:
                self.pane.type(" ")
        self.calls["defense"] += 1

    def answer(self, state, s):
        """The script's own answers where the defaults would always be the same."""
        if state == "options":
            if s.contains("D  Defer Option to Halftime"):
                return self.rng.choice("dkr")
            return self.rng.choice("kr")
        if state == "kick":
            return self.rng.choice("dddds")
        if state == "return":
            return self.rng.choice("rrrfl")
        if state == "pat":
            return self.rng.choice("1111112")
        if state == "foul":
            return self.rng.choice("12")
        return None

    def note_texts(self):
        for line in self.player.seen:
            for text in ("End of Quarter", "Halftime", "TOUCHDOWN!!!", "SAFETY!!", "yard kick was good",
                         "Kick was no good", "The punt travels", "Time Out charged to Player",
                         "Touchback", "Onsides Kick", "Penalty", "Delay of Game", "Fumble",
                         "Intercepted", "Two Point"):
                if text in line:
                    self.texts_seen.add(text)

    def play(self, deadline):
        self.player.set_up(own=("1986.tms", 1), opponent=("1987.tms", 2),
                           home=self.rng.choice("ab"))
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("the game did not end in time")
            state, s = self.player.advance(["offense", "defense", "end"], min(left, 120),
                                           answer=self.answer)
            if state == "end":
                return
            if state == "offense":
                self.play_offense(s)
            else:
                self.play_defense(s)


def parse_end_screen(s, names):
    """What the end screen shows: verdict, final score, statistics."""
    rows = [r.rstrip() for r in s.rows]
    shown = {"verdict": None, "final": None, "stats": {}, "remark": None}
    for i, row in enumerate(rows):
        if row in ("You lose, turkey.", "Tie game.", "You win...This time."):
            shown["verdict"] = row
        if row == "The final Score was:" and i + 1 < len(rows):
            m = re.fullmatch(re.escape(names[1]) + r"  (-?\d+),  " + re.escape(names[0]) +
                             r"  (-?\d+)", rows[i + 1])
            if m:
                shown["final"] = (int(m.group(2)), int(m.group(1)))  # computer, player
        for label in STATSTRING:
            m = re.fullmatch(r" *" + re.escape(label) + r" +(-?\d+) +(-?\d+)", row)
            if m and len(row) == 41:
                shown["stats"][label] = (int(m.group(1)), int(m.group(2)))
        if any(row.startswith(opening) for opening in REMARK_OPENINGS):
            shown["remark"] = row
    return shown


def parse_record_block(block, names, failures):
    """The block one game appends to Record, checked line by line."""
    f = failures
    if not f.check(block.startswith("\n\r"), f"the block starts with a line feed and a carriage "
                   f"return: {block[:20]!r}"):
        return None
    lines = block[2:].split("\n")
    if not f.check(len(lines) == 24 and lines[22] == "" and lines[23] == "",
                   f"the block has 23 lines and an empty one: {lines!r}"):
        return None
    today = datetime.date.today()
    dates = {f"{d.month:>2}/{d.day:>2}/{d.year:>4}" for d in (today, today - datetime.timedelta(1))}
    f.check(lines[0] in dates, f"the date line {lines[0]!r} is today's, as MM/DD/YYYY padded")
    scores = []
    for line, name in ((lines[1], names[0]), (lines[2], names[1])):
        m = re.fullmatch(re.escape(f"{name:>13}") + "  " + r"((?:[ \d-]{3}){5})", line)
        if not f.check(m is not None, f"score line {line!r} for {name!r}"):
            return None
        digits = m.group(1)
        scores.append([int(digits[i:i + 3]) for i in range(0, 15, 3)])
    f.check(lines[3] == " " * 24 + "Game Statistics", f"title line {lines[3]!r}")
    f.check(lines[4] == " " * 18 + f"{names[0]:>13}" + " " * 6 + names[1],
            f"header line {lines[4]!r}")
    stats = {}
    for k, label in enumerate(STATSTRING):
        line = lines[5 + k]
        ok = len(line) == 41 and line[:20] == f"{label:>20}"
        if f.check(ok, f"statistic line {line!r} for {label!r}"):
            stats[label] = (int(line[20:27]), int(line[27:41]))
    return {"scores": scores, "stats": stats}


def check_record(record, shown, failures):
    f = failures
    for side, score in zip(("computer", "player"), record["scores"]):
        f.check(sum(score[:4]) == score[4], f"the {side}'s quarters add up to its total: {score}")
        f.check(all(q >= 0 for q in score), f"no negative score: {score}")
    totals = (record["scores"][0][4], record["scores"][1][4])
    if shown["final"] is not None:
        f.check(shown["final"] == totals, f"end screen score {shown['final']} = record {totals}")
    verdict = ("You win...This time." if totals[1] > totals[0] else
               "Tie game." if totals[1] == totals[0] else "You lose, turkey.")
    if shown["verdict"] is not None:
        f.check(shown["verdict"] == verdict, f"verdict {shown['verdict']!r} for {totals}")
    f.check((shown["remark"] is not None) == (totals[1] < totals[0]),
            f"a closing remark exactly when the player lost: {shown['remark']!r}")
    stats = record["stats"]
    if len(stats) == 17:
        f.check(shown["stats"] == stats, f"end screen statistics = record:\n{shown['stats']}\n{stats}")
        for i, side in enumerate(("computer", "player")):
            s = {label: value[i] for label, value in stats.items()}
            f.check(s["Total Yards"] == s["Rushing Yards"] + s["Passing Yards"],
                    f"{side}: total yards = rushing + passing: {s}")
            attempts, complete = s["Pass Attempts"], s["Complete Passes"]
            picked, incomplete = s["Interceptions"], s["Incomplete Passes"]
            f.check(complete + picked <= attempts <= complete + picked + incomplete,
                    f"{side}: pass attempts agree with completions, interceptions and "
                    f"incompletions: {s}")
            for label in ("Total Rushes", "Pass Attempts", "Number of Punts", "Penalties",
                          "First Downs", "Fumbles Lost", "Fumbles Recovered"):
                f.check(s[label] >= 0, f"{side}: {label} is a count: {s[label]}")
            f.check(s["Total Rushes"] + s["Pass Attempts"] > 0, f"{side} ran or passed: {s}")


def check_game(full, block, shown, started, failures):
    """Checks the game's block of the Record against the end screen, and that
    the game went through every quarter; prints the game's summary."""
    names = full.player.names
    record = parse_record_block(block, names, failures)
    if record:
        check_record(record, shown, failures)
        totals = (record["scores"][0][4], record["scores"][1][4])
        print(f"Final score: {names[0]} {totals[0]}, {names[1]} {totals[1]}")
    minutes = (time.monotonic() - started) / 60
    print(f"Calls: {full.calls['offense']} on offense, {full.calls['defense']} on defense; "
          f"quarters seen: {sorted(q for q in full.quarters_seen if q)}; "
          f"{minutes:.1f} minutes")
    print("Seen: " + ", ".join(sorted(full.texts_seen)))
    failures.check(sorted(q for q in full.quarters_seen if q) == [1, 2, 3, 4],
                   f"plays called in every quarter: {full.quarters_seen}")
    for text in ("End of Quarter", "Halftime"):
        failures.check(text in full.texts_seen, f"{text!r} was shown")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=None)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--data-home", default=None)
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--timeout", type=float, default=40)
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()

    binary = args.binary or default_binary()
    seed = args.seed if args.seed is not None else int(time.time())
    print(f"gridvane: {binary}\nplayer's seed: {seed}", flush=True)
    failures = Failures()

    temporary = None
    data_home = args.data_home
    if data_home is None:
        temporary = tempfile.mkdtemp(prefix="gridvane-full-game-")
        data_home = temporary
    game_dir = prepare_game_folder(data_home)
    record_path = os.path.join(game_dir, "Record")
    old_record = b""
    if os.path.exists(record_path):
        with open(record_path, "rb") as f:
            old_record = f.read()
    print(f"game folder: {game_dir}", flush=True)

    game = GamePane(binary=binary, game_dir=game_dir, tag="full")
    started = time.monotonic()
    try:
        game.start()
        full = FullGame(game, random.Random(seed), args.quiet, failures)
        full.play(started + args.timeout * 60)
        full.note_texts()
        # The end screens are written at once; wait for the last of them.
        s = game.pane.wait_for(lambda s: s.contains("Total Yards"), 30, "the statistics")
        time.sleep(1.0)  # a closing remark may pause between its lines
        s = game.pane.stable_screen()
        print("\nThe end screen:\n" + s.text() + "\n", flush=True)
        names = full.player.names
        shown = parse_end_screen(s, names)
        game.pane.type(" ")
        status = game.exit_status(30)
        failures.check(status == 0, f"the game ended with status {status}")
        flags = game.pane.flags()
        failures.check(flags["alternate_on"] == "0" and flags["cursor_flag"] == "1",
                       f"terminal given back: {flags}")
        before, after = game.terminal_modes()
        failures.check(before == after, "terminal modes as before the game")
        screen = game.pane.wait_for_text(PROMPT.strip(), 15)
        failures.check(re.search(r"e2e: the game ended with status 0\n" + re.escape(PROMPT.strip()),
                                 screen.text()) is not None,
                       "nothing printed after the game:\n" + screen.text())

        with open(record_path, "rb") as f:
            record_bytes = f.read()
        failures.check(record_bytes.startswith(old_record), "the old record is kept")
        block = record_bytes[len(old_record):].decode("ascii", errors="replace")
        print("The block appended to Record:\n" + block.replace("\r", "\\r"), flush=True)
        check_game(full, block, shown, started, failures)
    except (AssertionError, TimeoutError) as error:
        failures.check(False, f"the game could not be played to its end: {error}")
    finally:
        game.close()
        if temporary and not args.keep:
            shutil.rmtree(temporary, ignore_errors=True)
        elif temporary:
            print(f"kept: {temporary}")

    return failures.verdict()


if __name__ == "__main__":
    sys.exit(main())
