#include "game/endgame.h"

#include <array>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/speaker.h"

const RANGE_ARRAY<std::string_view, 1, 17> STATSTRING{{
    "Total Rushes",
    "Rushing Yards",
    "Fumbles Lost",
    "Fumbles Recovered",
    "Pass Attempts",
    "Complete Passes",
    "Incomplete Passes",
    "Interceptions",
    "Passing Yards",
    "Penalties",
    "Penalty Yardage",
    "Number of Punts",
    "Punt Yardage",
    "First Downs",
    "Kick/Punt Returns",
    "Intercept. Rtn",
    "Total Yards",
}};

namespace {

// One closing remark: its first line, whether that line is ended, a pause,
// and a second line with its own line end.
struct REMARK {
  std::string_view first;
  bool first_ends;
  int pause_ms;
  std::string_view second;
  bool second_ends;
};

const RANGE_ARRAY<REMARK, 1, 24> REMARKS{{{
    {"Next time, ask my dog for help.", false, 0, "", false},
    {"On the highway of life, you are a speed bump.", false, 0, "", false},
    {"Have you had the air pressure in your head checked?", false, 0, "", false},
    {"If your brain were placed on the edge of a razor blade", true, 0,
     "it would look like a BB on a runway.", false},
    {"Your head is proof that a vacuum can occur naturally.", false, 0, "", false},
    {"Have you considered a brain transplant?", false, 0, "", false},
    {"Never pick your nose, because your head will cave in.", true, 0, "", false},
    {"If your brain were placed in a thimble, it would rattle", true, 0,
     "around like a pea in a rain barrel.", false},
    {"Do you spend your spare time talking to rocks?", false, 0, "", false},
    {"Aren't you the guy who talks to radiators?", false, 0, "", false},
    {"If brains were dynamite, you couldn't blow your nose.", false, 0, "", false},
    {"Have you been attending night classes for morons?", false, 0, "", false},
    {"How long has your brain been on strike?", false, 0, "", false},
    {"You would lose a battle of wits with a rock.", false, 0, "", false},
    {"How long has your age been higher than your IQ?", false, 0, "", false},
    {"Stick to watching football on TV...", true, 50, "If you can figure out the dials, that is.",
     false},
    {"If you knew any less about football,", false, 0, " you could be a sportscaster.", false},
    {"You should know better than to match wits with an inanimate object.", false, 0, "", false},
    {"If you belonged to me, I'd trade you in for a dog...", true, 100, "and shoot the dog.",
     false},
    {"You'd better stick to watching sand lot games.", true, 0, "", false},
    {"Try a game at your intellectual level,", true, 500, "like Old Maid.", true},
    {"You've played too many games without a helmet.", true, 0, "", false},
    {"I think your elevator is stuck in the basement.", true, 0, "", false},
    {"Keep this up and Tampa Bay will draft you.", true, 0, "", false},
}}};

// A number padded on the left with blanks to at least width characters.
std::string RIGHT(long value, size_t width) {
  std::string text = std::to_string(value);
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
std::string RIGHT(std::string_view text, size_t width) {
  std::string out(text);
  return out.size() >= width ? out : std::string(width - out.size(), ' ') + out;
}

std::string STAT_LINE(int k) {
  return RIGHT(STATSTRING[k], 20) + RIGHT(TMOFFSET[TEAM1].STATS[k], 7) +
         RIGHT(TMOFFSET[TEAM2].STATS[k], 14);
}

std::string SCORE_LINE(POSSESSION_TYPE team) {
  std::string line = RIGHT(TMOFFSET[team].TEAMNAME, 13) + "  ";
  for (int q = 1; q <= 5; ++q) line += RIGHT(TMOFFSET[team].SCORE[q], 3);
  return line;
}

void SHOW_VERDICT() {
  const int d = TMOFFSET[TEAM2].SCORE[5] - TMOFFSET[TEAM1].SCORE[5];
  if (d >= -100 && d <= -1) pf::writeln("You lose, turkey.");
  if (d == 0) pf::writeln("Tie game.");
  if (d >= 1 && d <= 100) pf::writeln("You win...This time.");
}

void SHOW_CLOSING_REMARK() {
  const REMARK& remark = REMARKS[pf::RANDOM(24) + 1];
  pf::write(remark.first);
  if (remark.first_ends) pf::writeln();
  if (remark.pause_ms > 0) pf::delay(remark.pause_ms);
  pf::write(remark.second);
  if (remark.second_ends) pf::writeln();
}

}  // namespace

void END_GAME() {
  pf::text_color(11);
  pf::window(1, 1, 80, 25);
  pf::clrscr();

  pf::write("The game is over,");
  pf::writeln(TMOFFSET[TEAM2].TEAMNAME);
  SHOW_VERDICT();

  for (auto& team : TMOFFSET) team.STATS[17] = static_cast<int16_t>(team.STATS[2] + team.STATS[9]);

  pf::writeln("The final Score was:");
  pf::writeln(TMOFFSET[TEAM2].TEAMNAME + "  " + std::to_string(TMOFFSET[TEAM2].SCORE[5]) + ",  " +
              TMOFFSET[TEAM1].TEAMNAME + "  " + std::to_string(TMOFFSET[TEAM1].SCORE[5]));

  // The record grows by one block a game; a first game creates it.
  SOURCE.assign("Record");
  SOURCE.append(true);
  const pf::Date date = pf::today();
  YEAR = RIGHT(date.year, 4);
  DAY = RIGHT(date.day, 2);
  MONTH = RIGHT(date.month, 2);

  SOURCE.writeln("\n\r" + MONTH + "/" + DAY + "/" + YEAR);
  SOURCE.writeln(SCORE_LINE(TEAM1));
  SOURCE.writeln(SCORE_LINE(TEAM2));
  SOURCE.writeln("                        Game Statistics");
  SOURCE.writeln("                  " + RIGHT(TMOFFSET[TEAM1].TEAMNAME, 13) + "      " +
                 TMOFFSET[TEAM2].TEAMNAME);

  pf::writeln("\n\r              Game Statistics");
  pf::writeln("                  " + RIGHT(TMOFFSET[TEAM1].TEAMNAME, 13) + "     " +
              TMOFFSET[TEAM2].TEAMNAME + "\n\r");

  for (int k = 1; k <= 17; ++k) {
    SOURCE.writeln(STAT_LINE(k));
    pf::writeln(STAT_LINE(k));
  }
  pf::writeln();
  SOURCE.writeln();
  SOURCE.close();

  if (TMOFFSET[TEAM2].SCORE[5] < TMOFFSET[TEAM1].SCORE[5]) SHOW_CLOSING_REMARK();

  CLEAR_KBD();
  while (!pf::key_pressed()) pf::delay(20);
}
