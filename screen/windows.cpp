#include "screen/windows.h"

#include <cctype>

#include "input/prompts.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "screen/sounds.h"

namespace {

constexpr uint8_t WHITE_ON_BLACK = 0x0F;
constexpr uint8_t WINDOW_TEXT = 0x1F;  // white on blue
constexpr uint8_t BOTTOM_FILL = 0x13;  // cyan on blue
constexpr int LIGHTRED = 12;
constexpr int WHITE = 15;
constexpr int BLINK = 16;
// How often the pause looks for a key while it waits.
constexpr int KEY_POLL_MS = 10;

void blanks(int count) {
  for (int i = 0; i < count; ++i) pf::write_char(' ');
}

}  // namespace

// The windows open on the right when the ball is on one of these stretches,
// so that they cover the half of the picture away from the ball.
bool bottom_window_on_right() {
  return (BALLPOSITION >= 1 && BALLPOSITION <= 40) || (BALLPOSITION >= 61 && BALLPOSITION <= 80);
}

bool side_window_on_right() {
  return (BALLPOSITION >= 11 && BALLPOSITION <= 40) || (BALLPOSITION >= 61 && BALLPOSITION <= 80);
}

void HOME() {
  pf::window(1, 1, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  pf::gotoxy(1, 6);
  pf::set_text_attr(WHITE_ON_BLACK);
}

void CLEAR_LINE_SIX() {
  HOME();
  pf::clreol();
}

void CLEAR_BOTTOM_WINDOW() {
  // The cleared rectangle reaches one column past the text window so the text
  // never touches the field picture.
  if (bottom_window_on_right()) {
    pf::clear_rect(49, 14, 79, 24, BOTTOM_FILL);
    pf::window(51, 15, pf::SCREEN_COLUMNS, pf::SCREEN_ROWS);
  } else {
    pf::clear_rect(0, 14, 31, 24, BOTTOM_FILL);
    pf::window(1, 15, 31, pf::SCREEN_ROWS);
  }
  pf::gotoxy(1, 1);
  pf::set_text_attr(WINDOW_TEXT);
  BEEP();
}

void OPEN_SIDE_WINDOW() {
  if (side_window_on_right())
    pf::window(51, 7, 79, pf::SCREEN_ROWS);
  else
    pf::window(2, 7, 31, pf::SCREEN_ROWS);
  pf::set_text_attr(WINDOW_TEXT);
}

void CLEAR_SIDE_WINDOW() {
  if (side_window_on_right())
    pf::clear_rect(49, 6, 79, 24, WINDOW_TEXT);
  else
    pf::clear_rect(0, 6, 31, 24, WINDOW_TEXT);
  OPEN_SIDE_WINDOW();
  pf::gotoxy(1, 1);
}

void FLIP_TO_PAGE_ONE() {
  pf::copy_page_zero_to_one();
  pf::show_page(1);
}

void FLIP_TO_PAGE_ZERO() { pf::show_page(0); }

void PRESSKEY() {
  while (pf::key_pressed()) pf::read_key();
  pf::text_color(LIGHTRED + BLINK);
  pf::writeln("Press any key to continue.");
  pf::text_color(WHITE);
  pf::set_prompt(prompts::ANY_KEY);
  // The key is left waiting for whoever reads the keyboard next.
  while (!pf::key_pressed()) pf::delay(KEY_POLL_MS);
}

void WRITEF(int16_t X, int16_t Y, uint8_t SIZE, std::string_view TEXT, uint8_t ATTR, char FMT) {
  const char fmt = static_cast<char>(std::toupper(static_cast<unsigned char>(FMT)));
  if (fmt != 'C' && fmt != 'L' && fmt != 'R') return;
  pf::gotoxy(X, Y);
  pf::set_text_attr(ATTR);
  const int free = SIZE - static_cast<int>(TEXT.size());
  if (fmt == 'C') {
    const int left = free / 2;
    blanks(left);
    pf::write(TEXT);
    blanks(free - left);
  } else if (fmt == 'L') {
    pf::write(TEXT);
    blanks(free);
  } else {
    blanks(free);
    pf::write(TEXT);
  }
}
