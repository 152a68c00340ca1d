#include "play/scrimmage.h"

#include "coach/defense.h"
#include "coach/offense.h"
#include "data/plays.h"
#include "input/play_calling.h"
#include "play/passes.h"
#include "play/runs.h"
#include "screen/field.h"
#include "screen/results.h"
#include "screen/windows.h"

void GET_CALLS(bool defense_against_kicks) {
  if (POSSESSION == TEAM2) {
    GET_COMPUTER_DEFENSE();
    GET_PLAYER_OFFENSE();
  } else {
    GET_COMPUTER_OFFENSE();
    if (defense_against_kicks || !is_kick_play(OPLAY)) GET_PLAYER_DEFENSE();
  }
}

bool SHOW_CALLS() {
  if (OPLAY == play::NONE) DPLAY = 0;
  if (DPLAY == 0) return false;
  SELECTIONS();
  CLEAR_LINE_SIX();
  DISPLAY_FIELD();
  DISPLAYTEAMS();
  return true;
}

void RESOLVE_RUN_OR_PASS() {
  if (is_running_play(OPLAY)) {
    RUNNING_PLAY();
  } else if (OPLAY == play::SCREEN) {
    SCREEN_PASS();
  } else if (OPLAY == play::SHUTTLE) {
    SHUTTLE_PASS = true;
    SCREEN_PASS();
  } else if (is_drop_back_pass(OPLAY)) {
    PASS_PLAY();
  }
}
