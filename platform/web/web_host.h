// The page's side of a sitting: the game folder in the browser's storage, the
// backend installed for as long as a game or a replay runs, and its end told
// to the page (normally, or with the run-time error the terminal would print),
// which then offers to start again or plays a log the player opens.
#pragma once
#include <functional>
#include <string>

#include "platform/backend.h"

namespace pf::web {

// Plays sittings on the canvas, one after another: sitting plays one on the
// live backend it is given, a game (replay empty) or the log at replay, and
// returns when it ends. The first is a game; each later one a log the
// player opened in the page. Never returns.
void play_in_page(const std::function<void(Backend& live, const std::string& replay)>& sitting);

}  // namespace pf::web
