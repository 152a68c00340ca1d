#include "screen/results.h"

#include <cstdlib>

#include "data/defenses.h"
#include "data/plays.h"
#include "platform/console.h"
#include "platform/speaker.h"
#include "screen/field.h"
#include "screen/sounds.h"
#include "screen/windows.h"

namespace {

// The name of the offense's call; the options show the read the quarterback
// made under "Power I-" or "Wishbone-".
void write_play_name() {
  if (is_run_or_pass(OPLAY)) {
    std::string_view name = TEMPOFFSETS.PLAYNAME;
    if (WB || TRIPLE) {
      if (OPLAY == play::DIVE) name = "Fullback option";
      if (OPLAY == play::OFF_TACKLE) name = "QB Keep";
      if (OPLAY == play::PITCH_OUT) name = "QB Pitches";
    }
    pf::writeln(name);
    return;
  }
  switch (OPLAY) {
    case play::QB_SNEAK:
      pf::writeln("QB Sneak");
      break;
    case play::QB_FLOP:
      pf::writeln("QB Flop");
      break;
    case play::SAFETY:
      pf::writeln("Safety");
      break;
    case play::INCOMPLETE_PASS:
      pf::writeln("Incomplete");
      break;
    case play::PUNT:
      pf::writeln("Punt");
      break;
    case play::PLACE_KICK:
      pf::writeln("Place Kick");
      break;
    default:
      break;
  }
}

}  // namespace

void SELECTIONS() {
  // The field comes first: it overwrites the rows where the players stand and sets FIELDPOINTER,
  // from which DISPLAYTEAMS works out its columns.
  DISPLAY_FIELD();
  DISPLAYTEAMS();
  CLEAR_SIDE_WINDOW();
  pf::write("Offense:   ");
  if (TRIPLE) {
    pf::writeln("Power I-");
    pf::write("           ");
  }
  if (WB) {
    pf::writeln("Wishbone-");
    pf::write("           ");
  }
  write_play_name();
  pf::write("\n\rDefensive Play: ");
  pf::writeln(DEFENSES[DPLAY].NAME);
  pf::write("Defensive Set:  ");
  pf::writeln(DEFSET[DSET]);
  pf::write("Pass Coverage:  ");
  pf::writeln(PCOVERAGE[PASSCOVERAGE]);
  pf::write("Pass Rush:  ");
  pf::writeln(PASSR[PASSRUSH]);
  pf::writeln();
  pf::writeln("Defensive Shift:");
  pf::write("   ");
  pf::writeln(DEFENSE_PROMPTS[DEFENSE].substr(4));
  PRESSKEY();
  pf::text_background(0);
}

void DISPLAY_RESULTS() {
  WHISTLE();
  if (play::between(OPLAY, play::DIVE, play::SAFETY) && DPLAY != 0) {
    CLEAR_LINE_SIX();
    if (PR >= -20 && PR <= -1) {
      pf::write_int(std::abs(PR));
      pf::writeln(" yard loss");
    } else if (PR == 0) {
      pf::writeln("No Gain");
    } else if (PR >= 1 && PR <= 100) {
      pf::write_int(PR);
      pf::writeln(" yard gain");
    }
    if (OUTOFBOUNDS) {
      pf::write("Out of Bounds");
      CLOCKSTOPPED = true;
    }
    pf::delay(750);
    CLEAR_LINE_SIX();
  }
  DISPLAY_FIELD();
}
