#include "game/time_outs.h"

#include "platform/console.h"
#include "play/fouls.h"
#include "screen/menus.h"
#include "screen/scoreboard.h"
#include "screen/windows.h"

namespace {

// A cell counts time outs only while it holds a digit above "0"; anything
// else there (a letter, a blank) means none are left.
bool HAS_TIME_OUTS(uint8_t cell) { return cell >= '1' && cell <= '9'; }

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
  if (!HAS_TIME_OUTS(CTO())) return;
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
  if (!HAS_TIME_OUTS(PTO())) {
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
