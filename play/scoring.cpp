#include "play/scoring.h"

#include <cctype>

#include "data/plays.h"
#include "input/prompts.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "play/bookkeeping.h"
#include "play/scrimmage.h"
#include "screen/field.h"
#include "screen/results.h"
#include "screen/scoreboard.h"
#include "screen/sounds.h"
#include "screen/windows.h"

void TOUCHDOWN() {
  TMOFFSET[POSSESSION].SCORE[QUARTER] += 6;
  UPDATE_SCORES();
  CLEAR_BOTTOM_WINDOW();
  pf::write("TOUCHDOWN!!!");
  if (POSSESSION == TEAM1) PLAY_MUSIC();
  pf::delay(750);
  ADJUST_MOMENTUM(static_cast<int16_t>(60 * FACTOR));
  BALLPOSITION = static_cast<int16_t>(60 - 47 * FACTOR);
  DOWN = 1;
  YTG = 3;
  DISPLAY_FIELD();
  const POSSESSION_TYPE scorer = POSSESSION;
  if (scorer == TEAM2)
    PLAYER_PAT();
  else
    RESOLVE_COMPUTER_PAT();
  // The scoring side kicks off whoever holds the ball after the try; set
  // directly, as no real change of possession takes place.
  POSSESSION = scorer;
  DEFENDER = scorer == TEAM1 ? TEAM2 : TEAM1;
  FACTOR = TMOFFSET[scorer].MULTIPLIER;
  BALLPOSITION = TMOFFSET[POSSESSION].KICKSPOT;
  TD = true;
}

void SAFETY() {
  TMOFFSET[DEFENDER].SCORE[QUARTER] += 2;
  UPDATE_SCORES();
  ADJUST_MOMENTUM(static_cast<int16_t>(-50 * FACTOR));
  BALLPOSITION = TMOFFSET[POSSESSION].TBSPOT;
  HOME();
  pf::write("SAFETY!!");
  if (POSSESSION == TEAM1) PLAY_MUSIC();
  pf::delay(750);
  CLEAR_LINE_SIX();
  CLOCKSTOPPED = true;
  SFTY = false;
  DPLAY = 0;
}

void PLAYER_PAT() {
  CLEAR_KBD();
  CLEAR_BOTTOM_WINDOW();
  pf::writeln("Point After Try");
  pf::writeln();
  pf::writeln("Select an option by number.");
  pf::writeln();
  pf::writeln("1  Place Kick");
  pf::writeln("2  Two Point conversion");
  pf::set_prompt(prompts::TRY);
  do {
    CH = pf::read_key();
  } while (CH != '1' && CH != '2');
  if (CH == '1')
    RESOLVE_PAT_KICK();
  else
    RESOLVE_TWO_POINT_PLAY();
}

void RESOLVE_COMPUTER_PAT() {
  if (QUARTER == 4 && TMOFFSET[TEAM1].SCORE[5] < TMOFFSET[TEAM2].SCORE[5])
    RESOLVE_TWO_POINT_PLAY();
  else
    RESOLVE_PAT_KICK();
}

void RESOLVE_PAT_KICK() {
  HOME();
  if (pf::RANDOM(100) == 2) {
    pf::write("PAT Kick missed.");
  } else {
    pf::write("PAT Kick was good.");
    TMOFFSET[POSSESSION].SCORE[QUARTER] += 1;
    UPDATE_SCORES();
  }
  pf::gotoxy(20, 6);
  for (int i = 0; i < 10; ++i) DECREMENT_CLOCK();
  pf::gotoxy(20, 6);
  PRESSKEY();
}

void RESOLVE_TWO_POINT_PLAY() {
  DISPLAY_FIELD();
  CLEAR_LINE_SIX();
  RE_INITIALIZE_VARIABLES();
  SHOW_HUDDLE();
  PENALTY = 0;
  CLOCKSTOPPED = true;
  // The player defends whatever the computer calls on a try.
  GET_CALLS(true);
  // No play called (OPLAY 0) leaves the working copy as it was.
  if (is_table_play(OPLAY)) TEMPOFFSETS = PLAYOFFSETS[OPLAY];
  CLEAR_LINE_SIX();
  RECORDSELECTIONS();
  if (!SHOW_CALLS()) OPLAY = play::NONE;
  SETPLAYOFFSETS();
  BLITZ = PASSRUSH != STANDARD;
  // Only runs, screens and drop-back passes can score; any other call gains nothing.
  RESOLVE_RUN_OR_PASS();
  DISPLAY_RESULTS();
  if (DPLAY != 0) BALLPOSITION = static_cast<int16_t>(BALLPOSITION - PR * FACTOR);
  CLOCKSTOPPED = true;
  PENALTY = 0;
  CLEAR_LINE_SIX();
  // Whoever holds the ball now scores if it stands in the end zone it attacks,
  // so an interception run all the way back is two points for the defense.
  if ((POSSESSION == TEAM2 && BALLPOSITION <= 10) || (POSSESSION == TEAM1 && BALLPOSITION >= 110)) {
    TMOFFSET[POSSESSION].SCORE[QUARTER] += 2;
    ADJUST_MOMENTUM(30);
    pf::write("Successful Two Point Try.");
    UPDATE_SCORES();
  } else {
    ADJUST_MOMENTUM(-15);
    pf::write("Point After Try was No Good.");
  }
  pf::delay(750);
  CLEAR_LINE_SIX();
}
