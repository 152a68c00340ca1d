#include "play/bookkeeping.h"

#include <cstdlib>

#include "data/plays.h"
#include "platform/console.h"
#include "platform/random.h"
#include "screen/scoreboard.h"
#include "screen/sounds.h"
#include "screen/texts.h"
#include "screen/windows.h"

namespace {

// Runs n seconds off the game clock, one second at a time.
void RUN_OFF(int n) {
  for (int i = 0; i < n; ++i) DECREMENT_CLOCK();
}

}  // namespace

void RE_INITIALIZE_VARIABLES() {
  INCOMPLETE = false;
  PR = 0;
  OFFSET = 0;
  PENALTY = 0;
  OPLAY = play::NONE;
  DPLAY = 0;
  DISTANCE = 0;
  GET_DISTANCE_TO_GOAL_LINE();
  DEADBALL_FOUL = false;
  ROUGHING_OCCURS = false;
  PASS_INTERFERENCE_OCCURS = false;
  LIVEBALL_FOUL = false;
  PERSONAL_FOUL_OCCURS = false;
  RECOVERED = false;
  BLOCKEDKICK = false;
  BALLFUMBLED = false;
  PASSINTERCEPTED = false;
  TRIPLE = false;
  WB = false;
  COMPLETION = false;
  SCRAMBLE = false;
  OUTOFBOUNDS = false;
  SHUTTLE_PASS = false;
  CHANCE_OF_FUMBLE = true;
  if (DOWN < 1) DOWN = 1;
  FACTOR = TMOFFSET[POSSESSION].MULTIPLIER;
  POINTSPREAD = TMOFFSET[POSSESSION].SCORE[5] - TMOFFSET[DEFENDER].SCORE[5];
  HURRY_UP = QUARTER == 4 && MINUTES < 6 && POINTSPREAD < 0;
  SLOW_DOWN = (QUARTER == 2 || QUARTER == 4) && MINUTES < 6 && POINTSPREAD > 3;
}

void SETPLAYOFFSETS() {
  OFFSET += (TMOFFSET[POSSESSION].MOMENTUM - TMOFFSET[DEFENDER].MOMENTUM) / 250;

  // The shift group comes from the play number, not from the play's GAP.
  const BANDS* shift = nullptr;
  if (play::between(OPLAY, play::DIVE, play::DRAW) || OPLAY == play::SCREEN) {
    shift = &RUNSHIFTS[DEFENSE][C];
  } else if (play::between(OPLAY, play::OFF_TACKLE, play::COUNTER)) {
    shift = &RUNSHIFTS[DEFENSE][OT];
  } else if (play::between(OPLAY, play::END_RUN, play::REVERSE) || OPLAY == play::SHUTTLE) {
    shift = &RUNSHIFTS[DEFENSE][E];
  } else if (play::between(OPLAY, play::SLANT_PASS, play::OFF_TACKLE_OR_QUICK_OUT)) {
    // Drop-back passes; the range runs on over option codes 26 and 27, which
    // the option read has replaced by a real play before this.
    shift = &PASSSHIFTS[DEFENSE];
  }
  if (shift != nullptr) {
    TEMPOFFSETS.SHORT += (*shift)[S];
    TEMPOFFSETS.MEDIUM += (*shift)[M];
    TEMPOFFSETS.LONG += (*shift)[L];
  }

  OFFSET +=
      TEMPOFFSETS.COVERAGE[PASSCOVERAGE] + TEMPOFFSETS.RUSH[PASSRUSH] + TEMPOFFSETS.LINE[DSET];
}

int16_t SITUATION_INDEX() {
  // Fourth down (and a down past it, before the change of possession) counts
  // as one down left; no down counts as more than the four of a series.
  int downs_left = 4 - DOWN;
  if (downs_left < 1) downs_left = 1;
  if (downs_left > 4) downs_left = 4;
  // No yards to go (or fewer) is the shortest class; the class stays in the
  // coach's tables whatever YTG holds.
  const double value = static_cast<double>(YTG) / downs_left + 0.67;
  if (value < 1.0) return 1;
  if (value >= 10.0) return 10;
  return static_cast<int16_t>(value);
}

