// How a game ends, told the same way by every edition's main.
#include "platform/host/runner.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/files.h"
#include "platform/quit.h"

namespace {

TEST(RunGame, EachWayOutGivesItsLineAndStatus) {
  struct Case {
    const char* what;
    void (*play)();
    const char* message;
    int status;
  } cases[] = {
      {"the end of the game", [] {}, "", 0},
      {"Ctrl-C", [] { throw pf::QuitRequested(pf::EXIT_INTERRUPTED); }, "", 130},
      {"a closed terminal", [] { throw pf::QuitRequested(pf::EXIT_TERMINAL_CLOSED); }, "", 129},
      {"a missing file",
       [] { throw pf::RunTimeError(2, "run-time error 2: cannot open \"Left.Fld\""); },
       "gridvane: run-time error 2: cannot open \"Left.Fld\"", 2},
      // A run-time error never ends the program as a success, nor past a status's range.
      {"error code 0", [] { throw pf::RunTimeError(0, "x"); }, "gridvane: x", 1},
      {"error code 300", [] { throw pf::RunTimeError(300, "x"); }, "gridvane: x", 1},
      {"no terminal", [] { throw pf::TerminalUnusable("not a terminal"); },
       "gridvane: not a terminal", 1},
      {"a fault", [] { throw std::logic_error("bad index"); }, "Gridvane stopped: bad index", 70},
      {"something else thrown", [] { throw 42; }, "Gridvane stopped on an unknown error.", 70},
  };
  for (const Case& c : cases) {
    const pf::GameEnd end = pf::run_game(c.play);
    EXPECT_EQ(end.message, c.message) << c.what;
    EXPECT_EQ(end.status, c.status) << c.what;
  }
}

}  // namespace
