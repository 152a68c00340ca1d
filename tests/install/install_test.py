#!/usr/bin/env python3
"""The installed game: `cmake --install` into a temporary prefix, then the
installed program started in tmux with a fresh HOME, as a new player would.

Run by CTest with GRIDVANE_BUILD_DIR set to a build tree; by hand:
  GRIDVANE_BUILD_DIR=build/dev python3 tests/install/install_test.py -v
"""

import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from gridvane_pane import classify, team_numbers, year_letters  # noqa: E402
from tmux_pane import Pane  # noqa: E402
import shipped_files  # noqa: E402

STEP = 15
SHIPPED = shipped_files.game_files()
SEASONS = shipped_files.seasons()


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="gridvane-install-")
        cls.prefix = os.path.join(cls.root, "prefix")
        result = subprocess.run([os.environ.get("CMAKE", "cmake"), "--install",
                                 os.environ["GRIDVANE_BUILD_DIR"], "--prefix", cls.prefix],
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + result.stdout + result.stderr)
        cls.program = os.path.join(cls.prefix, "bin", "gridvane")
        cls.data = os.path.join(cls.prefix, "share", "games", "gridvane")
        # The player's environment: nothing of the tester's own game folder.
        os.environ.pop("XDG_DATA_HOME", None)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def start(self, home):
        """The installed program in a pane, as the player starts it."""
        pane = Pane(tag="install")
        self.addCleanup(pane.close)
        status = os.path.join(pane.dir, "status")
        pane.start(f"SDL_AUDIODRIVER=dummy {self.program}; echo $? > {status}; sleep 600",
                   env={"HOME": home, "TERM": "xterm-256color", "LANG": "C.UTF-8",
                        "LC_ALL": "C.UTF-8"}, cwd=pane.dir)
        pane.wait_for(lambda s: classify(s) == "title", STEP, "the title screen")
        pane.type(" ")
        s = pane.wait_for(lambda s: classify(s) == "year" and year_letters(s), STEP,
                          "the year list")
        return pane, s, status

    def quit(self, pane, status):
        pane.send_keys("C-c")
        pane.wait_for(lambda s: os.path.exists(status), STEP, "the end of the game")
        with open(status) as f:
            self.assertEqual(f.read().strip(), "130")

    def test_a_new_player_then_a_second_start(self):
        home = tempfile.mkdtemp(prefix="home-", dir=self.root)
        folder = os.path.join(home, ".local", "share", "gridvane")
        pane, s, status = self.start(home)
        self.assertEqual(sorted(year_letters(s)), SEASONS, s.text())
        self.quit(pane, status)
        self.assertEqual(sorted(os.listdir(folder)), sorted(SHIPPED))
        for name in SHIPPED:
            self.assertEqual(read(os.path.join(folder, name)), read(os.path.join(self.data, name)))

        # The player renames a team, has a record, and deletes a season.
        season = os.path.join(folder, "1986.tms")
        changed = read(season).replace(b"86 Ironclads", b"86 Homebrews", 1)
        with open(season, "wb") as f:
            f.write(changed)
        record = os.path.join(folder, "Record")
        with open(record, "wb") as f:
            f.write(b"a game played before\r\n")
        os.remove(os.path.join(folder, "1988.tms"))

        pane, s, status = self.start(home)
        self.assertEqual(sorted(year_letters(s)), SEASONS, s.text())
        pane.type(year_letters(s)["1986.tms"].lower())
        s = pane.wait_for(lambda s: classify(s) == "team", STEP, "the team list")
        self.assertEqual(team_numbers(s).get("Homebrews"), 1, s.text())
        self.quit(pane, status)
        self.assertEqual(read(season), changed)
        self.assertEqual(read(record), b"a game played before\r\n")
        self.assertEqual(read(os.path.join(folder, "1988.tms")),
                         read(os.path.join(self.data, "1988.tms")))

    def test_a_game_folder_that_cannot_be_made(self):
        """Each case: the environment's changes, the command's runner, the
        game folder and why it cannot be made."""
        not_a_folder = os.path.join(self.root, "a-file")
        with open(not_a_folder, "w") as f:
            f.write("not a folder")
        cases = [({"XDG_DATA_HOME": not_a_folder}, [], not_a_folder + "/gridvane",
                  "Not a directory")]
        read_only = tempfile.mkdtemp(prefix="read-only-", dir=self.root)
        os.chmod(read_only, 0o555)
        if os.geteuid() != 0:
            cases.append(({"XDG_DATA_HOME": read_only}, [], read_only + "/gridvane",
                          "Permission denied"))
        elif shutil.which("setpriv"):
            # Root may write anywhere: the read-only folders are tried as nobody.
            nobody = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
            for d in (self.root, self.prefix):
                os.chmod(d, 0o755)
            cases.append(({"XDG_DATA_HOME": read_only}, nobody, read_only + "/gridvane",
                          "Permission denied"))
            # Without HOME: the password database's home (nobody's cannot be made).
            home = pwd.getpwnam("nobody").pw_dir
            if not os.path.exists(home):
                cases.append(({"XDG_DATA_HOME": None, "HOME": None}, nobody,
                               home + "/.local/share/gridvane", "Permission denied"))
        for changes, runner, folder, reason in cases:
            with self.subTest(folder=folder):
                env = dict(os.environ, **{k: v for k, v in changes.items() if v is not None})
                for name in (k for k, v in changes.items() if v is None):
                    env.pop(name, None)
                result = subprocess.run(runner + [self.program], capture_output=True, text=True,
                                        env=env, timeout=30)
                self.assertEqual((result.returncode, result.stderr),
                                 (1, f'gridvane: cannot make the game folder "{folder}": '
                                  f'{reason}\n'))

if __name__ == "__main__":
    unittest.main()
