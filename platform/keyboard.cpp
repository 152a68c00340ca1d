#include "platform/keyboard.h"

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/console_state.h"

namespace pf {

namespace {

// The scan code still owed after an extended key was delivered as 0.
int pending_scan = -1;

// Longest line read_number_line accepts; further keys are not echoed.
constexpr size_t MAX_LINE = 127;

TypedNumber parse_number(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && static_cast<uint8_t>(line[i]) <= 32) ++i;
  if (i == line.size()) return {TypedNumber::EMPTY, 0};
  bool negative = false;
  if (line[i] == '+' || line[i] == '-') negative = line[i++] == '-';
  size_t first = i;
  long value = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    value = value * 10 + (line[i] - '0');
    if (value > 32768) return {TypedNumber::INVALID, 0};
    ++i;
  }
  // The number ends at a blank or the end of the line; "3x" is no number.
  if (i == first || (i < line.size() && static_cast<uint8_t>(line[i]) > 32))
    return {TypedNumber::INVALID, 0};
  if (negative) value = -value;
  if (value > 32767) return {TypedNumber::INVALID, 0};
  return {TypedNumber::NUMBER, value};
}

}  // namespace

bool key_pressed() {
  if (pending_scan >= 0) return true;
  detail::present_screen();
  return backend().key_waiting();
}

uint8_t read_key() {
  if (pending_scan >= 0) {
    uint8_t scan = static_cast<uint8_t>(pending_scan);
    pending_scan = -1;
    return scan;
  }
  detail::present_screen();
  int key = backend().take_key();
  if (key >= EXTENDED) {
    pending_scan = (key - EXTENDED) & 0xFF;
    return 0;
  }
  return static_cast<uint8_t>(key);
}

TypedNumber read_number_line() {
  std::string line;
  // Where each typed character was echoed (window cell and the scroll count
  // then), so Backspace can step back across a wrap or a scroll.
  struct Echo {
    int x, y;
    unsigned scrolls;
  };
  std::vector<Echo> echoes;
  pending_scan = -1;
  for (;;) {
    detail::present_screen();
    backend().show_cursor(true, detail::cursor_column(), detail::cursor_row());
    int key = backend().take_key();
    if (key >= EXTENDED || key == 0) continue;
    if (key == 13) break;
    if (key == 8) {
      if (line.empty()) continue;
      line.pop_back();
      Echo e = echoes.back();
      echoes.pop_back();
      int y = e.y - static_cast<int>(detail::scroll_count() - e.scrolls);
      if (y >= 1) {
        gotoxy(e.x, y);
        detail::erase_at_cursor();
      }
      continue;
    }
    if (line.size() >= MAX_LINE) continue;
    echoes.push_back({wherex(), wherey(), detail::scroll_count()});
    line.push_back(static_cast<char>(key));
    write_char(static_cast<uint8_t>(key));
  }
  // Enter is echoed as a new line, as the console's line input does.
  writeln();
  backend().show_cursor(false, detail::cursor_column(), detail::cursor_row());
  return parse_number(line);
}

namespace detail {
void reset_keyboard() { pending_scan = -1; }
}  // namespace detail

}  // namespace pf
