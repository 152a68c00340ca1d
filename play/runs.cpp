#include "play/runs.h"

#include "data/defenses.h"
#include "data/plays.h"
#include "platform/console.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "play/bookkeeping.h"
#include "screen/windows.h"

void RUNNING_PLAY() {
  // The alignment's run values, by the hole the play attacks.
  const BANDS& against = DEFENSES[DPLAY].RUNOFFSETS[TEMPOFFSETS.GAP];
  TEMPOFFSETS.SHORT += against[S];
  TEMPOFFSETS.MEDIUM += against[M];
  TEMPOFFSETS.LONG += against[L];

  OFFSET += TMOFFSET[POSSESSION].RUN;
  if ((BALLPOSITION >= 11 && BALLPOSITION <= 20) || (BALLPOSITION >= 100 && BALLPOSITION <= 109) ||
      DOWN == 4) {
    OFFSET -= 5;
  }
  if (TEMPOFFSETS.MISDIRECTION || WB || TRIPLE) OFFSET += (pf::RANDOM(3) - 1) * 3;
  if (OPLAY == play::REVERSE && PASSRUSH == CBBLITZ) OFFSET -= 8;
  if (OPLAY == play::DRAW && PASSRUSH != STANDARD) OFFSET += 8;
  if (OPLAY == play::OFF_TACKLE) {
    if (DEFENSE >= 4 && DEFENSE <= 7) {
      OFFSET += 5;
    } else {
      OFFSET -= 2;
    }
  }

  P = pf::RANDOM(100) + OFFSET - 5 * (DOWN / 4);
  if (P < 1) P = 1;
  if (P > 100) P = 100;

  if (P <= TEMPOFFSETS.SHORT) {
    PR = pf::RANDOM(5) - 1;
  } else if (P <= TEMPOFFSETS.MEDIUM) {
    PR = pf::RANDOM(5) + 4;
  } else if (P <= TEMPOFFSETS.LONG) {
    PR = pf::RANDOM(5) + 8;
  } else {
    PR = 11;
    BROKENFIELDRUN();
  }

  LIMITPR();
  OUTOFBOUNDSCHECK();

  ADJUST_MOMENTUM(PR * FACTOR);
  UPDATE_STATS(1, 1);
  UPDATE_STATS(2, PR);
}

void BROKENFIELDRUN() {
  pf::RANDOMIZE();
  GET_DISTANCE_TO_GOAL_LINE();
  do {
    // With OFFSET 0 a burst is 1 to 8 yards and only an 8 earns another; a negative OFFSET allows
    // just one burst.
    RESULT = pf::RANDOM(OFFSET + 8) + 1;
    PR += RESULT;
    if (PR > DISTANCE_TO_GOAL_LINE) PR = DISTANCE_TO_GOAL_LINE;
  } while (PR != DISTANCE_TO_GOAL_LINE && RESULT >= 8);
}

void SNEAK() { PR = pf::RANDOM(4) - 1; }

void QB_FLOP() {
  PR = -2;
  UPDATE_STATS(1, 1);
  UPDATE_STATS(2, -2);
}

void DELIBERATE_SAFETY() {
  CLEAR_LINE_SIX();
  pf::writeln("Deliberate Safety");
  // One yard behind the player's goal line at 110; with PR at 0, applying the play's yards leaves
  // it there.
  BALLPOSITION = 111;
  PR = 0;
  pf::delay(750);
  CLEAR_LINE_SIX();
}
