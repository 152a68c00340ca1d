// The cell renderer against cells drawn out by hand in
// cell_renderer_cells.txt: glyph pixels, the ninth column, blink, the
// 40-column mode and the cursor, and nothing drawn outside the cell.
#include "platform/cell_renderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console_look.h"

namespace {

constexpr int COLUMN = 5, ROW = 3;

struct Case {
  std::string name;
  int code = 0, attr = 0, columns = 80;
  bool blink_on = true;
  std::string cursor;  // none, on or off
  std::vector<std::string> pixels;
};

std::vector<Case> read_cases() {
  std::ifstream in(std::string(GRIDVANE_SOURCE_DIR) + "/tests/platform/cell_renderer_cells.txt");
  std::vector<Case> cases;
  std::string line;
  while (std::getline(in, line)) {
    const bool pixels = !line.empty() && line.find_first_not_of("#.") == std::string::npos;
    if (line.rfind("case ", 0) == 0) {
      std::istringstream words(line);
      std::string key, blink;
      Case c;
      words >> key >> c.name >> key >> std::hex >> c.code >> key >> c.attr >> key >> std::dec >>
          c.columns >> key >> blink >> key >> c.cursor;
      c.blink_on = blink == "on";
      cases.push_back(c);
    } else if (pixels && !cases.empty()) {
      cases.back().pixels.push_back(line);
    }
  }
  return cases;
}

bool same(const uint8_t* px, pf::Rgb c) {
  return px[0] == c.r && px[1] == c.g && px[2] == c.b && px[3] == 255;
}

TEST(CellRenderer, DrawsTheCellsOfTheFixture) {
  const std::vector<Case> cases = read_cases();
  ASSERT_GE(cases.size(), 10u) << "fixture not found or not read";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> page(4096);
    for (size_t i = 0; i < page.size(); i += 2) page[i] = ' ', page[i + 1] = 0x07;
    const size_t at = static_cast<size_t>(((ROW - 1) * c.columns + COLUMN - 1) * 2);
    page[at] = static_cast<uint8_t>(c.code);
    page[at + 1] = static_cast<uint8_t>(c.attr);
    std::vector<uint8_t> frame(pf::FRAME_WIDTH * pf::FRAME_HEIGHT * 4, 0x55);
    pf::render_frame(page.data(), c.columns, c.blink_on, {c.cursor != "none", COLUMN, ROW},
                     c.cursor == "on", frame.data());

    const int width = pf::CELL_WIDTH * 80 / c.columns;
    ASSERT_EQ(c.pixels.size(), 16u);
    const int left = (COLUMN - 1) * width, top = (ROW - 1) * pf::CELL_HEIGHT;
    const pf::Rgb fg = pf::console_rgb(c.attr & 15), bg = pf::console_rgb(c.attr >> 4 & 7);
    const pf::Rgb black = pf::console_rgb(0);
    for (int y = 0; y < pf::FRAME_HEIGHT; ++y)
      for (int x = 0; x < pf::FRAME_WIDTH; ++x) {
        const uint8_t* px = &frame[static_cast<size_t>(y * pf::FRAME_WIDTH + x) * 4];
        const bool inside = x >= left && x < left + width && y >= top && y < top + 16;
        if (!inside) {
          ASSERT_TRUE(same(px, black)) << "pixel " << x << "," << y << " outside the cell";
          continue;
        }
        const std::string& want = c.pixels[static_cast<size_t>(y - top)];
        ASSERT_EQ(want.size(), static_cast<size_t>(width));
        const char is = same(px, fg) ? '#' : same(px, bg) ? '.' : '?';
        ASSERT_EQ(is, want[static_cast<size_t>(x - left)])
            << "pixel " << x - left << " of line " << y - top;
      }
  }
}

// A frame brought up to date cell by cell is the frame drawn whole: for a
// changed cell, and for the cells the cursor left and reached.
TEST(CellRenderer, OneCellRedrawMatchesTheWholeFrame) {
  for (const int columns : {80, 40}) {
    SCOPED_TRACE(columns);
    std::vector<uint8_t> page(4096);
    for (size_t i = 0; i < page.size(); i += 2)
      page[i] = static_cast<uint8_t>(i / 2), page[i + 1] = 0x1E;
    std::vector<uint8_t> frame(pf::FRAME_WIDTH * pf::FRAME_HEIGHT * 4);
    pf::render_frame(page.data(), columns, true, {true, 3, 2}, true, frame.data());

    const int changed = 24 * columns + columns - 1;  // the bottom right cell
    page[static_cast<size_t>(changed) * 2] = 0xC5;
    page[static_cast<size_t>(changed) * 2 + 1] = 0xCF;
    const pf::CursorView moved{true, 7, 9};
    for (const int cell : {changed, columns + 2, 8 * columns + 6})
      pf::render_cell(page.data(), columns, cell, true, moved, true, frame.data());

    std::vector<uint8_t> whole(frame.size());
    pf::render_frame(page.data(), columns, true, moved, true, whole.data());
    EXPECT_TRUE(frame == whole);
  }
}

