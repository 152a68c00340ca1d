#include "input/team_select.h"

#include <algorithm>
#include <string>

#include "input/prompts.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "screen/sounds.h"

namespace {

// How many teams the last season file held; higher team numbers are refused.
int16_t TEAMS_IN_FILE = 0;

uint8_t UPPER(uint8_t ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 32) : ch; }

std::string PADDED(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string RIGHT(long value, size_t width) {
  std::string text = std::to_string(value);
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Fills one side's record from its own team's ratings o and its opponent's p.
void FILL_RECORD(POSSESSION_TYPE side, const RANGE_ARRAY<int16_t, 1, 14>& o,
                 const RANGE_ARRAY<int16_t, 1, 14>& p) {
  TEAM_RECORD_TYPE& team = TMOFFSET[side];
  team.RUN = static_cast<int16_t>(o[1] + p[4]);
  team.COMPL = static_cast<int16_t>(o[2] + p[5]);
  team.AIRD = o[5];
  team.KR = o[3];
  team.FUMBLE = o[6];
  team.INT = static_cast<int16_t>(o[7] + p[11]);
  team.SCRAM = o[8];
  team.PUNT = o[9];
  team.FG = o[10];
  team.MIX = o[12];
  // The preferred alignment names a row of the alignment table; any other
  // value in a season file means the team has none.
  team.DEF = (o[13] >= 0 && o[13] <= 9) ? o[13] : 0;
  team.BONE = o[14];

  const bool computer = side == TEAM1;
  team.TBSPOT = computer ? 30 : 90;
  team.KICKSPOT = computer ? 45 : 75;
  team.MULTIPLIER = computer ? -1 : 1;
  team.MOMENTUM = 0;
  team.TEAMCOLOR = computer ? 12 : 9;
  team.BALLMARKER = computer ? 16 : 17;
  team.SCORE = {};
  team.STATS = {};
}

void CHOOSE_TEAM(std::string_view year_prompt, bool computer_side) {
  bool first = true;
  do {
    do {
      pf::clrscr();
      if (!first) pf::set_text_attr(0x0F);
      first = false;
      pf::writeln(year_prompt);
      GET_YEAR();
    } while (!FLAG);
    LCV3 = 0;
    READ_AND_DISPLAY_TEAMS();
    if (computer_side) {
      pf::writeln();
      pf::set_text_attr(0x0A);
      pf::writeln("You are " + TMOFFSET[TEAM2].TEAMNAME + ".\n\r");
      pf::set_text_attr(0x0F);
      pf::writeln("Select the opposing team by number or enter 0 for another year.");
    } else {
      pf::writeln("\n\rSelect a team by number or enter 0 to select another year.");
    }
    GET_TEAM();
  } while (!DONEFLAG);
}

}  // namespace

namespace {
// The home side's momentum, as the answer to "Which team is the home team?" gives it.
void SET_HOME(bool player_home) {
  if (player_home) {
    TMOFFSET[TEAM2].MOMENTUM = 20;
  } else {
    TMOFFSET[TEAM1].MOMENTUM = 20;
  }
}
}  // namespace

void GET_TEAMS() {
  CHOOSE_TEAM("Please select a year for your team (by number).", false);
  TMOFFSET[TEAM2].TEAMNAME = TEAMARRAY[LCV3].TEAMNAME;
  const RANGE_ARRAY<int16_t, 1, 14> player = TEAMARRAY[LCV3].OFFSETS;

  CHOOSE_TEAM("Please select a year (by number) for the computer's team.", true);
  TMOFFSET[TEAM1].TEAMNAME = TEAMARRAY[LCV3].TEAMNAME;
  const RANGE_ARRAY<int16_t, 1, 14> computer = TEAMARRAY[LCV3].OFFSETS;
  FILL_RECORDS(computer, player);

  pf::clrscr();
  pf::set_text_attr(0x1F);
  pf::writeln("You are " + TMOFFSET[TEAM2].TEAMNAME + ".");
  pf::writeln();
  pf::set_text_attr(0x4F);
  pf::writeln("The computer is " + TMOFFSET[TEAM1].TEAMNAME + ".");
  pf::writeln();
  pf::set_text_attr(0x0F);
  pf::writeln("Which team is the home team?");
  pf::writeln();
  pf::set_text_attr(0x4F);
  pf::writeln("A.  " + TMOFFSET[TEAM1].TEAMNAME);
  pf::set_text_attr(0x1F);
  pf::writeln("B.  " + TMOFFSET[TEAM2].TEAMNAME);
  pf::set_text_attr(0x0F);
  pf::writeln();

  CLEAR_KBD();
  pf::set_prompt(prompts::HOME_TEAM);
  CH = UPPER(pf::read_key());
  SET_HOME(CH != 'A');
  pf::name_game(TMOFFSET[TEAM2].TEAMNAME, TMOFFSET[TEAM1].TEAMNAME);
}

SEASON_CHOICE_TYPE CHOOSE_SEASON_CLUB() {
  CHOOSE_TEAM("Please select a year for your season (by number).", false);
  SEASON_CHOICE_TYPE choice;
  choice.FILE = YEARS_AVAILABLE[K];
  for (int n = 1; n <= std::min<int>(MAXTEAMS, TEAMS_IN_FILE); ++n)
    choice.CLUBS.push_back(TEAMARRAY[n]);
  choice.CLUB = LCV3 - 1;
  return choice;
}

std::string MATCHUP_TEXT(const TEAMARRAY_RECORD& player, const TEAMARRAY_RECORD& computer,
                         bool player_home) {
  std::string text;
  for (const TEAMARRAY_RECORD* club : {&player, &computer}) {
    text += club->TEAMNAME + "\r\n";
    for (int k = 1; k <= 14; ++k) text += std::to_string(club->OFFSETS[k]) + "\r\n";
  }
  return text + (player_home ? "1" : "0") + "\r\n";
}

void READ_MATCHUP(const std::string& file) {
  SOURCE.assign(file);
  SOURCE.reset();
  LCV3 = 0;
  const bool both = READ_NEXT_TEAM() && READ_NEXT_TEAM();
  const bool player_home = SOURCE.read_int() == 1;
  SOURCE.close();
  if (!both)
    throw pf::RunTimeError(pf::ERR_INVALID_NUMBER, "the season game \"" + file + "\" is cut short");
  TMOFFSET[TEAM2].TEAMNAME = TEAMARRAY[1].TEAMNAME;
  TMOFFSET[TEAM1].TEAMNAME = TEAMARRAY[2].TEAMNAME;
  FILL_RECORDS(TEAMARRAY[2].OFFSETS, TEAMARRAY[1].OFFSETS);
  SET_HOME(player_home);
  pf::name_game(TMOFFSET[TEAM2].TEAMNAME, TMOFFSET[TEAM1].TEAMNAME);
}

void GET_YEAR() {
  FLAG = false;
  CLEAR_KBD();
  pf::writeln("\n\rThe following years are available:\n\r");
  READ_DIRECTORY();
  pf::writeln();
  BEEP();
  pf::set_prompt(prompts::YEAR(COUNTER));
  CH = UPPER(pf::read_key());
  K = static_cast<int16_t>(CH - 64);
  if (K >= 1 && K <= 26 && !YEARS_AVAILABLE[K].empty()) {
    FLAG = true;
    return;
  }
  BEEP();
  pf::writeln("There are no teams for the year you selected.");
  pf::delay(1000);
}

void READ_DIRECTORY() {
  for (int k = 1; k <= 26; ++k) YEARS_AVAILABLE[k].clear();
  COUNTER = 0;
  pf::text_color(15);
  pf::writeln();
  const std::vector<std::string> found = pf::find_files("19*.*");
  if (found.empty()) {
    pf::writeln("No teams on the currently logged disk.");
    return;
  }
  for (const std::string& name : found) {
    if (COUNTER >= 26) break;
    SHOW_YEAR(name);
  }
}

void SHOW_YEAR(const std::string& NAME) {
  COUNTER += 1;
  // The whole name is kept so that a long file name still opens; the list
  // shows at most 15 characters of it so that four entries fit a line.
  YEARS_AVAILABLE[COUNTER] = NAME;
  const std::string entry = std::string(1, static_cast<char>(64 + COUNTER)) + "    " +
                            NAME.substr(0, std::min<size_t>(NAME.size(), 15));
  pf::write(PADDED(entry, 20));
}

void READ_AND_DISPLAY_TEAMS() {
  pf::clrscr();
  pf::writeln(YEARS_AVAILABLE[K]);
  SOURCE.assign(YEARS_AVAILABLE[K]);
  SOURCE.reset();
  while (READ_NEXT_TEAM()) {
    const std::string& name = TEAMARRAY[LCV3].TEAMNAME;
    const std::string shown = name.size() > 3 ? name.substr(3) : "";
    pf::write(PADDED(RIGHT(LCV3, 3) + "  " + shown + "    ", 20));
  }
  SOURCE.close();
  TEAMS_IN_FILE = LCV3;
  pf::writeln();
  pf::set_text_attr(0x0B);
  pf::writeln("  0  Get another year.");
  pf::set_text_attr(0x0F);
}

bool READ_NEXT_TEAM() {
  // TEAMARRAY holds 110 teams; further records of a longer file are not read.
  if (SOURCE.eof() || LCV3 >= TEAMARRAYTYPE::high()) return false;
  LCV3 += 1;
  TEAMARRAY_RECORD& team = TEAMARRAY[LCV3];
  team.TEAMNAME = SOURCE.read_string(13);
  SOURCE.readln();
  for (int k = 1; k <= 14; ++k) {
    team.OFFSETS[k] = SOURCE.read_int();
    SOURCE.readln();
  }
  return true;
}

void FILL_RECORDS(const RANGE_ARRAY<int16_t, 1, 14>& computer,
                  const RANGE_ARRAY<int16_t, 1, 14>& player) {
  FILL_RECORD(TEAM1, computer, player);
  FILL_RECORD(TEAM2, player, computer);
}

void GET_TEAM() {
  DONEFLAG = false;
  CLEAR_KBD();
  // Team numbers the file did not fill are refused like numbers beyond the
  // list, and a line without a number is passed over.
  const int16_t highest = std::min<int16_t>(MAXTEAMS, TEAMS_IN_FILE);
  pf::set_prompt(prompts::TEAM_NUMBER);
  for (;;) {
    const pf::TypedNumber typed = pf::read_number_line();
    if (typed.kind != pf::TypedNumber::NUMBER) continue;
    if (typed.value == 0) {
      LCV3 = 0;
      return;
    }
    if (typed.value >= 1 && typed.value <= highest) {
      LCV3 = static_cast<int16_t>(typed.value);
      DONEFLAG = true;
      return;
    }
  }
}
