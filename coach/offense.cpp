#include "coach/offense.h"

#include <algorithm>
#include <cmath>

#include "data/plays.h"
#include "data/tendencies.h"
#include "game/time_outs.h"
#include "platform/random.h"
#include "play/bookkeeping.h"

namespace {

bool between(int value, int low, int high) { return value >= low && value <= high; }

// One of the plays first to last, at random.
int16_t any_play(int16_t first, int16_t last) {
  return static_cast<int16_t>(pf::RANDOM(last - first + 1) + first);
}

void add_to_runs(int amount) {
  for (int a = C; a <= E; ++a) TEMPSELECT[a] = static_cast<int16_t>(TEMPSELECT[a] + amount);
}

// The computer hurries in the second quarter whatever the score: points before
// the half are worth having and a lead needs no protecting once the clock
// resets. In the fourth it hurries only when trailing or tied; with a lead it
// runs the clock instead.
bool needs_points() { return QUARTER == 2 || POINTSPREAD <= 0; }

// Down & Out, Down & In and the Bomb: too deep to throw near the goal line.
bool is_long_pass(int16_t called) { return between(called, play::DOWN_AND_OUT, play::BOMB); }

}  // namespace

void GET_COMPUTER_OFFENSE() {
  CHOICE = C;
  if (TOTALPLAYS == 0) TOTALPLAYS = 1;
  const int16_t index = std::clamp<int16_t>(SITUATION_INDEX(), 1, 10);
  // Trailing late in the game: save the seconds between plays.
  if (DOWN > 1 && HURRY_UP && !CLOCKSTOPPED) COMPUTER_TIME_OUT();
  TEMPSELECT = DCALLS[index];
  ADJUST_TEMP_VARIABLE();
  CHOOSE_AREA_TO_ATTACK();
  switch (CHOICE) {
    case C:
      RUN_OVER_CENTER();
      break;
    case OT:
      RUN_OFF_TACKLE();
      break;
    case E:
      RUN_WIDE();
      break;
    case S:
      SHORT_PASS();
      break;
    case M:
      MEDIUM_PASS();
      break;
    case L:
      LONG_PASS();
      break;
  }
  if (DOWN == 4)
    SELECT_FOURTH_DOWN_PLAY();
  else
    ADJUST_FOR_SITUATION();
}

void ADJUST_TEMP_VARIABLE() {
  const TEAM_RECORD_TYPE& me = TMOFFSET[TEAM1];

  MIXNUMBER = static_cast<int16_t>(pf::RANDOM(100) + 1);
  if (me.MIX > MIXNUMBER) {
    if (DOWN < 3 || (DOWN == 3 && YTG < me.RUN / 3.0 + 3.5)) add_to_runs(-15);
  }
  if (me.MIX < MIXNUMBER) {
    for (int a = S; a <= L; ++a) TEMPSELECT[a] = static_cast<int16_t>(TEMPSELECT[a] - 20);
  }

  // How often the player spreads the line: run inside against a spread-minded
  // player, wide against a tight one.
  const int16_t product = static_cast<int16_t>(SETCALLS[SPREAD] * 100);
  const int16_t s = static_cast<int16_t>(product / static_cast<int>(TOTALPLAYS));
  if (SETCALLS[SPREAD] > SETCALLS[TIGHT]) {
    TEMPSELECT[E] = static_cast<int16_t>(TEMPSELECT[E] + s);
    TEMPSELECT[C] = static_cast<int16_t>(TEMPSELECT[C] - s);
  } else {
    TEMPSELECT[E] = static_cast<int16_t>(TEMPSELECT[E] - s);
    TEMPSELECT[C] = static_cast<int16_t>(TEMPSELECT[C] + s);
  }

  if (between(BALLPOSITION, 11, 30)) {
    TEMPSELECT[L] = 100;
  } else if (between(BALLPOSITION, 75, 99)) {
    TEMPSELECT[L] = static_cast<int16_t>((TEMPSELECT[L] + 1) * 10);
  } else if (between(BALLPOSITION, 100, 109)) {
    TEMPSELECT[L] = 100;
    for (int a = C; a <= E; ++a) TEMPSELECT[a] = static_cast<int16_t>(TEMPSELECT[a] / 2);
  }

  if (DOWN == 2 && YTG < 4) {
    for (int a = C; a <= S; ++a) TEMPSELECT[a] = static_cast<int16_t>(TEMPSELECT[a] * 3);
    if (pf::RANDOM(10) >= 3) {
      TEMPSELECT[L] = static_cast<int16_t>(TEMPSELECT[L] - 10);
      TEMPSELECT[M] = static_cast<int16_t>(TEMPSELECT[M] - 5);
    }
  }

  // Protecting a lead: with little time left for each touchdown ahead, keep
  // the ball on the ground.
  const bool mix_below = me.MIX < pf::RANDOM(120);
  const long lead = std::lround(POINTSPREAD / 7.0);
  const int rest = (4 - QUARTER) * 15 + MINUTES;
  if (rest <= 3 * lead) {
    if (mix_below) add_to_runs(4);
    add_to_runs(-5);
  }
}