void RECORDSELECTIONS() {
  P = SITUATION_INDEX();
  TOTALPLAYS += 1;
  if (POSSESSION == TEAM2) {
    // A cycle with no play (OPLAY 0) has no called play whose gap could be
    // counted, so the player's offensive tally is left alone.
    if (is_table_play(OPLAY)) OCALLS[P][TEMPOFFSETS.GAP] += 1;
    return;
  }
  switch (DEFENSE) {
    case 0:
    case 1:
      AREA = C;
      break;
    case 2:
      AREA = OT;
      break;
    case 3:
      AREA = E;
      break;
    case 4:
      AREA = S;
      break;
    case 5:
      AREA = M;
      break;
    case 6:
      AREA = L;
      break;
    default:
      break;  // balanced: AREA keeps its value and nothing is counted
  }
  if (DEFENSE >= 0 && DEFENSE <= 6) DCALLS[P][AREA] += 1;
  BLITZCALLS[PASSRUSH] += 1;
  COVERAGECALLS[PASSCOVERAGE] += 1;
  SETCALLS[DSET] += 1;
}

void WIND_DOWN_CLOCK() {
  if (CLOCKSTOPPED) return;
  RUN_OFF(7);
  if (!HURRY_UP && PLAYCLOCK >= 15) RUN_OFF(PLAYCLOCK - 14);
}

void OUTOFBOUNDSCHECK() {
  OUTOFBOUNDS = false;
  CLOCKSTOPPED = false;
  P = pf::RANDOM(100);
  if (HURRY_UP) P = P / 3;
  if (SLOW_DOWN) P += 15;
  OUTOFBOUNDS = TEMPOFFSETS.OB + PR >= P;
  if (INCOMPLETE) OUTOFBOUNDS = false;
  CLOCKSTOPPED = OUTOFBOUNDS;
  TEMPOFFSETS.TIME = ELAPSED_TIME();
  RUN_OFF(std::abs(TEMPOFFSETS.TIME));
}

void CHECK_FOR_FIRST_DOWN() {
  if (PENALTY == 0 || PERSONAL_FOUL_OCCURS) DOWN += 1;
  if (FIRST_DOWN()) {
    DOWN = 1;
    LTG = BALLPOSITION - 10 * FACTOR;
    if (LTG < 10) LTG = 10;
    if (LTG > 110) LTG = 110;
    ADJUST_MOMENTUM(FACTOR * 10);
    if (!is_kick_play(OPLAY)) UPDATE_STATS(14, 1);
  }
  SHOW_CURRENT_DOWN();
  YTG = std::abs(BALLPOSITION - LTG);
}

void CHANGEPOSSESSION() {
  if (POSSESSION == TEAM1) {
    POSSESSION = TEAM2;
    FACTOR = 1;
    DEFENDER = TEAM1;
  } else {
    POSSESSION = TEAM1;
    FACTOR = -1;
    SOUND_BUGLE();
    DEFENDER = TEAM2;
  }
  LTG = BALLPOSITION;
  PR = 0;
}

void END_ZONE_CHECK() {
  TD = false;
  SFTY = false;
  if (BALLPOSITION <= 10) {
    if (POSSESSION == TEAM2) {
      TD = true;
    } else if (!PASSINTERCEPTED) {
      SFTY = true;
    }
  }
  if (BALLPOSITION >= 110) {
    if (POSSESSION == TEAM1) {
      TD = true;
    } else if (!PASSINTERCEPTED) {
      SFTY = true;
    }
  }
}

void TOUCHBACK() {
  if (BALLPOSITION < 110 && BALLPOSITION > 10) return;
  CLEAR_BOTTOM_WINDOW();
  pf::writeln("Touchback");
  TBFLAG = true;
  BALLPOSITION = TMOFFSET[POSSESSION].TBSPOT;
  CHANCE_OF_FUMBLE = false;
  PRESSKEY();
}

void GET_DISTANCE_TO_GOAL_LINE() {
  if (POSSESSION == TEAM2) {
    DISTANCE_TO_GOAL_LINE = BALLPOSITION - 10;
  } else {
    DISTANCE_TO_GOAL_LINE = 110 - BALLPOSITION;
  }
}

void LIMITPR() {
  GET_DISTANCE_TO_GOAL_LINE();
  if (PR > DISTANCE_TO_GOAL_LINE) PR = DISTANCE_TO_GOAL_LINE;
}

void UPDATE_STATS(int16_t LINE, int16_t ADJUSTMENT) {
  TMOFFSET[POSSESSION].STATS[LINE] += ADJUSTMENT;
}

void ADJUST_MOMENTUM(int16_t NUMBER) { TMOFFSET[POSSESSION].MOMENTUM += NUMBER; }
