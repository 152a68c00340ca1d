#include "play/turnovers.h"

#include "data/plays.h"
#include "platform/console.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "play/bookkeeping.h"
#include "play/runs.h"
#include "screen/windows.h"

void CHECK_FOR_INTERCEPTION() {
  CLEAR_LINE_SIX();
  J = static_cast<int16_t>(pf::RANDOM(98) + 1 + OFFSET);
  if (J > TMOFFSET[POSSESSION].INT + TEMPOFFSETS.INTERCEPT) return;

  PASS_INTERFERENCE_OCCURS = false;
  LIVEBALL_FOUL = false;
  PERSONAL_FOUL_OCCURS = false;
  CHANCE_OF_FUMBLE = false;
  PR = 0;
  pf::write("INTERCEPTION !!!");
  ADJUST_MOMENTUM(static_cast<int16_t>(-30 * FACTOR));
  UPDATE_STATS(8, 1);

  // The ball is caught where the pass was thrown to, even behind the end line
  // on a deep pattern near the goal; the return or the touchback below brings
  // it back onto the field.
  BALLPOSITION = static_cast<int16_t>(BALLPOSITION - DISTANCE * FACTOR);

  CHANGEPOSSESSION();
  BROKENFIELDRUN();
  BALLPOSITION = static_cast<int16_t>(BALLPOSITION - PR * FACTOR);

  pf::delay(750);
  CLEAR_LINE_SIX();
  pf::write("The ball is run back ");
  pf::write_int(PR);
  pf::write(" yard");
  pf::write(PR == 1 ? "." : "s.");
  UPDATE_STATS(16, PR);

  // Downed in its own end zone: the intercepting side takes a touchback.
  if ((POSSESSION == TEAM1 && BALLPOSITION <= 10) || (POSSESSION == TEAM2 && BALLPOSITION >= 110))
    TOUCHBACK();

  LTG = BALLPOSITION;
  PASSINTERCEPTED = true;
  DPLAY = 0;
  pf::delay(750);
  CLEAR_LINE_SIX();
  PR = 0;
}

void FUMBLECHECK() {
  if (!is_run_or_pass(OPLAY) || PENALTY != 0) return;
  BALLFUMBLED = false;
  CLEAR_LINE_SIX();
  if (pf::RANDOM(65) >= PLAYOFFSETS[OPLAY].FUMBLE + TMOFFSET[POSSESSION].FUMBLE) return;

  PASS_INTERFERENCE_OCCURS = false;
  LIVEBALL_FOUL = false;
  PERSONAL_FOUL_OCCURS = false;
  BALLFUMBLED = true;
  pf::write("FUMBLE !!!         ");
  ADJUST_MOMENTUM(static_cast<int16_t>(-10 * FACTOR));

  if (pf::RANDOM(2) == 0) {
    // The defense recovers where the ball lies, never in an end zone.
    pf::write("Turnover");
    UPDATE_STATS(3, 1);
    ADJUST_MOMENTUM(static_cast<int16_t>(-40 * FACTOR));
    if (BALLPOSITION <= 10) BALLPOSITION = 11;
    if (BALLPOSITION >= 110) BALLPOSITION = 109;
    CHANGEPOSSESSION();
  } else {
    pf::write("Recovered");
    UPDATE_STATS(4, 1);
  }
  CLOCKSTOPPED = true;
  pf::delay(750);
  CLEAR_LINE_SIX();
}
