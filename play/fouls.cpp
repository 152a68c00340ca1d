#include "play/fouls.h"

#include <cstdlib>

#include "data/plays.h"
#include "input/prompts.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "play/bookkeeping.h"
#include "screen/field.h"
#include "screen/menus.h"
#include "screen/scoreboard.h"
#include "screen/sounds.h"
#include "screen/windows.h"

namespace {

uint8_t upper(uint8_t ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 32) : ch; }

// The player's "1" (result of the play) or "2" (penalty) into CH.
void READ_PLAYER_CHOICE() {
  CLEAR_KBD();
  VALIDOPTION = false;
  pf::set_prompt(prompts::PENALTY_OR_RESULT);
  while (!VALIDOPTION) {
    CH = upper(pf::read_key());
    VALIDOPTION = CH == '1' || CH == '2';
  }
}

// The computer's answer to the player's live-ball foul: true takes the penalty.
bool COMPUTER_TAKES_PENALTY() {
  if (POSSESSION == TEAM2) {
    // The computer defends: a first down is always taken away; a short gain or
    // a failed third down stands, unless the gain was more than 2 yards in the
    // computer's half.
    if (BALLPOSITION - PR < LTG) return true;
    bool penalty = true;
    if (PR < 4 || DOWN == 3) penalty = false;
    if (PR > 2 && BALLPOSITION < 50) penalty = true;
    return penalty;
  }
  // The computer has the ball: it keeps a first-down gain longer than the
  // penalty and otherwise takes the yards.
  if (BALLPOSITION + PR >= LTG) return PR <= PENALTY;
  return true;
}

}  // namespace

void CHECK_FOR_PENALTY() {
  DEADBALL_FOUL = false;
  ROUGHING_OCCURS = false;
  PASS_INTERFERENCE_OCCURS = false;
  LIVEBALL_FOUL = false;
  PERSONAL_FOUL_OCCURS = false;
  CHANCE_OF_FUMBLE = false;
  const int16_t a = pf::RANDOM(240);
  if (a >= 1 && a <= 6) {
    DEADBALL_FOUL = true;
  } else if (a == 7) {
    if (OPLAY == play::PUNT) ROUGHING_OCCURS = true;
  } else if (a == 8) {
    if (play::between(OPLAY, play::SWEEP, play::COMEBACK_PASS)) PASS_INTERFERENCE_OCCURS = true;
  } else if (a >= 9 && a <= 17) {
    if (play::between(OPLAY, play::DIVE, play::COMEBACK_PASS)) LIVEBALL_FOUL = true;
  } else if (a >= 18 && a <= 20) {
    PERSONAL_FOUL_OCCURS = true;
  } else {
    CHANCE_OF_FUMBLE = true;
  }
}

void OFFSIDES() {
  PR = 0;
  DPLAY = 0;
  CLOCKSTOPPED = true;
  PENALTY = 5;
  WHISTLE();
  CLEAR_BOTTOM_WINDOW();
  if (pf::RANDOM(2) == 0) {
    OFFEND = POSSESSION;
    pf::writeln("Illegal Procedure ");
  } else {
    OFFEND = DEFENDER;
    pf::write("Offsides ");
  }
  pf::write("Against ");
  pf::writeln(TMOFFSET[OFFEND].TEAMNAME);
  CHECK_DISTANCE();
  IMPLEMENT_PENALTY();
  PRESSKEY();
}

void LIVEBALLFOUL() {
  CLOCKSTOPPED = true;
  CLEAR_BOTTOM_WINDOW();
  const int16_t b = static_cast<int16_t>(pf::RANDOM(25) + 1);
  PENALTY = b <= 18 ? 5 : b <= 22 ? 10 : 15;

  bool take_penalty;
  if (pf::RANDOM(2) == 0) {
    OFFEND = TEAM1;
    CHECK_DISTANCE();
    pf::writeln("Penalty on the Play.");
    pf::writeln("Select an option by number.\n\r");
    pf::write("1. Result of Play (");
    pf::write_int(PR);
    pf::writeln(" yards).\n\r");
    pf::write("2. Penalty (");
    pf::write_int(PENALTY);
    pf::writeln(" yards).\n\r");
    READ_PLAYER_CHOICE();
    take_penalty = CH == '2';
  } else {
    OFFEND = TEAM2;
    CHECK_DISTANCE();
    pf::writeln("Penalty against you on the\n\rplay.");
    pf::writeln();
    pf::writeln("I elect to take ");
    take_penalty = COMPUTER_TAKES_PENALTY();
    if (take_penalty) {
      pf::write("the penalty (");
      pf::write_int(PENALTY);
      pf::writeln(" yards).");
    } else {
      pf::writeln("the result of the play.");
    }
    PRESSKEY();
  }

  if (take_penalty) {
    DPLAY = 0;
    IMPLEMENT_PENALTY();
  } else {
    BALLPOSITION = static_cast<int16_t>(BALLPOSITION - PR * FACTOR);
    PENALTY = -1;
  }
  PR = 0;
  DISPLAY_FIELD();
}

