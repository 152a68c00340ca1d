#include "play/returns.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "input/prompts.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "play/bookkeeping.h"
#include "screen/field.h"
#include "screen/scoreboard.h"
#include "screen/texts.h"
#include "screen/windows.h"

namespace {

// Length of the kick being returned, kept from before the change of possession.
int16_t KICK_LENGTH = 0;

bool IN_AN_END_ZONE() { return BALLPOSITION <= 10 || BALLPOSITION >= 110; }

}  // namespace

void RETURN_KICK() {
  KICK_LENGTH = static_cast<int16_t>(std::abs(PR));
  TBFLAG = false;
  CHANCE_OF_FUMBLE = true;
  CHANGEPOSSESSION();
  if (BALLPOSITION <= 10 || BALLPOSITION >= 120) {
    TOUCHBACK();
    return;
  }
  LTG = BALLPOSITION;
  DISPLAY_FIELD();
  DISPLAY_BALL();
  CLEAR_BOTTOM_WINDOW();
  pf::write("The ball is \n\r");
  pf::write(MESSAGE());
  pf::writeln();
  pf::delay(1000);
  if (POSSESSION == TEAM2) {
    GET_PLAYER_RETURN_OPTION();
  } else {
    // Inside its own 10 the computer lets a squib or an early-down punt roll.
    CH = (BALLPOSITION < 20 && SQB > 5) ? 'L' : 'R';
  }
  if (CH == 'F') {
    if (IN_AN_END_ZONE()) TOUCHBACK();
  } else if (CH == 'L') {
    BOUNCE = static_cast<int16_t>(pf::RANDOM(KICK_LENGTH / 5) + 3);
    BALLPOSITION = static_cast<int16_t>(BALLPOSITION + BOUNCE * FACTOR);
    pf::write("The ball bounces ");
    pf::write_int(BOUNCE);
    pf::writeln(" yards.");
  } else {
    KICKRETURN();
  }
  if ((POSSESSION == TEAM1 && BALLPOSITION <= 10) || (POSSESSION == TEAM2 && BALLPOSITION >= 110))
    TOUCHBACK();
  else
    END_ZONE_CHECK();
}

void GET_PLAYER_RETURN_OPTION() {
  CLEAR_KBD();
  pf::writeln("\n\rSelect your option by letter.");
  pf::writeln("F  Fair Catch");
  pf::writeln("L  Let it bounce");
  pf::writeln("R  Return the ball\n\r");
  pf::set_prompt(prompts::KICK_RETURN);
  do {
    CH = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(pf::read_key())));
  } while (CH != 'F' && CH != 'L' && CH != 'R');
}

void KICKRETURN() {
  TD = false;
  // The distance still belongs to the kicking side until it is measured again
  // for the receivers; without this a deep kick could never be run back all the way.
  GET_DISTANCE_TO_GOAL_LINE();
  if (SQB >= 20)
    J = static_cast<int16_t>(KICK_LENGTH + 35 - SQB);
  else
    J = DISTANCE_TO_GOAL_LINE;
  PR = J > 75 ? 10 : 0;
  GET_RETURN_DISTANCE();
  LIMITPR();
  UPDATE_STATS(15, PR);
  ADJUST_MOMENTUM(static_cast<int16_t>(PR / 5));
  pf::write("\n\r");
  pf::write_int(std::abs(PR));
  pf::writeln(" yard return.");
  BALLPOSITION = static_cast<int16_t>(BALLPOSITION - PR * FACTOR);
  for (int i = 0; i < PR / 5; ++i) DECREMENT_CLOCK();
  PRESSKEY();
}

void GET_RETURN_DISTANCE() {
  const int16_t kr = TMOFFSET[POSSESSION].KR;
  P = 0;
  int16_t r;
  do {
    P = static_cast<int16_t>(P + 1);
    r = pf::RANDOM(100);
  } while (!(r > 37 - SQB + kr || P == 6));
  if (P == 6) {
    PR = J;  // the returner broke free
    return;
  }
  // (kr - 10) / 3 is a whole number of thirds, never a half, so lround's
  // tie rule never comes into play.
  const int16_t toll = static_cast<int16_t>(std::lround((kr - 10) / 3.0));
  for (K = 1; K <= P; K = static_cast<int16_t>(K + 1))
    PR = static_cast<int16_t>(PR + pf::RANDOM(kr) - toll);
  PR = static_cast<int16_t>(PR - SQB);
  if (PR < 0) PR = 0;
  if (PR > J) PR = J;
}
