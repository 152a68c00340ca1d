#include "screen/texts.h"

#include <cstdlib>

#include "data/plays.h"

int16_t ELAPSED_TIME() {
  ACTIONTIME = 0;
  if (play::between(OPLAY, play::DIVE, play::SHUTTLE) || COMPLETION)
    ACTIONTIME = std::abs(PR / 5) + 7;
  if (OPLAY == play::QB_SNEAK) ACTIONTIME = 7;
  if (OPLAY == play::PUNT && !BLOCKEDKICK) ACTIONTIME = BOUNCE;
  if (OPLAY == play::PLACE_KICK && !BLOCKEDKICK) ACTIONTIME = 4;
  if (PASSINTERCEPTED) ACTIONTIME = (PR + DISTANCE) / 8 + 5;
  if (BALLFUMBLED) ACTIONTIME += 3;
  if (BLOCKEDKICK) ACTIONTIME = PR / 8 + 4;
  if (ACTIONTIME < 0) ACTIONTIME = 4;
  // Only a called play has a base time; a cycle without one (OPLAY 0) adds none.
  const int16_t base = is_table_play(OPLAY) ? PLAYOFFSETS[OPLAY].TIME : 0;
  return static_cast<int16_t>(base + ACTIONTIME);
}

// TEAM1 gains toward higher positions and the other side toward lower ones; reaching the line
// exactly counts.
bool FIRST_DOWN() {
  if (POSSESSION == TEAM1) return LTG <= BALLPOSITION;
  return LTG >= BALLPOSITION;
}

// Position 35 reads as "my 25" and 75 as "your 35". Positions outside 1 to 119 give an empty text.
std::string MESSAGE() {
  MSG.clear();
  const int d = BALLPOSITION - 10;
  if (BALLPOSITION >= 1 && BALLPOSITION <= 8) {
    MSG = std::to_string(10 - BALLPOSITION) + " yards deep in my End Zone.";
  } else if (BALLPOSITION == 9) {
    MSG = "1 yard deep in my End Zone.";
  } else if (BALLPOSITION == 10) {
    MSG = "on my Goal Line.";
  } else if (BALLPOSITION >= 11 && BALLPOSITION <= 59) {
    MSG = "on my " + std::to_string(d) + " yard line.";
  } else if (BALLPOSITION == 60) {
    MSG = " on the 50 yard line.";
  } else if (BALLPOSITION >= 61 && BALLPOSITION <= 109) {
    MSG = "on your " + std::to_string(110 - BALLPOSITION) + " yard line.";
  } else if (BALLPOSITION == 110) {
    MSG = " on your goal line.";
  } else if (BALLPOSITION == 111) {
    MSG = "1 yard deep in your End Zone.";
  } else if (BALLPOSITION >= 112 && BALLPOSITION <= 119) {
    MSG = std::to_string(BALLPOSITION - 110) + " yards deep in the End Zone.";
  }
  return MSG;
}
