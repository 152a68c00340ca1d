// Reads through the text-file reader's block buffer: bytes, line numbers and
// the 26 past the end come out as a byte-at-a-time reader gives them,
// whatever the block edges.
#include <unistd.h>

#include <fstream>
#include <random>

#include "platform/files.h"
#include "tests/testkit.h"

namespace {

namespace fs = std::filesystem;

class FileBlocksTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    saved_dir = fs::current_path();
    char templ[] = "/tmp/gridvane-blocks-XXXXXX";
    dir = mkdtemp(templ);
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(saved_dir);
    std::error_code ec;
    fs::remove_all(dir, ec);
    GameTest::TearDown();
  }
  static void put(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  fs::path saved_dir, dir;
};

// Bytes rich in line ends, with CR, LF and CR LF falling on every offset
// around the 4096-byte block edges.
std::string line_end_soup(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  const char pick[] = {'a', 'b', 13, 10, 13, 26, 0, static_cast<char>(0xFF)};
  std::string s(size, 'x');
  for (char& c : s) c = pick[rng() % sizeof pick];
  return s;
}

TEST_F(FileBlocksTest, ChunkedReadsMatchReadCharByteForByteAndLineForLine) {
  for (const size_t size :
       {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{10000}}) {
    const std::string bytes = line_end_soup(size, static_cast<unsigned>(size));
    put("soup", bytes);
    // The reference: one read_char at a time, with the line after each.
    pf::TextFile one;
    one.assign("soup");
    one.reset();
    std::vector<uint8_t> want;
    std::vector<int> want_lines;
    for (size_t i = 0; i < size + 300; ++i) {
      want.push_back(one.read_char());
      want_lines.push_back(one.line());
    }
    // Chunks of changing lengths, some crossing block edges, single bytes between.
    for (const size_t chunk : {size_t{1}, size_t{7}, size_t{4095}, size_t{5000}}) {
      pf::TextFile f;
      f.assign("soup");
      f.reset();
      std::vector<uint8_t> got(want.size(), 0x55);
      size_t at = 0;
      bool single = false;
      while (at < got.size()) {
        const size_t n = single ? 1 : std::min(chunk, got.size() - at);
        if (single)
          got[at] = f.read_char();
        else
          f.read_chars(got.data() + at, n);
        at += n;
        ASSERT_EQ(f.line(), want_lines[at - 1]) << "size " << size << " chunk " << chunk;
        single = !single;
      }
      EXPECT_EQ(got, want) << "size " << size << " chunk " << chunk;
    }
  }
}

TEST_F(FileBlocksTest, NumbersAndLinesAfterABlockEdge) {
  // A long first line pushes the numbers across the first block edge; an
  // error names the right line.
  put("team", std::string(4094, 'z') + "\r\n12\r\n-7\r\n3x\r\n");
  pf::TextFile f;
  f.assign("team");
  f.reset();
  f.readln();
  EXPECT_EQ(f.read_int(), 12);
  f.readln();
  EXPECT_EQ(f.read_int(), -7);
  f.readln();
  EXPECT_EQ(f.line(), 4);
  try {
    f.read_int();
    FAIL() << "3x read as a number";
  } catch (const pf::RunTimeError& e) {
    EXPECT_EQ(e.code(), pf::ERR_INVALID_NUMBER);
    EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
  }
}

TEST_F(FileBlocksTest, BlockReadsRefuseAClosedOrOutputFileAndStartAfreshOnReopen) {
  put("img", "abc");
  pf::TextFile f;
  f.assign("img");
  uint8_t into[4] = {};
  try {
    f.read_chars(into, 4);
    FAIL() << "a closed file was read";
  } catch (const pf::RunTimeError& e) {
    EXPECT_EQ(e.code(), pf::ERR_FILE_NOT_OPEN);
  }
  f.reset();
  f.read_chars(into, 2);
  EXPECT_EQ(into[1], 'b');
  // Reopening reads from the start, not from what the old block held.
  put("img", "xyz");
  f.reset();
  f.read_chars(into, 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(into), 4), "xyz\x1a");
  f.assign("out");
  f.append(true);
  try {
    f.read_chars(into, 1);
    FAIL() << "a file open for output was read";
  } catch (const pf::RunTimeError& e) {
    EXPECT_EQ(e.code(), pf::ERR_NOT_OPEN_FOR_INPUT);
  }
}

}  // namespace
