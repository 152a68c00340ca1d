#include "platform/log/game_log.h"

#include <array>

namespace pf::gamelog {

namespace {

// No record of a game comes near this; a longer one is a damaged length.
constexpr uint64_t MAX_RECORD = 16u << 20;

void put_varint(std::string* out, uint64_t value) {
  while (value >= 0x80) {
    out->push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out->push_back(static_cast<char>(value));
}

void put_byte(std::string* out, int value) { out->push_back(static_cast<char>(value & 0xFF)); }

void put_string(std::string* out, std::string_view s) {
  put_varint(out, s.size());
  out->append(s);
}

void put_u32(std::string* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) put_byte(out, static_cast<int>(value >> (8 * i)));
}

// Reads from a span of bytes; every read past its end or out of range sets
// failed and gives 0, so a damaged record is one check at its end.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
  bool failed() const { return failed_; }
  bool at_end() const { return at_ == bytes_.size(); }
  size_t at() const { return at_; }

  uint64_t varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= bytes_.size()) return fail();
      const uint8_t b = static_cast<uint8_t>(bytes_[at_++]);
      value |= static_cast<uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return value;
    }
    return fail();
  }
  // A varint that must fit below limit.
  uint64_t below(uint64_t limit) {
    const uint64_t v = varint();
    return v < limit ? v : fail();
  }
  int byte() {
    if (at_ >= bytes_.size()) return static_cast<int>(fail());
    return static_cast<uint8_t>(bytes_[at_++]);
  }
  std::string string() {
    const uint64_t n = varint();
    if (failed_ || n > bytes_.size() - at_) {
      fail();
      return {};
    }
    std::string s(bytes_.substr(at_, static_cast<size_t>(n)));
    at_ += static_cast<size_t>(n);
    return s;
  }

 private:
  uint64_t fail() {
    failed_ = true;
    at_ = bytes_.size();
    return 0;
  }
  std::string_view bytes_;
  size_t at_ = 0;
  bool failed_ = false;
};

const std::array<uint32_t, 256>& crc_table() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

bool known_kind(int kind) {
  switch (static_cast<Kind>(kind)) {
    case Kind::HEADER:
    case Kind::KEY:
    case Kind::TIME:
    case Kind::DATE:
    case Kind::LISTING:
    case Kind::FILE:
    case Kind::NAMES:
    case Kind::SET_ASIDE:
    case Kind::END:
      return true;
  }
  return false;
}

std::string frame(Kind kind, const std::string& payload) {
  std::string out;
  put_byte(&out, static_cast<int>(kind));
  put_varint(&out, payload.size());
  out += payload;
  put_u32(&out, crc32(out));
  return out;
}

std::string at_byte(size_t at) { return " at byte " + std::to_string(at); }

}  // namespace