// The console's own colours, pixel for pixel: each component 0x00, 0x55,
// 0xAA or 0xFF, as its display drew them, in every foreground (a full block)
// and every background (a blank).
TEST(CellRenderer, DrawsTheConsolesOwnColours) {
  const uint8_t colours[16][3] = {
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
  };
  std::vector<uint8_t> page(4096);
  for (int c = 0; c < 16; ++c) {
    page[static_cast<size_t>(c) * 2] = 0xDB;  // row 1: foregrounds
    page[static_cast<size_t>(c) * 2 + 1] = static_cast<uint8_t>(0x70 | c);
    page[static_cast<size_t>(80 + c) * 2] = ' ';  // row 2: backgrounds 0..7
    page[static_cast<size_t>(80 + c) * 2 + 1] = static_cast<uint8_t>((c & 7) << 4 | 0x0F);
  }
  std::vector<uint8_t> frame(pf::FRAME_WIDTH * pf::FRAME_HEIGHT * 4);
  pf::render_frame(page.data(), 80, true, {false, 1, 1}, true, frame.data());
  auto pixel = [&](int cell, int row) {
    const size_t at = (static_cast<size_t>(row * pf::CELL_HEIGHT + 5) * pf::FRAME_WIDTH +
                       static_cast<size_t>(cell * pf::CELL_WIDTH + 4)) *
                      4;
    return std::vector<uint8_t>(frame.begin() + static_cast<long>(at),
                                frame.begin() + static_cast<long>(at) + 4);
  };
  for (int c = 0; c < 16; ++c) {
    const std::vector<uint8_t> want{colours[c][0], colours[c][1], colours[c][2], 255};
    EXPECT_EQ(pixel(c, 0), want) << "foreground " << c;
    if (c < 8) {
      EXPECT_EQ(pixel(c, 1), want) << "background " << c;
    }
  }
}

// The glyphs come from the font through the code page: spot checks of codes
// whose pictures are known (blank, full block, the lower and upper half blocks).
TEST(CellRenderer, GlyphsFollowTheCodePage) {
  for (int code : {0x00, 0x20, 0xFF})
    for (int line = 0; line < 16; ++line) EXPECT_EQ(pf::glyph_rows(code)[line], 0) << code;
  for (int line = 0; line < 16; ++line) {
    EXPECT_EQ(pf::glyph_rows(0xDB)[line], 0xFF);
    EXPECT_EQ(pf::glyph_rows(0xDC)[line], line >= 8 ? 0xFF : 0x00);
    EXPECT_EQ(pf::glyph_rows(0xDF)[line], line < 8 ? 0xFF : 0x00);
  }
}

TEST(CellRenderer, BlinkPhasesLastTheirTimeEach) {
  EXPECT_TRUE(pf::blink_shown_at(0));
  EXPECT_TRUE(pf::blink_shown_at(pf::BLINK_PHASE_MS - 1));
  EXPECT_FALSE(pf::blink_shown_at(pf::BLINK_PHASE_MS));
  EXPECT_TRUE(pf::blink_shown_at(2 * pf::BLINK_PHASE_MS));
  EXPECT_EQ(pf::ms_to_blink_edge(0), pf::BLINK_PHASE_MS);
  EXPECT_EQ(pf::ms_to_blink_edge(pf::BLINK_PHASE_MS + 10), pf::BLINK_PHASE_MS - 10);
  // The cursor keeps the cells' time, so one wake-up serves both.
  for (uint64_t ms : {0, 449, 450, 899, 900, 1351}) {
    EXPECT_EQ(pf::cursor_shown_at(ms), pf::blink_shown_at(ms)) << ms;
    EXPECT_EQ(pf::ms_to_cursor_edge(ms), pf::ms_to_blink_edge(ms)) << ms;
  }
}

}  // namespace
