// The game log's format: everything a game read from outside it, so that the
// game plays again exactly on any machine. A line naming the format and its
// version, then records, each framed and checked on its own, then an end mark
// once the game has ended. docs/game-log.md describes the bytes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace pf::gamelog {

// The version this program writes and the newest it reads.
constexpr int VERSION = 1;
// More key tests between two keys than days at a prompt make (the game tests
// at most about 55 times a second while it waits): such a log is damaged.
constexpr uint64_t MOST_TESTS_BETWEEN_KEYS = 10'000'000;
// The first line of every log, before its version.
constexpr std::string_view MAGIC = "Gridvane game log ";

enum class Kind : uint8_t {
  HEADER = 'H',     // when the game started, the edition and program that wrote it
  KEY = 'K',        // a key and the key test at which the game first saw it
  TIME = 'T',       // a time-of-day reading (the first one seeds the random generator)
  DATE = 'D',       // a date reading
  LISTING = 'L',    // the names a wildcard search found
  FILE = 'F',       // a file read: its name, the error number of the read and its bytes
  NAMES = 'N',      // the clubs, once chosen: the player's, then the computer's
  SET_ASIDE = 'A',  // the player chose not to resume it: kept as a replay only
  END = 'E',        // the game ended; nothing follows
};

struct Header {
  Date started{};
  int hour = 0, minute = 0;
  std::string edition;  // "terminal", "window", "web"
  std::string program;  // the program's version
  // For a game of a season, its progress file ("Leagues/1987 Kestrels.txt");
  // empty for a game on its own.
  std::string season;
};

struct Record {
  explicit Record(Kind k = Kind::KEY) : kind(k) {}
  Kind kind;
  uint64_t test = 0;  // KEY: the key test (1 = the game's first) at which it was first seen
  int key = 0;        // KEY: a byte, or EXTENDED + scan code
  TimeOfDay time{};   // TIME
  Date date{};        // DATE
  std::string name;   // FILE: the file's name; LISTING: the pattern
  int error = 0;      // FILE: 0, or the error number of the failed read
  std::string bytes;  // FILE: the bytes read
  std::vector<std::string> names;  // LISTING: the names found; NAMES: the two clubs
};

struct Log {
  Header header;
  std::vector<Record> records;  // every record between the header and the end mark
  bool finished = false;        // the end mark is there
  bool set_aside = false;       // a SET_ASIDE record is there
};

// Puts records into bytes. A file read that gives the same name and bytes as
// an earlier one is stored as a reference to it.
class Writer {
 public:
  // The magic line and the header record.
  static std::string start(const Header& header);
  // Continues a log read back: its file reads can be referred to.
  void continue_after(const Log& log);
  std::string encode(const Record& record);

 private:
  struct Stored {
    std::string name, bytes;
  };
  std::vector<Stored> files_;
  uint64_t last_key_test_ = 0;
};

struct ReadResult {
  enum Status { WHOLE, CUT_SHORT, REFUSED } status = REFUSED;
  std::string why;         // one line, for CUT_SHORT and REFUSED
  Log log;                 // the whole records (CUT_SHORT: those before the cut)
  size_t whole_bytes = 0;  // the length of the magic line and the whole records
};

// Reads a log; never throws on bad bytes.
ReadResult read(std::string_view bytes);

// CRC-32 (the zlib one), for the records' checks.
uint32_t crc32(std::string_view bytes, uint32_t crc = 0);

}  // namespace pf::gamelog
