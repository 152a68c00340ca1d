// The page's side of a game: the game folder in the browser's storage, the
// backend installed for as long as the game runs, and its end told to the
// page (normally, or with the run-time error the terminal would print),
// which then offers to start again.
#pragma once
#include <functional>

namespace pf::web {

// Plays one game on the canvas: game starts it on the installed backend and
// returns when it ends.
void play_in_page(const std::function<void()>& game);

}  // namespace pf::web
