// The page's program: one game on the canvas, from the title to the Record.
#include "data/variable.h"
#include "game/game.h"
#include "platform/web/web_host.h"

int main() {
  pf::web::play_in_page([] {
    // Every variable starts from its program-start value (the title tune in SONG).
    RESET_GAME_STATE();
    RUN_GAME();
  });
  return 0;
}
