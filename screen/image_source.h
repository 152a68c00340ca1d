// The screen pictures kept as text: each screen row written as the characters
// it shows (code page 437 as Unicode) with a parallel row of colour letters,
// turned into the raw character/attribute cells that the game reads.
#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace img {

// A picture the game reads and the text it is built from, both in assets/.
struct ScreenImage {
  const char* source;
  const char* file;
};
inline constexpr std::array<ScreenImage, 3> SCREEN_IMAGES{{
    {"Left.Fld.txt", "Left.Fld"},
    {"Right.Fld.txt", "Right.Fld"},
    {"ScoreBd.txt", "ScoreBd"},
}};

// A fault in a picture's text; the message names the line.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of a picture from its text:
//   size N        total bytes of the picture
//   fill CH AT    cell (two hex bytes) repeated after the last row up to the size
//   colour L AT   colour letter L stands for attribute byte AT (hex)
//   characters    followed by the screen rows, 80 cells each between two '|'
//   colours       followed by as many rows of 80 colour letters between two '|'
// Lines starting with '#', blank lines and anything after a row's closing '|'
// are notes.
std::vector<uint8_t> build_image(std::string_view text);

// The code page 437 byte that shows code point cp, or -1 when none does.
int cp437_byte(char32_t cp);
// The code point that code page 437 byte b shows.
char32_t cp437_glyph(uint8_t b);

}  // namespace img
