#include "game/time_outs.h"

#include "platform/console.h"
#include "play/fouls.h"
#include "screen/menus.h"
#include "screen/scoreboard.h"
#include "screen/windows.h"

namespace {

// The player's selection screen comes back after the time-out message. The
// computer calls its time outs before the player has chosen an alignment;
// with none chosen there is no defense diagram to draw yet.
void REDRAW_SELECTION_SCREEN() {
  if (POSSESSION == TEAM2) {
    SHOW_AVAILABLE_OFFENSES();
  } else if (DPLAY >= 1 && DPLAY <= 9) {
    DISPLAY_DEFENSE_SELECTION_SCREEN();
  }
}

}  // namespace

void COMPUTER_TIME_OUT() {
  if (CTO() <= '0') return;
  CTO() -= 1;
  CLEAR_LINE_SIX();
  pf::write("Time Out charged to ");
  pf::write(TMOFFSET[TEAM1].TEAMNAME);
  pf::write(".  ");
  PRESSKEY();
  CLOCKSTOPPED = true;
  CLEAR_LINE_SIX();
  REDRAW_SELECTION_SCREEN();
}

void TIMEOUT() {
  if (PTO() <= '0') {
    DELAY_OF_GAME_PENALTY();
    return;
  }
  PTO() -= 1;
  CLOCKSTOPPED = true;
  CLEAR_LINE_SIX();
  pf::write("Time Out charged to Player.  ");
  PRESSKEY();
  CLEAR_LINE_SIX();
  REDRAW_SELECTION_SCREEN();
}
