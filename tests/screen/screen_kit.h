// Helpers shared by the screen tests: both teams as team selection leaves
// them, recognisable field pictures, a screen full of a known cell, and a
// readable view of the players, markers and ball drawn on it.
#pragma once
#include <string>

#include "platform/console.h"
#include "tests/testkit.h"

namespace screen_kit {

constexpr uint8_t PLAYER = 254;
constexpr uint8_t BALL = 233;

// The two sides' names, colours and markers as team selection sets them.
inline void set_up_teams() {
  TMOFFSET[TEAM1].TEAMNAME = "Ironclads";
  TMOFFSET[TEAM1].TEAMCOLOR = 12;
  TMOFFSET[TEAM1].BALLMARKER = 16;
  TMOFFSET[TEAM2].TEAMNAME = "Kestrels";
  TMOFFSET[TEAM2].TEAMCOLOR = 9;
  TMOFFSET[TEAM2].BALLMARKER = 17;
}

// Field pictures whose every cell tells which picture, row and column it came
// from: 'A'.. on the left picture, 'a'.. on the right, the row in the
// attribute. Neither holds a player or ball character.
inline uint8_t left_char(int column) { return static_cast<uint8_t>('A' + column % 26); }
inline uint8_t right_char(int column) { return static_cast<uint8_t>('a' + column % 26); }
inline uint8_t picture_attr(int row) { return static_cast<uint8_t>(0x20 + row % 16); }
inline void set_up_pictures() {
  for (int i = 1; i <= 3566; ++i) {
    const int cell = (i - 1) / 2;
    const int column = cell % 80 + 1, row = cell / 80 + 6;
    const bool is_char = (i - 1) % 2 == 0;
    LEFTFIELD[i] = is_char ? left_char(column) : picture_attr(row);
    RIGHTFIELD[i] = is_char ? right_char(column) : picture_attr(row);
  }
}

// Every cell of both pages (all 4096 bytes) set to one character and attribute.
inline void fill_pages(uint8_t ch, uint8_t attr) {
  for (int n = 0; n < 2; ++n) {
    uint8_t* p = pf::page(n);
    for (int i = 0; i < pf::PAGE_BYTES; i += 2) {
      p[i] = ch;
      p[i + 1] = attr;
    }
  }
}

// Columns c1..c2 of row r with each drawn piece shown by a letter: 'r' and 'b'
// for a player in light red or light blue on black, '*' for the ball in
// blinking brown on black, '>' '<' and '^' for the two possession markers and
// the line to gain; '.' for anything else.
inline std::string pieces(int r, int c1, int c2) {
  std::string out;
  for (int c = c1; c <= c2; ++c) {
    const uint8_t ch = pf::page_char(0, c, r);
    const uint8_t at = pf::page_attr(0, c, r);
    char shown = '.';
    if (ch == PLAYER && at == 0x0C) shown = 'r';
    if (ch == PLAYER && at == 0x09) shown = 'b';
    if (ch == BALL && at == 0x86) shown = '*';
    if (ch == 16 && (at == 0x0C || at == 0x09)) shown = '>';
    if (ch == 17 && (at == 0x0C || at == 0x09)) shown = '<';
    if (ch == 23 && (at == 0x0C || at == 0x09)) shown = '^';
    out += shown;
  }
  return out;
}

// How many cells of the whole page 0 hold ch.
inline int count_chars(uint8_t ch) {
  int n = 0;
  for (int i = 0; i < 4000; i += 2) n += pf::page(0)[i] == ch;
  return n;
}

// The text window, cursor and attribute HOME leaves.
inline void expect_home() {
  EXPECT_EQ(pf::window_left(), 1);
  EXPECT_EQ(pf::window_top(), 1);
  EXPECT_EQ(pf::window_right(), 80);
  EXPECT_EQ(pf::window_bottom(), 25);
  EXPECT_EQ(pf::wherex(), 1);
  EXPECT_EQ(pf::wherey(), 6);
  EXPECT_EQ(pf::text_attr(), 0x0F);
}

}  // namespace screen_kit
