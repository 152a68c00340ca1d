#include "platform/host/screen_tracker.h"

#include <utility>

#include "platform/screen_size.h"

namespace pf {

namespace {

constexpr int ROWS = SCREEN_ROWS;

// The cell the cursor is drawn in, or -1 when it is hidden or off the screen.
int cursor_cell(const CursorView& cursor, int columns) {
  if (!cursor.visible || cursor.row < 1 || cursor.row > ROWS || cursor.column < 1 ||
      cursor.column > columns)
    return -1;
  return (cursor.row - 1) * columns + cursor.column - 1;
}

}  // namespace

const ScreenChanges& ScreenTracker::compare(const ScreenView& view) {
  const int columns = view.columns == NARROW_COLUMNS ? NARROW_COLUMNS : SCREEN_COLUMNS;
  const int cells = ROWS * columns;
  next_.page.assign(view.page, view.page + cells * 2);
  next_.columns = columns;
  next_.cursor = view.cursor;
  next_.blink_on = view.blink_on;
  next_.cursor_on = view.cursor_on;
  compared_ = true;
  changes_.cells.clear();
  changes_.all = !known_ || columns != shown_.columns;
  if (changes_.all) return changes_;

  const CursorView& was = shown_.cursor;
  const CursorView& is = view.cursor;
  const bool cursor_changed = is.visible != was.visible || is.column != was.column ||
                              is.row != was.row ||
                              (is.visible && view.cursor_on != shown_.cursor_on);
  const int left = cursor_changed ? cursor_cell(was, columns) : -1;
  const int reached = cursor_changed ? cursor_cell(is, columns) : -1;
  const bool blink_changed = view.blink_on != shown_.blink_on;
  const uint8_t* old = shown_.page.data();
  for (int cell = 0; cell < cells; ++cell) {
    const uint8_t* now = view.page + cell * 2;
    const uint8_t* then = old + cell * 2;
    if (now[0] != then[0] || now[1] != then[1] || (blink_changed && (now[1] & 0x80)) ||
        cell == left || cell == reached)
      changes_.cells.push_back(cell);
  }
  if (changes_.cells.size() > most_cells_) {
    changes_.cells.clear();
    changes_.all = true;
  }
  return changes_;
}

void ScreenTracker::shown() {
  if (!compared_) return;  // already shown
  compared_ = false;
  std::swap(shown_, next_);
  known_ = true;
}

bool has_blinking_cell(const uint8_t* page, int columns) {
  const int cells = ROWS * (columns == NARROW_COLUMNS ? NARROW_COLUMNS : SCREEN_COLUMNS);
  for (int cell = 0; cell < cells; ++cell)
    if (page[cell * 2 + 1] & 0x80) return true;
  return false;
}

}  // namespace pf
