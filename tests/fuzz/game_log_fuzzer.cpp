// Fuzzes the game log: its reader on any bytes, its writer on whatever the
// reader accepts, and the replay of an accepted log by --verify.
//
// Input: any bytes. They are read twice: as they are, and with the check of
// every record mended (its CRC-32 computed again over the record as it
// stands), so that a change inside a record reaches the payload's reader and
// the game instead of stopping at the check.
//
// A log read whole is written again by a Writer and must read back the same,
// and writing that again must give the same bytes. It is then played through
// VERIFY_GAME_LOG: a whole game takes about 3 ms in a plain build and some
// tens of ms here, and most mutated logs part from their game within a few
// plays (the game asks for something else there), so every input that reads
// whole is played, but for one whose keys come later than a real game's
// (more than MOST_TESTS key tests in): the game would poll the keyboard that
// many times first, seconds each million here, for nothing new.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/sitting.h"
#include "platform/log/game_log.h"
#include "tests/fuzz/fuzz_kit.h"

namespace {

namespace gl = pf::gamelog;

// A whole game makes under 100 000 key tests.
constexpr uint64_t MOST_TESTS = 2'000'000;

// The bytes with every record's check computed again, as far as the records'
// framing can be followed.
std::string mended(std::string b) {
  if (b.compare(0, gl::MAGIC.size(), gl::MAGIC) != 0) return b;
  size_t at = b.find('\n');
  if (at == std::string::npos) return b;
  ++at;
  while (at < b.size()) {
    size_t p = at + 1;
    uint64_t length = 0;
    bool ended = false;
    for (int shift = 0; shift < 64 && p < b.size(); shift += 7) {
      const uint8_t c = static_cast<uint8_t>(b[p++]);
      length |= static_cast<uint64_t>(c & 0x7F) << shift;
      if ((c & 0x80) == 0) {
        ended = true;
        break;
      }
    }
    if (!ended || length > b.size() - p || b.size() - p - length < 4) break;
    const size_t check = p + static_cast<size_t>(length);
    const uint32_t crc = gl::crc32(std::string_view(b).substr(at, check - at));
    for (int i = 0; i < 4; ++i)
      b[check + static_cast<size_t>(i)] = static_cast<char>(crc >> (8 * i));
    at = check + 4;
  }
  return b;
}

bool same_record(const gl::Record& a, const gl::Record& b) {
  return a.kind == b.kind && a.test == b.test && a.key == b.key && a.time.hour == b.time.hour &&
         a.time.minute == b.time.minute && a.time.second == b.time.second &&
         a.time.hundredth == b.time.hundredth && a.date.year == b.date.year &&
         a.date.month == b.date.month && a.date.day == b.date.day && a.name == b.name &&
         a.error == b.error && a.bytes == b.bytes && a.names == b.names;
}

bool same_log(const gl::Log& a, const gl::Log& b) {
  const gl::Header &x = a.header, &y = b.header;
  if (x.started.year != y.started.year || x.started.month != y.started.month ||
      x.started.day != y.started.day || x.hour != y.hour || x.minute != y.minute ||
      x.edition != y.edition || x.program != y.program)
    return false;
  if (a.finished != b.finished || a.set_aside != b.set_aside) return false;
  if (a.records.size() != b.records.size()) return false;
  for (size_t i = 0; i < a.records.size(); ++i)
    if (!same_record(a.records[i], b.records[i])) return false;
  return true;
}

// The log as a Writer puts it: the header, the records, the mark that it
// was set aside and the end mark.
std::string written(const gl::Log& log) {
  gl::Writer writer;
  std::string out = gl::Writer::start(log.header);
  for (const gl::Record& r : log.records) out += writer.encode(r);
  if (log.set_aside) out += writer.encode(gl::Record(gl::Kind::SET_ASIDE));
  if (log.finished) out += writer.encode(gl::Record(gl::Kind::END));
  return out;
}

bool one_line(const std::string& text) {
  return !text.empty() && text.find('\n') == std::string::npos;
}

bool starts(const std::string& text, std::string_view with) {
  return text.compare(0, with.size(), with) == 0;
}

uint64_t last_key_test(const gl::Log& log) {
  uint64_t last = 0;
  for (const gl::Record& r : log.records)
    if (r.kind == gl::Kind::KEY) last = r.test;
  return last;
}

void check_log(const std::string& bytes) {
  const gl::ReadResult r = gl::read(bytes);
  switch (r.status) {
    case gl::ReadResult::REFUSED:
      FUZZ_CHECK(one_line(r.why), "refused without one line: \"%s\"", r.why.c_str());
      FUZZ_CHECK(starts(r.why, "this is not a Gridvane game log") ||
                     starts(r.why, "the log is cut short before its header") ||
                     starts(r.why, "the log is damaged at byte ") ||
                     starts(r.why, "the log was written by a newer Gridvane"),
                 "refused with an unknown line: %s", r.why.c_str());
      return;
    case gl::ReadResult::CUT_SHORT: {
      FUZZ_CHECK(r.why == "the log is cut short at byte " + std::to_string(r.whole_bytes),
                 "cut short at %zu with \"%s\"", r.whole_bytes, r.why.c_str());
      FUZZ_CHECK(r.whole_bytes < bytes.size(), "cut short with every byte whole");
      // What a resumed game keeps: its whole records, read again alone.
      const gl::ReadResult kept = gl::read(bytes.substr(0, r.whole_bytes));
      if (r.whole_bytes == bytes.find('\n') + 1) {
        // Cut inside the header record: only the first line is whole.
        FUZZ_CHECK(kept.status == gl::ReadResult::REFUSED &&
                       kept.why == "the log is cut short before its header",
                   "the first line alone: %s", kept.why.c_str());
      } else {
        FUZZ_CHECK(kept.status == gl::ReadResult::WHOLE && same_log(kept.log, r.log),
                   "the whole records of a cut log do not read back alone: %s", kept.why.c_str());
      }
      return;
    }
    case gl::ReadResult::WHOLE:
      break;
  }
  FUZZ_CHECK(r.whole_bytes == bytes.size(), "whole, but %zu of %zu bytes", r.whole_bytes,
             bytes.size());
  const std::string again = written(r.log);
  const gl::ReadResult back = gl::read(again);
  FUZZ_CHECK(back.status == gl::ReadResult::WHOLE, "written again, refused: %s", back.why.c_str());
  FUZZ_CHECK(same_log(back.log, r.log), "written again, read back different");
  FUZZ_CHECK(written(back.log) == again, "written a third time, other bytes");

  if (last_key_test(r.log) > MOST_TESTS) return;
  const VERIFIED_TYPE verified = VERIFY_GAME_LOG(bytes);
  SOURCE.close();
  if (verified.PLAYED) {
    FUZZ_CHECK(r.log.finished, "a log without its end mark verified");
  } else {
    FUZZ_CHECK(one_line(verified.TEXT), "not verified, without one line: \"%s\"",
               verified.TEXT.c_str());
  }
  // A replay writes nothing: the Record it makes is kept aside.
  FUZZ_CHECK(std::filesystem::is_empty(fuzz::scratch_folder()), "a replay wrote a file");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enter_scratch_folder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  check_log(bytes);
  const std::string fixed = mended(bytes);
  if (fixed != bytes) check_log(fixed);
  return 0;
}
