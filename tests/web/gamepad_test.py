#!/usr/bin/env python3
"""Browser tests: the web edition played by a gamepad on the key bar.

A standard gamepad is faked in the page: navigator.getGamepads() gives an
object whose buttons the test sets, held for a number of animation frames,
and a "gamepadconnected" event tells the page of it. The d-pad moves the
chosen key among the key bar's buttons, A presses it; the terminal
end-to-end test's player sets up a game with it.
  GRIDVANE_WEB_CLIENT=build/dev/web-tests/node_modules python3 tests/web/gamepad_test.py -v
"""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from gridvane_pane import Player, classify, lowest, team_numbers  # noqa: E402
from web_page import WebGame  # noqa: E402
from web_test import KEYBAR, TAP_NAMES  # noqa: E402

# The standard mapping's buttons.
A, B, UP, DOWN, LEFT, RIGHT = 0, 1, 12, 13, 14, 15

# A pad of the standard mapping, unplugged until connect(); hold() presses a
# button for some animation frames and lets it go for two more. Every key the
# page is given as a key bar tap gives it is logged in pressed.
FAKE_PAD = """(() => {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: false,
                mapping: "standard", timestamp: 0, axes: [0, 0, 0, 0], buttons };
  let pads = [null, null, null, null];
  Object.defineProperty(navigator, "getGamepads", { configurable: true, value: () => pads });
  const frames = (n) => new Promise((done) => {
    const next = () => (n-- > 0 ? requestAnimationFrame(next) : done());
    next();
  });
  const set = (button, on) => {
    buttons[button] = { pressed: on, touched: on, value: on ? 1 : 0 };
    pad.timestamp = performance.now();
  };
  const tell = (type) => {
    const e = new Event(type);
    e.gamepad = pad;
    window.dispatchEvent(e);
  };
  window.testPad = {
    pressed: [],
    frames,
    connect() {
      pad.connected = true;
      pads = [pad, null, null, null];
      tell("gamepadconnected");
    },
    disconnect() {
      pad.connected = false;
      pads = [null, null, null, null];
      tell("gamepaddisconnected");
    },
    async hold(button, n) {
      set(button, true);
      await frames(n);
      set(button, false);
      await frames(2);
    },
  };
  const input = window.gridvaneInput, press = input.press;
  input.press = (name) => {
    window.testPad.pressed.push(name);
    press(name);
  };
})()"""

# The buttons marked chosen: [data-key, aria-current, the area holding it, top, left, right].
CHOSEN = """[...document.querySelectorAll('#keybar button.chosen')].map((b) => {
  const r = b.getBoundingClientRect();
  return [b.dataset.key, b.getAttribute('aria-current'), b.parentElement.id,
          r.top, r.left, r.right]; })"""

# A held A long enough for a page that repeated it to press again.
HELD_FRAMES = 20


