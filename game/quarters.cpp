#include "game/quarters.h"

#include "data/plays.h"
#include "input/prompts.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "screen/field.h"
#include "screen/scoreboard.h"
#include "screen/windows.h"

namespace {

uint8_t UPPER(uint8_t ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 32) : ch; }

void HALF_TIME() {
  for (auto& team : TMOFFSET) team.MOMENTUM = static_cast<int16_t>(team.MOMENTUM / 20);
  OPLAY = play::NONE;
  DOWN = 1;
  YTG = 10;
  POSSESSION = TEAM1;
  BALLPOSITION = 50;
  FIELDPOINTER = 1;
  // The scoreboard shows the new first down through half time.
  SHOW_CURRENT_DOWN();
  SHOW_YARDS_TO_GO();
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  DISPLAY_FIELD();
  CLEAR_BOTTOM_WINDOW();
  pf::writeln("Halftime\n\r");
  PRESSKEY();
  CLEAR_BOTTOM_WINDOW();

  if (OPTIONS == TEAM2) {
    GET_OPTIONS();
  } else {
    pf::writeln("I will receive.");
    PRESSKEY();
    POSSESSION = TEAM2;
  }

  BALLPOSITION = TMOFFSET[POSSESSION].KICKSPOT;
  FACTOR = TMOFFSET[POSSESSION].MULTIPLIER;
  DISPLAY_FIELD();
  CTO() = '3';
  PTO() = '3';
  HOME();
}

}  // namespace

void END_OF_QUARTER() {
  CLOCKSTOPPED = true;
  MINUTES = 15;
  SECONDS = 1;
  DECREMENT_CLOCK();

  QUARTER += 1;
  if (QUARTER == 5) {
    GAME_OVER = true;
  } else {
    SHOW_CURRENT_QUARTER();
  }

  if (QUARTER == 2 || QUARTER == 4) {
    CLEAR_BOTTOM_WINDOW();
    pf::writeln("End of Quarter\n\r");
    pf::writeln("Officials call a TV time out.");
    PRESSKEY();
    DISPLAY_FIELD();
  }

  if (QUARTER == 3) HALF_TIME();
}

void GET_OPTIONS() {
  CLEAR_KBD();
  pf::writeln("Select your option by letter.\n\r");
  pf::writeln("K  Kickoff");
  pf::writeln("R  Receive\n\r");
  CH = 0;
  pf::set_prompt(prompts::KICK_OR_RECEIVE);
  while (CH != 'K' && CH != 'R') CH = UPPER(pf::read_key());
  POSSESSION = CH == 'K' ? TEAM2 : TEAM1;
}
