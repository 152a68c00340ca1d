#include "play/kicks.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "input/prompts.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "play/bookkeeping.h"
#include "play/fouls.h"
#include "play/returns.h"
#include "play/runs.h"
#include "play/scoring.h"
#include "screen/field.h"
#include "screen/scoreboard.h"
#include "screen/sounds.h"
#include "screen/texts.h"
#include "screen/windows.h"

namespace {

void RUN_OFF_SECONDS(int n) {
  for (int i = 0; i < n; ++i) DECREMENT_CLOCK();
}

uint8_t READ_UPPER_KEY() {
  return static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(pf::read_key())));
}

// The half is over: the second or fourth quarter's clock reads 0:00.
bool HALF_IS_OVER() { return (QUARTER == 2 || QUARTER == 4) && MINUTES == 0 && SECONDS == 0; }

// The receivers run the kick back; each return touchdown is scored and
// answered by a kickoff of its own. A personal foul after the return is
// enforced unless the kick went for a touchback.
void RUN_BACK_THE_KICK() {
  RETURN_KICK();
  while (TD) {
    TOUCHDOWN();
    KICKOFF();
    END_ZONE_CHECK();
  }
  PR = 0;
  if (!TBFLAG && PERSONAL_FOUL_OCCURS) PERSONALFOUL();
}

}  // namespace

void KICKOFF() {
  TD = false;
  UPDATE_SCORES();
  DISPLAY_FIELD();
  CLEAR_BOTTOM_WINDOW();
  GET_KICK_OPTION();
  CLEAR_BOTTOM_WINDOW();
  // The return may leave its own answer in CH, so the kind of kick is kept here.
  const bool onside = CH == 'O';
  if (CH == 'D') {
    SQB = 0;
    DEEPKICK();
  } else if (CH == 'S') {
    SQB = 20;
    DEEPKICK();
  } else {
    ONSIDES_KICK();
  }
  if (!onside) RUN_BACK_THE_KICK();
  DOWN = 0;
  LTG = BALLPOSITION;
  DISPLAY_FIELD();
}

void GET_KICK_OPTION() {
  if (POSSESSION == TEAM2) {
    CLEAR_KBD();
    DEFENDER = TEAM1;
    pf::writeln("Select your kick by letter\n\r");
    pf::writeln("O  Onsides");
    pf::writeln("S  Squib");
    pf::writeln("D  Deep Kick\n\r");
    pf::set_prompt(prompts::KICKOFF);
    do {
      CH = READ_UPPER_KEY();
    } while (CH != 'D' && CH != 'O' && CH != 'S');
  } else {
    DEFENDER = TEAM2;
    // The computer's deficit in touchdowns; a whole number of points over 7
    // never ends in one half, so the rounding needs no tie rule.
    const long t =
        std::lround(static_cast<double>(TMOFFSET[TEAM2].SCORE[5] - TMOFFSET[TEAM1].SCORE[5]) / 7.0);
    const long m = (4 - QUARTER) * 15 + MINUTES;  // minutes left in the game
    CH = m < 4 * t ? 'O' : 'D';
  }
}

void DEEPKICK() {
  GET_DISTANCE_TO_GOAL_LINE();
  KICK_SOUND();
  pf::RANDOMIZE();
  const int16_t first = pf::RANDOM(16);
  PR = static_cast<int16_t>(first + pf::RANDOM(21 - SQB) + 45);
  // A kickoff comes down at most 9 yards deep in the end zone.
  if (PR > DISTANCE_TO_GOAL_LINE + 9) PR = static_cast<int16_t>(DISTANCE_TO_GOAL_LINE + 9);
  BALLPOSITION = static_cast<int16_t>(BALLPOSITION - PR * FACTOR);
  pf::write_int(std::abs(PR));
  pf::writeln(" yard kick.");
  pf::delay(1200);
}

void ONSIDES_KICK() {
  CLEAR_BOTTOM_WINDOW();
  pf::RANDOMIZE();
  PR = static_cast<int16_t>(pf::RANDOM(8) + 12);
  BALLPOSITION = static_cast<int16_t>(BALLPOSITION - PR * FACTOR);
  pf::write("Onsides Kick travels \n\r");
  pf::write_int(std::abs(PR));
  pf::writeln(" yards.");
  if (pf::RANDOM(10) < 4) {
    pf::writeln("Onsides Kick Recovered.");
  } else {
    CHANGEPOSSESSION();
    pf::writeln("Onsides Kick not recovered.");
  }
  pf::delay(750);
  PRESSKEY();
  PR = 0;
}

