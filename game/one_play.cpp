/*
 * Carries one play from the calls to the new ball position. The side in possession decides who
 * calls the offense and who the defense, and OPLAY then picks the offset record and the routine
 * that resolves the play. The yards in PR move the ball only after the results and any live-ball
 * foul are handled.
 */
#include "game/one_play.h"

#include "coach/defense.h"
#include "coach/offense.h"
#include "data/plays.h"
#include "input/play_calling.h"
#include "play/bookkeeping.h"
#include "play/fouls.h"
#include "play/kicks.h"
#include "play/passes.h"
#include "play/runs.h"
#include "screen/field.h"
#include "screen/results.h"
#include "screen/windows.h"

namespace {

// Play 12 is play 11 with SHUTTLE_PASS set first. Numbers without a branch, such as 0 and 26 to
// 28, do nothing.
void RESOLVE_BY_PLAY_NUMBER() {
  if (OPLAY >= 1 && OPLAY <= 10) {
    RUNNING_PLAY();
  } else if (OPLAY == 11) {
    SCREEN_PASS();
  } else if (OPLAY == 12) {
    SHUTTLE_PASS = true;
    SCREEN_PASS();
  } else if (OPLAY >= 13 && OPLAY <= 25) {
    PASS_PLAY();
  } else if (OPLAY == 29) {
    SNEAK();
  } else if (OPLAY == 30) {
    QB_FLOP();
  } else if (OPLAY == 31) {
    DELIBERATE_SAFETY();
  } else if (OPLAY == 32) {
    INCOMPLETEPASS();
  } else if (OPLAY == 33) {
    PUNT_ATTEMPT();
  } else if (OPLAY == 34) {
    FIELD_GOAL_ATTEMPT();
  }
}

// A punt or field goal whose kickoff return scored has played a whole try
// inside it, with its own per-play reset and calls. Put back what the outer
// play was, so its result, ball movement and clock follow the kick and not
// the try.
void RESTORE_PLAY_AFTER_NESTED_TRY(int16_t called_play, int16_t alignment) {
  OPLAY = called_play;
  DPLAY = alignment;
  TEMPOFFSETS = PLAYOFFSETS[called_play];
  OUTOFBOUNDS = false;
  INCOMPLETE = false;
  COMPLETION = false;
  SCRAMBLE = false;
  PASSINTERCEPTED = false;
  BALLFUMBLED = false;
  SHUTTLE_PASS = false;
  WB = false;
  TRIPLE = false;
  LIVEBALL_FOUL = false;
  // With PR at 0 the try's yards cannot shift the ball when RESOLVE_ONE_PLAY applies them.
  PR = 0;
}

}  // namespace

void RESOLVE_ONE_PLAY() {
  CLEAR_LINE_SIX();
  RE_INITIALIZE_VARIABLES();
  SHOW_HUDDLE();

  if (POSSESSION == TEAM2) {
    GET_COMPUTER_DEFENSE();
    GET_PLAYER_OFFENSE();
  } else {
    GET_COMPUTER_OFFENSE();
    if (OPLAY != 33 && OPLAY != 34) GET_PLAYER_DEFENSE();
  }

  if (OPLAY == 33 || OPLAY == 34) {
    DEFENSE = 7;
    DPLAY = OPLAY == 34 ? 8 : 7;
  }

  if (OPLAY >= 1 && OPLAY <= 34) {
    TEMPOFFSETS = PLAYOFFSETS[OPLAY];
  } else {
    // No play this cycle: an empty record, like the table's unused rows.
    TEMPOFFSETS = OFFENSE_RECORD{};
  }

  CLEAR_LINE_SIX();
  RECORDSELECTIONS();
  WIND_DOWN_CLOCK();

  PENALTY = 0;
  CLOCKSTOPPED = false;
  if (OPLAY == 0) DPLAY = 0;

  if (DPLAY != 0) {
    SELECTIONS();
    CLEAR_LINE_SIX();
    DISPLAY_FIELD();
    DISPLAYTEAMS();
    CHECK_FOR_PENALTY();
    if (DEADBALL_FOUL) OFFSIDES();
  }

  // A cycle without an alignment must not reach a play routine, so OPLAY is zeroed as well.
  if (DPLAY == 0) {
    OPLAY = 0;
  } else {
    SETPLAYOFFSETS();
  }

  BLITZ = PASSRUSH != STANDARD;

  const int16_t called_play = OPLAY;
  const int16_t alignment = DPLAY;
  // Saved before the play because a nested try overwrites the calls; a changed TOTALPLAYS
  // afterwards shows that one took place.
  const uint16_t plays_before = TOTALPLAYS;
  RESOLVE_BY_PLAY_NUMBER();
  if ((called_play == 33 || called_play == 34) && TOTALPLAYS != plays_before)
    RESTORE_PLAY_AFTER_NESTED_TRY(called_play, alignment);

  DISPLAY_RESULTS();

  if (LIVEBALL_FOUL) {
    // The ball has not moved yet, so its end spot is worked out here: from 15 with PR 7 and FACTOR
    // 1 it is 8, inside 0 to 10, and the foul is skipped.
    const int spot = BALLPOSITION - PR * FACTOR;
    const bool in_end_zone = (spot >= 0 && spot <= 10) || (spot >= 110 && spot <= 120);
    if (!in_end_zone) LIVEBALLFOUL();
  }

  if (DPLAY != 0) BALLPOSITION = static_cast<int16_t>(BALLPOSITION - PR * FACTOR);

  // PENALTY is tested before negative values are cleared, so a negative one still stops the clock.
  CLOCKSTOPPED = PENALTY != 0 || OUTOFBOUNDS || INCOMPLETE || PASSINTERCEPTED || BLOCKEDKICK;
  if (PENALTY < 0) PENALTY = 0;
}
