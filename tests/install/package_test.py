#!/usr/bin/env python3
"""The Debian package made from a build tree (what ./package.sh makes), taken
apart and checked: its fields, its files, the program in it finding its
shipped files, the manual page and the desktop entry; and lintian's verdict
when lintian is installed.

Run by CTest with GRIDVANE_BUILD_DIR and CPACK set; by hand:
  GRIDVANE_BUILD_DIR=build/dev CPACK=cpack python3 tests/install/package_test.py -v
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import shipped_files  # noqa: E402

SKIP = 77  # CTest's SKIP_RETURN_CODE for this test

SHIPPED = shipped_files.game_files()
ICON_SIZES = [16, 32, 48, 64, 128, 256]


def read_text(path):
    with open(path) as f:
        return f.read()


def run(*args, **kwargs):
    done = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(args)} ended with status {done.returncode}:\n"
                             + done.stdout + done.stderr)
    return done.stdout


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="gridvane-package-")
        run(os.environ.get("CPACK", "cpack"), "-G", "DEB", "-B", cls.root,
            "--config", os.path.join(os.environ["GRIDVANE_BUILD_DIR"], "CPackConfig.cmake"))
        debs = glob.glob(os.path.join(cls.root, "gridvane_*.deb"))
        assert len(debs) == 1, debs
        cls.deb = debs[0]
        cls.tree = os.path.join(cls.root, "tree")
        run("dpkg-deb", "-x", cls.deb, cls.tree)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def field(self, name):
        return run("dpkg-deb", "-f", self.deb, name).strip()

    def test_fields(self):
        self.assertEqual(self.field("Package"), "gridvane")
        self.assertEqual(self.field("Section"), "games")
        # Computed from the program's libraries.
        depends = self.field("Depends")
        for library in ("libc6", "libncursesw6", "libsdl2-2.0-0"):
            self.assertIn(library, depends)
        synopsis, *long = self.field("Description").split("\n")
        self.assertTrue(synopsis)
        self.assertGreater(len(long), 3)

    def test_files(self):
        listed = run("dpkg-deb", "-c", self.deb)
        files = {line.split()[5].lstrip(".") for line in listed.splitlines()}
        wanted = {"/usr/games/gridvane", "/usr/bin/gridvane", "/usr/share/man/man6/gridvane.6.gz",
                  "/usr/share/applications/gridvane.desktop",
                  "/usr/share/doc/gridvane/copyright",
                  "/usr/share/icons/hicolor/scalable/apps/gridvane.svg"}
        wanted |= {f"/usr/share/games/gridvane/{name}" for name in SHIPPED}
        wanted |= {f"/usr/share/icons/hicolor/{n}x{n}/apps/gridvane.png" for n in ICON_SIZES}
        self.assertEqual(wanted - files, set())
        self.assertIn("root/root", listed)
        self.assertEqual(os.readlink(os.path.join(self.tree, "usr/bin/gridvane")),
                         "../games/gridvane")
        copyright = read_text(os.path.join(self.tree, "usr/share/doc/gridvane/copyright"))
        self.assertIn("Unifont", copyright)
        for n in ICON_SIZES:
            with open(os.path.join(self.tree, f"usr/share/icons/hicolor/{n}x{n}/apps/gridvane.png"),
                      "rb") as f:
                png = f.read(24)
            self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual((int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")),
                             (n, n))

    def test_program_finds_its_shipped_files(self):
        program = os.path.join(self.tree, "usr/bin/gridvane")
        self.assertRegex(run(program, "--version"), r"^gridvane \d+\.\d+\.\d+\n$")
        data_home = os.path.join(self.root, "data")
        # Not a terminal: the game folder is made, then the game refuses to start.
        result = subprocess.run([program], stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, env=dict(os.environ, XDG_DATA_HOME=data_home))
        self.assertEqual((result.returncode, result.stderr),
                         (1, "gridvane: must be run in a terminal\n"))
        folder = os.path.join(data_home, "gridvane")
        self.assertEqual(sorted(os.listdir(folder)), sorted(SHIPPED))

    def test_manual_page_and_desktop_entry(self):
        page = os.path.join(self.tree, "usr/share/man/man6/gridvane.6.gz")
        if shutil.which("man"):
            result = subprocess.run(["man", "--warnings", "-l", "-Tutf8", page],
                                    capture_output=True, text=True,
                                    env=dict(os.environ, MANWIDTH="80"))
            self.assertEqual((result.returncode, result.stderr), (0, ""))
            text = re.sub(".\b", "", result.stdout)  # bold and underline as overstrikes
            for section in ("OPTIONS", "KEYS", "FILES", "SEASON FILES", "EXIT STATUS",
                            "ENVIRONMENT", "XDG_DATA_HOME"):
                self.assertIn(section, text)
        entry = os.path.join(self.tree, "usr/share/applications/gridvane.desktop")
        self.assertIn("Exec=gridvane --window\n", read_text(entry))
        self.assertIn("[Desktop Action season]\nName=Play a season\nExec=gridvane --window --league\n",
                      read_text(entry))
        if shutil.which("desktop-file-validate"):
            result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
            self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))

    @unittest.skipUnless(shutil.which("lintian"), "lintian is not installed")
    def test_lintian_finds_no_error(self):
        result = subprocess.run(["lintian", "--no-tag-display-limit", self.deb],
                                capture_output=True, text=True)
        errors = [l for l in result.stdout.splitlines() if l.startswith("E:")]
        self.assertEqual(errors, [], result.stdout)


if __name__ == "__main__":
    for tool in ("dpkg-deb", "dpkg-shlibdeps"):
        if shutil.which(tool) is None:
            print(f"package test skipped: {tool} is missing (Debian package dpkg-dev)")
            sys.exit(SKIP)
    unittest.main()