void CHOOSE_AREA_TO_ATTACK() {
  CHOICE = C;
  // Lowest weight; on a tie the later area when the distance per down is long.
  const bool long_yardage = static_cast<double>(YTG) / DOWN > 3.0;
  for (int a = OT; a <= L; ++a) {
    if (TEMPSELECT[a] < TEMPSELECT[CHOICE])
      CHOICE = static_cast<AREATYPE>(a);
    else if (TEMPSELECT[a] == TEMPSELECT[CHOICE] && long_yardage)
      CHOICE = static_cast<AREATYPE>(a);
  }
  // The last entry of each row is never drawn here.
  if (pf::RANDOM(18) < 2) CHOICE = NEWPLAY[CHOICE][pf::RANDOM(20) + 1];
  K = static_cast<int16_t>(pf::RANDOM(6) + 1);
}

void RUN_OVER_CENTER() {
  if (between(BALLPOSITION, 36, 100)) {
    OPLAY = K == 2 ? play::QB_KEEP : play::DIVE;
  } else {
    static constexpr RANGE_ARRAY<int16_t, 1, 6> NEAR_GOALS{{{4, 4, 9, 6, 1, 1}}};
    OPLAY = NEAR_GOALS[K];
  }
}

void RUN_OFF_TACKLE() {
  if (between(BALLPOSITION, 11, 20)) {
    OPLAY = play::QB_KEEP;
  } else if (between(BALLPOSITION, 21, 35)) {
    OPLAY = K == 1 ? play::COUNTER : play::OFF_TACKLE;
  } else if (K <= 4) {
    OPLAY = play::COUNTER;
  } else if (K == 5) {
    OPLAY = play::OFF_TACKLE;
  } else {
    OPLAY = any_play(play::DIVE, play::FLAT_PASS);
  }
}

void RUN_WIDE() {
  if (between(BALLPOSITION, 11, 20)) {
    OPLAY = play::END_RUN;
  } else if (between(BALLPOSITION, 21, 35)) {
    OPLAY = K <= 2 ? play::END_RUN : play::SWEEP;
  } else if (between(BALLPOSITION, 36, 100)) {
    const int d = pf::RANDOM(10) + 1;
    if (d == 1)
      OPLAY = play::STOP_AND_GO;
    else if (d <= 6)
      OPLAY = play::SWEEP;
    else if (d == 7)
      OPLAY = play::PITCH_OUT;
    else if (d <= 9)
      OPLAY = play::END_RUN;
    else
      OPLAY = pf::RANDOM(6) == 1 ? play::REVERSE : play::SCREEN;
  } else if (between(BALLPOSITION, 101, 110)) {
    OPLAY = K <= 3 ? play::SWEEP : play::END_RUN;
  }
}

void SHORT_PASS() {
  if (TMOFFSET[TEAM1].MIX > 85)
    OPLAY = any_play(play::DIVE, play::SHUTTLE);
  else
    OPLAY = static_cast<int16_t>(play::SHUTTLE + K);  // Slant Pass to Drag Pass
}

void MEDIUM_PASS() {
  if (between(BALLPOSITION, 11, 20) || between(BALLPOSITION, 46, 90)) {
    if (K <= 5) {
      OPLAY = static_cast<int16_t>(play::FLAT_PASS + K);  // Drag Pass to Stop & Go
    } else {
      // Any play from Dive to Stop & Go; a draw of 0 keeps the call.
      const int16_t draw = pf::RANDOM(play::STOP_AND_GO + 1);
      if (draw != play::NONE) OPLAY = draw;
    }
  } else if (between(BALLPOSITION, 21, 45) || between(BALLPOSITION, 91, 110)) {
    OPLAY = static_cast<int16_t>(K <= 4 ? play::FLAT_PASS + K : play::STOP_AND_GO);
  }
}

