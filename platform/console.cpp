#include "platform/console.h"

#include <array>
#include <bit>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/backend.h"
#include "platform/console_state.h"

namespace pf {

namespace {

constexpr uint8_t BLANK = 32;
constexpr uint8_t START_ATTR = 0x07;

using detail::con;

void fill_page(int n, uint8_t attr) {
  uint8_t* p = con.pages[static_cast<size_t>(n)].data();
  for (int i = 0; i < PAGE_BYTES; i += 2) {
    p[i] = BLANK;
    p[i + 1] = attr;
  }
}

// Cell of page n at screen column c, row r (1-based) in the current mode.
// Raw pointers: the console's own writes stay inside the page by its rules,
// and character output is most of the work of drawing a screen.
uint8_t* cell(int n, int c, int r) {
  return con.pages[static_cast<size_t>(n)].data() + ((r - 1) * con.columns + (c - 1)) * 2;
}

void blank_cells(int n, int c1, int c2, int r, uint8_t attr) {
  if (c1 > c2) return;
  uint8_t* p = cell(n, c1, r);
  const auto count = static_cast<size_t>(c2 - c1 + 1);
#if defined(__SSE2__)
  // Eight blank cells a store; the last store may cover cells already blank.
  if (count >= 8) {
    const __m128i eight = _mm_set1_epi16(static_cast<short>(BLANK | attr << 8));
    for (size_t i = 0; i + 8 <= count; i += 8)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 2 * i), eight);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 2 * (count - 8)), eight);
    return;
  }
#endif
  // Four blank cells a store, then the rest one by one.
  const uint8_t cells[8] = {BLANK, attr, BLANK, attr, BLANK, attr, BLANK, attr};
  uint64_t four;
  std::memcpy(&four, cells, 8);
  size_t i = 0;
  for (; i + 4 <= count; i += 4) std::memcpy(p + 2 * i, &four, 8);
  for (; i < count; ++i) {
    p[2 * i] = BLANK;
    p[2 * i + 1] = attr;
  }
}

// Moves window rows from..bottom-1 one row down and leaves row `from` blank.
void push_down_from(int from) {
  int width = (con.right - con.left + 1) * 2;
  for (int r = con.bottom; r > from; --r)
    std::memmove(cell(0, con.left, r), cell(0, con.left, r - 1), static_cast<size_t>(width));
  blank_cells(0, con.left, con.right, from, con.attr);
}

void scroll_up() {
  ++con.scrolls;
  int width = (con.right - con.left + 1) * 2;
  for (int r = con.top; r < con.bottom; ++r)
    std::memmove(cell(0, con.left, r), cell(0, con.left, r + 1), static_cast<size_t>(width));
  blank_cells(0, con.left, con.right, con.bottom, con.attr);
}

int window_width() { return con.right - con.left + 1; }
int window_height() { return con.bottom - con.top + 1; }

void line_feed() {
  if (con.y < window_height())
    ++con.y;
  else
    scroll_up();
}

void put(uint8_t ch) {
  if (ch == 10) {
    line_feed();
    return;
  }
  if (ch == 13) {
    con.x = 1;
    return;
  }
  const uint8_t attr = con.attr;  // read before the page is written
  uint8_t* p = cell(0, con.left + con.x - 1, con.top + con.y - 1);
  p[0] = ch;
  p[1] = attr;
  if (con.x < window_width()) {
    ++con.x;
  } else {
    con.x = 1;
    line_feed();
  }
}

bool is_line_end(uint8_t ch) { return ch <= 13 && (ch == 10 || ch == 13); }

// Whether any of the 8 bytes of w is a 10 or a 13.
bool has_line_end(uint64_t w) {
  constexpr uint64_t ONES = 0x0101010101010101ull;
  constexpr uint64_t HIGHS = 0x8080808080808080ull;
  auto has_zero = [](uint64_t v) { return ((v - ONES) & ~v & HIGHS) != 0; };
  return has_zero(w ^ (ONES * 10)) || has_zero(w ^ (ONES * 13));
}

// Four characters (the low 32 bits of w) as four cells of the attribute, in
// the byte order of the page.
uint64_t spread_cells(uint64_t w, uint64_t attrs) {
  uint64_t x = w & 0xFFFFFFFFull;
  x = (x | x << 16) & 0x0000FFFF0000FFFFull;
  x = (x | x << 8) & 0x00FF00FF00FF00FFull;
  return x | attrs;
}