uint32_t crc32(std::string_view bytes, uint32_t crc) {
  const auto& table = crc_table();
  crc = ~crc;
  for (char ch : bytes) crc = table[(crc ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::string Writer::start(const Header& header) {
  std::string payload;
  put_varint(&payload, static_cast<uint64_t>(header.started.year));
  put_byte(&payload, header.started.month);
  put_byte(&payload, header.started.day);
  put_byte(&payload, header.hour);
  put_byte(&payload, header.minute);
  put_string(&payload, header.edition);
  put_string(&payload, header.program);
  put_string(&payload, header.season);
  return std::string(MAGIC) + std::to_string(VERSION) + "\n" + frame(Kind::HEADER, payload);
}

void Writer::continue_after(const Log& log) {
  for (const Record& r : log.records) {
    if (r.kind == Kind::FILE) files_.push_back({r.name, r.bytes});
    if (r.kind == Kind::KEY) last_key_test_ = r.test;
  }
}

std::string Writer::encode(const Record& r) {
  std::string payload;
  switch (r.kind) {
    case Kind::KEY:
      put_varint(&payload, r.test - last_key_test_);
      put_varint(&payload, static_cast<uint64_t>(r.key));
      last_key_test_ = r.test;
      break;
    case Kind::TIME:
      put_byte(&payload, r.time.hour);
      put_byte(&payload, r.time.minute);
      put_byte(&payload, r.time.second);
      put_byte(&payload, r.time.hundredth);
      break;
    case Kind::DATE:
      put_varint(&payload, static_cast<uint64_t>(r.date.year));
      put_byte(&payload, r.date.month);
      put_byte(&payload, r.date.day);
      break;
    case Kind::LISTING:
      put_string(&payload, r.name);
      put_varint(&payload, r.names.size());
      for (const std::string& n : r.names) put_string(&payload, n);
      break;
    case Kind::FILE: {
      put_string(&payload, r.name);
      put_varint(&payload, static_cast<uint64_t>(r.error));
      size_t same = 0;
      while (same < files_.size() && (files_[same].name != r.name || files_[same].bytes != r.bytes))
        ++same;
      if (same < files_.size()) {
        // The screen images are read again at every half: one copy is enough.
        put_byte(&payload, 1);
        put_varint(&payload, same);
      } else {
        put_byte(&payload, 0);
        put_string(&payload, r.bytes);
      }
      files_.push_back({r.name, r.bytes});
      break;
    }
    case Kind::NAMES:
      for (size_t i = 0; i < 2; ++i) put_string(&payload, i < r.names.size() ? r.names[i] : "");
      break;
    case Kind::HEADER:
    case Kind::SET_ASIDE:
    case Kind::END:
      break;
  }
  return frame(r.kind, payload);
}

ReadResult read(std::string_view bytes) {
  ReadResult result;
  const auto refuse = [&result](std::string why) {
    result.status = ReadResult::REFUSED;
    result.why = std::move(why);
    return result;
  };
  if (bytes.substr(0, MAGIC.size()) != MAGIC) {
    if (bytes.size() < MAGIC.size() && MAGIC.substr(0, bytes.size()) == bytes)
      return refuse("the log is cut short before its header");
    return refuse("this is not a Gridvane game log");
  }
  const size_t line_end = bytes.find('\n', MAGIC.size());
  const std::string_view version_text =
      bytes.substr(MAGIC.size(), line_end == std::string_view::npos ? 0 : line_end - MAGIC.size());
  long version = 0;
  for (char c : version_text) {
    if (c < '0' || c > '9' || version > 100000) return refuse("this is not a Gridvane game log");
    version = version * 10 + (c - '0');
  }
  if (line_end == std::string_view::npos) return refuse("the log is cut short before its header");
  if (version_text.empty() || version < 1) return refuse("this is not a Gridvane game log");
  if (version > VERSION)
    return refuse("the log was written by a newer Gridvane (log version " +
                  std::to_string(version) + "; this one reads version " + std::to_string(VERSION) +
                  ")");

  size_t at = line_end + 1;
  result.whole_bytes = at;
  std::vector<std::string> files;  // the bytes of every file record so far, for references
  uint64_t key_test = 0;
  bool header_read = false;
  while (at < bytes.size()) {
    const size_t start = at;
    if (result.log.finished) return refuse("the log is damaged" + at_byte(start));
    Cursor framing(bytes.substr(at));
    const int kind = framing.byte();
    const uint64_t length = framing.varint();
    if (!framing.failed() && length > MAX_RECORD)
      return refuse("the log is damaged" + at_byte(start));
    if (framing.failed() || bytes.size() - at - framing.at() < length + 4) {
      if (!header_read) return refuse("the log is cut short before its header");
      result.status = ReadResult::CUT_SHORT;
      result.why = "the log is cut short" + at_byte(start);
      return result;
    }
    const size_t payload_at = at + framing.at();
    const std::string_view framed = bytes.substr(at, framing.at() + static_cast<size_t>(length));
    uint32_t stored = 0;
    for (int i = 0; i < 4; ++i)
      stored |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[payload_at + length + i]))
                << (8 * i);
    if (!known_kind(kind) || crc32(framed) != stored)
      return refuse("the log is damaged" + at_byte(start));
    at = payload_at + static_cast<size_t>(length) + 4;

    Cursor c(bytes.substr(payload_at, static_cast<size_t>(length)));
    Record r;
    r.kind = static_cast<Kind>(kind);
    if (!header_read && r.kind != Kind::HEADER)
      return refuse("the log is damaged" + at_byte(start));
    switch (r.kind) {
      case Kind::HEADER: {
        if (header_read) return refuse("the log is damaged" + at_byte(start));
        Header& h = result.log.header;
        h.started.year = static_cast<int>(c.below(100000));
        h.started.month = c.byte();
        h.started.day = c.byte();
        h.hour = c.byte();
        h.minute = c.byte();
        h.edition = c.string();
        h.program = c.string();
        h.season = c.string();
        header_read = true;
        break;
      }
      case Kind::KEY:
        key_test += c.below(MOST_TESTS_BETWEEN_KEYS + 1);
        r.test = key_test;
        r.key = static_cast<int>(c.below(2 * EXTENDED));
        break;
      case Kind::TIME:
        r.time = {c.byte(), c.byte(), c.byte(), c.byte()};
        break;
      case Kind::DATE:
        r.date.year = static_cast<int>(c.below(100000));
        r.date.month = c.byte();
        r.date.day = c.byte();
        break;
      case Kind::LISTING: {
        r.name = c.string();
        const uint64_t count = c.below(100000);
        for (uint64_t i = 0; i < count && !c.failed(); ++i) r.names.push_back(c.string());
        break;
      }
      case Kind::FILE: {
        r.name = c.string();
        r.error = static_cast<int>(c.below(1u << 16));
        const int how = c.byte();
        if (how == 0) {
          r.bytes = c.string();
        } else if (how == 1) {
          const uint64_t same = c.below(files.size() + 1);
          if (same >= files.size()) return refuse("the log is damaged" + at_byte(start));
          r.bytes = files[static_cast<size_t>(same)];
        } else {
          return refuse("the log is damaged" + at_byte(start));
        }
        files.push_back(r.bytes);
        break;
      }
      case Kind::NAMES:
        r.names.push_back(c.string());
        r.names.push_back(c.string());
        break;
      case Kind::SET_ASIDE:
        result.log.set_aside = true;
        break;
      case Kind::END:
        result.log.finished = true;
        break;
    }
    if (c.failed() || !c.at_end()) return refuse("the log is damaged" + at_byte(start));
    if (r.kind != Kind::HEADER && r.kind != Kind::SET_ASIDE && r.kind != Kind::END)
      result.log.records.push_back(std::move(r));
    result.whole_bytes = at;
  }
  if (!header_read) return refuse("the log is cut short before its header");
  result.status = ReadResult::WHOLE;
  return result;
}

}  // namespace pf::gamelog
