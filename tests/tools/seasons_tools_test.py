#!/usr/bin/env python3
"""The season tools: the simulator prints the same tables on any number of
worker processes and says why a run cannot play, and the shipped season
files are what tools/make_seasons.py writes.

    SIMULATE=build/simulate tests/tools/seasons_tools_test.py -v
"""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent


class SimulateJobs(unittest.TestCase):
    def run_simulate(self, *args):
        simulate = os.environ.get("SIMULATE")
        if not simulate:
            self.fail("SIMULATE names no simulator program")
        done = subprocess.run([simulate, "--quick", "--by-season", "--per-team", *args],
                              capture_output=True, text=True, timeout=600)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        return done.stdout

    def test_several_jobs_print_what_one_job_prints(self):
        # Two teams of one season; and two small seasons of four clubs each
        # (the first four of the shipped 1986 and 1987), every pair playing:
        # more games than jobs, and numbers of games no number of jobs divides.
        with tempfile.TemporaryDirectory() as folder:
            seasons = []
            for year in ("1986", "1987"):
                lines = (ROOT / "assets" / f"{year}.tms").read_bytes().split(b"\r\n")
                path = pathlib.Path(folder) / f"{year}.tms"
                path.write_bytes(b"\r\n".join(lines[:4 * 15]) + b"\r\n")
                seasons += ["--season", str(path)]
            for run in (["--teams", "3,7", "--games", "11", "--verbose"],
                        seasons + ["--rounds", "1", "--verbose"]):
                one = self.run_simulate("--jobs", "1", *run)
                for jobs in ("2", "3", "5"):
                    self.assertEqual(self.run_simulate("--jobs", jobs, *run), one,
                                     f"{jobs} jobs, {' '.join(run)}")

    def test_a_game_plays_the_same_alone_and_in_the_run(self):
        whole = self.run_simulate("--jobs", "3", "--teams", "1,2", "--games", "6", "--verbose")
        game = [line for line in whole.splitlines() if line.startswith("game 5:")]
        self.assertEqual(len(game), 1, whole)
        alone = self.run_simulate("--jobs", "3", "--teams", "1,2", "--games", "6",
                                  "--only", "5")
        self.assertIn(game[0], alone)


class SimulateErrors(unittest.TestCase):
    """A run that cannot play says why, in its tables and its checks, rather
    than stopping with an exception."""

    # (season file name, its team whose third line is no number, exit status,
    #  the stream and the text it must hold)
    CASES = [
        ("teams.tms", False, 2, "stderr", "names start with 19 (such as 1989.tms)"),
        # No game finishes, so no figure has a value to judge.
        ("1990.tms", True, 1, "stdout",
         'First problem: game 1 did not finish: run-time error 106: invalid number in '
         '"1990.tms" line 3'),
    ]

    def test_runs_that_cannot_play(self):
        simulate = os.environ.get("SIMULATE")
        if not simulate:
            self.fail("SIMULATE names no simulator program")
        lines = (ROOT / "assets" / "1986.tms").read_bytes().split(b"\r\n")[:2 * 15]
        for name, misprint, status, stream, text in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                season = list(lines)
                if misprint:
                    season[2] = b"seven"
                path = pathlib.Path(folder) / name
                path.write_bytes(b"\r\n".join(season) + b"\r\n")
                done = subprocess.run([simulate, "--quick", "--season", str(path), "--teams", "1,2",
                                       "--games", "2", "--jobs", "2"],
                                      capture_output=True, text=True, timeout=120)
                self.assertEqual(done.returncode, status, done.stdout + done.stderr)
                self.assertIn(text, getattr(done, stream))
                self.assertNotIn("terminate", done.stderr)


class ShippedSeasons(unittest.TestCase):
    def test_the_shipped_files_are_what_the_tool_writes(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, str(ROOT / "tools" / "make_seasons.py"), "--out", out],
                           check=True)
            for year in ("1986", "1987", "1988"):
                written = (pathlib.Path(out) / f"{year}.tms").read_bytes()
                shipped = (ROOT / "assets" / f"{year}.tms").read_bytes()
                self.assertEqual(written, shipped, f"{year}.tms differs from what the tool writes")


if __name__ == "__main__":
    unittest.main()
