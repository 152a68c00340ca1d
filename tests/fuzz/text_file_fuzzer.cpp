// Fuzzes the text-file primitives: any file content, read by any sequence of
// read_char, read_int, read_string, readln, eof and reopening.
//
// Input: the file's bytes, then the operation bytes, then one byte telling how
// many operation bytes there are. With no operation bytes the file is read as
// a season file is: a name line, then fourteen numbers, until the end.
#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "tests/fuzz/fuzz_kit.h"

namespace {

constexpr int CTRL_Z = 26;

// Lines the file can hold: one per line end, and one more.
int most_lines(const uint8_t* data, size_t size) {
  int lines = 1;
  for (size_t i = 0; i < size; ++i) lines += data[i] == 10 || data[i] == 13;
  return lines;
}

void check_string(const std::string& s, int max_length) {
  FUZZ_CHECK(static_cast<int>(s.size()) <= max_length, "read_string(%d) gave %zu bytes", max_length,
             s.size());
  for (char ch : s)
    FUZZ_CHECK(ch != 10 && ch != 13 && ch != CTRL_Z, "read_string gave a line end or 26");
}

// Reads the file as the season reader does.
void read_like_a_season(pf::TextFile& file) {
  // Every record takes at least one byte, so this ends.
  while (!file.eof()) {
    check_string(file.read_string(13), 13);
    file.readln();
    for (int k = 1; k <= 14; ++k) {
      file.read_int();
      file.readln();
    }
  }
  FUZZ_CHECK(file.eof(), "eof changed without a read");
}

void run_operations(pf::TextFile& file, const uint8_t* ops, size_t count, size_t file_size) {
  // Enough steps to read the whole file several times over, then stop.
  const size_t steps = 4 * (file_size + 16) + 4 * count;
  for (size_t step = 0; step < steps; ++step) {
    const uint8_t op = ops[step % count];
    switch (op % 7) {
      case 0: {
        const bool at_end = file.eof();
        const uint8_t ch = file.read_char();
        if (at_end) FUZZ_CHECK(ch == CTRL_Z, "read_char at the end gave %d", ch);
        break;
      }
      case 1:
        file.read_int();
        break;
      case 2: {
        const int length = op / 7 % 40;
        check_string(file.read_string(length), length);
        break;
      }
      case 3:
        file.readln();
        break;
      case 4: {
        const bool first = file.eof();
        FUZZ_CHECK(first == file.eof(), "eof changed without a read");
        break;
      }
      case 5:
        file.reset();
        FUZZ_CHECK(file.line() == 1, "reopened at line %d", file.line());
        break;
      case 6:
        read_like_a_season(file);
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enter_scratch_folder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t count = 0;
  if (size > 0) {
    count = std::min<size_t>(data[size - 1], size - 1);
    --size;
  }
  const uint8_t* ops = data + size - count;
  const size_t file_size = size - count;
  fuzz::put_file("input.txt", data, file_size);

  pf::TextFile file;
  file.assign("input.txt");
  try {
    file.reset();
    if (count == 0) {
      read_like_a_season(file);
    } else {
      run_operations(file, ops, count, file_size);
    }
  } catch (const pf::RunTimeError& e) {
    // Only a number that is not one may stop the reading of a readable file.
    FUZZ_CHECK(e.code() == pf::ERR_INVALID_NUMBER, "unexpected run-time error %s", e.what());
  }
  FUZZ_CHECK(file.line() >= 1 && file.line() <= most_lines(data, file_size), "line %d of %d",
             file.line(), most_lines(data, file_size));
  file.close();
  return 0;
}
