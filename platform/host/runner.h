// The one way every edition runs a game and ends: whatever ends it (the end
// of the game, a quit, a run-time error, a terminal or display that cannot be
// used, a fault of the program) becomes the line to tell the player and the
// exit status, once the host has been given back.
#pragma once
#include <functional>
#include <string>

namespace pf {

// Exit status of an error the game did not expect (a fault of the program).
constexpr int EXIT_SOFTWARE = 70;

struct GameEnd {
  std::string message;  // the line to tell the player; empty for none
  int status = 0;       // the program's exit status
};

// Runs play, which sets up its host, plays and gives the host back as it
// returns or unwinds, and says how it ended.
GameEnd run_game(const std::function<void()>& play);

}  // namespace pf
