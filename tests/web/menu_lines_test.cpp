#include "platform/web/menu_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "input/prompts.h"

namespace {

using pf::MenuItem;

// Rows of the game's own screens, as the console shows them (row, text).
using Rows = std::vector<std::pair<int, std::u32string>>;

std::vector<std::u32string> page_of(const Rows& rows) {
  std::vector<std::u32string> page(25, std::u32string(80, U' '));
  for (const auto& [row, text] : rows) page[row - 1] = text;
  return page;
}

const Rows YEARS = {
    {1, U"Please select a year for your team (by number).                                 "},
    {3, U"The following years are available:                                              "},
    {6, U"A    1986.tms       B    1987.tms       C    1988.tms                           "},
};

const Rows TEAMS = {
    {1, U"1986.tms                                                                        "},
    {2, U"  1  Ironclads        2  Kestrels         3  Anvils           4  Tinsmiths      "},
    {4, U"  9  Chandlers       10  Watchfires      11  Voyagers        12  Quarrymen      "},
    {9, U"  0  Get another year.                                                          "},
    {11, U"You are 86 Ironclads.                                                           "},
    {13, U"Select the opposing team by number or enter 0 for another year.                 "},
};

const Rows HOME = {
    {1, U"You are 86 Ironclads.                                                           "},
    {3, U"The computer is 87 Kestrels.                                                    "},
    {5, U"Which team is the home team?                                                    "},
    {7, U"A.  87 Kestrels                                                                 "},
    {8, U"B.  86 Ironclads                                                                "},
};

// The scoreboard and the field around a window at the left.
const Rows FIELD = {
    {1, U"╔═ GRIDVANE ════════════════════════╦════════════════════╦═════════════════════╗"},
    {2, U"║ QTR 1    CLOCK 15: 0              ║  87 Kestrels       ║      86 Ironclads   ║"},
    {3, U"║                     PLAY CLOCK 25 ║       0 SCORE      ║    SCORE   0        ║"},
    {4, U"║DOWN 1   YARDS TO GO 10            ║       3 TIME OUTS  ║  TIME OUTS 3        ║"},
    {5, U"╚═══════════════════════════════════╩════════════════════╩═════════════════════╝"},
    {11, U"░░░░░░░░░║    │   1│0   │   2│0   │   3│0   │   4│0   │   5│0   │   4│0   │    │"},
    {12, U"░░░░G░░░░║    │    │    │    │    │    │    │    │    │    │    │    │    │    │"},
};

Rows with(Rows rows, const Rows& more) {
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

const Rows TOSS = with(
    FIELD,
    {
        {15, U"86 Ironclads call the toss,       │    │    │    │    │    │    │    │    │    │"},
        {16, U"heads (H) or tails (T).           │    │    Θ    │    │    │    │    │    │    │"},
    });

const Rows OPTIONS = with(
    TOSS,
    {
        {18, U"You Win.                          │    │    │    │    │    │    │    │    │    │"},
        {19, U"Select your option by letter.   ··│····│····│····│····│····│····│····│····│····│"},
        {21, U"D  Defer Option to Halftime       │   3│0   │   4│0   │   5│0   │   4│0   │    │"},
        {22, U"K  Kickoff                        │    │    │    │    │    │    │    │    │    │"},
        {23, U"R  Receive                        │    │    │    │    │    │    │    │    │    │"},
    });

const Rows OFFENSE = with(
    FIELD,
    {
        {6, U"Select a play by letter.                                                        "},
        {16, U"│    │    │    │    │    │    │    │   ■■■Θ  │  ■■■    │    │    │    ║░░░░V░░░░"},
        {18, U"0  Dive        8  Sweep                PASS Plays  M  Drag        SPECIAL Plays "},
        {20, U"2  Draw           Option Plays       G  Shuttle    O  Come Back   V  QB Flop    "},
        {21, U"3  Off Tackle  A  Dive/Slant Pass    H  Slant      P  Hook        W  Safety     "},
        {25, U"7  Pitch Out   E  Wishbone           L  Flat       T  Bomb                      "},
    });

const Rows DEFENSE = with(
    FIELD,
    {
        {6, U"<Esc> for time out, - for previous defense, + for next defense                  "},
        {7, U"                       ►         ↨                         EAGLE DEFENSE        "},
        {10, U"│    │    │    │    │    │    │    │    │    │     5 ▄                   ▄ 5    "},
        {14, U"│    │    │    ■■   │    ■■   │    │    │    │         3      2  1  2      3    "},
        {15, U"│    │    │    ■■   │    ■■   │    │    │    │    Pick defense shift by number. "},
        {16, U"│    │    │    ■■■  │  Θ■■■   │    │    │    │    0   Goal Line Defense         "},
        {19, U"│····│····│····│····│····│····│····│····│····│··· 3   Wide                      "},
        {23, U"│    │    │    │    │    │    │    │    │    │    7   Balanced Defense          "},
    });

const Rows RUSH = with(
    FIELD,
    {
        {15, U"│    │    │    ■■   │    ■■   │    │    │    │    Select your Pass Rush.        "},
        {17, U"│    │    │    ■■   │    ■■   │    │    │    │    R  Standard                   "},
        {19, U"│····│····│····│····│····│····│····│····│····│··· E  Blitz Around Ends          "},
        {22, U"│    │    │    │    │    │    │    │    │    │    Press any other key to leave  "},
    });

const Rows RESUME = {
    {9, U"          ╔═ GRIDVANE ═══════════════════════════════════════════════╗          "},
    {11, U"          ║  An unfinished game from 3 Jan 05:33: 86 Ironclads 0,    ║          "},
    {12, U"          ║  87 Kestrels 0, 1st quarter 9:14. Resume it (Y/N)?       ║          "},
};

const Rows FOUL = {
    {18, U"Penalty on the Play.              │    │    │    │    │    │    │    │    │    │"},
    {21, U"1. Result of Play (4 yards).      │   3│0   │   4│0   │   5│0   │   4│0   │    │"},
    {23, U"2. Penalty (5 yards).             │    │    │    │    │    │    │    │    │    │"},
};

const Rows SEASON = {
    {23, U"Select a screen by letter.                                                      "},
    {24, U"P  Play next game    S  Standings        R  Week's results   C  Club schedule   "},
    {25, U"Q  Save and quit     Space  Next page                                           "},
};

struct Case {
  const char* screen;
  const Rows& rows;
  pf::Prompt prompt;
  std::vector<MenuItem> items;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      // Entries side by side share the blanks between them.
      {"years", YEARS, prompts::YEAR(3), {{6, 1, 16, "A"}, {6, 17, 36, "B"}, {6, 37, 53, "C"}}},
      // Of those listed, only the keys the prompt names.
      {"years, two of them named", YEARS, prompts::YEAR(2), {{6, 1, 16, "A"}, {6, 17, 33, "B"}}},
      // A team's number is typed and ended by Enter; the rest of the text is none.
      {"teams",
       TEAMS,
       prompts::TEAM_NUMBER,
       {{2, 3, 18, "1\r"},
        {2, 19, 37, "2\r"},
        {2, 38, 56, "3\r"},
        {2, 57, 74, "4\r"},
        {4, 3, 17, "9\r"},
        {4, 18, 38, "10\r"},
        {4, 39, 57, "11\r"},
        {4, 58, 74, "12\r"},
        {9, 3, 22, "0\r"}}},
      {"the home team", HOME, prompts::HOME_TEAM, {{7, 1, 15, "A"}, {8, 1, 16, "B"}}},
      // Heads and tails by the words they are named with; the field has no keys.
      {"the toss", TOSS, prompts::COIN_TOSS, {{16, 1, 9, "H"}, {16, 14, 22, "T"}}},
      {"the toss options",
       OPTIONS,
       prompts::TOSS_OPTION,
       {{21, 1, 27, "D"}, {22, 1, 10, "K"}, {23, 1, 10, "R"}}},
      {"kick or receive", OPTIONS, prompts::KICK_OR_RECEIVE, {{22, 1, 10, "K"}, {23, 1, 10, "R"}}},
      // Items beside a heading keep off it.
      {"the offense's plays",
       OFFENSE,
       prompts::OFFENSE_CALL,
       {{18, 1, 11, "0"},
        {18, 12, 23, "8"},
        {18, 52, 58, "M"},
        {20, 1, 7, "2"},
        {20, 38, 49, "G"},
        {20, 50, 64, "O"},
        {20, 65, 76, "V"},
        {21, 1, 14, "3"},
        {21, 15, 35, "A"},
        {21, 36, 48, "H"},
        {21, 49, 62, "P"},
        {21, 63, 75, "W"},
        {25, 1, 13, "7"},
        {25, 14, 31, "E"},
        {25, 32, 47, "L"},
        {25, 48, 58, "T"}}},
      // The defense's shifts; not the digits of its diagram or of the field.
      {"the defense's shifts",
       DEFENSE,
       prompts::DEFENSE_CALL,
       {{16, 51, 71, "0"}, {19, 51, 58, "3"}, {23, 51, 70, "7"}}},
      {"the pass rush", RUSH, prompts::PASS_RUSH, {{17, 51, 61, "R"}, {19, 51, 70, "E"}}},
      {"a question", RESUME, prompts::RESUME, {{12, 57, 58, "Y"}, {12, 59, 61, "N"}}},
      {"a foul", FOUL, prompts::PENALTY_OR_RESULT, {{21, 1, 28, "1"}, {23, 1, 21, "2"}}},
      {"a season's menu",
       SEASON,
       prompts::SEASON_PAGES,
       {{24, 1, 19, "P"},
        {24, 20, 37, "S"},
        {24, 38, 59, "R"},
        {24, 60, 77, "C"},
        {25, 1, 18, "Q"},
        {25, 19, 37, " "}}},
      // "Press any key" screens and the summary of the defense offer no lines.
      {"any key", OFFENSE, prompts::ANY_KEY, {}},
      {"the defense's summary", DEFENSE, prompts::DEFENSE_CHANGE, {}},
  };
  return all;
}

TEST(MenuLines, FindsTheItemsOfTheGamesScreens) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.screen);
    EXPECT_EQ(pf::find_menu_items(page_of(c.rows), c.prompt), c.items);
  }
}

