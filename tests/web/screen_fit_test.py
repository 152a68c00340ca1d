#!/usr/bin/env python3
"""Browser tests: the console fits the screen at every size, sharp and even.

The canvas is read back in the page and held against the 720 x 400 frame
the game drew: every column and row of the frame must keep its share of the
light on the canvas (a nearest-pixel scaling drops or doubles some at most
sizes, and a stroke of a letter goes or grows with them). And the page is
laid out for the screen: the console inside the window, as large as its
room allows, the key bar below it or beside it, the page never scrolling.

  GRIDVANE_WEB_CLIENT=build/dev/web-tests/node_modules python3 tests/web/screen_fit_test.py -v
"""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from gridvane_pane import Player, classify  # noqa: E402
from web_page import WebGame, poll  # noqa: E402

# Each size the page is shown at, in this order in one page (each desktop
# size smaller than the one before): name, CSS pixels wide and high, device
# pixels a CSS pixel, a phone's (touch, mobile) or not, where the key bar is,
# which of the window's sides the console reaches, and where the page's bar
# is: beside the console, or behind the menu button.
SIZES = [
    ("large desktop", 1600, 1000, 1, False, "beside", "width", "beside"),
    ("desktop at a scale of 1.464", 1500, 791, 1, False, "beside", "height", "beside"),
    ("desktop", 1100, 600, 1, False, "beside", "width", "beside"),
    ("small desktop", 1024, 500, 1, False, "beside", "height", "beside"),
    ("narrow desktop", 600, 900, 1, False, "below", "width", "menu"),
    ("phone on its side", 844, 390, 3, True, "beside", "height", "menu"),
    ("phone upright", 390, 844, 3, True, "below", "width", "menu"),
]

# How far the light of a stroke on the canvas may be from its share.
EVEN = 0.25
# Strokes of the frame held against the canvas on each axis, at least.
STROKES = 30

# The canvas read back against the frame, in the page. A stroke is a run of
# 1 to 3 pixels of one colour across an axis (columns: a run along a row),
# the same in the rows before and after it, with three pixels of one other
# colour on each side in those rows. Its light on the canvas is summed over
# the canvas's pixels around it, on the rows whose centres are in its own
# row (there the rows above and below blend in only its own colours): the
# stroke's share is its length times the scale on that axis, on each row.
MEASURE = """(() => {
  const canvas = document.getElementById("console");
  const pointer = Module._gridvane_frame_as_drawn();
  if (!pointer) return null;
  const W = 720, H = 400, cw = canvas.width, ch = canvas.height;
  const frame = Module.HEAPU8.slice(pointer, pointer + W * H * 4);
  const shown = canvas.getContext("2d").getImageData(0, 0, cw, ch).data;
  const box = canvas.getBoundingClientRect();
  function strokes(columns) {
    const along = columns ? W : H, across = columns ? H : W;
    const scale = (columns ? cw : ch) / along, scaleAcross = (columns ? ch : cw) / across;
    const at = (u, v) => (columns ? v * W + u : u * W + v) * 4;
    const same = (i, j) => frame[i] === frame[j] && frame[i + 1] === frame[j + 1] &&
                           frame[i + 2] === frame[j + 2];
    const ratios = [];
    for (let v = 1; v + 1 < across; ++v) {
      for (let a = 3; a + 4 < along;) {
        const ink = at(a, v), ground = at(a - 1, v);
        let b = a;
        while (b < a + 4 && same(at(b, v), ink)) ++b;
        let ok = b - a <= 3 && !same(ink, ground);
        for (let w = v - 1; ok && w <= v + 1; ++w) {
          for (let u = a - 3; ok && u < b + 3; ++u)
            ok = same(at(u, w), u >= a && u < b ? ink : ground);
        }
        if (!ok) {
          ++a;
          continue;
        }
        const d = [0, 1, 2].map((k) => frame[ink + k] - frame[ground + k]);
        const norm = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        if (norm < 100 * 100) {
          a = b;
          continue;
        }
        const from = Math.max(0, Math.floor(a * scale) - 1);
        const to = Math.min(columns ? cw : ch, Math.ceil(b * scale) + 1);
        const rowsFrom = Math.ceil(v * scaleAcross - 0.5);
        const rowsTo = Math.ceil((v + 1) * scaleAcross - 0.5);
        let light = 0;
        for (let y = rowsFrom; y < rowsTo; ++y) {
          for (let x = from; x < to; ++x) {
            const i = (columns ? y * cw + x : x * cw + y) * 4;
            for (let k = 0; k < 3; ++k) light += (shown[i + k] - frame[ground + k]) * d[k];
          }
        }
        const share = (b - a) * scale * (rowsTo - rowsFrom) * norm;
        if (rowsTo > rowsFrom) ratios.push([light / share, a, v, b - a]);
        a = b;
      }
    }
    return ratios;
  }
  return {
    canvas: [cw, ch], pixels: [box.width * devicePixelRatio, box.height * devicePixelRatio],
    columns: strokes(true), rows: strokes(false),
  };
})()"""

