#include "game/endgame.h"

#include <array>
#include <optional>
#include <string>

#include "input/prompts.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/quit.h"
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

// The result in one line for the error report: "86 Kestrels 19, 86 Anvils 13".
std::string FINAL_SCORE_TEXT() {
  return TMOFFSET[TEAM2].TEAMNAME + " " + std::to_string(TMOFFSET[TEAM2].SCORE[5]) + ", " +
         TMOFFSET[TEAM1].TEAMNAME + " " + std::to_string(TMOFFSET[TEAM1].SCORE[5]);
}

// The error on its own line under the statistics (and any closing remark),
// in light red, without a line end so that nothing more scrolls away.
void SHOW_RECORD_FAILURE(const pf::RunTimeError& error) {
  if (pf::wherex() != 1) pf::writeln();
  pf::text_color(12);
  pf::write(error.what());
  pf::text_color(11);
}

}  // namespace

void END_GAME() {
  pf::text_color(11);
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  pf::clrscr();

  pf::write("The game is over,");
  pf::writeln(TMOFFSET[TEAM2].TEAMNAME);
  SHOW_VERDICT();

  for (auto& team : TMOFFSET) team.STATS[17] = static_cast<int16_t>(team.STATS[2] + team.STATS[9]);

  pf::writeln("The final Score was:");
  pf::writeln(TMOFFSET[TEAM2].TEAMNAME + "  " + std::to_string(TMOFFSET[TEAM2].SCORE[5]) + ",  " +
              TMOFFSET[TEAM1].TEAMNAME + "  " + std::to_string(TMOFFSET[TEAM1].SCORE[5]));

  // The record grows by one block a game; a first game creates it. A record
  // that cannot be written stops the program only once the player has seen
  // the statistics and the error under them.
  std::optional<pf::RunTimeError> failure;
  try {
    SOURCE.assign("Record");
    SOURCE.append(true);
  } catch (const pf::RunTimeError& error) {
    failure = error;
  }
  const pf::Date date = pf::today();
  YEAR = RIGHT(date.year, 4);
  DAY = RIGHT(date.day, 2);
  MONTH = RIGHT(date.month, 2);

  // The game's block is put together first and written at once, so that a
  // full disk leaves the record as it was.
  std::string block;
  auto record_line = [&block](const std::string& line) { block += line + "\n"; };
  record_line("\n\r" + MONTH + "/" + DAY + "/" + YEAR);
  record_line(SCORE_LINE(TEAM1));
  record_line(SCORE_LINE(TEAM2));
  record_line("                        Game Statistics");
  record_line("                  " + RIGHT(TMOFFSET[TEAM1].TEAMNAME, 13) + "      " +
              TMOFFSET[TEAM2].TEAMNAME);

  pf::writeln("\n\r              Game Statistics");
  pf::writeln("                  " + RIGHT(TMOFFSET[TEAM1].TEAMNAME, 13) + "     " +
              TMOFFSET[TEAM2].TEAMNAME + "\n\r");

  for (int k = 1; k <= 17; ++k) {
    record_line(STAT_LINE(k));
    pf::writeln(STAT_LINE(k));
  }
  pf::writeln();
  record_line("");
  if (!failure) {
    try {
      SOURCE.append_whole(block);
      SOURCE.close();
    } catch (const pf::RunTimeError& error) {
      failure = error;
    }
  }

  if (TMOFFSET[TEAM2].SCORE[5] < TMOFFSET[TEAM1].SCORE[5]) SHOW_CLOSING_REMARK();

  if (failure) SHOW_RECORD_FAILURE(*failure);

  CLEAR_KBD();
  // After a record failure a request to quit at this last wait ends it like a
  // key, so that the error line and its status are never lost.
  try {
    pf::set_prompt(prompts::ANY_KEY);
    while (!pf::key_pressed()) pf::delay(20);
  } catch (const pf::QuitRequested&) {
    if (!failure) throw;
  }
  if (!failure) return;
  throw pf::RunTimeError(failure->code(),
                         std::string(failure->what()) + "; final score " + FINAL_SCORE_TEXT());
}
