// Text files by name in the current directory, and the wildcard search.
// Every failure stops the program with a run-time error (thrown as RunTimeError
// and reported by the main program after the terminal is restored).
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// Console run-time error codes.
enum ErrorCode {
  ERR_FILE_NOT_FOUND = 2,
  ERR_PATH_NOT_FOUND = 3,
  ERR_ACCESS_DENIED = 5,
  ERR_DISK_READ = 100,
  ERR_DISK_WRITE = 101,
  ERR_FILE_NOT_OPEN = 103,
  ERR_NOT_OPEN_FOR_INPUT = 104,
  ERR_NOT_OPEN_FOR_OUTPUT = 105,
  ERR_INVALID_NUMBER = 106,
};

class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(int code, const std::string& what);
  int code() const { return code_; }

 private:
  int code_;
};

class TextFile {
 public:
  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  void assign(std::string_view name);
  const std::string& name() const { return name_; }
  void reset();  // open for reading
  // Open for appending; with create_missing a missing file is created.
  void append(bool create_missing);
  void close();

  // Every byte as stored; 26 past the end.
  uint8_t read_char();
  // n bytes into `into`, as n calls of read_char would give them.
  void read_chars(uint8_t* into, size_t n);
  // Skips bytes <= 32, reads an optional sign and decimal digits ending at a
  // byte <= 32 or the end; 0 at the end of the file; anything else, or a value
  // outside 16 bits, is ERR_INVALID_NUMBER. The byte that ends the number is
  // left unread (readln then skips the rest of its line).
  int16_t read_int();
  // Up to max_length bytes, stopping before a 13, 10 or 26 (not consumed).
  std::string read_string(int max_length);
  // Skips past the next line end (13, 10 or 13 10).
  void readln();
  bool eof();
  // The line number (from 1) of the next byte, for error messages.
  int line() const { return line_; }

  void write(std::string_view text);
  // Writes text and the host's line end.
  void writeln(std::string_view text = {});
  // Adds block to a file opened for appending in one write, whole or not at
  // all: should the write fail part way (a full disk), the file is cut back to
  // its length before, and the failure is ERR_DISK_WRITE.
  void append_whole(std::string_view block);

 private:
  // The next byte, EOF at the end. Inline for a byte still unread (bytes
  // there mean the file is open for reading: only an open for reading fills
  // the buffer, and every close or other open empties it).
  int peek() { return at_ < end_ ? static_cast<uint8_t>(contents_[at_]) : peek_past_end(); }
  int peek_past_end();
  int get();
  // Closes without reporting a failure (before reopening, and in the destructor).
  void close_quietly();
  std::string name_;
  // Reads from a file opened for output, or the reverse, are refused.
  void check_open(bool for_output);
  // A file open for output; one open for reading is read whole at its open,
  // through the host, into contents_.
  std::FILE* file_ = nullptr;
  bool reading_ = false;
  bool output_ = false;
  // Output that the host keeps aside instead of writing (a replay's Record).
  bool aside_ = false;
  std::string contents_;
  size_t at_ = 0, end_ = 0;
  int line_ = 1;
};

// The system call append_whole writes with; tests put in one that fails part
// way. nullptr puts the system's write back.
using WriteCall = ssize_t (*)(int fd, const void* bytes, size_t count);
void set_write_call(WriteCall call);

// True when name matches the console wildcard pattern ("19*.*" matches every
// name starting with "19", with or without an extension).
bool wildcard_match(std::string_view pattern, std::string_view name);
// The names of regular files in the current directory matching pattern, in
// byte order, as the host lists them.
std::vector<std::string> find_files(std::string_view pattern);
// What the hosts do by default: the file from the current directory (0, or
// the error number), and the directory's listing.
int read_disk_file(const std::string& name, std::string* bytes);
std::vector<std::string> list_disk_files(std::string_view pattern);

}  // namespace pf
