#include "platform/web/screen_text.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/web/page_chars.h"

namespace pf {

namespace {

constexpr int SCORE_ROWS = 5;
constexpr int MESSAGE_ROW = 6;
// The play clock's label and seconds on the scoreboard (row 3, from column 23).
constexpr int PLAY_CLOCK_ROW = 3, PLAY_CLOCK_COLUMN = 23;
constexpr std::u32string_view PLAY_CLOCK = U"PLAY CLOCK ";
constexpr int PLAY_CLOCK_CELLS = 13;
// The game's clock (row 2, from column 12: "CLOCK 14:57").
constexpr int CLOCK_ROW = 2, CLOCK_COLUMN = 12;
constexpr std::u32string_view CLOCK = U"CLOCK ";
constexpr int CLOCK_CELLS = 11;

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool has_word(const std::u32string& piece) {
  for (size_t i = 0; i + 1 < piece.size(); ++i)
    if (is_letter(piece[i]) && is_letter(piece[i + 1])) return true;
  return false;
}

// The told pieces of one row of characters, joined by "; "; with
// only_words, those that have a word.
std::string read_row(const std::u32string& row, bool only_words) {
  std::vector<std::u32string> pieces;
  std::u32string piece;
  int blanks = 0;
  const auto end_piece = [&] {
    while (!piece.empty() && piece.back() == U' ') piece.pop_back();
    if (!piece.empty() && (!only_words || has_word(piece))) pieces.push_back(piece);
    piece.clear();
  };
  for (const char32_t c : row) {
    if (!is_told(c)) {
      if (++blanks == 3) end_piece();
      continue;
    }
    // Shorter gaps (a menu key and its name) read as one blank.
    if (blanks > 0 && blanks < 3 && !piece.empty()) piece += U' ';
    blanks = 0;
    piece += c;
  }
  end_piece();
  std::string out;
  for (const std::u32string& p : pieces) {
    if (!out.empty()) out += "; ";
    for (const char32_t c : p) append_utf8(out, c);
  }
  return out;
}

std::string read_rows(const std::vector<std::u32string>& rows, int first, int last,
                      bool only_words) {
  std::string out;
  for (int r = first; r <= last; ++r) {
    const std::string line = read_row(rows[r - 1], only_words);
    if (line.empty()) continue;
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

}  // namespace

ScreenReading read_screen(const uint8_t* page, int columns) {
  std::vector<std::u32string> rows = page_rows(page, columns);
  // The play clock counts down each second while a call waits: it is left
  // out, or every second would be told.
  std::u32string& clock_row = rows[PLAY_CLOCK_ROW - 1];
  if (clock_row.compare(PLAY_CLOCK_COLUMN - 1, PLAY_CLOCK.size(), PLAY_CLOCK) == 0)
    clock_row.replace(PLAY_CLOCK_COLUMN - 1, PLAY_CLOCK_CELLS, PLAY_CLOCK_CELLS, U' ');
  // The scoreboard and the message line draw nothing but their frame; below
  // them the field does.
  std::string clock;
  std::u32string& game_clock_row = rows[CLOCK_ROW - 1];
  if (game_clock_row.compare(CLOCK_COLUMN - 1, CLOCK.size(), CLOCK) == 0) {
    clock = read_row(game_clock_row.substr(CLOCK_COLUMN - 1, CLOCK_CELLS), false);
    game_clock_row.replace(CLOCK_COLUMN - 1, CLOCK_CELLS, CLOCK_CELLS, U' ');
  }
  return {read_rows(rows, 1, SCORE_ROWS, false), std::move(clock),
          read_rows(rows, MESSAGE_ROW, MESSAGE_ROW, false),
          read_rows(rows, MESSAGE_ROW + 1, SCREEN_ROWS, true)};
}

}  // namespace pf
