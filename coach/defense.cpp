#include "coach/defense.h"

#include <algorithm>

#include "data/defenses.h"
#include "data/tendencies.h"
#include "game/time_outs.h"
#include "platform/random.h"
#include "play/bookkeeping.h"

void GET_COMPUTER_DEFENSE() {
  SETUP_LOCAL_VARIABLES();
  // The player leads late in a half and would like the clock to run.
  if (DOWN > 1 && SLOW_DOWN && !CLOCKSTOPPED) COMPUTER_TIME_OUT();
  ADJUST_VARIABLE_FOR_SITUATION();
  CHOOSE_AREA_TO_DEFEND();

  DSET = SPREAD;
  DEFENSE = static_cast<int16_t>(CHOICE) + 1;
  if (pf::RANDOM(10) < 3) DEFENSE = 7;

  // The team's own preferred alignment, if it names one; otherwise the
  // alignment that suits the guess. A value outside the table counts as none.
  DPLAY = TMOFFSET[TEAM1].DEF;
  if (DPLAY < 1 || DPLAY > 9) {
    static constexpr RANGE_ARRAY<int16_t, C, L> BY_GUESS{{{6, 2, 2, 1, 4, 5}}};
    DPLAY = BY_GUESS[CHOICE];
  }

  ADJUST_DEFENSE_FOR_SITUATION();
  SELECT_PASS_COVERAGE();
  SELECT_PASS_RUSH();
}

void SETUP_LOCAL_VARIABLES() {
  CHOICE = C;
  BLITZ = false;
  if (TOTALPLAYS == 0) TOTALPLAYS = 1;
  const int16_t index = std::clamp<int16_t>(SITUATION_INDEX(), 1, 10);
  TEMPSELECT = OCALLS[index];
}

void ADJUST_VARIABLE_FOR_SITUATION() {
  if (BALLPOSITION < 20) {
    // Inside the 10 the player has little room for wide runs and passes.
    for (int a = E; a <= L; ++a) TEMPSELECT[a] = static_cast<int16_t>(TEMPSELECT[a] / 4);
  }
  if (BALLPOSITION >= 20 && BALLPOSITION <= 45)
    TEMPSELECT[L] = static_cast<int16_t>(TEMPSELECT[L] / 10);
  if (BALLPOSITION < 30 || BALLPOSITION > 90) TEMPSELECT[L] = 0;
}

void CHOOSE_AREA_TO_DEFEND() {
  CHOICE = C;
  // Highest weight; on a tie the later area when the distance per down is long.
  const bool long_yardage = static_cast<double>(YTG) / DOWN > 3.0;
  for (int a = OT; a <= L; ++a) {
    if (TEMPSELECT[a] > TEMPSELECT[CHOICE])
      CHOICE = static_cast<AREATYPE>(a);
    else if (TEMPSELECT[a] == TEMPSELECT[CHOICE] && long_yardage)
      CHOICE = static_cast<AREATYPE>(a);
  }
  if (pf::RANDOM(6) < 2) CHOICE = NEWPLAY[CHOICE][pf::RANDOM(21) + 1];
}

void ADJUST_DEFENSE_FOR_SITUATION() {
  if (BALLPOSITION >= 10 && BALLPOSITION <= 25) DSET = TIGHT;
  if (BALLPOSITION < 21) DEFENSE = static_cast<int16_t>(pf::RANDOM(3) + 1);
  if (BALLPOSITION < 14) DEFENSE = pf::RANDOM(3);
  if (DOWN == 4 && YTG < 3) {
    DEFENSE = 0;
    DSET = NORMAL;
  }
}

void SELECT_PASS_COVERAGE() {
  PASSCOVERAGE = DEFENSES[DPLAY].COVERAGE;
  if (BALLPOSITION < 30 || CHOICE == L || BALLPOSITION > 90 || YTG > 10) {
    PASSCOVERAGE = MANTOMAN;
    BLITZ = true;
  }
}

void SELECT_PASS_RUSH() {
  PASSRUSH = STANDARD;
  if (YTG > 10 && DOWN > 1) BLITZ = true;
  // A quarterback who scrambles poorly invites the rush.
  K = static_cast<int16_t>(TMOFFSET[TEAM2].SCRAM + pf::RANDOM(12) + 1);
  if (K < 3) BLITZ = true;
  if (BLITZ) {
    static constexpr RANGE_ARRAY<RUSH_TYPE, C, L> BY_GUESS{
        {{SAFETYBLITZ, CBBLITZ, SAFETYBLITZ, SAFETYBLITZ, LBBLITZ, LBBLITZ}}};
    PASSRUSH = BY_GUESS[CHOICE];
  }
  if (PASSRUSH != STANDARD) DSET = SPREAD;
}
