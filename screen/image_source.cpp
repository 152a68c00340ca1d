#include "screen/image_source.h"

#include <map>

#include "platform/console.h"
#include "platform/console_look.h"

namespace img {

namespace {

using namespace std::string_view_literals;

constexpr int COLUMNS = pf::SCREEN_COLUMNS;
constexpr int CELL_BYTES = 2;

// Being noreturn lets callers such as hex_byte use it as the last branch of a choice without
// giving a value afterwards.
[[noreturn]] void fault(int line, const std::string& what) {
  throw SourceError("line " + std::to_string(line) + ": " + what);
}

// Decodes UTF-8 text into code points.
std::u32string decode(std::string_view text, int line) {
  // The lead byte gives the count of following bytes and the top bits; each following byte adds
  // six bits. For E2 96 91 the value goes 0x2, then 0x96, then 0x2591.
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      fault(line, "not UTF-8 text");
    }
    // Checked before the inner loop, which would otherwise read past the end of the text.
    if (i + static_cast<size_t>(extra) >= text.size()) fault(line, "UTF-8 character cut short");
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) fault(line, "not UTF-8 text");
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// The cells of one picture row: what lies between the first and the last '|'.
std::u32string row_cells(std::string_view line, int number) {
  const size_t close = line.rfind('|');
  if (close == 0) fault(number, "a row needs a closing '|'");
  std::u32string cells = decode(line.substr(1, close - 1), number);
  if (cells.size() != COLUMNS)
    fault(number,
          "a row holds " + std::to_string(cells.size()) + " cells, not " + std::to_string(COLUMNS));
  return cells;
}

// Takes one or two hex digits of either case, so the result is 0 to 255: "1E" gives 1 * 16 + 14 =
// 30.
int hex_byte(std::string_view word, int line) {
  if (word.empty() || word.size() > 2)
    fault(line, "expected a hex byte, not '" + std::string(word) + "'");
  int value = 0;
  for (char ch : word) {
    int digit;
    if (ch >= '0' && ch <= '9')
      digit = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
      digit = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
      digit = ch - 'A' + 10;
    else
      fault(line, "expected a hex byte, not '" + std::string(word) + "'");
    value = value * 16 + digit;
  }
  return value;
}

// Splits at spaces and tabs, runs of them counting as one, so no word is empty and a blank line
// gives no words. The views point into the line and live only as long as its text.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

}  // namespace

// Printable ASCII maps to itself; other code points are searched for through cp437_glyph, and the
// lowest matching byte wins.
int cp437_byte(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  for (int b = 1; b < 256; ++b)
    if (cp437_glyph(static_cast<uint8_t>(b)) == cp) return b;
  return -1;
}

// Byte 0 is written as U+0000 in a source, apart from the blank it shows as.
char32_t cp437_glyph(uint8_t b) { return b == 0 ? U'\0' : pf::code_page_char(b); }

std::vector<uint8_t> build_image(std::string_view text) {
  enum Section { NONE, CHARACTERS, COLOURS } section = NONE;
  long size = -1;
  int fill_char = -1, fill_attr = -1;
  std::map<char32_t, uint8_t> palette;
  std::vector<std::u32string> characters, colours;
  // Source line numbers, kept beside the rows because unknown characters and colours are found
  // only after the whole text has been read.
  std::vector<int> character_lines, colour_lines;

  int number = 0;
  // The bound includes text.size(), so a text without a final newline still has its last line
  // read; pos then moves one past the end and stops the loop.
  for (size_t pos = 0; pos <= text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    // Rows are taken before the line is split into words, since blanks inside them are cells.
    if (!line.empty() && line.front() == '|') {
      if (section == NONE) fault(number, "a row before 'characters' or 'colours'");
      if (section == CHARACTERS) {
        characters.push_back(row_cells(line, number));
        character_lines.push_back(number);
      } else {
        colours.push_back(row_cells(line, number));
        colour_lines.push_back(number);
      }
      continue;
    }
    const std::vector<std::string_view> w = words(line);
    if (w.empty() || w[0].front() == '#') continue;
    if (w[0] == "size" && w.size() == 2) {
      size = 0;
      for (char ch : w[1]) {
        // Testing the size before each new digit keeps it at or below 10,000,009, so the
        // multiplication can't overflow.
        if (ch < '0' || ch > '9' || size > 1000000) fault(number, "bad size");
        size = size * 10 + (ch - '0');
      }
    } else if (w[0] == "fill" && w.size() == 3) {
      fill_char = hex_byte(w[1], number);
      fill_attr = hex_byte(w[2], number);
    } else if (w[0] == "colour" && w.size() >= 3) {
      const std::u32string letter = decode(w[1], number);
      // A '|' would be confused with the row borders, and a blank would be lost when the line is
      // split.
      if (letter.size() != 1 || letter[0] == '|' || letter[0] == ' ')
        fault(number, "a colour is named by one letter");
      // emplace leaves an existing entry alone and reports false, which is how a repeated letter
      // is noticed.
      if (!palette.emplace(letter[0], static_cast<uint8_t>(hex_byte(w[2], number))).second)
        fault(number, "colour letter given twice");
    } else if (w[0] == "characters" && w.size() == 1) {
      section = CHARACTERS;
    } else if (w[0] == "colours" && w.size() == 1) {
      section = COLOURS;
    } else {
      fault(number, "unknown line '" + std::string(line) + "'");
    }
  }

  if (size < 0) throw SourceError("no size given");
  if (characters.empty()) throw SourceError("no character rows");
  // Rows are paired by their order within each section, so both sections need the same count.
  if (characters.size() != colours.size())
    throw SourceError(std::to_string(characters.size()) + " character rows but " +
                      std::to_string(colours.size()) + " colour rows");
  // Each cell takes two bytes: 20 rows make 20 * 80 * 2 = 3200.
  const long picture_bytes = static_cast<long>(characters.size()) * COLUMNS * CELL_BYTES;
  if (picture_bytes > size) throw SourceError("the rows do not fit in the size");
  if (picture_bytes < size && fill_char < 0)
    throw SourceError("the rows do not fill the size and no fill is given");

  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(size));
  for (size_t r = 0; r < characters.size(); ++r) {
    for (size_t c = 0; c < COLUMNS; ++c) {
      const int ch = cp437_byte(characters[r][c]);
      if (ch < 0)
        fault(character_lines[r],
              "character in column " + std::to_string(c + 1) + " is not in code page 437");
      const auto colour = palette.find(colours[r][c]);
      if (colour == palette.end())
        fault(colour_lines[r], "column " + std::to_string(c + 1) + " names no colour");
      bytes.push_back(static_cast<uint8_t>(ch));
      bytes.push_back(colour->second);
    }
  }
  // The second test matters for an odd size: the picture then ends on a character byte without its
  // attribute.
  while (static_cast<long>(bytes.size()) < size) {
    bytes.push_back(static_cast<uint8_t>(fill_char));
    if (static_cast<long>(bytes.size()) < size) bytes.push_back(static_cast<uint8_t>(fill_attr));
  }
  return bytes;
}

}  // namespace img
