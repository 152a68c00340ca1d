#include "screen/scoreboard.h"

#include "platform/console.h"
#include "platform/speaker.h"
#include "screen/windows.h"

namespace {

constexpr int SCOREBOARD_BYTES = 800;  // rows 1 to 5 of page 0
constexpr uint8_t YELLOW_ON_BLACK = 0x0E;
constexpr uint8_t WHITE_ON_BLACK = 0x0F;
constexpr uint8_t LIGHTBLUE_ON_BLACK = 0x09;
constexpr uint8_t WHITE_ON_RED = 0x4F;
constexpr uint8_t WHITE_ON_BLUE = 0x1F;
// Real time one game second costs when the clock runs off.
constexpr int MS_PER_GAME_SECOND = 50;

// A scoreboard value goes to its own cell whatever window is open.
void at_cell(int column, int row, uint8_t attr) {
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  pf::gotoxy(column, row);
  pf::set_text_attr(attr);
}

uint8_t& character_of_cell(int column, int row) {
  return pf::page(0)[((row - 1) * pf::SCREEN_COLUMNS + column - 1) * 2];
}

}  // namespace

void INITIALIZE_SCOREBOARD() {
  pf::clrscr();
  FLIP_TO_PAGE_ONE();
  SOURCE.assign("ScoreBd");
  SOURCE.reset();
  SOURCE.read_chars(pf::page(0), SCOREBOARD_BYTES);
  SOURCE.close();
  FLIP_TO_PAGE_ZERO();
  at_cell(40, 2, WHITE_ON_RED);
  pf::write(TMOFFSET[TEAM1].TEAMNAME);
  at_cell(65, 2, WHITE_ON_BLUE);
  pf::write(TMOFFSET[TEAM2].TEAMNAME);
  pf::text_background(0);
}

void DECREMENT_CLOCK() {
  if (MINUTES == 0 && SECONDS == 0) return;
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  if (--SECONDS < 0) {
    SECONDS = 59;
    --MINUTES;
  }
  at_cell(18, 2, YELLOW_ON_BLACK);
  pf::write_int(MINUTES, 2);
  pf::write(":");
  pf::write_int(SECONDS, 2);
  pf::delay(MS_PER_GAME_SECOND);
  HOME();
}

void SHOW_CURRENT_QUARTER() {
  at_cell(7, 2, YELLOW_ON_BLACK);
  pf::write_int(QUARTER);
  HOME();
}

void SHOW_CURRENT_DOWN() {
  at_cell(7, 4, YELLOW_ON_BLACK);
  pf::write_int(DOWN);
  HOME();
}

void SHOW_YARDS_TO_GO() {
  at_cell(23, 4, LIGHTBLUE_ON_BLACK);
  pf::write_int(YTG, 2);
  HOME();
}

void WRITE_PLAY_CLOCK() {
  at_cell(34, 3, WHITE_ON_BLACK);
  pf::write_int(PLAYCLOCK, 2);
  HOME();
}

void UPDATE_SCORES() {
  // Slot 5 is derived from slots 1 to 4 on each call, so points must be added to those; a change
  // made only to slot 5 is lost.
  for (TEAM_RECORD_TYPE& team : TMOFFSET) {
    team.SCORE[5] =
        static_cast<int16_t>(team.SCORE[1] + team.SCORE[2] + team.SCORE[3] + team.SCORE[4]);
  }
  at_cell(43, 3, WHITE_ON_BLACK);
  pf::write_int(TMOFFSET[TEAM1].SCORE[5], 3);
  pf::gotoxy(69, 3);
  pf::write_int(TMOFFSET[TEAM2].SCORE[5], 3);
  HOME();
}

// The reference points into page memory, so assigning to it changes the cell itself. It holds a
// character code, not a count: '3' is 51.
uint8_t& CTO() { return character_of_cell(45, 4); }

uint8_t& PTO() { return character_of_cell(71, 4); }
