"""The web edition in headless Chromium, read back like a tmux pane.

WebPage starts page_bridge.js (puppeteer-core over Chromium's DevTools
protocol) on the built site with a fresh browser profile, and offers what the
terminal end-to-end harness offers a test: screen() as a tmux_pane.Screen
(rows of cells with the console's colours and blink, from the page's
window.gridvane.screenCells()), type() and send_keys(), and the same waits.
So the terminal's Player and its expectations play the page unchanged.

GRIDVANE_WEB_SITE names the built site (default build/web) and
GRIDVANE_WEB_CLIENT the node_modules folder holding puppeteer-core (default
tests/web/node_modules).
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE_ROOT, "tests", "e2e"))

import tmux_pane  # noqa: E402
from tmux_pane import Cell, Screen  # noqa: E402


def site_folder():
    site = os.environ.get("GRIDVANE_WEB_SITE") or os.path.join(SOURCE_ROOT, "build", "web")
    if not os.path.exists(os.path.join(site, "gridvane.wasm")):
        raise RuntimeError(f"no web edition in {site}: run tools/build_web.sh")
    return site


def client_folder():
    return os.environ.get("GRIDVANE_WEB_CLIENT") or os.path.join(HERE, "node_modules")


def screen_of(cells):
    """A tmux_pane.Screen of the page's cells: in the 40-column mode each
    cell takes two columns, as in the terminal."""
    screen = Screen.__new__(Screen)
    screen.width, screen.height = 80, 25
    screen.raw = json.dumps(cells["rows"])
    screen.cells = []
    for row in cells["rows"]:
        out = []
        for c in row:
            out.append(Cell(c["ch"], c["fg"], c["bg"], c["blink"]))
            if cells["columns"] == 40:
                out.append(Cell(" ", c["fg"], c["bg"], c["blink"]))
        screen.cells.append(out)
    while len(screen.cells) < 25:
        screen.cells.append([Cell() for _ in range(80)])
    screen.rows = ["".join(c.ch for c in row) for row in screen.cells]
    return screen


class WebPage:
    """The page in a browser of its own; the profile outlives reloads."""

    # A tap on a key is tried this many times, each seen on the page within
    # TOUCH_SEEN_S seconds or tried again.
    TAP_TRIES = 3
    TOUCH_SEEN_S = 3

    def __init__(self, tag="web"):
        self.dir = tempfile.mkdtemp(prefix=f"gridvane-{tag}-")
        self.profile = os.path.join(self.dir, "profile")
        self.bridge = None
        self.state = None

    def start(self):
        env = dict(os.environ, NODE_PATH=client_folder())
        self.bridge = subprocess.Popen(
            ["node", os.path.join(HERE, "page_bridge.js"), site_folder(), self.profile],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env, text=True, cwd=self.dir)
        self.request("open")
        return self

    def close(self):
        if self.bridge:
            try:
                self.bridge.stdin.close()
                self.bridge.wait(20)
            except (OSError, subprocess.TimeoutExpired):
                self.bridge.kill()
                self.bridge.wait()
            self.bridge.stdout.close()
            self.bridge = None
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()

    def request(self, op, **args):
        self.bridge.stdin.write(json.dumps(dict(args, op=op)) + "\n")
        self.bridge.stdin.flush()
        line = self.bridge.stdout.readline()
        if not line:
            raise RuntimeError(f"the browser bridge ended (status {self.bridge.wait()})")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(f"{op}: {answer['error']}")
        return answer["ok"]

    # Reading

    def screen(self):
        cells = self.request("screen")
        self.state = cells["state"]
        return screen_of(cells)

    def evaluate(self, expression):
        return self.request("evaluate", expression=expression)

    # The terminal harness's waits, on the page's screen.
    stable_screen = tmux_pane.Pane.stable_screen
    wait_for = tmux_pane.Pane.wait_for
    wait_for_text = tmux_pane.Pane.wait_for_text

    # Writing

    def send_keys(self, *keys):
        """Keys by tmux name ('Enter', 'Escape', 'BSpace', 'F5') or single characters."""
        for key in keys:
            self.request("key", name=key)

    def type(self, text):
        self.request("type", text=text)

    # The page around the console

    def reload(self):
        self.request("reload")

    def click(self, selector, navigates=False):
        self.request("click", selector=selector, navigates=navigates)

    def upload_season(self, path):
        self.request("upload", file=path)

    def status(self):
        return self.evaluate("document.getElementById('status').textContent")

    def download_record(self, folder, timeout=10):
        """Clicks "Download Record"; returns the bytes of the downloaded file."""
        return self.download("#download", "Record", folder, timeout)

    def download(self, selector, name, folder, timeout=10):
        """Clicks the download button at selector; returns the bytes of the
        file the browser saved as name."""
        os.makedirs(folder, exist_ok=True)
        target = os.path.join(folder, name)
        if os.path.exists(target):
            os.remove(target)
        self.request("download", folder=folder, selector=selector)
        # The browser writes the download under another name and gives it
        # its own when it is whole.
        deadline = time.monotonic() + timeout
        while not os.path.exists(target):
            if time.monotonic() > deadline:
                raise AssertionError(f"{name!r} was not downloaded: {os.listdir(folder)}")
            time.sleep(0.05)
        with open(target, "rb") as f:
            return f.read()

    def open_replay(self, path):
        """Hands a log to "Open replay"."""
        self.request("upload", file=path, selector="#replay-file")

    def replay_status(self):
        """The replay's line in the bar, or None while it is hidden."""
        return self.evaluate("""(() => {
            const line = document.getElementById('replay-status');
            return line.hidden ? null : line.textContent; })()""")

    # The page's own files

    def file_bytes(self, path):
        """The bytes of a file of the page's file system, or None."""
        got = self.evaluate(f"""(() => {{
            try {{ return Array.from(FS.readFile({json.dumps(path)})); }}
            catch (e) {{ return null; }} }})()""")
        return None if got is None else bytes(got)

    def stored_bytes(self, path):
        """The bytes of a file as the browser's storage holds it, or None."""
        got = self.evaluate("""new Promise((resolve, reject) => IDBFS.getDB("/gridvane", (err, db) => {
            if (err) return reject(err);
            const got = db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA")
              .get(%s);
            got.onsuccess = () => resolve(got.result && got.result.contents ?
                                          Array.from(got.result.contents) : null);
            got.onerror = () => reject(got.error);
          }))""" % json.dumps(path))
        return None if got is None else bytes(got)

    def logs(self):
        """The names of the game logs in the game folder's Games/."""
        return self.evaluate("""(() => {
            try { return FS.readdir('/gridvane/Games').filter((n) => n.endsWith('.log')).sort(); }
            catch (e) { return []; } })()""")

    def wait_synced(self, timeout=10):
        """Waits until every write the game asked for is in the browser's storage."""
        self.wait_for(lambda s: self.evaluate(
            "!window.gridvane.syncing && window.gridvane.syncedThrough === window.gridvane.syncsWanted"
            " && window.gridvane.syncs > 0"), timeout, "the files written to the browser's storage")

    def accessible_text(self, role):
        """The text of each node of the accessibility tree with that role."""
        return self.request("accessibleText", role=role)

    def set_hidden(self, hidden):
        """The page hidden (as behind another tab) or shown again."""
        self.request("setHidden", hidden=hidden)

    # A phone's touch screen

    def phone(self, width=390, height=844, scale=3):
        """The page on a phone held upright, played by touch."""
        self.request("phone", width=width, height=height, scale=scale)

    def keybar(self):
        """The key bar: {"what", "kind", "prompts", "keys": the data-key of each
        key offered, "boxes": [data-key, x, y, width, height] of every key
        button shown, in CSS pixels}."""
        return self.evaluate("""(() => {
            const bar = document.getElementById('keybar');
            const box = (b) => { const r = b.getBoundingClientRect();
                                 return [b.dataset.key, r.x, r.y, r.width, r.height]; };
            return { what: bar.dataset.what || '', kind: bar.dataset.kind || '',
                     prompts: Number(bar.dataset.prompts || 0),
                     keys: [...document.querySelectorAll('#keybar-keys button')]
                       .map((b) => b.dataset.key),
                     boxes: [...bar.querySelectorAll('button')]
                       .filter((b) => b.offsetParent !== null).map(box) }; })()""")

    def tap_key(self, name):
        """Taps the centre of the key bar's offered key of that data-key, and
        sees the touch reach that button. A touch the DevTools protocol lost
        on a loaded machine, or one that missed the button because the page
        was laid out anew meanwhile, is tapped again; one that reached
        something else over the button where it stood is a failure."""
        for _ in range(self.TAP_TRIES):
            tapped = self.key_centre(name)
            if tapped is None:
                raise AssertionError(f"the key bar offers no {name!r}: {self.keybar()['keys']}")
            x, y, seen, prompts = tapped
            self.request("tap", x=x, y=y)
            deadline = time.monotonic() + self.TOUCH_SEEN_S
            while time.monotonic() < deadline:
                reached = self.evaluate(f"(window.touchesSeen || []).slice({seen})")
                if reached:
                    break
                time.sleep(0.05)
            else:
                continue  # lost
            if reached[0] == name:
                return
            now = self.key_centre(name)
            # The keys of another prompt laid out meanwhile: the game moved on.
            if now is None or now[3] != prompts:
                return
            if abs(now[0] - x) > 1 or abs(now[1] - y) > 1:
                continue  # the button moved
            raise AssertionError(f"the tap on {name!r} at ({x:.0f}, {y:.0f}) reached "
                                 f"{reached[0]!r}: {self.keybar()}")
        raise AssertionError(f"no tap on {name!r} reached it in {self.TAP_TRIES} tries")

    def key_centre(self, name):
        """(x, y) of the centre of the key bar's offered key of that data-key,
        scrolled into view, the touches the page has seen so far and the
        key bar's prompt count; None when no such key is offered."""
        return self.evaluate("""(() => {
            const b = [...document.querySelectorAll('#keybar-keys button')]
              .find((b) => b.dataset.key === %s);
            if (!b) return null;
            b.scrollIntoView({ block: 'nearest' });
            if (!window.touchesSeen) {
              window.touchesSeen = [];
              document.addEventListener('pointerdown', (e) => {
                const on = e.target.closest('button[data-key]');
                window.touchesSeen.push(on ? on.dataset.key : e.target.id || e.target.tagName);
              }, true);
            }
            const r = b.getBoundingClientRect();
            return [r.x + r.width / 2, r.y + r.height / 2, window.touchesSeen.length,
                    Number(document.getElementById('keybar').dataset.prompts || 0)]; })()"""
                             % json.dumps(name))

    def tap(self, x, y):
        self.request("tap", x=x, y=y)

    def cdp(self, method, **params):
        """A DevTools command on the page's session; its result."""
        return self.request("cdp", method=method, params=params)

    def screenshot(self, path):
        return self.request("screenshot", file=path)

    def metrics(self):
        return self.request("metrics")

    # The network and the site's service worker

    def stop_server(self):
        """The site's server stopped: no request reaches it any more."""
        self.request("stopServer")

    def start_server(self, folder=None):
        """The server started again at the same address, serving folder (the
        site unless given)."""
        self.request("startServer", **({"folder": folder} if folder else {}))

    def leave(self):
        """The page left for a blank one: no page of the site is open."""
        self.request("leave")

    def open(self):
        """The page opened anew at the site's address, once the game is loaded."""
        self.request("open")

    def service_workers(self):
        """The browser's service worker versions: [{"id", "script", "status",
        "running"}]."""
        return self.request("serviceWorkers")


