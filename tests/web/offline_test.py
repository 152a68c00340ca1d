#!/usr/bin/env python3
"""Browser tests: the web edition kept for offline play by its service worker
(sw.js), and installable as an app from its manifest.

Offline: after the first visit the page starts and plays with its server
stopped and the browser offline; a new build put on the host leaves a
running game on its own files and runs at the page's next start.
Installable: Chromium finds nothing in the way of installing the page.

Run like web_test.py:
  GRIDVANE_WEB_CLIENT=build/dev/web-tests/node_modules python3 tests/web/offline_test.py -v
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.parse
import urllib.request

sys.dont_write_bytecode = True  # nothing written into the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from gridvane_pane import Player, classify, team_numbers, year_letters  # noqa: E402
from web_page import SOURCE_ROOT, WebGame, poll, site_folder  # noqa: E402

STEP = 60  # seconds a step may take on a loaded machine
# Whether the site's worker is in charge: its registration's active worker activated.
ACTIVE = """navigator.serviceWorker.getRegistration()
    .then((r) => !!(r && r.active && r.active.state === "activated"))"""
# Whether a new worker waits for the pages of the old one to go.
WAITING = "navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting))"
OFFLINE = {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}
# A line a rebuilt offline.js ends with, so that the page shows which build runs.
REBUILT = "\nwindow.rebuiltForTest = true;\n"


def wait_active(page):
    poll(lambda: page.evaluate(ACTIVE), STEP, "the service worker in charge")


def worker_files(site):
    """The files the site's sw.js keeps, as it lists them."""
    with open(os.path.join(site, "sw.js")) as f:
        listed = re.search(r'^const FILES = "([^"]*)"', f.read(), re.M)
    return listed.group(1).split(",")


def play_on(game):
    """From the title screen a key, a year and the teams of that year: the
    game plays, its shipped seasons read."""
    page = game.pane
    page.wait_for(lambda s: classify(s) == "title", STEP, "the title screen")
    page.type(" ")
    page.wait_for(lambda s: classify(s) == "year" and year_letters(s), STEP, "the year list")
    s = Player(game).choose_year("1986.tms")
    return team_numbers(s)


