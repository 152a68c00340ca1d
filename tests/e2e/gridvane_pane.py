"""The built game in a tmux pane, and a player for it.

GamePane starts the terminal program through a small shell wrapper that notes
the terminal modes before and after the game, prints a line before it starts
and its exit status after it ends, and then gives the pane to an interactive
shell, so that a test can see what the player would be left with.

classify() names the prompt the game is waiting at from what the pane shows;
Player.advance() answers the prompts a test does not care about until one it
does care about comes up.
"""

import os
import re
import shlex
import subprocess
import time

from tmux_pane import Pane

SOURCE_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

BEFORE_LINE = "e2e: before the game"
STATUS_LINE = re.compile(r"e2e: the game ended with status (\d+)")
PROMPT = "e2e$ "

# Glyphs of the console characters the field uses.
BALL = "\u0398"  # 233, the ball
MARK_COMPUTER = "\u25ba"  # 16, the computer's possession marker
MARK_PLAYER = "\u25c4"  # 17, the player's possession marker
LINE_TO_GAIN = "\u21a8"  # 23
PLAYER_SQUARE = "\u25a0"  # 254, one player in a formation or huddle
DEFENDER = "\u2584"  # 220, one defender in the defense diagram

RESULT_LINE = re.compile(r"^(\d+ yard (gain|loss)|No Gain)")


def prepare_game_folder(data_home):
    """A game folder of the shipped files, as the game makes with
    XDG_DATA_HOME = data_home; the game is then played in it with --here."""
    env = dict(os.environ, XDG_DATA_HOME=data_home)
    out = subprocess.run([os.path.join(SOURCE_ROOT, "tools", "prepare_game_folder.sh")],
                         env=env, capture_output=True, text=True, check=True)
    return out.stdout.strip()


def gridvane_binary():
    path = os.environ.get("GRIDVANE_BINARY")
    if not path:
        path = os.path.join(SOURCE_ROOT, "build", "play", "gridvane")
    if not os.access(path, os.X_OK):
        raise RuntimeError(f"no gridvane program at {path}; set GRIDVANE_BINARY")
    return path


class GamePane:
    def __init__(self, binary=None, width=80, height=25, term="xterm-256color",
                 game_dir=None, tag="e2e", args=(), env=None):
        """args: the program's options after --here; env: more of its
        environment (GRIDVANE_TIME_SCALE, say)."""
        self.binary = os.path.abspath(binary or gridvane_binary())
        self.pane = Pane(width, height, tag)
        self.term = term
        self.game_dir = game_dir or prepare_game_folder(os.path.join(self.pane.dir, "data"))
        self.args = list(args)
        self.env = dict(env or {})

    def start(self):
        d = self.pane.dir
        wrapper = os.path.join(d, "run.sh")
        q = shlex.quote
        args = "".join(" " + q(a) for a in self.args)
        with open(wrapper, "w") as f:
            f.write(f"""#!/bin/sh
d={q(d)}
stty -g > "$d/stty.before"
printf '%s\\n' {q(BEFORE_LINE)}
cd {q(self.game_dir)} || exit 99
# The colours come from TERM alone: a COLORTERM of the machine's would change them.
unset COLORTERM
TERM={q(self.term)} SDL_AUDIODRIVER=dummy {q(self.binary)} --here{args}
status=$?
stty -g > "$d/stty.after"
echo "$status" > "$d/status"
printf 'e2e: the game ended with status %s\\n' "$status"
PS1={q(PROMPT)}
HISTFILE=
export PS1 HISTFILE
exec bash --norc --noprofile -i
""")
        os.chmod(wrapper, 0o755)
        env = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "HOME": d, "TERM": self.term}
        env.update(self.env)
        self.pane.start(wrapper, env=env, cwd=d)
        return self

    def close(self):
        self.pane.close()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()

    # After the game

    def exit_status(self, timeout=10):
        """Waits for the game to end and returns its exit status."""
        path = os.path.join(self.pane.dir, "status")
        deadline = time.monotonic() + timeout
        while not os.path.exists(path):
            if time.monotonic() > deadline:
                raise AssertionError("the game did not end; the pane shows:\n" +
                                     self.pane.screen().text())
            time.sleep(0.05)
        with open(path) as f:
            return int(f.read().strip())

    def terminal_modes(self):
        """stty -g before the game and after it."""
        def read(name):
            with open(os.path.join(self.pane.dir, name)) as f:
                return f.read().strip()
        return read("stty.before"), read("stty.after")

    def game_pid(self):
        """Process id of the running game: the wrapper's child."""
        parent = self.pane.pane_pid()
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as f:
                    stat = f.read()
            except OSError:
                continue
            name = stat[stat.index("(") + 1:stat.rindex(")")]
            ppid = int(stat[stat.rindex(")") + 2:].split()[1])
            if ppid == parent and name == "gridvane":
                return int(entry)
        return None


# What the game waits for, from what the pane shows.

def lowest(screen, text):
    """1-based row of the lowest line holding text, or 0."""
    for r in range(screen.height, 0, -1):
        if text in screen.rows[r - 1]:
            return r
    return 0