class WebGame:
    """What the terminal Player expects of a game: its pane."""

    def __init__(self, tag="web"):
        self.pane = WebPage(tag)

    def start(self):
        self.pane.start()
        return self

    def close(self):
        self.pane.close()


def poll(check, timeout, what):
    """Calls check() until it gives something true, and returns that; fails
    after timeout seconds, naming what it waited for and the last answer."""
    deadline = time.monotonic() + timeout
    while True:
        got = check()
        if got:
            return got
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}: {got!r}")
        time.sleep(0.05)


def log_frames(page):
    """From now on the page logs every frame put on the canvas that changes
    what the screen reads, with the page's time of it: window.frameLog, a
    list of [milliseconds, play clock digits, screen text]."""
    page.evaluate("""(() => {
        const hook = window.gridvane, page = window.gridvanePage, draw = page.drawFrame;
        window.frameLog = [];
        page.drawFrame = (...args) => {
          draw(...args);
          const text = hook.screenText(), log = window.frameLog;
          if (log.length && log[log.length - 1][2] === text) return;
          const row = text.split("\\n")[2];
          log.push([performance.now(), row.substr(33, 2), text]);
        };
      })()""")


def frame_log(page):
    """The frames logged since the last call: [milliseconds, digits, Screen]."""
    frames = page.evaluate("window.frameLog.splice(0)")
    return [(t, digits, Screen(text, 80, 25)) for t, digits, text in frames]


def clock_changes(frames):
    """[digits, milliseconds] of each frame that changed the play clock's digits."""
    changes = []
    for t, digits, _ in frames:
        if not changes or changes[-1][0] != digits:
            changes.append([digits, t])
    return changes