class Offline(unittest.TestCase):
    """The page after its first visit: no request needs the network."""

    def setUp(self):
        self.game = WebGame(tag="offline").start()
        self.page = self.game.pane
        self.addCleanup(self.game.close)

    def test_the_worker_keeps_every_file_of_the_site(self):
        site = site_folder()
        files = worker_files(site)
        self.assertEqual(files[0], "./")
        self.assertEqual(sorted(files[1:]), sorted(set(os.listdir(site)) - {"sw.js"}))
        # Every one of them in the cache once the worker is in charge.
        wait_active(self.page)
        kept = self.page.evaluate("""caches.keys().then((names) => Promise.all(names.map(
            (name) => caches.open(name).then((c) => c.keys())
              .then((requests) => requests.map((r) => r.url)))))""")
        url = self.page.evaluate("location.href")
        self.assertEqual(len(kept), 1, kept)
        self.assertEqual(sorted(kept[0]), sorted(urllib.parse.urljoin(url, n) for n in files))

    def test_a_reload_without_the_network_plays(self):
        page = self.page
        url = page.evaluate("location.href")
        wait_active(page)
        page.stop_server()
        with self.assertRaises(urllib.error.URLError):
            urllib.request.urlopen(url, timeout=10)
        page.cdp("Network.emulateNetworkConditions", **OFFLINE)

        page.reload()
        self.assertTrue(page.evaluate("!!navigator.serviceWorker.controller"))
        teams = play_on(self.game)
        self.assertEqual(teams.get("Ironclads"), 1, teams)
        self.assertEqual(page.request("errors"), [])

    def test_a_new_build_runs_at_the_next_start(self):
        page = self.page
        site = site_folder()
        # The new build: offline.js rebuilt, and sw.js written again by the build's own script.
        build = tempfile.mkdtemp(prefix="gridvane-rebuilt-")
        self.addCleanup(shutil.rmtree, build, ignore_errors=True)
        build = os.path.join(build, "site")
        shutil.copytree(site, build)
        with open(os.path.join(build, "offline.js"), "a") as f:
            f.write(REBUILT)
        web = os.path.join(SOURCE_ROOT, "platform", "web")
        subprocess.run(["cmake", f"-DSOURCE={web}/sw.js", f"-DSITE={build}",
                        "-DFILES=" + ",".join(worker_files(site)[1:]),
                        "-P", f"{web}/sw_version.cmake"], check=True, timeout=60)
        with open(os.path.join(site, "sw.js")) as old, open(os.path.join(build, "sw.js")) as new:
            self.assertNotEqual(old.read(), new.read())

        # The page in the hands of the first build's worker.
        wait_active(page)
        page.reload()
        self.assertTrue(page.evaluate("!!navigator.serviceWorker.controller"))
        page.wait_for(lambda s: classify(s) == "title", STEP, "the title screen")
        (first,) = poll(lambda: [v["id"] for v in page.service_workers()
                                 if v["status"] == "activated"], STEP, "the worker told of")

        # The new build on the host, found while the game runs: its worker
        # installs and waits; the game plays on, on the first build's files.
        page.stop_server()
        page.start_server(build)
        page.evaluate("navigator.serviceWorker.getRegistration().then((r) => r.update())")
        poll(lambda: page.evaluate(WAITING), STEP, "the new worker installed")
        self.assertEqual(play_on(self.game).get("Ironclads"), 1)
        self.assertTrue(page.evaluate(WAITING))
        served = page.evaluate("fetch('offline.js').then((r) => r.text())")
        self.assertNotIn(REBUILT.strip(), served)

        # The next start, once no page of the site is open: the new build's
        # worker in charge, its files run and the old build's cache gone.
        page.leave()

        def new_worker_alone():
            versions = [v for v in page.service_workers() if v["status"] != "redundant"]
            alone = [(v["id"] != first, v["status"]) for v in versions] == [(True, "activated")]
            return versions if alone else None
        poll(new_worker_alone, STEP, "the new worker in charge")
        page.open()
        self.assertTrue(page.evaluate("window.rebuiltForTest === true"))
        poll(lambda: len(page.evaluate("caches.keys()")) == 1, STEP, "the old cache deleted")
        self.assertEqual(play_on(self.game).get("Ironclads"), 1)
        self.assertEqual(page.request("errors"), [])

    def test_without_its_worker_the_page_plays(self):
        # A host without sw.js: the worker gone from the browser, and refused
        # again at every start, quietly.
        page = self.page
        build = tempfile.mkdtemp(prefix="gridvane-no-worker-")
        self.addCleanup(shutil.rmtree, build, ignore_errors=True)
        build = os.path.join(build, "site")
        shutil.copytree(site_folder(), build, ignore=shutil.ignore_patterns("sw.js"))
        page.stop_server()
        page.start_server(build)
        page.evaluate("navigator.serviceWorker.getRegistrations()"
                      ".then((all) => Promise.all(all.map((r) => r.unregister())))")
        page.reload()
        self.assertEqual(play_on(self.game).get("Ironclads"), 1)
        self.assertIsNone(page.evaluate("navigator.serviceWorker.getRegistration()"))
        self.assertEqual(page.request("errors"), [])


class Installable(unittest.TestCase):
    """What Chromium needs to offer the page as an app: a manifest it reads
    and a service worker in charge."""

    def test_chromium_can_install_the_page(self):
        game = WebGame(tag="install").start()
        self.addCleanup(game.close)
        page = game.pane
        wait_active(page)
        got = page.cdp("Page.getAppManifest")
        self.assertEqual(got["errors"], [])
        manifest = json.loads(got["data"])
        self.assertEqual((manifest["name"], manifest["start_url"], manifest["scope"]),
                         ("Gridvane", "./", "./"))
        self.assertEqual(page.cdp("Page.getInstallabilityErrors")["installabilityErrors"], [])
        # Its icon is the desktop's, served as the image it says it is.
        with open(os.path.join(SOURCE_ROOT, "desktop", "gridvane.svg")) as f:
            desktop = f.read()
        for icon in manifest["icons"]:
            served = page.evaluate("fetch(%s).then(async (r) => [r.headers.get('Content-Type'),"
                                   " await r.text()])" % json.dumps(icon["src"]))
            self.assertEqual(served, [icon["type"], desktop], icon)

if __name__ == "__main__":
    unittest.main()