class Gamepad(unittest.TestCase):
    """On a phone held upright, a gamepad plays the key bar: the d-pad moves
    the chosen key (marked for the eye and for a screen reader) along the
    keys and by rows, A presses it once however long it is held, and a new
    prompt keeps the chosen key when it offers it and else chooses its
    first. The pads are read only while one is connected."""

    def setUp(self):
        self.game = WebGame(tag="pad").start()
        self.page = self.game.pane
        self.page.phone()
        self.chosen_before = None  # the key chosen when A was last pressed
        # The player's keys become the pad's presses.
        self.page.type = lambda text: [self.pad_press(ch.upper()) for ch in text]
        self.page.send_keys = lambda *names: [self.pad_press(TAP_NAMES[n]) for n in names]
        self.player = Player(self.game)

    def tearDown(self):
        self.game.close()

    def chosen(self):
        """The one chosen key: [data-key, aria-current, area, top, left, right]."""
        marked = self.page.evaluate(CHOSEN)
        self.assertEqual(len(marked), 1, marked)
        self.assertEqual(marked[0][1], "true", marked)
        return marked[0]

    def hold(self, button, frames=3):
        self.page.evaluate(f"window.testPad.hold({button}, {frames})")

    def polls(self):
        return self.page.evaluate("window.gridvaneGamepad.polls")

    def ready_bar(self, name):
        """The key bar, once it offers the keys of the prompt on the screen, name among them."""
        page, bar = self.page, [None]

        def ready(s):
            state = classify(s)
            bar[0] = page.keybar()
            return (state in KEYBAR and bar[0]["what"] == KEYBAR[state][0]
                    and name in bar[0]["keys"])
        page.wait_for(ready, 10, f"the key bar offering {name!r}")
        return bar[0]

    def pad_press(self, name):
        """Moves the chosen key to name by the d-pad along the keys, then presses A."""
        keys = self.ready_bar(name)["keys"]
        # A new prompt chooses the same key when it offers it, or else its first key.
        at = keys.index(self.chosen()[0])
        self.assertEqual(keys[at], self.chosen_before if self.chosen_before in keys else keys[0])
        to = keys.index(name)
        while at != to:
            step = 1 if to > at else -1
            self.hold(RIGHT if step > 0 else LEFT)
            at += step
            self.assertEqual(self.chosen()[0], keys[at], keys)
        before = len(self.page.evaluate("window.testPad.pressed"))
        self.hold(A, HELD_FRAMES)
        self.assertEqual(self.page.evaluate("window.testPad.pressed")[before:], [name])
        self.chosen_before = name

    def test_a_game_set_up_by_the_pad(self):
        page = self.page
        page.wait_for(lambda s: classify(s) == "title", 30, "the title")
        page.evaluate(FAKE_PAD)
        # No pad, no reading and no key chosen.
        page.evaluate("window.testPad.frames(10)")
        self.assertEqual(self.polls(), 0)
        self.assertEqual(page.evaluate(CHOSEN), [])

        page.evaluate("window.testPad.connect()")
        page.wait_for(lambda s: self.polls() > 0, 10, "the pad read")
        self.assertEqual(self.chosen()[:3], [" ", "true", "keybar-keys"])
        # B opens every key and closes them again; the choice stays.
        all_hidden = "document.getElementById('keybar-all').hidden"
        self.hold(B)
        self.assertFalse(page.evaluate(all_hidden))
        self.hold(DOWN)
        self.assertEqual(self.chosen()[2], "keybar-all")
        self.hold(UP)
        self.hold(B)
        self.assertTrue(page.evaluate(all_hidden))
        self.assertEqual(self.chosen()[:3], [" ", "true", "keybar-keys"])
        self.assertEqual(classify(page.screen()), "title")

        # The year, each key reached along the keys: the year's teams are listed.
        player = self.player
        player.advance("year", 30)
        s = player.choose_year("1986.tms")
        self.assertTrue(s.rows[0].startswith("1986.tms"), s.text())
        own = {n: name for name, n in team_numbers(s).items()}[1]
        # Up and down go by the key bar's rows, to the nearest key across.
        self.ready_bar("0")
        _, _, _, top, left, right = self.chosen()
        self.hold(DOWN)
        below = self.chosen()
        self.assertGreater(below[3], top)
        self.assertLess(below[4], right)
        self.assertGreater(below[5], left)
        self.hold(UP)
        self.assertEqual(self.chosen()[3:], [top, left, right])
        # The team's number: its digit typed once (A is held long at every press).
        page.type("1")
        s = page.wait_for(lambda s: lowest(s, "1") > lowest(s, "enter 0"), 10, "the typed number")
        self.assertEqual(s.rows[lowest(s, "1") - 1].strip(), "1")
        page.send_keys("Enter")
        # The computer's year and team, the home team, the toss.
        page.wait_for(lambda s: s.contains("for the computer's team."), 20,
                      "the computer's year list")
        s = player.choose_year("1987.tms")
        self.assertTrue(s.rows[0].startswith("1987.tms"), s.text())
        other = {n: name for name, n in team_numbers(s).items()}[2]
        player.choose_team(2)
        s = page.wait_for(lambda s: classify(s) == "home", 20, "the home team question")
        self.assertTrue(s.contains(f"You are 86 {own}."), s.text())
        self.assertTrue(s.contains(f"The computer is 87 {other}."), s.text())
        page.type("b")
        player.advance("toss", 20)
        page.type("t")
        page.wait_for(lambda s: classify(s) != "toss", 10, "the toss decided")

        # Unplugged: the reading stops and no key stays chosen.
        page.evaluate("window.testPad.disconnect()")
        polls = self.polls()
        page.evaluate("window.testPad.frames(10)")
        self.assertEqual(self.polls(), polls)
        self.assertEqual(page.evaluate(CHOSEN), [])
        self.assertEqual(page.request("errors"), [])

        # Pads that cannot be read throw nothing into the page.
        page.evaluate("""(() => {
            Object.defineProperty(navigator, "getGamepads", { configurable: true,
                                  value: () => { throw new Error("no pads here"); } });
            window.dispatchEvent(new Event("gamepadconnected")); })()""")
        polls = self.polls()
        page.evaluate("window.testPad.frames(5)")
        self.assertGreater(self.polls(), polls)
        self.assertEqual(page.request("errors"), [])


if __name__ == "__main__":
    unittest.main()
