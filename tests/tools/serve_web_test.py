#!/usr/bin/env python3
"""The web edition's server and ./play.sh --web: a port that is no port, or
an address to listen on that is no IP address, is refused in one line that
says what it must be, before anything is built or served. The server
listens where it is told, says where, sends each of the site's files as the
type the browser needs, and nothing outside its folder; a file the browser
holds already, unchanged, is answered "not modified".

    tests/tools/serve_web_test.py -v
"""
import http.client
import os
import pathlib
import select
import shutil
import socket
import subprocess
import tempfile
import time
import unittest
import urllib.error
import urllib.request

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
BAD_PORTS = ["abc", "99999", "65536", "-1", "1.5", "0x50", "80 81"]
# No IPv4 or IPv6 address as written: a host name, out of range, a leading
# zero, too few or too many groups, two "::", brackets, a zone, spaces.
BAD_ADDRESSES = ["localhost", "256.0.0.1", "01.2.3.4", "1.2.3", "1.2.3.4.5", "1::2::3",
                 "1:2:3:4:5:6:7:8:9", "1:2:3:4::5:6:7:8", "12345::1", ":1:2:3:4:5:6:7",
                 "[::1]", "fe80::1%lo", "::1.2.3", " 0.0.0.0", ""]
PORT_RULE = r"a port is a whole number from 1 to 65535 \(0: any free one\), not "
ADDRESS_RULE = (r"an address to listen on is an IPv4 or IPv6 address "
                r"\(0\.0\.0\.0 or :: for all\), not ")
NOTE = "only when it is served over https."
# The types a browser needs: the game compiled as it downloads, the manifest
# and its icon taken for an app's.
TYPES = {"index.html": "text/html; charset=utf-8", "sw.js": "text/javascript; charset=utf-8",
         "gridvane.wasm": "application/wasm", "gridvane.webmanifest": "application/manifest+json",
         "gridvane.svg": "image/svg+xml"}


def refusal(command):
    return subprocess.run(command, capture_output=True, text=True, timeout=60, cwd=ROOT,
                          stdin=subprocess.DEVNULL)


class ServePort(unittest.TestCase):
    def assert_refused(self, command, program, rule):
        done = refusal(command)
        self.assertEqual(done.returncode, 2, done.stdout + done.stderr)
        self.assertEqual(done.stdout, "")
        lines = done.stderr.splitlines()
        self.assertEqual(len(lines), 1, done.stderr)
        self.assertRegex(lines[0], rf"^{program}: {rule}")

    @unittest.skipUnless(shutil.which("node"), "needs node")
    def test_the_server_refuses_a_bad_port_or_address(self):
        with tempfile.TemporaryDirectory() as site:
            (pathlib.Path(site) / "index.html").write_text("<!DOCTYPE html>\n")
            for port in BAD_PORTS:
                with self.subTest(port=port):
                    self.assert_refused(["node", "tools/serve_web.js", site, port],
                                        "serve_web", PORT_RULE)
            for address in BAD_ADDRESSES:
                with self.subTest(address=address):
                    self.assert_refused(["node", "tools/serve_web.js", site, "0", address],
                                        "serve_web", ADDRESS_RULE)

    def test_play_sh_refuses_a_bad_port_or_address_before_building(self):
        for port in BAD_PORTS:
            with self.subTest(port=port):
                self.assert_refused(["./play.sh", "--web", port], "play.sh", PORT_RULE)
        for address in BAD_ADDRESSES:
            with self.subTest(address=address):
                self.assert_refused(["./play.sh", "--web", "8080", "--listen", address],
                                    "play.sh", ADDRESS_RULE)
        for args in (["--listen"], ["8080", "8081"], ["--listen", "::1", "8080", "x"]):
            with self.subTest(args=args):
                self.assert_refused(["./play.sh", "--web", *args], "play.sh",
                                    r"usage: \./play\.sh --web \[PORT\] \[--listen ADDRESS\]$")