# A frame of noise (in a buffer of its own) drawn whole, then rectangles of
# it with new noise drawn one by one, all in one go; the pixels of the
# canvas that a drawing of the whole frame then changes. The game's own
# frame is drawn whole again after it.
NOISE = """(() => {
  const W = 720, H = 400, pointer = Module._malloc(W * H * 4);
  const pixels = Module.HEAPU8.subarray(pointer, pointer + W * H * 4);
  let seed = 12345;
  const random = (n) => {
    seed ^= seed << 13;
    seed ^= seed >>> 17;
    seed ^= seed << 5;
    return (seed >>> 0) % n;
  };
  const noise = (x, y, w, h) => {
    for (let r = y; r < y + h; ++r) {
      for (let c = x; c < x + w; ++c) {
        const i = (r * W + c) * 4;
        for (let k = 0; k < 3; ++k) pixels[i + k] = random(2) * 255;
        pixels[i + 3] = 255;
      }
    }
  };
  const canvas = document.getElementById("console");
  const shown = () => canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  const draw = window.gridvanePage.drawFrame;
  noise(0, 0, W, H);
  draw(pointer, 0, 0, W, H);
  for (let n = 0; n < 60; ++n) {
    const w = 1 + random(40), h = 1 + random(40), x = random(W - w), y = random(H - h);
    noise(x, y, w, h);
    draw(pointer, x, y, w, h);
  }
  const drawn = shown();
  draw(pointer, 0, 0, W, H);
  const whole = shown();
  let wrong = 0;
  for (let i = 0; i < whole.length; i += 4)
    if (drawn[i] !== whole[i] || drawn[i + 1] !== whole[i + 1] || drawn[i + 2] !== whole[i + 2])
      wrong++;
  Module._free(pointer);
  draw(Module._gridvane_frame_as_drawn(), 0, 0, W, H);
  return wrong;
})()"""

# Where the console, the key bar and the page's bar are, in CSS pixels.
LAYOUT = """(() => {
  const rect = (id) => {
    const e = document.getElementById(id);
    if (!e) return null;
    const r = e.getBoundingClientRect();
    const shown = e.offsetParent !== null || getComputedStyle(e).position === "fixed";
    return shown && r.width > 0 ? [r.left, r.top, r.right, r.bottom] : null;
  };
  const root = document.documentElement;
  return { view: [innerWidth, innerHeight], scroll: [root.scrollWidth, root.scrollHeight],
           console: rect("console"), keybar: rect("keybar"), bar: rect("bar"),
           menu: rect("menu"), fixed: getComputedStyle(document.getElementById("bar")).position };
})()"""


