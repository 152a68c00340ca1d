// Fuzzes the screen-image loader: the two field pictures and the scoreboard,
// of any length and content, missing, or folders where files should be.
//
// Input: a flags byte (bits 0-2: Left.Fld, Right.Fld, ScoreBd missing; bits
// 3-5: a folder of that name instead), the lengths of Left.Fld and Right.Fld
// as two 16-bit little-endian numbers, then their bytes, then the scoreboard's
// bytes (the rest).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "screen/field.h"
#include "screen/scoreboard.h"
#include "tests/fuzz/fuzz_kit.h"

namespace {

constexpr const char* NAMES[3] = {"Left.Fld", "Right.Fld", "ScoreBd"};

struct Image {
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  bool missing = false;
  bool folder = false;
  bool readable() const { return !missing && !folder; }
  // What the loader must hold at byte i: the file's byte, 26 past its end.
  uint8_t expected(size_t i) const { return i < size ? bytes[i] : 26; }
};

void make(const char* name, const Image& image) {
  if (image.missing) return;
  if (image.folder) {
    std::filesystem::create_directory(name);
    return;
  }
  fuzz::put_file(name, image.bytes, image.size);
}

// Loads the field pictures; true when they loaded, false on the run-time error.
bool load_fields(const Image& left, const Image& right) {
  try {
    READ_DISPLAY_FILES();
  } catch (const pf::RunTimeError& e) {
    FUZZ_CHECK(!left.readable() || !right.readable(), "error with both pictures there: %s",
               e.what());
    return false;
  }
  FUZZ_CHECK(left.readable() && right.readable(), "a missing picture loaded");
  for (int i = 1; i <= 3566; ++i) {
    FUZZ_CHECK(LEFTFIELD[i] == left.expected(static_cast<size_t>(i - 1)), "Left.Fld byte %d", i);
    FUZZ_CHECK(RIGHTFIELD[i] == right.expected(static_cast<size_t>(i - 1)), "Right.Fld byte %d", i);
  }
  return true;
}

bool load_scoreboard(const Image& board) {
  TMOFFSET[TEAM1].TEAMNAME = "86 Ironclads";
  TMOFFSET[TEAM2].TEAMNAME = "87 Gulls";
  try {
    INITIALIZE_SCOREBOARD();
  } catch (const pf::RunTimeError& e) {
    FUZZ_CHECK(!board.readable(), "error with the scoreboard there: %s", e.what());
    return false;
  }
  FUZZ_CHECK(board.readable(), "a missing scoreboard loaded");
  // Rows 1 and 3 to 5 are the picture as stored; row 2 also holds the names.
  for (size_t i = 0; i < 800; ++i) {
    if (i >= 160 && i < 320) continue;
    FUZZ_CHECK(pf::page(0)[i] == board.expected(i), "scoreboard byte %zu", i + 1);
  }
  return true;
}

// Draws every field position for both sides on the loaded pictures.
void draw_fields(const Image& left, const Image& right) {
  for (POSSESSION_TYPE side : {TEAM1, TEAM2}) {
    POSSESSION = side;
    DEFENDER = side == TEAM1 ? TEAM2 : TEAM1;
    TMOFFSET[side].TEAMCOLOR = side == TEAM1 ? 12 : 9;
    TMOFFSET[side].BALLMARKER = side == TEAM1 ? 16 : 17;
    for (int ball = 0; ball <= 120; ball += 7) {
      BALLPOSITION = static_cast<int16_t>(ball);
      LTG = static_cast<int16_t>(std::clamp(ball + (side == TEAM1 ? 10 : -10), 10, 110));
      DISPLAY_FIELD();
      SHOW_HUDDLE();
      // Rows 8 to 11 carry no marker, ball, huddle or formation: the picture.
      const Image& shown = FIELDPOINTER == 1 ? left : right;
      for (size_t i = 320; i < 960; ++i)
        FUZZ_CHECK(pf::page(0)[800 + i] == shown.expected(i), "field byte %zu on screen", i + 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enter_scratch_folder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const uint8_t flags = data[0];
  Image images[3];
  size_t at = 5;
  for (int k = 0; k < 3; ++k) {
    const size_t wanted =
        k < 2 ? static_cast<size_t>(data[1 + 2 * k] | data[2 + 2 * k] << 8) : size - at;
    images[k].bytes = data + at;
    images[k].size = std::min(wanted, size - at);
    at += images[k].size;
    images[k].missing = flags >> k & 1;
    images[k].folder = flags >> (k + 3) & 1;
  }

  fuzz::clear_scratch_folder();
  for (int k = 0; k < 3; ++k) make(NAMES[k], images[k]);
  fuzz::start_clean_game();
  if (!load_fields(images[0], images[1])) return 0;
  if (!load_scoreboard(images[2])) return 0;
  draw_fields(images[0], images[1]);
  return 0;
}
