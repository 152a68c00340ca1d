/*
 * Shows both sides' calls on the field and, after the play, its result. SELECTIONS and
 * DISPLAY_RESULTS take what they show from the shared play state, and both redraw the field
 * through DISPLAY_FIELD. DISPLAY_RESULTS also changes that state, stopping the clock when it
 * reports a play out of bounds.
 */
#include "screen/results.h"

#include <cstdlib>

#include "data/defenses.h"
#include "platform/console.h"
#include "platform/speaker.h"
#include "screen/field.h"
#include "screen/sounds.h"
#include "screen/windows.h"

namespace {

// The name of the offense's call; the options show the read the quarterback
// made under "Power I-" or "Wishbone-".
void write_play_name() {
  // Codes 1 to 25 take their name from TEMPOFFSETS, except that 1, 4 and 8 are renamed under WB or
  // TRIPLE. Codes outside 1 to 25 and 29 to 34 write nothing, not even a new line.
  if (OPLAY >= 1 && OPLAY <= 25) {
    std::string_view name = TEMPOFFSETS.PLAYNAME;
    if (WB || TRIPLE) {
      if (OPLAY == 1) name = "Fullback option";
      if (OPLAY == 4) name = "QB Keep";
      if (OPLAY == 8) name = "QB Pitches";
    }
    pf::writeln(name);
    return;
  }
  switch (OPLAY) {
    case 29:
      pf::writeln("QB Sneak");
      break;
    case 30:
      pf::writeln("QB Flop");
      break;
    case 31:
      pf::writeln("Safety");
      break;
    case 32:
      pf::writeln("Incomplete");
      break;
    case 33:
      pf::writeln("Punt");
      break;
    case 34:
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
  // DPLAY 0 skips the result text, and with it the out-of-bounds clock stop; the whistle and
  // redraw still happen.
  if (OPLAY >= 1 && OPLAY <= 31 && DPLAY != 0) {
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