// A tap anywhere on a screen picks the item that holds the cell, and
// nothing outside them.
TEST(MenuLines, ACellGivesTheItemThatHoldsIt) {
  struct Tap {
    const Rows& rows;
    pf::Prompt prompt;
    int row, column;
    const char* keys;  // nullptr: no item
  };
  const Tap taps[] = {
      {YEARS, prompts::YEAR(3), 6, 1, "A"},
      {YEARS, prompts::YEAR(3), 6, 27, "B"},
      {YEARS, prompts::YEAR(3), 6, 60, nullptr},
      {YEARS, prompts::YEAR(3), 3, 10, nullptr},
      {TEAMS, prompts::TEAM_NUMBER, 4, 30, "10\r"},
      {TEAMS, prompts::TEAM_NUMBER, 4, 1, nullptr},
      {TEAMS, prompts::TEAM_NUMBER, 13, 40, nullptr},
      {OFFENSE, prompts::OFFENSE_CALL, 21, 8, "3"},
      {OFFENSE, prompts::OFFENSE_CALL, 18, 45, nullptr},
      {OFFENSE, prompts::OFFENSE_CALL, 16, 44, nullptr},
      {OFFENSE, prompts::OFFENSE_CALL, 6, 5, nullptr},
      {DEFENSE, prompts::DEFENSE_CALL, 14, 65, nullptr},
      {DEFENSE, prompts::DEFENSE_CALL, 6, 2, nullptr},
      {DEFENSE, prompts::DEFENSE_CALL, 19, 60, nullptr},
  };
  for (const Tap& t : taps) {
    SCOPED_TRACE(testing::Message() << "row " << t.row << ", column " << t.column);
    const std::vector<MenuItem> items = pf::find_menu_items(page_of(t.rows), t.prompt);
    const MenuItem* item = pf::menu_item_at(items, t.row, t.column);
    if (t.keys) {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->keys, t.keys);
    } else {
      EXPECT_EQ(item, nullptr);
    }
  }
}

TEST(MenuLines, ReadsThePagesCodePage) {
  std::vector<uint8_t> page(25 * 40 * 2, ' ');
  const std::string line = "\xBA K  Kickoff";
  for (size_t i = 0; i < line.size(); ++i) page[(3 * 40 + i) * 2] = static_cast<uint8_t>(line[i]);
  const std::vector<std::u32string> rows = pf::page_rows(page.data(), 40);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[3].substr(0, 12), U"║ K  Kickoff");
  EXPECT_EQ(pf::find_menu_items(rows, prompts::KICK_OR_RECEIVE),
            (std::vector<MenuItem>{{4, 3, 12, "K"}}));
}

}  // namespace