void PUNT_ATTEMPT() {
  SQB = DOWN == 4 ? 5 : 30;
  KICK_SOUND();
  const int16_t first = pf::RANDOM(9);
  const int16_t second = pf::RANDOM(9);
  PR = static_cast<int16_t>(first + second + 32 + TMOFFSET[POSSESSION].PUNT);
  if (ROUGHING_OCCURS) {
    ROUGHINGTHEKICKER();
    return;
  }
  if (DOWN == 4 && pf::RANDOM(60) == 1) {
    KICKBLOCKED();
  } else {
    UPDATE_STATS(12, 1);
    UPDATE_STATS(13, PR);
    CLEAR_LINE_SIX();
    pf::write("The punt travels ");
    pf::write_int(PR);
    pf::write(" yards.");
    RUN_OFF_SECONDS(PR / 8);
    BALLPOSITION = static_cast<int16_t>(BALLPOSITION - PR * FACTOR);
    if (BALLPOSITION < 1 || BALLPOSITION > 119) {
      // Past the end line: no cap at the end zone for a punt.
      CHANGEPOSSESSION();
      TOUCHBACK();
    } else {
      CLEAR_BOTTOM_WINDOW();
      RUN_BACK_THE_KICK();
      DOWN = 0;
    }
  }
  DISPLAY_FIELD();
  if (!RECOVERED) {
    DOWN = 0;
    YTG = 10;
  }
  PR = 0;
  if (!BLOCKEDKICK) LTG = BALLPOSITION;
  CLOCKSTOPPED = true;
}

void FIELD_GOAL_ATTEMPT() {
  HOME();
  GET_DISTANCE_TO_GOAL_LINE();
  DISTANCE = static_cast<int16_t>(pf::RANDOM(TMOFFSET[POSSESSION].FG) + 1);
  RUN_OFF_SECONDS(DISTANCE_TO_GOAL_LINE / 10 + 2);
  KICK_SOUND();
  if (pf::RANDOM(50) == 1) {
    KICKBLOCKED();
    return;
  }
  // With an FG of 60 and 15 yards to the goal line, draws of 1 to 45 out of 60 are good. From FG
  // yards or farther no draw is.
  if (TMOFFSET[POSSESSION].FG - DISTANCE_TO_GOAL_LINE >= DISTANCE) {
    pf::write_int(DISTANCE_TO_GOAL_LINE + 16);
    pf::writeln(" yard kick was good.");
    if (POSSESSION == TEAM1) SOUND_BUGLE();
    TMOFFSET[POSSESSION].SCORE[QUARTER] += 3;
    UPDATE_SCORES();
    // Settling for three from inside the 10 (short of 20 or beyond 100) lets the
    // kicking side down; a field goal from farther out lifts it.
    const bool from_inside_ten =
        (POSSESSION == TEAM2 && BALLPOSITION < 20) || (POSSESSION == TEAM1 && BALLPOSITION > 100);
    ADJUST_MOMENTUM(static_cast<int16_t>((from_inside_ten ? -10 : 10) * FACTOR));
    // This gives 75 or 45, which is 35 yards from the kicker's own goal line at 110 or 10. KICKOFF
    // does not place the ball, so it must be set first.
    BALLPOSITION = static_cast<int16_t>(60 + 15 * FACTOR);
    pf::delay(750);
    DISPLAY_FIELD();
    CHANCE_OF_FUMBLE = false;
    if (!GAME_OVER && !HALF_IS_OVER()) KICKOFF();
  } else {
    pf::write("Kick was no good");
    pf::delay(750);
    // A miss from inside the 20 is brought out to it: 60 - 30 = 30 when FACTOR is 1. The spot
    // needs the kicker's FACTOR, so it comes before CHANGEPOSSESSION.
    if (BALLPOSITION < 30 || BALLPOSITION > 90)
      BALLPOSITION = static_cast<int16_t>(60 - 30 * FACTOR);
    DISPLAY_FIELD();
    CHANGEPOSSESSION();
  }
  CLEAR_LINE_SIX();
  CLOCKSTOPPED = true;
  YTG = 10;
}

void KICKBLOCKED() {
  BLOCKEDKICK = true;
  PR = static_cast<int16_t>(8 - pf::RANDOM(17));
  CLEAR_LINE_SIX();
  pf::write("Blocked Kick !       ");
  pf::delay(750);
  // Momentum and the bounce of -8 to 8 yards are both reckoned in the kickers' direction, so they
  // come before any change of possession.
  ADJUST_MOMENTUM(static_cast<int16_t>(-25 * FACTOR));
  BALLPOSITION = static_cast<int16_t>(BALLPOSITION - PR * FACTOR);
  const bool kickers_ball = pf::RANDOM(2) == 0;
  if (kickers_ball) {
    pf::write("Recovered.");
    RECOVERED = true;
  } else {
    pf::write("Turnover");
    CHANGEPOSSESSION();
  }
  if (pf::RANDOM(2) == 1) {
    // BROKENFIELDRUN adds to PR, and the bounce is already in BALLPOSITION.
    PR = 0;
    BROKENFIELDRUN();
    BALLPOSITION = static_cast<int16_t>(BALLPOSITION - PR * FACTOR);
    CLEAR_LINE_SIX();
    pf::write("The ball is advanced ");
    pf::write_int(PR);
    pf::write(" yards.");
    if (!kickers_ball) LTG = BALLPOSITION;
  }
  RUN_OFF_SECONDS(ELAPSED_TIME() + 5);
  PR = 0;
  CLOCKSTOPPED = true;
  pf::delay(750);
  CLEAR_LINE_SIX();
}