# Prompts that stand in windows, latest lowest; each with the text it is known by.
_WINDOW_PROMPTS = [
    ("presskey", "Press any key to continue."),
    ("return", "R  Return the ball"),
    ("kick", "D  Deep Kick"),
    ("options", "R  Receive"),
    ("pat", "2  Two Point conversion"),
    ("foul", "2. Penalty ("),
    ("summary", "press any other key."),
    ("set", "your set unchanged"),
    ("coverage", "your coverage unchanged."),
    ("rush", "the rush type unchanged."),
    ("toss", "heads (H) or tails (T)."),
    ("home", "Which team is the home team?"),
    ("team", "Select a team by number or enter 0"),
    ("team", "Select the opposing team by number"),
    ("year", "The following years are available:"),
]


def classify(screen):
    """The prompt the game waits at, by name, or None."""
    # The end screens: their first lines may have scrolled away.
    if screen.contains("The game is over,") or (screen.contains("Game Statistics") and
                                                 screen.contains("Total Yards")):
        return "end"
    row6 = screen.rows[5]
    if "Press any key to continue." in row6:
        return "presskey"
    if row6.startswith("Select a play by letter.") and screen.rows[17].startswith("0  Dive"):
        return "offense"
    if (row6.startswith("<Esc> for time out") and screen.contains("Pick defense shift by number.")
            and not screen.contains("press any other key.")):
        return "defense"
    best, best_row = None, 0
    for name, text in _WINDOW_PROMPTS:
        r = lowest(screen, text)
        if r > best_row:
            best, best_row = name, r
    if best:
        return best
    if "G R I D V A N E" in screen.wide_row(8):
        return "title"
    return None


def year_letters(screen):
    """{file name: letter} of the year list."""
    found = {}
    for row in screen.rows:
        for m in re.finditer(r"([A-Z])    (19\S*)", row):
            found[m.group(2)] = m.group(1)
    return found


def team_numbers(screen):
    """{name shown: number} of the team list."""
    found = {}
    for row in screen.rows:
        for m in re.finditer(r"(?:^|\s)(\d{1,3})  (\S(?:\S| (?! ))*)", row):
            found[m.group(2)] = int(m.group(1))
    return found


class Player:
    """Answers the game's prompts. Tests call advance() to get to the prompt
    they want to look at, answering all others on the way."""

    # Default answers; a test or script may change them.
    answers = {
        "presskey": " ",
        "title": " ",
        "toss": "h",
        "options": "r",
        "return": "r",
        "kick": "d",
        "pat": "1",
        "foul": "1",
        "summary": " ",
        "set": " ",
        "coverage": " ",
        "rush": " ",
        "home": "b",
        "offense": "3",
        "defense": "7",
    }

    def __init__(self, game):
        self.game = game
        self.pane = game.pane
        self.answers = dict(Player.answers)
        self.log = []  # what the game showed on its message line, in order
        self.seen = set()  # every row the player saw
        self.names = None  # (computer, player) once the teams are chosen

    def note(self, screen):
        self.seen.update(screen.rows)
        line = screen.rows[5].rstrip()
        if line and (not self.log or self.log[-1] != line):
            self.log.append(line)

    def wait_change(self, before, timeout):
        """Waits until rows 6 to 25 differ from before (or timeout); returns
        the screen."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.pane.screen()
            self.note(screen)
            if screen.rows[5:] != before.rows[5:] or time.monotonic() > deadline:
                return screen
            time.sleep(0.05)

    def press(self, key, screen):
        """Sends key and waits for the screen to answer."""
        if key in ("Escape", "Enter", "C-c"):
            self.pane.send_keys(key)
        else:
            self.pane.type(key)
        return self.wait_change(screen, 2.5)

    def advance(self, wanted, timeout=60, answer=None):
        """Answers prompts until one named in wanted shows; returns (name,
        screen). answer(name, screen) may return a key to use instead of the
        default answer (None for the default)."""
        wanted = {wanted} if isinstance(wanted, str) else set(wanted)
        deadline = time.monotonic() + timeout
        screen = self.pane.screen()
        while True:
            self.note(screen)
            state = classify(screen)
            if state in wanted:
                return state, screen
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {sorted(wanted)} (at {state}); "
                                     f"the pane shows:\n{screen.text()}")
            key = answer(state, screen) if answer else None
            if key is None:
                key = self.answers.get(state)
            if key is None:
                screen = self.wait_change(screen, 0.5)
                continue
            screen = self.press(key, screen)

    def choose_year(self, file_name, timeout=10):
        screen = self.pane.wait_for(lambda s: classify(s) == "year" and year_letters(s),
                                    timeout, "the year list")
        letter = year_letters(screen)[file_name]
        self.pane.type(letter.lower())
        return self.pane.wait_for(lambda s: classify(s) == "team", timeout, "the team list")

    def choose_team(self, number, timeout=10):
        self.pane.type(str(number))
        # The typed line is echoed below the prompt.
        self.pane.wait_for(lambda s: lowest(s, str(number)) > lowest(s, "enter 0"), timeout,
                           "the typed number")
        self.pane.send_keys("Enter")

    def set_up(self, own=("1986.tms", 1), opponent=("1987.tms", 2), home="b", timeout=20):
        """From the title screen to the coin toss."""
        self.advance("year", timeout)
        self.choose_year(own[0])
        self.choose_team(own[1])
        self.pane.wait_for(lambda s: s.contains("for the computer's team."), timeout,
                           "the computer's year list")
        self.choose_year(opponent[0])
        self.choose_team(opponent[1])
        s = self.pane.wait_for(lambda s: classify(s) == "home", timeout, "the home team question")
        text = s.text()
        self.names = (re.search(r"^The computer is (.+)\.$", text, re.M).group(1),
                      re.search(r"^You are (.+)\.$", text, re.M).group(1))
        self.pane.type(home)
