#include "platform/files.h"

#include <unistd.h>

#include <fstream>

#include "tests/platform/failing_disk.h"
#include "tests/testkit.h"

namespace {

namespace fs = std::filesystem;

// Each test runs in an empty temporary folder.
class FilesTest : public GameTest {
 protected:
  // Moving into the new folder lets the tests use bare relative names. The old folder is kept for
  // TearDown, and templ is an array because mkdtemp writes the final name over its X's.
  void SetUp() override {
    GameTest::SetUp();
    saved_dir = fs::current_path();
    char templ[] = "/tmp/gridvane-files-XXXXXX";
    dir = mkdtemp(templ);
    fs::current_path(dir);
  }
  // The process must leave the folder before it is removed, or the next SetUp would have no valid
  // current folder to save. The error_code form keeps a failed removal from throwing.
  void TearDown() override {
    fs::current_path(saved_dir);
    std::error_code ec;
    fs::remove_all(dir, ec);
    GameTest::TearDown();
  }
  static void put(const std::string& name, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of the statement, so the file is closed before a
    // test opens it. Binary mode keeps CR, LF and 26 as given, and older contents are replaced.
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string contents(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The code and message of the RunTimeError that f throws (code -1 if none).
  template <typename F>
  static std::pair<int, std::string> error_of(F f) {
    // Just RunTimeError is caught; another exception type goes on and fails the test. The text
    // from what() is copied into the pair, so it outlives the exception.
    try {
      f();
    } catch (const pf::RunTimeError& e) {
      return {e.code(), e.what()};
    }
    return {-1, ""};
  }
  fs::path saved_dir, dir;
};

TEST_F(FilesTest, ReadCharReturnsEveryByteThen26) {
  // The length is given because the data holds a 0 byte, where a plain literal would end.
  put("img", std::string("a\r\n\x1a\0\xff", 6));
  pf::TextFile f;
  f.assign("img");
  f.reset();
  // The fourth byte is a real 26 and the last two stand for the end of the file, so a caller of
  // read_char cannot tell them apart by value.
  const int expected[] = {'a', 13, 10, 26, 0, 255, 26, 26};
  for (int e : expected) EXPECT_EQ(f.read_char(), e);
}

TEST_F(FilesTest, ReadIntThenReadlnWithEitherLineEnd) {
  for (const std::string eol : {"\r\n", "\n", "\r"}) {
    // Five lines: 12, then -7 with words that readln must drop, +3 after a tab, an empty line, and
    // 40. A CR LF pair has to count as one line end, or line() would run ahead.
    put("team", "  12" + eol + "-7   trailing words" + eol + "\t+3" + eol + eol + "  40" + eol);
    pf::TextFile f;
    f.assign("team");
    f.reset();
    EXPECT_EQ(f.read_int(), 12);
    f.readln();
    EXPECT_EQ(f.line(), 2);
    EXPECT_EQ(f.read_int(), -7);
    f.readln();
    EXPECT_EQ(f.read_int(), 3);
    f.readln();
    EXPECT_EQ(f.read_int(), 40) << "blank lines are skipped";
    EXPECT_EQ(f.line(), 5);
    f.readln();
    EXPECT_TRUE(f.eof());
    EXPECT_EQ(f.read_int(), 0) << "0 at the end of the file";
  }
}

TEST_F(FilesTest, ReadIntEndsAtABlankAndLeavesIt) {
  put("n", "5 6\n");
  pf::TextFile f;
  f.assign("n");
  f.reset();
  EXPECT_EQ(f.read_int(), 5);
  // The byte that ended the number is still unread, so a caller that wants the next line needs a
  // readln first.
  EXPECT_EQ(f.read_char(), ' ');
  EXPECT_EQ(f.read_int(), 6);
  EXPECT_EQ(f.read_char(), '\n');
  EXPECT_EQ(f.read_int(), 0);
}

TEST_F(FilesTest, ReadIntRange) {
  struct Case {
    const char* text;
    // The marker lies outside the 16-bit range from -32768 to 32767, so it cannot be mistaken for
    // a result.
    int value;  // -99999: invalid
  } cases[] = {
      {"32767", 32767},         {"-32768", -32768}, {"32768", -99999}, {"-32769", -99999},
      {"123456789012", -99999}, {"0", 0},           {"-0", 0},         {"007", 7},
      {"12a", -99999},          {"abc", -99999},    {"-", -99999},     {"+ 4", -99999},
      {"1-2", -99999},
  };
  for (const Case& c : cases) {
    put("n", std::string("\n\n") + c.text + "\n");
    pf::TextFile f;
    f.assign("n");
    f.reset();
    if (c.value != -99999) {
      EXPECT_EQ(f.read_int(), c.value) << c.text;
      continue;
    }
    auto [code, message] = error_of([&] { f.read_int(); });
    EXPECT_EQ(code, 106) << c.text;
    EXPECT_EQ(message, "run-time error 106: invalid number in \"n\" line 3") << c.text;
  }
}

TEST_F(FilesTest, ReadStringStopsAtLengthCrOrEof) {
  // The literal is split because a hex escape takes in as many hex digits as follow, and the C
  // would become part of \x1a.
  put("s",
      "Grizzlies of the North\r\nAB\x1a"
      "C");
  pf::TextFile f;
  f.assign("s");
  f.reset();
  // The first 13 characters include the space after "of"; the next call goes on from there, not
  // from the start of the line.
  EXPECT_EQ(f.read_string(13), "Grizzlies of ");
  EXPECT_EQ(f.read_string(80), "the North");
  EXPECT_EQ(f.read_string(80), "") << "stops before the 13";
  f.readln();
  EXPECT_EQ(f.read_string(80), "AB") << "stops before the 26";
  // The 26 is left unread like a line end, so further read_string calls would give empty strings
  // until something else takes it.
  EXPECT_EQ(f.read_char(), 26);
  EXPECT_EQ(f.read_string(80), "C");
  EXPECT_EQ(f.read_string(80), "");
  EXPECT_TRUE(f.eof());
}

TEST_F(FilesTest, ReadStringStopsAtALineFeedToo) {
  // Files written on this host end their lines with LF alone.
  put("s", "Name One\nName Two\n");
  pf::TextFile f;
  f.assign("s");
  f.reset();
  EXPECT_EQ(f.read_string(13), "Name One");
  f.readln();
  EXPECT_EQ(f.read_string(13), "Name Two");
  EXPECT_EQ(f.line(), 2);
}

TEST_F(FilesTest, OpenFailures) {
  fs::create_directory("sub");
  struct Case {
    const char* name;
    int code;
    const char* message;
  } cases[] = {
      {"Left.Fld", 2, "run-time error 2: cannot open \"Left.Fld\": No such file or directory"},
      {"nowhere/Left.Fld", 3,
       "run-time error 3: cannot open \"nowhere/Left.Fld\": No such file or directory"},
      {"sub", 5, nullptr},
  };
  for (const Case& c : cases) {
    pf::TextFile f;
    f.assign(c.name);
    auto [code, message] = error_of([&] { f.reset(); });
    EXPECT_EQ(code, c.code) << c.name;
    if (c.message) {
      EXPECT_EQ(message, c.message);
    }
    // Nothing was left open: reading again is reading a closed file.
    EXPECT_EQ(error_of([&] { f.read_char(); }).first, 103) << c.name;
  }
}

TEST_F(FilesTest, ReadingOrWritingTheWrongWayIsAnError) {
  pf::TextFile f;
  f.assign("x");
  EXPECT_EQ(error_of([&] { f.read_char(); }).first, 103);
  EXPECT_EQ(error_of([&] { f.writeln("a"); }).first, 103);
  put("x", "1\n");
  f.reset();
  EXPECT_EQ(error_of([&] { f.writeln("a"); }).first, 105);
  f.append(false);
  EXPECT_EQ(error_of([&] { f.read_int(); }).first, 104);
}

TEST_F(FilesTest, AppendAndWriteln) {
  {
    pf::TextFile f;
    f.assign("Record");
    f.append(true);
    f.writeln("first");
    f.write("a");
    f.write("b");
    f.writeln();
  }  // the destructor closes and flushes
  EXPECT_EQ(contents("Record"), "first\nab\n");
  pf::TextFile f;
  f.assign("Record");
  f.append(false);
  f.writeln("more");
  f.close();
  EXPECT_EQ(error_of([&] { f.writeln("after"); }).first, 103);  // closed
  EXPECT_EQ(contents("Record"), "first\nab\nmore\n");
}

TEST_F(FilesTest, AppendToAMissingFile) {
  pf::TextFile f;
  f.assign("Record");
  // With false a missing file is an error and must not be created as a side effect; with true the
  // same call creates it.
  EXPECT_EQ(error_of([&] { f.append(false); }).first, 2);
  EXPECT_FALSE(fs::exists("Record"));
  f.append(true);
  f.writeln("game 1");
  f.close();
  EXPECT_EQ(contents("Record"), "game 1\n");
}

TEST_F(FilesTest, FailedWriteIsError101) {
  // On Linux this device can be opened but fails writes as a full disk would. Systems without it
  // skip the test.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  pf::TextFile f;
  f.assign("/dev/full");
  f.append(false);
  // Both calls are inside the lambda because buffered text may not fail until the file is closed;
  // the error may come from either.
  auto [code, message] = error_of([&] {
    f.writeln(std::string(100000, 'x'));
    f.close();
  });
  EXPECT_EQ(code, 101);
  EXPECT_EQ(message.rfind("run-time error 101: ", 0), 0u) << message;
}

TEST_F(FilesTest, ReopeningStartsAgainAtLineOne) {
  put("t", "1\n2\n");
  pf::TextFile f;
  f.assign("t");
  f.reset();
  f.readln();
  EXPECT_EQ(f.line(), 2);
  f.reset();
  EXPECT_EQ(f.line(), 1);
  EXPECT_EQ(f.read_int(), 1);
}

TEST_F(FilesTest, WildcardMatch) {
  // The cases fix these rules: a star does not cross the dot, so "*" misses Left.Fld; "*.*" also
  // takes names with no dot; pattern letters between a star and the dot are ignored, so "L*x.Fld"
  // matches Left.Fld; a question mark needs one character; and case counts.
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"19*.*", "1990", true},         {"19*.*", "1990.tms", true},
      {"19*.*", "19abc.x", true},      {"19*.*", "19", true},
      {"19*.*", "19.", true},          {"19*.*", "2019", false},
      {"19*.*", "1x90", false},        {"19*.*", "Record", false},
      {"*.*", "Record", true},         {"*.*", "Left.Fld", true},
      {"*.Fld", "Left.Fld", true},     {"*.Fld", "ScoreBd", false},
      {"*", "ScoreBd", true},          {"*", "Left.Fld", false},
      {"?eft.Fld", "Left.Fld", true},  {"?eft.Fld", "eft.Fld", false},
      {"L??t.*", "Left.Fld", true},    {"L*x.Fld", "Left.Fld", true},
      {"Left.F?d", "Left.Fld", true},  {"Left.F?", "Left.Fld", false},
      {"left.fld", "Left.Fld", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pf::wildcard_match(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST_F(FilesTest, FindFilesListsMatchingRegularFilesInByteOrder) {
  for (const char* name : {"1992", "1985.tms", "19b", "19B", "Record", "2019", "1990.x"})
    put(name, "x");
  fs::create_directory("1999");
  // The order is by byte value, so 19B comes before 19b. 1999 matches the pattern but is a folder,
  // so it is left out.
  const std::vector<std::string> expected = {"1985.tms", "1990.x", "1992", "19B", "19b"};
  EXPECT_EQ(pf::find_files("19*.*"), expected);
  EXPECT_TRUE(pf::find_files("Z*.*").empty());
}

// A block appended whole or not at all: a write that fails part way leaves
// the file as it was before, whatever was already there.
TEST_F(FilesTest, AppendWholeLeavesNoHalfBlock) {
  const std::string earlier = "earlier games\n";
  const std::string block(920, 'b');
  const struct {
    size_t room;
    int error;
    const char* reason;
  } cases[] = {
      {96, ENOSPC, "No space left on device"},  // a full disk after 96 bytes
      {919, EFBIG, "File too large"},           // a size limit one byte short
      {0, EIO, "Input/output error"},           // nothing taken at all
      {500, 0, "No space left on device"},      // a write that takes nothing says no more
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    put("Record", earlier);
    pf::TextFile record;
    record.assign("Record");
    record.append(false);
    // From here to the end of the loop body, writes go through the failing call. In the first case
    // 96 bytes land after the 14 already there, and append_whole has to bring the file back to 14.
    FailingDisk disk(c.room, c.error);
    const auto [code, message] = error_of([&] { record.append_whole(block); });
    EXPECT_EQ(code, pf::ERR_DISK_WRITE);
    EXPECT_EQ(message, std::string("run-time error 101: cannot write \"Record\": ") + c.reason);
    record.close();
    EXPECT_EQ(contents("Record"), earlier);
  }
}

// A write that takes part of the block for a reason that passes (a signal)
// goes on with the rest: the block arrives whole, after what was there.
TEST_F(FilesTest, AppendWholeFinishesAnInterruptedBlock) {
  std::string block;
  for (int i = 0; i < 100; ++i) block += "line " + std::to_string(i) + "\n";
  put("Record", "first\n");
  pf::TextFile record;
  record.assign("Record");
  record.append(false);
  {
    FailingDisk disk(SIZE_MAX, ENOSPC, 64, 2);  // two interruptions, then 64 bytes a call
    record.append_whole(block);
    // The block is 10 * 7 + 90 * 8 = 790 bytes, so at 64 a call it needs at least 13 writes
    // besides the two interruptions. More than 3 calls shows that the writing went on after them.
    EXPECT_GT(FailingDisk::calls(), 3);
  }
  // The FailingDisk is gone by now, so this goes through the ordinary write call, on the same open
  // file, and must land right after the block.
  record.append_whole("and one write\n");
  record.close();
  EXPECT_EQ(contents("Record"), "first\n" + block + "and one write\n");
}

}  // namespace
