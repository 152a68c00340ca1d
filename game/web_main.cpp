// The page's program: a game on the canvas from the title to the Record, kept
// in its log in the browser's storage, a log the player opened, played back,
// or a season of the player's own.
#include "game/sitting.h"
#include "platform/web/web_host.h"

int main() {
  pf::web::play_in_page([](pf::Backend& live, const std::string& replay) {
    SITTING_TYPE sitting;
    sitting.EDITION = "web";
    // The page's "Play a season" comes as this in place of a log to play back.
    if (replay == ":season") {
      sitting.LEAGUE = true;
    } else {
      sitting.REPLAY = replay;
    }
    PLAY_SITTING(live, sitting);
  });
  return 0;
}
