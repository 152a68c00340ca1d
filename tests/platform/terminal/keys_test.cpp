#include "platform/terminal/keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"

namespace {

using pf::EXTENDED;
using pf::host::INTERRUPT;
using pf::host::NO_KEY;
using pf::host::SUSPEND;

// Function keys come in blocks of twelve, and the last two of a block leave the run of the first
// ten. KEY_F(58) is the tenth key of the Alt block that starts at 49, so 104 + 9 = 113. Numbers 37
// to 48 fall between the Ctrl and Alt blocks, so 37 gives NO_KEY, as malformed names do.
TEST(TerminalKeys, NamedKeysBecomeScanCodes) {
  struct Case {
    const char* name;
    int key;
  };
  const Case cases[] = {
      {"KEY_UP", EXTENDED + 72},
      {"KEY_SR", EXTENDED + 72},
      {"KEY_DOWN", EXTENDED + 80},
      {"KEY_LEFT", EXTENDED + 75},
      {"KEY_RIGHT", EXTENDED + 77},
      {"KEY_HOME", EXTENDED + 71},
      {"KEY_FIND", EXTENDED + 71},
      {"KEY_END", EXTENDED + 79},
      {"KEY_SELECT", EXTENDED + 79},
      {"KEY_PPAGE", EXTENDED + 73},
      {"KEY_NPAGE", EXTENDED + 81},
      {"KEY_IC", EXTENDED + 82},
      {"KEY_DC", EXTENDED + 83},
      {"KEY_A1", EXTENDED + 71},
      {"KEY_C3", EXTENDED + 81},
      {"ka2", EXTENDED + 72},
      {"kb3", EXTENDED + 77},
      {"KEY_BACKSPACE", 8},
      {"KEY_ENTER", 13},
      {"KEY_BTAB", EXTENDED + 15},
      {"kpADD", '+'},
      {"kpZRO", '0'},
      // F1..F12, then with Shift (F13..), Ctrl (F25..) and Alt (F49..).
      {"KEY_F(1)", EXTENDED + 59},
      {"KEY_F(10)", EXTENDED + 68},
      {"KEY_F(11)", EXTENDED + 133},
      {"KEY_F(12)", EXTENDED + 134},
      {"KEY_F(13)", EXTENDED + 84},
      {"KEY_F(22)", EXTENDED + 93},
      {"KEY_F(24)", EXTENDED + 136},
      {"KEY_F(25)", EXTENDED + 94},
      {"KEY_F(36)", EXTENDED + 138},
      {"KEY_F(49)", EXTENDED + 104},
      {"KEY_F(58)", EXTENDED + 113},
      {"KEY_F(60)", EXTENDED + 140},
      {"KEY_F(37)", NO_KEY},
      {"KEY_F(61)", NO_KEY},
      {"KEY_F(0)", NO_KEY},
      {"KEY_F(1x)", NO_KEY},
      {"KEY_F()", NO_KEY},
      // Cursor keys with Shift (2), Alt (3), Ctrl (5), Ctrl+Shift (6), Ctrl+Alt (7).
      {"kUP5", EXTENDED + 141},
      {"kDN5", EXTENDED + 145},
      {"kLFT5", EXTENDED + 115},
      {"kRIT5", EXTENDED + 116},
      {"kHOM5", EXTENDED + 119},
      {"kEND5", EXTENDED + 117},
      {"kPRV5", EXTENDED + 132},
      {"kNXT5", EXTENDED + 118},
      {"kDC5", EXTENDED + 147},
      {"kRIT6", EXTENDED + 116},
      {"kUP3", EXTENDED + 152},
      {"kLFT3", EXTENDED + 155},
      {"kDN4", EXTENDED + 160},
      {"kHOM2", EXTENDED + 71},
      {"kUP7", NO_KEY},
      {"KEY_RESIZE", NO_KEY},
      {"KEY_MOUSE", NO_KEY},
      {"", NO_KEY},
      {"k", NO_KEY},
      {"kXYZ5", NO_KEY},
  };
  for (const Case& c : cases) EXPECT_EQ(pf::term::decode_named_key(c.name), c.key) << c.name;
}

// Reads from a string of characters, with '@' standing for a named up arrow.
std::vector<pf::term::Read> reads(const std::u32string& text) {
  std::vector<pf::term::Read> out;
  for (char32_t ch : text) {
    // A burst written this way cannot hold a typed '@'. The named read carries its finished key in
    // the third field, where a typed one has 0.
    if (ch == '@')
      out.push_back({false, 0, EXTENDED + 72});
    else
      out.push_back({true, ch, 0});
  }
  return out;
}

TEST(TerminalKeys, BurstsSeparateEscFromSequencesCursesDidNotKnow) {
  const int UP = EXTENDED + 72;
  struct Case {
    const char* what;
    std::u32string burst;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"Esc alone is the time-out key", U"\x1b", {27}},
      {"Esc pressed twice", U"\x1b\x1b", {27, 27}},
      {"an unknown CSI key leaves no letter behind", U"\x1b[1;9A", {}},
      {"paste start, then a typed key", U"\x1b[200~x", {'x'}},
      {"an unknown SS3 key", U"\x1bOP1", {'1'}},
      {"Alt-x", U"\x1bx", {EXTENDED + 45}},
      {"Alt-Backspace", U"\x1b\x7f", {EXTENDED + 14}},
      {"Alt-Tab", U"\x1b\t", {EXTENDED + 165}},
      {"Alt-[ at the end of a burst", U"\x1b[", {EXTENDED + 26}},
      {"a CSI cut short by Esc", U"\x1b[1\x1b", {27}},
      {"a CSI cut short by a named key", U"\x1b[1@", {UP}},
      {"Esc then a named key", U"\x1b@", {27, UP}},
      {"Esc then a character with no Alt form", U"\x1b\u00E9", {27, 130}},
      {"Ctrl-C among keys",
       U"a\x03"
       U"b",
       {'a', INTERRUPT, 'b'}},
      {"Ctrl-Z among keys",
       U"a\x1a"
       U"b",
       {'a', SUSPEND, 'b'}},
      {"Ctrl-Z with Alt stops the game too", U"\x1b\x1a", {27, SUSPEND}},
      {"keys without Esc pass as they are", U"1\r@", {'1', 13, UP}},
  };
  for (const Case& c : cases) {
    std::vector<int> keys;
    pf::term::decode_burst(reads(c.burst), &keys);
    EXPECT_EQ(keys, c.keys) << c.what;
  }
}

// NO_KEY must not reach the output as if it were a key.
TEST(TerminalKeys, UnknownNamedKeysAreDropped) {
  std::vector<int> keys;
  pf::term::decode_burst({{false, 0, NO_KEY}, {true, 'y', 0}}, &keys);
  EXPECT_EQ(keys, std::vector<int>{'y'});
}

}  // namespace
