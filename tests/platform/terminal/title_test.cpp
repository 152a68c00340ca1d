// The terminal's title: which terminals get one, and the bytes that set it
// and put it back.
#include "platform/terminal/title.h"

#include <gtest/gtest.h>

namespace {

using pf::term::has_title;

TEST(TerminalTitle, OnlyTerminalsThatShowOneGetIt) {
  struct Case {
    const char* type;         // TERM
    const char* status_line;  // the description's tsl, or null
    bool titled;
  } cases[] = {
      {"xterm-256color", nullptr, true},
      {"xterm", nullptr, true},
      {"tmux-256color", "\x1b]0;", true},
      {"screen", nullptr, true},
      {"screen.xterm-256color", nullptr, true},
      {"rxvt-unicode-256color", nullptr, true},
      {"alacritty", nullptr, true},
      {"st-256color", nullptr, true},
      // A type of its own whose description sets the title the same way.
      {"my-own-terminal", "\x1b]2;", true},
      // A status line of another kind is no title.
      {"my-own-terminal", "\x1b[?E", false},
      {"linux", nullptr, false},
      {"vt100", nullptr, false},
      {"vt220", nullptr, false},
      {"dumb", nullptr, false},
      {"", nullptr, false},
      // A name that merely starts like one of them.
      {"xtermlike", nullptr, false},
      {"stdin", nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(has_title(c.type, c.status_line), c.titled) << "TERM=" << c.type;
}

TEST(TerminalTitle, TheTerminalsOwnIsKeptSetAndPutBack) {
  struct Case {
    std::string bytes, expected;
  } cases[] = {
      // Kept on the title stack first, then set by OSC 2.
      {pf::term::title_set("Gridvane replay 2x"), "\x1b[22;2t\x1b]2;Gridvane replay 2x\x07"},
      {pf::term::title_change("Gridvane replay paused: Space goes on"),
       "\x1b]2;Gridvane replay paused: Space goes on\x07"},
      // Control bytes and bytes past ASCII cannot end the command early.
      {pf::term::title_change("a\x07"
                              "b\x1b"
                              "c\xC3\xA9"),
       "\x1b]2;a?b?c??\x07"},
      // Emptied (for a terminal without the stack), then the kept one back.
      {pf::term::title_restore(), "\x1b]2;\x07\x1b[23;2t"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bytes, c.expected);
}

}  // namespace
