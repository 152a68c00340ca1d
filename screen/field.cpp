#include "screen/field.h"

#include <cstring>

#include "data/defenses.h"
#include "data/plays.h"
#include "platform/console.h"
#include "screen/windows.h"

namespace {

constexpr int FIELD_BYTES = 3200;  // rows 6 to 25 of a picture
constexpr int FIELD_OFFSET = 800;  // byte of page 0 where row 6 starts
constexpr int MARKER_ROW = 7;
constexpr int BALL_ROW = 16;
constexpr uint8_t LINE_TO_GAIN = 23;
constexpr uint8_t BALL = 233;
constexpr uint8_t PLAYER = 254;
constexpr int BROWN_BLINK = 134;
constexpr int LIGHTBLUE = 9;
constexpr uint8_t LIGHTRED_ON_BLACK = 0x0C;

// Screen column of a field position on the picture last drawn.
int column_of(int position) { return position - FIELDPOINTER + 1; }

// Writes one character at a screen cell of the full-screen window. A cell off
// the edge of the picture is skipped: the console would ignore the move and
// the character would land wherever the cursor happened to be.
void put_at(int column, int row, uint8_t ch) {
  if (column < 1 || column > pf::SCREEN_COLUMNS) return;
  pf::gotoxy(column, row);
  pf::write_char(ch);
}

void read_picture(const char* name, IMAGETYPE& picture) {
  SOURCE.assign(name);
  SOURCE.reset();
  SOURCE.read_chars(picture.items.data(), picture.items.size());
  SOURCE.close();
}

}  // namespace

void READ_DISPLAY_FILES() {
  read_picture("Left.Fld", LEFTFIELD);
  read_picture("Right.Fld", RIGHTFIELD);
}

void DISPLAY_FIELD() {
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  FIELDPOINTER = static_cast<int16_t>((BALLPOSITION / 61) * 39 + 1);
  FLIP_TO_PAGE_ONE();
  const IMAGETYPE& picture = FIELDPOINTER == 1 ? LEFTFIELD : RIGHTFIELD;
  std::memcpy(pf::page(0) + FIELD_OFFSET, picture.items.data(), FIELD_BYTES);
  FLIP_TO_PAGE_ZERO();
  pf::text_background(0);
  MARK_BALL_POSITION();
  MARK_LINE_TO_GAIN();
  DISPLAY_BALL();
  HOME();
}

void MARK_BALL_POSITION() {
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  const TEAM_RECORD_TYPE& team = TMOFFSET[POSSESSION];
  pf::text_color(team.TEAMCOLOR);
  put_at(column_of(BALLPOSITION), MARKER_ROW, team.BALLMARKER);
}

void MARK_LINE_TO_GAIN() {
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  const bool on_left = LTG >= 1 && LTG <= 80 && FIELDPOINTER == 1;
  const bool on_right = LTG >= 41 && LTG <= 120 && FIELDPOINTER == 40;
  if (!on_left && !on_right) return;
  pf::text_color(TMOFFSET[POSSESSION].TEAMCOLOR);
  put_at(column_of(LTG), MARKER_ROW, LINE_TO_GAIN);
}

void DISPLAY_BALL() {
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  pf::text_color(BROWN_BLINK);
  put_at(column_of(BALLPOSITION), BALL_ROW, BALL);
}

void DISPLAYTEAMS() {
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  // Without a real play or alignment (nothing is run this cycle) that side
  // is not drawn.
  const bool draw_offense = WB || TRIPLE || is_table_play(OPLAY);
  const bool draw_defense = DPLAY >= 1 && DPLAY <= 9;
  const FORMATIONS_TYPE offense = WB             ? WISHBONE
                                  : TRIPLE       ? POWERI
                                  : draw_offense ? PLAYOFFSETS[OPLAY].FORMATION
                                                 : I;
  const FORMATIONS_TYPE defense = draw_defense ? DEFENSES[DPLAY].FORMATION : KR;
  const int b = column_of(BALLPOSITION);
  const bool player_has_ball = POSSESSION == TEAM2;
  for (int k = 1; k <= 9; ++k) {
    // This row of each formation, none for a side not drawn.
    const uint8_t offense_row = draw_offense ? FORMATIONS[offense][k] : 0;
    const uint8_t defense_row = draw_defense ? FORMATIONS[defense][k] : 0;
    for (int j = 1; j <= 7; ++j) {
      const uint8_t bit = static_cast<uint8_t>(1 << (7 - j));
      if (offense_row & bit) {
        pf::text_color(TMOFFSET[POSSESSION].TEAMCOLOR);
        put_at(player_has_ball ? b + j - 1 : b - j + 1, k + 11, PLAYER);
      }
      if (defense_row & bit) {
        pf::text_color(TMOFFSET[DEFENDER].TEAMCOLOR);
        put_at(player_has_ball ? b - j : b + j, k + 11, PLAYER);
      }
    }
  }
  HOME();
}

void SHOW_HUDDLE() {
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  const int b = column_of(BALLPOSITION);
  const int s = POSSESSION == TEAM1 ? b - 8 : b - 3;
  pf::set_text_attr(LIGHTRED_ON_BLACK);
  for (int row = 14; row <= 18; ++row) {
    put_at(s, row, PLAYER);
    put_at(s + 1, row, PLAYER);
  }
  put_at(s + 2, 16, PLAYER);
  pf::text_color(LIGHTBLUE);
  for (int row = 14; row <= 18; ++row) {
    put_at(s + 10, row, PLAYER);
    put_at(s + 11, row, PLAYER);
  }
  put_at(s + 9, 16, PLAYER);
  DISPLAY_BALL();
  HOME();
}
