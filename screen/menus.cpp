#include "screen/menus.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "data/defenses.h"
#include "platform/console.h"
#include "screen/sounds.h"
#include "screen/windows.h"

namespace {

constexpr uint8_t DEFENDER_MARK = 220;  // a lower half block: one defender
constexpr int WHITE = 15;
constexpr int LIGHTBLUE = 9;
constexpr int GREEN = 2;

// Writes the lines of one menu block, each on its own row; the last line
// gets a new line only when asked, so a full window never scrolls.
void write_lines(std::initializer_list<std::string_view> lines, bool newline_after_last) {
  size_t n = 0;
  for (std::string_view line : lines) {
    if (++n < lines.size() || newline_after_last)
      pf::writeln(line);
    else
      pf::write(line);
  }
}

// The set, coverage and rush in force, each after its label, as the
// summary of the player's defense shows them.
std::array<std::pair<std::string_view, std::string_view>, 3> defense_values() {
  return {{{"Defensive Set:  ", DEFSET[DSET]},
           {"Pass Coverage:  ", PCOVERAGE[PASSCOVERAGE]},
           {"Pass Rush:   ", PASSR[PASSRUSH]}}};
}

}  // namespace

void SHOW_AVAILABLE_OFFENSES() {
  CLEAR_LINE_SIX();
  pf::set_text_attr(0x0C);
  pf::writeln("Select a play by letter.");
  pf::writeln();

  pf::window(1, 18, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  pf::set_text_attr(0x1E);
  pf::clrscr();
  write_lines({"0  Dive        8  Sweep", "1  QB Keep     9  Reverse", "2  Draw ", "3  Off Tackle",
               "4  Trap", "5  Counter", "6  End Run", "7  Pitch Out"},
              false);

  pf::set_text_attr(0x1C);
  pf::window(16, 20, 37, pf::SCREEN_ROWS);
  write_lines({"   Option Plays", "A  Dive/Slant Pass", "B  Off Tckl/Flat Ps",
               "C  End Run/Quick Out", "D  Power I 3x Option", "E  Wishbone"},
              false);

  pf::set_text_attr(0x1F);
  pf::window(38, 18, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  write_lines({"  PASS Plays  M  Drag", "F  Screen     N  Look In", "G  Shuttle    O  Come Back",
               "H  Slant      P  Hook", "I  Hitch      Q  Stop & Go", "J  Quick Out  R  Down & Out",
               "K  Flare      S  Down & In", "L  Flat       T  Bomb"},
              false);

  pf::set_text_attr(0x1A);
  pf::window(67, 18, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  write_lines({"SPECIAL Plays", "U  QB Sneak", "V  QB Flop", "W  Safety", "X  Incl Pass", "Y  Punt",
               "Z  Place Kick"},
              true);

  HOME();
}

void DISPLAY_DEFENSE_SELECTION_SCREEN() {
  CLEAR_LINE_SIX();
  pf::write("<Esc> for time out, - for previous defense, + for next defense");
  CLEAR_BOTTOM_WINDOW();
  pf::set_text_attr(0x1C);
  pf::writeln("Pick defense shift by number.");
  pf::text_color(WHITE);
  for (int k = 0; k <= 6; ++k) pf::writeln(DEFENSE_PROMPTS[k]);
  pf::write(DEFENSE_PROMPTS[7]);
  SHOW_DEFENSE();
}

void SHOW_DEFENSE() {
  if (side_window_on_right()) {
    pf::clear_rect(49, 7, 79, 13, 0x23);
    pf::window(51, 7, pf::SCREEN_COLUMNS, 14);
  } else {
    pf::clear_rect(0, 7, 31, 13, 0x23);
    pf::window(1, 7, 31, 14);
  }
  BEEP();
  const DEFENSE_RECORD& alignment = DEFENSES[DPLAY];
  pf::set_text_attr(0x0C);
  pf::gotoxy(1, 1);
  pf::clreol();
  pf::writeln(alignment.DEFENSE_SELECTION[1]);
  pf::text_background(GREEN);
  auto is_mark = [](char ch) { return static_cast<uint8_t>(ch) == DEFENDER_MARK; };
  for (int line = 2; line <= 8; ++line) {
    // Defenders in light blue, the rest in white; each run of one colour is
    // written at once.
    std::string_view text = alignment.DEFENSE_SELECTION[line];
    while (!text.empty()) {
      const bool mark = is_mark(text[0]);
      size_t run = 1;
      while (run < text.size() && is_mark(text[run]) == mark) ++run;
      pf::text_color(mark ? LIGHTBLUE : WHITE);
      pf::write(text.substr(0, run));
      text.remove_prefix(run);
    }
    // No new line after the last line, so the window never scrolls.
    if (line < 8) pf::writeln();
  }
  HOME();
}

void SHOW_PLAYER_DEFENSE() {
  CLEAR_SIDE_WINDOW();
  const DEFENSE_RECORD& alignment = DEFENSES[DPLAY];
  pf::write("Defense:        ");
  pf::writeln(alignment.NAME);
  for (const auto& [label, value] : defense_values()) {
    pf::write(label);
    pf::writeln(value);
  }
  pf::writeln();
  pf::writeln("Defense Shift:  ");
  pf::writeln(DEFENSE_PROMPTS[DEFENSE].substr(4));
  pf::writeln();
  pf::writeln("To change set, coverage or");
  pf::writeln("rush, press any function key.");
  pf::writeln();
  pf::writeln("To leave the values as set,");
  pf::writeln("press any other key.");
  pf::text_background(0);
}

void SHOW_DEFENSE_VALUES() {
  const int left = pf::window_left(), top = pf::window_top();
  const int right = pf::window_right(), bottom = pf::window_bottom();
  const int x = pf::wherex(), y = pf::wherey();
  const uint8_t attr = pf::text_attr();
  OPEN_SIDE_WINDOW();
  int line = 2;  // under the line of the alignment's name
  for (const auto& [label, value] : defense_values()) {
    pf::gotoxy(1, line++);
    pf::write(label);
    pf::write(value);
    pf::clreol();
  }
  pf::window(left, top, right, bottom);
  pf::gotoxy(x, y);
  pf::set_text_attr(attr);
}