void PASSINTERFERENCECHECK() {
  DPLAY = 0;
  CLOCKSTOPPED = true;
  OFFEND = DEFENDER;
  UPDATE_STATS(5, -1);
  // The spot of the foul, but never closer than the 1-yard line.
  PENALTY = DISTANCE;
  if (POSSESSION == TEAM1 && BALLPOSITION + DISTANCE >= 110)
    PENALTY = static_cast<int16_t>(109 - BALLPOSITION);
  if (POSSESSION == TEAM2 && BALLPOSITION - DISTANCE <= 10)
    PENALTY = static_cast<int16_t>(BALLPOSITION - 11);
  WHISTLE();
  CLEAR_BOTTOM_WINDOW();
  pf::write("Defensive Pass Interference.  ");
  pf::write_int(PENALTY);
  pf::writeln();
  pf::writeln("yards and automatic first down.");
  pf::delay(800);
  IMPLEMENT_PENALTY();
  LTG = BALLPOSITION;
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
}

void ROUGHINGTHEKICKER() {
  // The punt is simply not counted: the kick procedure counts it only after
  // this check.
  PENALTY = 15;
  OFFEND = DEFENDER;
  DPLAY = 0;
  CLOCKSTOPPED = true;
  WHISTLE();
  CLEAR_BOTTOM_WINDOW();
  pf::write("Roughing the kicker.  ");
  pf::write_int(PENALTY);
  pf::writeln();
  pf::write("yards and automatic first down.");
  PRESSKEY();
  CHECK_DISTANCE();
  IMPLEMENT_PENALTY();
  LTG = BALLPOSITION;
}

void PERSONALFOUL() {
  PERSONAL_FOUL_OCCURS = true;
  PR = 0;
  PENALTY = 15;
  OFFEND = pf::RANDOM(2) == 0 ? TEAM1 : TEAM2;
  if (OFFEND == POSSESSION) YTG = static_cast<int16_t>(YTG + 15);
  CLEAR_LINE_SIX();
  CLEAR_BOTTOM_WINDOW();
  pf::write("Personal foul by ");
  pf::write(TMOFFSET[OFFEND].TEAMNAME);
  pf::writeln("\n\r15 yard penalty.");
  PRESSKEY();
  CHECK_DISTANCE();
  IMPLEMENT_PENALTY();
  // Enforced now; the down check that follows counts the play's down once.
  PENALTY = 0;
  PERSONAL_FOUL_OCCURS = false;
}

void DELAY_OF_GAME_PENALTY() {
  PENALTY = 5;
  CLOCKSTOPPED = true;
  PLAYCLOCK = 25;
  WRITE_PLAY_CLOCK();
  VALIDPLAY = false;
  CH = 0;
  OFFEND = TEAM2;
  TMOFFSET[TEAM2].STATS[10] += 1;
  TMOFFSET[TEAM2].STATS[11] += 5;

  WHISTLE();
  CLEAR_BOTTOM_WINDOW();
  pf::text_background(1);
  pf::writeln("Delay of Game.\n\r5 Yard Penalty.");
  pf::delay(750);
  PRESSKEY();

  // Five yards toward the player's goal line, half the distance inside the 10.
  if (BALLPOSITION < 100)
    BALLPOSITION = static_cast<int16_t>(BALLPOSITION + 5);
  else
    BALLPOSITION = static_cast<int16_t>((BALLPOSITION + 110) / 2);
  CHECK_FOR_FIRST_DOWN();
  YTG = static_cast<int16_t>(std::abs(BALLPOSITION - LTG));

  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  SHOW_YARDS_TO_GO();
  DISPLAY_FIELD();
  pf::text_background(0);
  CLEAR_LINE_SIX();
  SHOW_HUDDLE();
  if (POSSESSION == TEAM2)
    SHOW_AVAILABLE_OFFENSES();
  else
    DISPLAY_DEFENSE_SELECTION_SCREEN();
}

void CHECK_DISTANCE() {
  // Never more than half the distance to the offender's own goal line, and
  // never a negative distance that would push the ball deeper.
  if (OFFEND == TEAM1 && 2 * PENALTY + 10 > BALLPOSITION)
    PENALTY = static_cast<int16_t>((BALLPOSITION - 10) / 2);
  if (OFFEND == TEAM2 && 110 - 2 * PENALTY < BALLPOSITION)
    PENALTY = static_cast<int16_t>((110 - BALLPOSITION) / 2);
  if (PENALTY < 0) PENALTY = 0;
}

void IMPLEMENT_PENALTY() {
  PENALTY = static_cast<int16_t>(std::abs(PENALTY));
  if (POSSESSION == OFFEND) YTG = static_cast<int16_t>(YTG + PENALTY);
  TMOFFSET[OFFEND].STATS[10] += 1;
  TMOFFSET[OFFEND].STATS[11] += PENALTY;
  const int16_t mult = TMOFFSET[OFFEND].MULTIPLIER;
  ADJUST_MOMENTUM(static_cast<int16_t>(-mult * PENALTY));
  BALLPOSITION = static_cast<int16_t>(BALLPOSITION + mult * PENALTY);
  CLOCKSTOPPED = true;
}
