/*
 * Feeds scripted keys to the keyboard calls and checks what the game receives and what line input
 * leaves on the screen. An ordinary key arrives as one byte, while an extended key takes two
 * reads, a 0 and then its scan code, so a waiting scan code is state kept between calls. The
 * number-line reader echoes in the current window and colour, handles Backspace, passes over
 * extended keys and sorts the finished line into number, invalid or empty.
 */
#include "platform/keyboard.h"

#include "platform/console.h"
#include "tests/testkit.h"

namespace {

class KeyboardTest : public GameTest {};

TEST_F(KeyboardTest, PlainKeysArriveAsTheirByte) {
  keys("a\x1b\r");
  // The highest byte must come back as 255, not as a negative number from a signed char.
  key(255);
  EXPECT_TRUE(pf::key_pressed());
  EXPECT_EQ(pf::read_key(), 'a');
  EXPECT_EQ(pf::read_key(), 27);
  EXPECT_EQ(pf::read_key(), 13);
  EXPECT_EQ(pf::read_key(), 255);
  EXPECT_FALSE(pf::key_pressed());
}

TEST_F(KeyboardTest, ExtendedKeyIsZeroThenScanCode) {
  key(pf::EXTENDED + pf::SCAN_F1);
  key(pf::EXTENDED + pf::SCAN_UP);
  keys("x");
  EXPECT_EQ(pf::read_key(), 0);
  EXPECT_TRUE(pf::key_pressed()) << "the scan code is waiting";
  EXPECT_EQ(pf::read_key(), pf::SCAN_F1);
  EXPECT_EQ(pf::read_key(), 0);
  EXPECT_EQ(pf::read_key(), pf::SCAN_UP);
  EXPECT_EQ(pf::read_key(), 'x');
}

TEST_F(KeyboardTest, ResetForgetsAHalfReadExtendedKey) {
  key(pf::EXTENDED + pf::SCAN_F10);
  EXPECT_EQ(pf::read_key(), 0);
  // F10's scan code is still waiting here; if it survived the reset, the next read would return it
  // as a plain key.
  pf::reset_platform_state();
  EXPECT_FALSE(pf::key_pressed());
}

TEST_F(KeyboardTest, KeyPressedNeverBlocksOnAFutureKey) {
  keys("k", 500);
  EXPECT_FALSE(pf::key_pressed());
  EXPECT_EQ(host->now_ms(), 0u);
  host->sleep_ms(500);
  EXPECT_TRUE(pf::key_pressed());
  EXPECT_EQ(pf::read_key(), 'k');
}

TEST_F(KeyboardTest, ReadKeyWaitsForAFutureKey) {
  keys("k", 700);
  EXPECT_EQ(pf::read_key(), 'k');
  EXPECT_EQ(host->now_ms(), 700u);
}

TEST_F(KeyboardTest, ReadNumberLine) {
  using K = pf::TypedNumber;
  // Numbers are held to the signed 16-bit range: -32768 and 32767 are accepted, 32768 is INVALID.
  struct Case {
    std::string typed;  // Enter is added
    K::Kind kind;
    long value;
    std::string echo;  // what stays on the screen
  } cases[] = {
      {"42", K::NUMBER, 42, "42"},
      {"  -17", K::NUMBER, -17, "  -17"},
      {"+5", K::NUMBER, 5, "+5"},
      {"12 abc", K::NUMBER, 12, "12 abc"},  // the rest of the line is ignored
      {"3x", K::INVALID, 0, "3x"},
      {"", K::EMPTY, 0, ""},
      {"   ", K::EMPTY, 0, "   "},
      {"abc", K::INVALID, 0, "abc"},
      {"-", K::INVALID, 0, "-"},
      {"32767", K::NUMBER, 32767, "32767"},
      {"-32768", K::NUMBER, -32768, "-32768"},
      {"32768", K::INVALID, 0, "32768"},
      {"99999999999", K::INVALID, 0, "99999999999"},
      {"19\b\b7", K::NUMBER, 7, "7"},  // Backspace erases the echo
      {"\b\b5", K::NUMBER, 5, "5"},    // Backspace on an empty line does nothing
      {"8\b", K::EMPTY, 0, ""},
  };
  for (const Case& c : cases) {
    // The cases share one spot on the screen, so an echo left over from the case before would
    // spoil the blanks checked below.
    pf::reset_platform_state();
    host->push_keys(c.typed + "\r");
    pf::window(11, 5, 40, 8);
    // Positions count from the window's corner: column 11 + 3 - 1 = 13 and row 5 + 2 - 1 = 6 on
    // the screen.
    pf::gotoxy(3, 2);
    pf::set_text_attr(0x1F);
    K got = pf::read_number_line();
    EXPECT_EQ(got.kind, c.kind) << c.typed;
    if (c.kind == K::NUMBER) {
      EXPECT_EQ(got.value, c.value) << c.typed;
    }
    // The eight blanks catch characters that Backspace failed to erase, such as the 9 in the case
    // that ends as "7".
    std::string shown = c.echo + std::string(8, ' ');
    EXPECT_EQ(cells(6, 13, 12 + static_cast<int>(shown.size())), shown) << c.typed;
    if (!c.echo.empty()) {
      EXPECT_EQ(attr(13, 6), 0x1F) << c.typed;
    }
  }
}

TEST_F(KeyboardTest, ReadNumberLineIgnoresExtendedKeysAndShowsTheCursorOnlyWhileReading) {
  keys("4");
  // Both halves of this key have to be swallowed, or its scan code would count as a typed
  // character.
  key(pf::EXTENDED + pf::SCAN_LEFT);
  keys("2\r");
  pf::gotoxy(10, 20);
  EXPECT_FALSE(host->cursor_visible());
  pf::TypedNumber got = pf::read_number_line();
  EXPECT_EQ(got.kind, pf::TypedNumber::NUMBER);
  EXPECT_EQ(got.value, 42);
  EXPECT_EQ(cells(20, 10, 12), "42 ");
  EXPECT_EQ(pf::wherex(), 1) << "Enter is echoed as a new line";
  EXPECT_EQ(pf::wherey(), 21);
  EXPECT_FALSE(host->cursor_visible());
  EXPECT_FALSE(pf::key_pressed()) << "no scan code left over";
}

TEST_F(KeyboardTest, ReadNumberLineShowsTheCursorAtTheEchoPosition) {
  // The key source sees the cursor as it stands when the game waits.
  pf::window(21, 5, 40, 8);
  pf::gotoxy(2, 3);
  std::vector<std::pair<int, int>> seen;
  int sent = 0;
  host->set_key_source([&](uint64_t) -> std::optional<int> {
    // A hidden cursor is recorded as -1, which can't match an expected column.
    seen.push_back({host->cursor_visible() ? host->cursor_column() : -1, host->cursor_row()});
    return sent++ == 0 ? '9' : 13;
  });
  pf::read_number_line();
  ASSERT_EQ(seen.size(), 2u);
  // Column 21 + 2 - 1 = 22 and row 5 + 3 - 1 = 7; the echoed 9 then moves the cursor on to 23.
  EXPECT_EQ(seen[0], std::make_pair(22, 7));
  EXPECT_EQ(seen[1], std::make_pair(23, 7));
  EXPECT_EQ(host->presented()[((7 - 1) * 80 + 21) * 2], '9') << "the echo is presented";
}

TEST_F(KeyboardTest, ReadNumberLineBackspaceAcrossAWrap) {
  pf::window(1, 1, 3, 3);
  // With three columns the 4 wraps to the second row. The first Backspace erases it there, and the
  // second has to go back up to the end of the first row to erase the 3, where the 9 then lands.
  keys("1234\b\b9\r");
  pf::TypedNumber got = pf::read_number_line();
  EXPECT_EQ(got.value, 129);
  EXPECT_EQ(cells(1, 1, 3), "129");
  EXPECT_EQ(cells(2, 1, 3), "   ");
}

}  // namespace