class ScreenFit(unittest.TestCase):
    """At each size, phones and desktop windows, shrinking in one page: the
    canvas has the pixels it covers, every stroke of the frame keeps its
    share of the light on it, and the page is laid out for the window."""

    def setUp(self):
        self.game = WebGame(tag="fit").start()
        self.page = self.game.pane

    def tearDown(self):
        self.game.close()

    def to_a_call(self):
        """The game at its first call: the scoreboard and a menu of plays."""
        player = Player(self.game)
        player.set_up()
        player.advance(["offense", "defense"], 120)

    def show_at(self, width, height, scale, mobile):
        page = self.page
        page.cdp("Emulation.setTouchEmulationEnabled", enabled=mobile, maxTouchPoints=5)
        page.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=scale, mobile=mobile)
        # Laid out anew and drawn at the new size.
        poll(lambda: page.evaluate(
            f"innerWidth === {width} && innerHeight === {height} && "
            f"devicePixelRatio === {scale}"), 10, f"the page at {width}x{height}")
        # Laid out, observed and painted: two frames on.
        page.evaluate("new Promise((done) => requestAnimationFrame(() => "
                      "requestAnimationFrame(() => done(true))))")
        return poll(self.settled, 10, "a canvas of as many pixels as it covers")

    def settled(self):
        """The measure, once the canvas has as many pixels as it covers."""
        got = self.page.evaluate(MEASURE)
        if got and all(abs(c - p) <= 1 for c, p in zip(got["canvas"], got["pixels"])):
            return got
        return None

    def check_even(self, got):
        for axis in ("columns", "rows"):
            strokes = got[axis]
            self.assertGreaterEqual(len(strokes), STROKES, axis)
            off = [s for s in strokes if abs(s[0] - 1) > EVEN]
            self.assertEqual(off[:8], [], f"{axis}: {len(off)} of {len(strokes)} strokes "
                                         f"[light / share, at, row or column, length]")

    def check_layout(self, keybar, reaches):
        page = self.page
        at = page.evaluate(LAYOUT)
        (width, height), (scroll_width, scroll_height) = at["view"], at["scroll"]
        left, top, right, bottom = at["console"]
        self.assertLessEqual(scroll_width, width, "the page scrolls sideways")
        self.assertLessEqual(scroll_height, height, "the page scrolls")
        self.assertGreaterEqual(left, 0)
        self.assertGreaterEqual(top, 0)
        self.assertLessEqual(right, width)
        self.assertLessEqual(bottom, height)
        k_left, k_top, k_right, k_bottom = at["keybar"]
        if keybar == "below":
            self.assertGreaterEqual(k_top, bottom - 1)
            self.assertLessEqual(k_bottom, height)
        else:
            self.assertGreaterEqual(k_left, right - 1)
            self.assertLessEqual(k_right, width)
        # As large as its room allows: up to the window's edges the way it
        # reaches, less what stands beside it there.
        if reaches == "height":
            self.assertGreaterEqual(bottom - top, height - 1, at)
        else:
            beside = [at["keybar"]] if keybar == "beside" else []
            if at["bar"] and at["fixed"] != "fixed":
                beside.append(at["bar"])
            used = right - left + sum(r[2] - r[0] for r in beside)
            self.assertGreaterEqual(used, width - 1, at)
        return at

    def test_every_size(self):
        self.to_a_call()
        for name, width, height, scale, mobile, keybar, reaches, bar in SIZES:
            with self.subTest(name, width=width, height=height, scale=scale):
                got = self.show_at(width, height, scale, mobile)
                self.check_even(got)
                at = self.check_layout(keybar, reaches)
                for _, _, _, w, h in self.page.keybar()["boxes"]:
                    self.assertGreaterEqual(min(w, h), 44)
                if bar == "menu":
                    self.check_menu(at, mobile)
                else:
                    # The bar stands beside the console, no menu before it.
                    self.assertIsNone(at["menu"])
                    self.assertNotEqual(at["fixed"], "fixed")
                    self.assertGreaterEqual(at["bar"][0], at["console"][2])
        self.assertEqual(self.page.evaluate("window.gridvane.canvasMismatches()"), 0)
        self.assertEqual(self.page.request("errors"), [])

    def press(self, x, y, touch):
        if touch:
            self.page.tap(x, y)
            return
        for kind in ("mousePressed", "mouseReleased"):
            self.page.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                          clickCount=1)

    def check_menu(self, at, touch):
        """On a small screen the bar is put away behind the menu button,
        which opens it over the page and leaves the keys with the console."""
        page = self.page
        self.assertIsNone(at["bar"])
        left, top, right, bottom = at["menu"]
        self.assertGreaterEqual(min(right - left, bottom - top), 44)
        expanded = "document.getElementById('menu').getAttribute('aria-expanded')"
        last_key = page.evaluate("window.gridvane.lastKeyAt")
        self.assertEqual(page.evaluate(expanded), "false")
        for opened in (True, False):
            self.press((left + right) / 2, (top + bottom) / 2, touch)
            poll(lambda: page.evaluate(expanded) == str(opened).lower(), 5,
                 "the menu " + ("opened" if opened else "closed"))
            now = page.evaluate(LAYOUT)
            self.assertEqual(now["bar"] is not None, opened, now)
            self.assertLessEqual(now["scroll"][0], now["view"][0])
            self.assertLessEqual(now["scroll"][1], now["view"][1])
            if opened:
                b_left, b_top, b_right, b_bottom = now["bar"]
                self.assertGreaterEqual(b_left, 0)
                self.assertLessEqual(b_right, now["view"][0])
                self.assertLessEqual(b_bottom, now["view"][1])
                # Its buttons are there to tap, the menu button still over it.
                self.assertTrue(page.evaluate("""(() => {
                    const b = document.getElementById('play-season').getBoundingClientRect();
                    const hit = document.elementFromPoint(b.x + b.width / 2, b.y + b.height / 2);
                    return hit && hit.id === 'play-season'; })()"""))
                self.assertEqual(page.evaluate(
                    "document.elementFromPoint(%f, %f).id" % ((left + right) / 2,
                                                              (top + bottom) / 2)), "menu")
            self.assertEqual(page.evaluate("document.activeElement.id"), "console")
        # No key went to the game.
        self.assertEqual(page.evaluate("window.gridvane.lastKeyAt"), last_key)

    def test_a_changed_rectangle_is_drawn_as_in_the_whole(self):
        """Rectangles of the frame redrawn one by one leave the canvas as a
        drawing of the whole frame leaves it, the smooth scaling's reach
        beyond each rectangle taken in: on a frame of noise, where every
        pixel beside a rectangle differs from its neighbour in it."""
        page = self.page
        for name, width, height, scale, mobile, *_ in SIZES:
            with self.subTest(name):
                self.show_at(width, height, scale, mobile)
                self.assertEqual(page.evaluate(NOISE), 0)
                self.assertEqual(page.evaluate("window.gridvane.canvasMismatches()"), 0)

    def test_upright_phone_from_the_start(self):
        """The page loaded on a phone held upright is laid out for it at once."""
        page = self.page
        page.phone(390, 844, 3)
        page.reload()
        page.wait_for(lambda s: classify(s) == "title", 30, "the title")
        self.to_a_call()
        got = poll(self.settled, 10, "a canvas of as many pixels as it covers")
        self.assertEqual(got["canvas"][0], 1170)
        self.check_even(got)
        self.check_layout("below", "width")


if __name__ == "__main__":
    unittest.main()