@unittest.skipUnless(shutil.which("node"), "needs node")
class ServeAddress(unittest.TestCase):
    def setUp(self):
        folder = tempfile.mkdtemp(prefix="gridvane-serve-")
        self.addCleanup(shutil.rmtree, folder)
        self.site = pathlib.Path(folder) / "site"
        self.site.mkdir()
        for name in TYPES:
            (self.site / name).write_text(name)
        # A folder beside the site whose name starts with the site's.
        (pathlib.Path(folder) / "site-private").mkdir()
        (pathlib.Path(folder) / "site-private" / "secret").write_text("secret")

    def serve(self, address):
        """Starts the server at address on a free port; (the URLs it prints, its other lines)."""
        server = subprocess.Popen(["node", "tools/serve_web.js", str(self.site), "0", address],
                                  cwd=ROOT, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)

        def stop():
            server.terminate()
            server.wait(30)
            server.stdout.close()
        self.addCleanup(stop)
        out, lines, deadline = b"", [], time.monotonic() + 60
        # One line on localhost; beyond it, a line for each URL and the note.
        while not lines or not (lines[0].endswith("(Ctrl-C stops it)") or NOTE in lines[-1]):
            self.assertLess(time.monotonic(), deadline, lines)
            if select.select([server.stdout], [], [], 1)[0]:
                chunk = os.read(server.stdout.fileno(), 4096)
                self.assertTrue(chunk, f"the server ended: {lines}")
                out += chunk
                lines = out.decode().splitlines()
        words = " ".join(lines).split()
        return [w for w in words if w.startswith("http://")], lines

    def get(self, url):
        try:
            with urllib.request.urlopen(url, timeout=30) as got:
                return got.status, got.headers["Content-Type"], got.read().decode()
        except urllib.error.HTTPError as e:
            return e.code, None, None

    def test_the_server_listens_where_it_is_told(self):
        # address: whether it is this machine's alone. All of the machine's
        # addresses first, so that those beyond loopback are known.
        cases = {"0.0.0.0": False, "127.0.0.1": True}
        if socket.has_ipv6 and subprocess.run(["node", "-e", "require('net').createServer()"
                                               ".listen(0, '::1', () => process.exit(0))"],
                                              timeout=30).returncode == 0:
            cases["::1"] = True
        beyond = []
        for address, loopback in cases.items():
            with self.subTest(address):
                urls, lines = self.serve(address)
                self.assertEqual(len(lines), 1 if loopback else len(urls) + 3, lines)
                self.assertEqual(NOTE in lines[-1], not loopback, lines)
                for url in urls:
                    self.assertEqual(self.get(url), (200, TYPES["index.html"], "index.html"))
                    for name, kind in TYPES.items():
                        self.assertEqual(self.get(url + name), (200, kind, name))
                if not loopback:
                    beyond = [u.rsplit(":", 1)[0] for u in urls if "//127." not in u]
                    continue
                self.assertEqual(len(urls), 1, urls)
                self.assertIn(f"//{address}:" if ":" not in address else f"//[{address}]:", urls[0])
                # Nowhere else.
                port = urls[0].rsplit(":", 1)[1]
                for host in beyond:
                    with self.assertRaises(urllib.error.URLError):
                        urllib.request.urlopen(f"{host}:{port}", timeout=30)

    def test_nothing_outside_the_folder_is_served(self):
        (url,), _ = self.serve("127.0.0.1")
        port = int(url.rsplit(":", 1)[1].strip("/"))
        for path, status in [("/%2e%2e/site-private/secret", 404),
                             ("/..%2fsite-private/secret", 404),
                             ("/..%2fsite/index.html", 200), ("/%E0%A4%A", 400),
                             ("/index.html%00.js", 404)]:
            with self.subTest(path):
                # As written: a client would tidy the path up.
                connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
                connection.request("GET", path)
                self.assertEqual(connection.getresponse().status, status)
                connection.close()
        self.assertEqual(self.get(url)[0], 200)  # and it still serves

    def test_a_file_asked_again_unchanged_is_not_sent_again(self):
        (url,), _ = self.serve("127.0.0.1")
        port = int(url.rsplit(":", 1)[1].strip("/"))

        def ask(tags=None):
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
            connection.request("GET", "/sw.js", headers={"If-None-Match": tags} if tags else {})
            got = connection.getresponse()
            answer = got.status, got.getheader("ETag"), got.read().decode()
            connection.close()
            return answer

        status, tag, body = ask()
        self.assertEqual((status, body), (200, "sw.js"))
        self.assertRegex(tag, r'^"[A-Za-z0-9_-]+"$')
        # The browser's tag as it sends it: alone, weak, among others, or any.
        for tags in (tag, "W/" + tag, f'"other", {tag}', "*"):
            with self.subTest(tags):
                self.assertEqual(ask(tags), (304, tag, ""))
        self.assertEqual(ask('"other"'), (200, tag, "sw.js"))
        # Rebuilt: sent again, under a new tag, to a browser holding the old one.
        (self.site / "sw.js").write_text("sw.js rebuilt")
        status, new_tag, body = ask(tag)
        self.assertEqual((status, body), (200, "sw.js rebuilt"))
        self.assertNotEqual(new_tag, tag)


if __name__ == "__main__":
    unittest.main()
