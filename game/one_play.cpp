#include "game/one_play.h"

#include "data/plays.h"
#include "play/bookkeeping.h"
#include "play/fouls.h"
#include "play/kicks.h"
#include "play/passes.h"
#include "play/runs.h"
#include "play/scrimmage.h"
#include "screen/field.h"
#include "screen/results.h"
#include "screen/windows.h"

namespace {

void RESOLVE_BY_PLAY_NUMBER() {
  switch (OPLAY) {
    case play::QB_SNEAK:
      SNEAK();
      break;
    case play::QB_FLOP:
      QB_FLOP();
      break;
    case play::SAFETY:
      DELIBERATE_SAFETY();
      break;
    case play::INCOMPLETE_PASS:
      INCOMPLETEPASS();
      break;
    case play::PUNT:
      PUNT_ATTEMPT();
      break;
    case play::PLACE_KICK:
      FIELD_GOAL_ATTEMPT();
      break;
    default:
      RESOLVE_RUN_OR_PASS();
      break;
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

  GET_CALLS(false);

  // Special teams: the kick alignment, whatever was chosen before.
  if (is_kick_play(OPLAY)) {
    DEFENSE = 7;
    DPLAY = OPLAY == play::PLACE_KICK ? 8 : 7;
  }

  if (is_table_play(OPLAY)) {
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
  if (SHOW_CALLS()) {
    CHECK_FOR_PENALTY();
    if (DEADBALL_FOUL) OFFSIDES();
  }

  if (DPLAY == 0) {
    OPLAY = play::NONE;
  } else {
    SETPLAYOFFSETS();
  }

  BLITZ = PASSRUSH != STANDARD;

  const int16_t called_play = OPLAY;
  const int16_t alignment = DPLAY;
  const uint16_t plays_before = TOTALPLAYS;
  RESOLVE_BY_PLAY_NUMBER();
  if (is_kick_play(called_play) && TOTALPLAYS != plays_before)
    RESTORE_PLAY_AFTER_NESTED_TRY(called_play, alignment);

  DISPLAY_RESULTS();

  if (LIVEBALL_FOUL) {
    const int spot = BALLPOSITION - PR * FACTOR;
    const bool in_end_zone = (spot >= 0 && spot <= 10) || (spot >= 110 && spot <= 120);
    if (!in_end_zone) LIVEBALLFOUL();
  }

  if (DPLAY != 0) BALLPOSITION = static_cast<int16_t>(BALLPOSITION - PR * FACTOR);

  CLOCKSTOPPED = PENALTY != 0 || OUTOFBOUNDS || INCOMPLETE || PASSINTERCEPTED || BLOCKEDKICK;
  if (PENALTY < 0) PENALTY = 0;
}