// Copies the glyphs from s (at most limit) that come before the first 10 or
// 13 into the cells from p, in the attribute; returns how many.
size_t put_glyphs(uint8_t* p, const char* s, size_t limit, uint8_t attr) {
  size_t n = 0;
  // Most writes are a few characters (a number, a run of one colour): one
  // at a time, below, is quickest for them.
  if (limit >= 8) {
#if defined(__SSE2__)
    // Sixteen cells from character i on; false (nothing written) at a line end.
    auto sixteen = [&](size_t i) {
      const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(chars, _mm_set1_epi8(10)),
                                        _mm_cmpeq_epi8(chars, _mm_set1_epi8(13)));
      if (_mm_movemask_epi8(ends) != 0) return false;
      const __m128i attrs = _mm_set1_epi8(static_cast<char>(attr));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 2 * i), _mm_unpacklo_epi8(chars, attrs));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 2 * i + 16), _mm_unpackhi_epi8(chars, attrs));
      return true;
    };
    while (n + 16 <= limit && sixteen(n)) n += 16;
    // The rest as sixteen that overlap cells already written (with the same
    // character and attribute).
    if (n + 16 > limit && limit >= 16 && (n == limit || sixteen(limit - 16))) return limit;
#endif
    if constexpr (std::endian::native == std::endian::little) {
      const uint64_t attrs = 0x0100010001000100ull * attr;
      // Eight cells from character i on; false (nothing written) at a line end.
      auto eight = [&](size_t i) {
        uint64_t w;
        std::memcpy(&w, s + i, 8);
        if (has_line_end(w)) return false;
        const uint64_t lo = spread_cells(w, attrs), hi = spread_cells(w >> 32, attrs);
        std::memcpy(p + 2 * i, &lo, 8);
        std::memcpy(p + 2 * i + 8, &hi, 8);
        return true;
      };
      auto four = [&](size_t i) {
        uint32_t w;
        std::memcpy(&w, s + i, 4);
        if (has_line_end(w)) return false;
        const uint64_t cells = spread_cells(w, attrs);
        std::memcpy(p + 2 * i, &cells, 8);
        return true;
      };
      while (n + 8 <= limit && eight(n)) n += 8;
      if (n + 8 > limit) {
        // The rest in one or two pieces that may overlap cells already written
        // (with the same character and attribute).
        if (n == limit) return n;
        if (limit >= 8 && eight(limit - 8)) return limit;
        if (limit - n <= 4 && limit >= 4 && four(limit - 4)) return limit;
        if (limit - n > 4 && limit - n < 8 && four(n) && four(limit - 4)) return limit;
      }
    }
  }
  for (; n < limit; ++n) {
    const auto ch = static_cast<uint8_t>(s[n]);
    if (is_line_end(ch)) break;
    p[2 * n] = ch;
    p[2 * n + 1] = attr;
  }
  return n;
}

// Writes bytes as put() would one at a time, a run of glyphs that stays on
// the cursor's window row at once.
void put_all(const char* s, size_t n) {
  const size_t width = static_cast<size_t>(window_width());
  while (n > 0) {
    const size_t room = width - static_cast<size_t>(con.x - 1);
    const size_t limit = n < room ? n : room;
    uint8_t* p = cell(0, con.left + con.x - 1, con.top + con.y - 1);
    const size_t run = put_glyphs(p, s, limit, con.attr);
    s += run;
    n -= run;
    if (run == room) {
      con.x = 1;
      line_feed();
    } else {
      con.x += static_cast<int>(run);
      // The run stopped at a line end.
      if (run < limit) {
        put(static_cast<uint8_t>(*s));
        ++s;
        --n;
      }
    }
  }
}

}  // namespace

void copy_page_zero_to_one() { std::memcpy(con.pages[1].data(), con.pages[0].data(), PAGE_BYTES); }

void set_mode(int columns) {
  con.columns = columns == NARROW_COLUMNS ? NARROW_COLUMNS : SCREEN_COLUMNS;
  fill_page(0, START_ATTR);
  fill_page(1, START_ATTR);
  con.left = 1;
  con.top = 1;
  con.right = con.columns;
  con.bottom = SCREEN_ROWS;
  con.x = con.y = 1;
}

