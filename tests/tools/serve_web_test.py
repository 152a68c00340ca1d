#!/usr/bin/env python3
"""The web edition's server and ./play.sh --web: a port that is no port is
refused in one line that says what a port must be, before anything is built
or served.

    tests/tools/serve_web_test.py -v
"""
import pathlib
import shutil
import subprocess
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
BAD_PORTS = ["abc", "99999", "65536", "-1", "1.5", "0x50", "80 81"]


class ServePort(unittest.TestCase):
    def assert_refused(self, command, program):
        done = subprocess.run(command, capture_output=True, text=True, timeout=60, cwd=ROOT,
                              stdin=subprocess.DEVNULL)
        self.assertEqual(done.returncode, 2, done.stdout + done.stderr)
        self.assertEqual(done.stdout, "")
        lines = done.stderr.splitlines()
        self.assertEqual(len(lines), 1, done.stderr)
        self.assertRegex(lines[0], rf"^{program}: a port is a whole number from 1 to 65535 "
                         r"\(0: any free one\), not ")

    @unittest.skipUnless(shutil.which("node"), "needs node")
    def test_the_server_refuses_a_bad_port(self):
        with tempfile.TemporaryDirectory() as site:
            (pathlib.Path(site) / "index.html").write_text("<!DOCTYPE html>\n")
            for port in BAD_PORTS:
                with self.subTest(port):
                    self.assert_refused(["node", "tools/serve_web.js", site, port], "serve_web")

    def test_play_sh_refuses_a_bad_port_before_building(self):
        for port in BAD_PORTS:
            with self.subTest(port):
                self.assert_refused(["./play.sh", "--web", port], "play.sh")


if __name__ == "__main__":
    unittest.main()