void LONG_PASS() {
  if (between(BALLPOSITION, 31, 45) || between(BALLPOSITION, 76, 100)) {
    OPLAY = K <= 5 ? play::DOWN_AND_OUT : play::HOOK_PASS;
  } else if (between(BALLPOSITION, 46, 75)) {
    OPLAY = static_cast<int16_t>(play::LOOK_IN_PASS + K);  // Comeback Pass to Bomb
  }
}

void SELECT_FOURTH_DOWN_PLAY() {
  OPLAY = (YTG == 1 && BALLPOSITION > 51) ? play::QB_SNEAK : play::PUNT;
  if (BALLPOSITION > 70) OPLAY = play::PLACE_KICK;
}

void ADJUST_FOR_SITUATION() {
  if (DOWN == 3) {
    const bool short_call = is_running_play(OPLAY) || OPLAY == play::SHUTTLE ||
                            between(OPLAY, play::SLANT_PASS, play::DRAG_PASS);
    if (short_call && YTG > 10 - TMOFFSET[TEAM1].RUN)
      OPLAY = any_play(play::SCREEN, play::COMEBACK_PASS);
    // A quick kick from deep in its own end on third and long.
    if (pf::RANDOM(50) < 10 && YTG > 10 && BALLPOSITION < 30) OPLAY = play::PUNT;
  }
  if (is_long_pass(OPLAY) && BALLPOSITION >= 92)
    OPLAY = any_play(play::SLANT_PASS, play::STOP_AND_GO);
  if ((QUARTER == 2 || QUARTER == 4) && MINUTES < 5 && needs_points()) TWOMINUTEOFFENSE();
  if (!is_table_play(OPLAY)) OPLAY = any_play(play::DIVE, play::BOMB);
}

void TWOMINUTEOFFENSE() {
  if (DOWN < 1 || DOWN > 3) return;

  K = static_cast<int16_t>(pf::RANDOM(16) + 1);
  if (DOWN == 2 && YTG < 3) {
    if (BALLPOSITION < 95) K += 2;
    if (BALLPOSITION > 94) K -= 2;
  }
  if (DOWN == 3 && YTG < 3) K -= 2;
  if (BLITZCALLS[CBBLITZ] + BLITZCALLS[LBBLITZ] + BLITZCALLS[SAFETYBLITZ] > BLITZCALLS[STANDARD])
    K -= 2;
  if (COVERAGECALLS[ZONE] > COVERAGECALLS[MANTOMAN]) K += 2;
  K = std::clamp<int16_t>(K, 0, 16);

  static constexpr RANGE_ARRAY<int16_t, 0, 16> BY_K{
      {{3, 6, 9, 11, 12, 15, 15, 16, 16, 17, 19, 20, 21, 21, 22, 23, 25}}};
  OPLAY = BY_K[K];

  switch (pf::RANDOM(6)) {
    case 1:
      OPLAY = play::LOOK_IN_PASS;
      break;
    case 2:
      OPLAY = play::COMEBACK_PASS;
      break;
    case 3:
      OPLAY = play::HOOK_PASS;
      break;
    case 4:
    case 5:
      OPLAY = play::STOP_AND_GO;
      break;
    default:
      break;
  }

  // The last seconds of the quarter; a later rule overrides an earlier one.
  if (MINUTES == 0 && SECONDS < 10) {
    if (POINTSPREAD >= -3 && BALLPOSITION > 65) OPLAY = play::PLACE_KICK;
    if ((POINTSPREAD < 0 && BALLPOSITION > 64) || (POINTSPREAD < -3 && BALLPOSITION < 90))
      OPLAY = play::BOMB;
    if (POINTSPREAD < -3 && BALLPOSITION > 90) OPLAY = play::STOP_AND_GO;
  }

  if (is_long_pass(OPLAY) && BALLPOSITION > 90)
    OPLAY = any_play(play::SLANT_PASS, play::STOP_AND_GO);
}
