#include "play/passes.h"

#include "data/defenses.h"
#include "data/plays.h"
#include "platform/console.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "play/bookkeeping.h"
#include "play/fouls.h"
#include "play/runs.h"
#include "play/turnovers.h"
#include "screen/scoreboard.h"
#include "screen/sounds.h"
#include "screen/windows.h"

namespace {

// The zone of a receiver at depth d yards: short up to 4, medium 5 to 8, long beyond.
AREATYPE zone_of(int depth) {
  if (depth <= 4) return S;
  if (depth <= 8) return M;
  return L;
}

// How open a receiver in the zone is on this play.
int16_t openness(AREATYPE zone) {
  switch (zone) {
    case S:
      return TEMPOFFSETS.SHORT;
    case M:
      return TEMPOFFSETS.MEDIUM;
    default:
      return TEMPOFFSETS.LONG;
  }
}

// The alignment's value against passes into the short zone, which screens face.
int16_t short_zone_defense() {
  if (DPLAY < 1 || DPLAY > 9) return 0;
  return DEFENSES[DPLAY].PASSOFFSETS[S];
}

void show_message(std::string_view text) {
  CLEAR_LINE_SIX();
  pf::write(text);
}

}  // namespace

void PASS_PLAY() {
  if (PASSRUSH != STANDARD) OFFSET = static_cast<int16_t>(OFFSET - 3);
  CHECK_FOR_OPEN_RECEIVER();
  if (!OPENRECEIVER) {
    QBSCRAMBLE();
  } else {
    UPDATE_STATS(5, 1);
    // The receiver thrown to is drawn on its own, whichever one the search found open.
    int d = pf::RANDOM(100) + 1;
    int receiver = d <= 60 ? 1 : d <= 70 ? 3 : d <= 75 ? 4 : 2;
    DISTANCE = TEMPOFFSETS.CHECKOFF[receiver];
    LCV2 = zone_of(DISTANCE);
    // The alignment's value for the zone thrown to would weigh on the draw and on
    // the threshold alike, so it is left out of both.
    K = pf::RANDOM(100 - OFFSET);
    ADJUST_COMPLETION_PERCENTAGE();
    if (K < P) {
      COMPLETION = true;
      if (DISTANCE >= 32)
        PR = static_cast<int16_t>(DISTANCE + pf::RANDOM(10));
      else
        PR = static_cast<int16_t>(DISTANCE - 1 + pf::RANDOM(4));
      COMPLETE_PASS();
    } else {
      CHECK_FOR_INTERCEPTION();
      if (!PASSINTERCEPTED) {
        if (PASS_INTERFERENCE_OCCURS)
          PASSINTERFERENCECHECK();
        else
          INCOMPLETEPASS();
      }
    }
  }
  OUTOFBOUNDSCHECK();
}

void CHECK_FOR_OPEN_RECEIVER() {
  OPENRECEIVER = false;
  P = 0;
  do {
    ++P;
    K = static_cast<int16_t>(pf::RANDOM(85) - OFFSET - TMOFFSET[DEFENDER].AIRD);
    bool near_goal = (POSSESSION == TEAM2 && BALLPOSITION >= 11 && BALLPOSITION <= 25) ||
                     (POSSESSION == TEAM1 && BALLPOSITION >= 85 && BALLPOSITION <= 109);
    if (near_goal) K = static_cast<int16_t>(K + 5);
    if (PASSRUSH != STANDARD) K = static_cast<int16_t>(K - 2);
    DISTANCE = TEMPOFFSETS.CHECKOFF[P];
    AREATYPE zone = zone_of(DISTANCE);
    LCV2 = zone;
    DECREMENT_CLOCK();  // every receiver read costs a second
    if (K < 2 * P + openness(zone)) {
      OPENRECEIVER = true;
    } else {
      // The rush closes in: past 15 the quarterback stops looking.
      K = pf::RANDOM(20 * P);
      if (PASSRUSH != STANDARD) K = static_cast<int16_t>(K + P);
      if (play::between(OPLAY, play::QUICK_OUT, play::FLAT_PASS)) K = static_cast<int16_t>(K - 1);
      if (K > 15) P = 4;
    }
  } while (!OPENRECEIVER && P < 4);
}