void clear_rect(int x1, int y1, int x2, int y2, uint8_t attr) {
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 > con.columns - 1) x2 = con.columns - 1;
  if (y2 > SCREEN_ROWS - 1) y2 = SCREEN_ROWS - 1;
  for (int r = y1; r <= y2; ++r)
    if (x1 <= x2) blank_cells(con.shown, x1 + 1, x2 + 1, r + 1, attr);
}

void write(std::string_view bytes) {
  const char* s = bytes.data();
  size_t n = bytes.size();
  // A few characters that leave the cursor on its row, the usual write, are
  // copied here; the rest, from a line end on, goes the long way.
  if (n < 8 && static_cast<int>(n) < window_width() - con.x + 1) {
    // The attribute is read once: a write to the page could change it, as
    // far as the compiler knows.
    const uint8_t attr = con.attr;
    uint8_t* p = cell(0, con.left + con.x - 1, con.top + con.y - 1);
    size_t i = 0;
    for (; i < n && !is_line_end(static_cast<uint8_t>(s[i])); ++i) {
      p[2 * i] = static_cast<uint8_t>(s[i]);
      p[2 * i + 1] = attr;
    }
    con.x += static_cast<int>(i);
    s += i;
    n -= i;
  }
  if (n > 0) put_all(s, n);
}

void write_int(long value, int width) {
  // One or two digits, the usual number on the screens (the clocks, the
  // down, the yards), written in place when they end before the window's
  // right edge.
  if (value >= 0 && value < 100 && width <= 2) {
    const int n = value >= 10 || width == 2 ? 2 : 1;
    if (n <= window_width() - con.x) {
      const uint8_t attr = con.attr;
      uint8_t* cells = cell(0, con.left + con.x - 1, con.top + con.y - 1);
      const auto ones = static_cast<uint8_t>('0' + value % 10);
      if (n == 2) {
        cells[0] = value >= 10 ? static_cast<uint8_t>('0' + value / 10) : BLANK;
        cells[1] = attr;
        cells[2] = ones;
        cells[3] = attr;
      } else {
        cells[0] = ones;
        cells[1] = attr;
      }
      con.x += n;
      return;
    }
  }
  // Digits from the right end of a buffer wide enough for any long.
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end;
  unsigned long magnitude =
      value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  while (end - p < width && p > digits) *--p = ' ';
  for (int pad = width - static_cast<int>(end - p); pad > 0; --pad) put(' ');
  const auto n = static_cast<size_t>(end - p);
  // Digits, sign and blanks hold no line end: a number that ends before the
  // window's right edge is written in place.
  if (static_cast<int>(n) <= window_width() - con.x) {
    const uint8_t attr = con.attr;
    uint8_t* cells = cell(0, con.left + con.x - 1, con.top + con.y - 1);
    for (size_t i = 0; i < n; ++i) {
      cells[2 * i] = static_cast<uint8_t>(p[i]);
      cells[2 * i + 1] = attr;
    }
    con.x += static_cast<int>(n);
    return;
  }
  put_all(p, n);
}

void writeln(std::string_view bytes) {
  write(bytes);
  put(13);
  put(10);
}

void clrscr() {
  for (int r = con.top; r <= con.bottom; ++r) blank_cells(0, con.left, con.right, r, con.attr);
  con.x = con.y = 1;
}

void clreol() { blank_cells(0, con.left + con.x - 1, con.right, con.top + con.y - 1, con.attr); }

void insline() { push_down_from(con.top + con.y - 1); }

namespace detail {

ConsoleState con;

void put_slow(uint8_t ch) { put(ch); }

int cursor_column() { return con.left + con.x - 1; }
int cursor_row() { return con.top + con.y - 1; }

void erase_at_cursor() { blank_cells(0, cursor_column(), cursor_column(), cursor_row(), con.attr); }

unsigned scroll_count() { return con.scrolls; }

void reset_console() {
  set_mode(SCREEN_COLUMNS);
  con.shown = 0;
  con.attr = START_ATTR;
}

}  // namespace detail

}  // namespace pf
