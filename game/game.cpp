#include "game/game.h"

#include "game/endgame.h"
#include "game/one_play.h"
#include "game/quarters.h"
#include "game/start.h"
#include "platform/console.h"
#include "play/bookkeeping.h"
#include "play/fouls.h"
#include "play/kicks.h"
#include "play/scoring.h"
#include "play/turnovers.h"
#include "screen/field.h"
#include "screen/scoreboard.h"

namespace {

bool HALF_HAS_JUST_ENDED() {
  return (QUARTER == 2 || QUARTER == 4) && MINUTES == 0 && SECONDS == 0;
}

bool CLOCK_READS_ZERO() { return MINUTES == 0 && SECONDS == 0; }

}  // namespace

void (*PLAY_CYCLE_WATCH)(bool starting) = nullptr;

void RESOLVE_TD_OR_SAFETY() {
  CHANCE_OF_FUMBLE = false;
  if (SFTY) SAFETY();
  if (TD) TOUCHDOWN();
  // At 0:00 in quarter 2 or 4 there is no kickoff, and AFTER_THE_PLAY goes on to end the quarter.
  // In quarters 1 and 3 the kickoff still takes place.
  if (HALF_HAS_JUST_ENDED()) return;
  KICKOFF();
  END_ZONE_CHECK();
  if (TD) RESOLVE_TD_OR_SAFETY();
}

void AFTER_THE_PLAY() {
  if (PASSINTERCEPTED || DPLAY != 0) {
    END_ZONE_CHECK();
    if (SFTY || TD) {
      RESOLVE_TD_OR_SAFETY();
    } else if (CLOCKSTOPPED) {
      CHANCE_OF_FUMBLE = false;
    }
  }
  if (CHANCE_OF_FUMBLE) FUMBLECHECK();

  if (!TD && !SFTY && PERSONAL_FOUL_OCCURS) PERSONALFOUL();

  CHECK_FOR_FIRST_DOWN();
  if (DOWN > 4) {
    CHANGEPOSSESSION();
    CHECK_FOR_FIRST_DOWN();
  }

  YTG = static_cast<int16_t>(BALLPOSITION > LTG ? BALLPOSITION - LTG : LTG - BALLPOSITION);
  SHOW_CURRENT_DOWN();
  SHOW_YARDS_TO_GO();
  DISPLAY_FIELD();
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  UPDATE_SCORES();
  pf::window(5, 11, 74, 21);

  if (CLOCK_READS_ZERO()) {
    END_OF_QUARTER();
    // The second-half kickoff belongs to the quarter end that ran half time.
    if (QUARTER == 3) {
      KICKOFF();
      END_ZONE_CHECK();
      if (TD) RESOLVE_TD_OR_SAFETY();
      CHECK_FOR_FIRST_DOWN();
      // The distance of the receiving team's first down, not the one from before half time.
      SHOW_YARDS_TO_GO();
      DISPLAY_FIELD();
    }
  }
}

void RUN_GAME(const std::string& matchup) {
  START_GAME(matchup);

  KICKOFF();
  END_ZONE_CHECK();
  while (TD) {
    TOUCHDOWN();
    if (HALF_HAS_JUST_ENDED()) break;
    KICKOFF();
    END_ZONE_CHECK();
  }
  CHECK_FOR_FIRST_DOWN();
  SHOW_YARDS_TO_GO();
  DISPLAY_FIELD();

  while (!GAME_OVER) {
    if (PLAY_CYCLE_WATCH) PLAY_CYCLE_WATCH(true);
    RESOLVE_ONE_PLAY();
    AFTER_THE_PLAY();
    if (PLAY_CYCLE_WATCH) PLAY_CYCLE_WATCH(false);
  }

  END_GAME();
}