void ADJUST_COMPLETION_PERCENTAGE() {
  switch (zone_of(DISTANCE)) {
    case S:
      P = 61;
      break;
    case M:
      P = 53;
      break;
    default:
      P = 45;
      break;
  }
  if (PASSRUSH != STANDARD) P = static_cast<int16_t>(P - 2);
  if (PASSCOVERAGE == MANTOMAN) P = static_cast<int16_t>(P - 5);
  P = static_cast<int16_t>(P + TMOFFSET[POSSESSION].COMPL);
}

void COMPLETE_PASS() {
  show_message("Pass Completed");
  int k = pf::RANDOM(101);
  if (OPLAY == play::SCREEN || OPLAY == play::SHUTTLE) k += 10;
  if (PASSCOVERAGE == ZONE) k += 15;
  if (BLITZ) k += 5;
  if (k > 85) BROKENFIELDRUN();
  ADJUST_MOMENTUM(static_cast<int16_t>(PR * FACTOR));  // from the gain before the goal-line cut
  LIMITPR();
  UPDATE_STATS(6, 1);
  UPDATE_STATS(9, PR);
  pf::delay(1000);
  CLEAR_LINE_SIX();
}

void INCOMPLETEPASS() {
  INCOMPLETE = true;
  PR = 0;
  show_message("Incomplete Pass");
  UPDATE_STATS(7, 1);
  pf::delay(750);
  CLEAR_LINE_SIX();
}

void QBSCRAMBLE() {
  SCRAMBLE = true;
  show_message("The Quarterback scrambles");
  pf::delay(1000);
  // A blitz carries the pressure that flushed the quarterback into the run.
  if (PASSRUSH != STANDARD)
    K = static_cast<int16_t>(K + 2);
  else
    K = 0;
  ADJUST_FOR_RUN_STARTING_POINT();
  GET_SCRAMBLE_DISTANCE();
  if (PR >= 0) {
    UPDATE_STATS(1, 1);
    UPDATE_STATS(2, PR);
  }
  CLEAR_LINE_SIX();
}

void ADJUST_FOR_RUN_STARTING_POINT() {
  // The deep drops start eight yards back. Every other play, the screens
  // included, starts three yards back like the short drops, so a smothered
  // screen can end behind the line.
  P = play::between(OPLAY, play::LOOK_IN_PASS, play::BOMB) ? -8 : -3;
}

void GET_SCRAMBLE_DISTANCE() {
  B = static_cast<int16_t>((P < 0 ? -P : P) + TMOFFSET[POSSESSION].SCRAM - K);
  if (B <= 0) B = 2;
  PR = static_cast<int16_t>(P + pf::RANDOM(B));
  if (PR >= 10) BROKENFIELDRUN();
  LIMITPR();
}

void SCREEN_PASS() {
  DISTANCE = SHUTTLE_PASS ? -1 : -3;
  J = static_cast<int16_t>(pf::RANDOM(100) + 1 - OFFSET + short_zone_defense());
  if (J <= 40) {
    // Smothered before the throw: no search has built up pressure, so the
    // scramble starts from none, and a blitz adds its usual 2.
    K = 0;
    QBSCRAMBLE();
    if (PR < 0) {
      CLEAR_LINE_SIX();
      pf::writeln("Quarterback Sacked!");
      if (POSSESSION == TEAM2) SOUND_BUGLE();
      TMOFFSET[DEFENDER].MOMENTUM = static_cast<int16_t>(TMOFFSET[DEFENDER].MOMENTUM + 20);
      pf::delay(750);
      CLEAR_LINE_SIX();
    }
  } else {
    J = static_cast<int16_t>(pf::RANDOM(100) + 1 - OFFSET + short_zone_defense() +
                             static_cast<int>(PASSRUSH) - TMOFFSET[POSSESSION].COMPL);
    UPDATE_STATS(5, 1);
    if (J <= 60) {
      PR = -3;  // with no run after the catch the screen loses 3 yards
      COMPLETE_PASS();
    } else {
      CHECK_FOR_INTERCEPTION();
      if (!PASSINTERCEPTED) INCOMPLETEPASS();
    }
  }
  OUTOFBOUNDSCHECK();
}
