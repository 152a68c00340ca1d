#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/backend.h"

namespace pf {

namespace {

constexpr int CTRL_Z = 26;
constexpr size_t READ_BLOCK = 4096;

ssize_t (*write_call)(int, const void*, size_t) = ::write;

std::string in_quotes(const std::string& name) { return "\"" + name + "\""; }

[[noreturn]] void fail(int code, const std::string& text) {
  throw RunTimeError(code, "run-time error " + std::to_string(code) + ": " + text);
}

// The console's code for a failed open, from the host's errno.
int open_error_code(int err, const std::string& name) {
  switch (err) {
    case ENOENT: {
      // A missing folder on the way is "path not found", a missing file "file not found".
      std::filesystem::path parent = std::filesystem::path(name).parent_path();
      std::error_code ec;
      if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return ERR_PATH_NOT_FOUND;
      return ERR_FILE_NOT_FOUND;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
      return ERR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return 4;  // too many open files
    default:
      return ERR_ACCESS_DENIED;
  }
}

[[noreturn]] void fail_open(const char* verb, const std::string& name, int err) {
  fail(open_error_code(err, name),
       std::string("cannot ") + verb + " " + in_quotes(name) + ": " + std::strerror(err));
}

// Splits a file name (or pattern) into the part before its last dot and the part after.
void split_name(std::string_view s, std::string_view* base, std::string_view* ext) {
  size_t dot = s.rfind('.');
  if (dot == std::string_view::npos) {
    *base = s;
    *ext = {};
  } else {
    *base = s.substr(0, dot);
    *ext = s.substr(dot + 1);
  }
}

// One part of a wildcard: '?' is any one character, '*' anything up to the end of the part.
bool part_match(std::string_view pattern, std::string_view part) {
  size_t i = 0;
  for (; i < pattern.size(); ++i) {
    if (pattern[i] == '*') return true;
    if (i >= part.size()) return false;
    if (pattern[i] != '?' && pattern[i] != part[i]) return false;
  }
  return i == part.size();
}

}  // namespace

RunTimeError::RunTimeError(int code, const std::string& what)
    : std::runtime_error(what), code_(code) {}

TextFile::~TextFile() {
  if (file_) std::fclose(file_);
}

void TextFile::assign(std::string_view name) {
  close_quietly();
  name_ = std::string(name);
}

void TextFile::close_quietly() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  reading_ = aside_ = false;
  line_ = 1;
  contents_.clear();
  at_ = end_ = 0;
}

void TextFile::reset() {
  close_quietly();
  output_ = false;
  const int err = backend().read_file(name_, &contents_);
  if (err == EIO) fail(ERR_DISK_READ, "cannot read " + in_quotes(name_));
  if (err != 0) {
    contents_.clear();
    fail_open("open", name_, err);
  }
  reading_ = true;
  end_ = contents_.size();
}

void TextFile::append(bool create_missing) {
  close_quietly();
  output_ = true;
  if (!backend().writes_files()) {
    aside_ = true;
    return;
  }
  int flags = O_WRONLY | O_APPEND | (create_missing ? O_CREAT : 0);
  int fd = ::open(name_.c_str(), flags, 0666);
  if (fd < 0) fail_open("open", name_, errno);
  file_ = ::fdopen(fd, "ab");
  if (!file_) {
    int err = errno;
    ::close(fd);
    fail_open("open", name_, err);
  }
}

void TextFile::close() {
  if (aside_ || reading_) {
    close_quietly();
    return;
  }
  if (!file_) return;
  std::FILE* f = file_;
  file_ = nullptr;
  line_ = 1;
  at_ = end_ = 0;
  if (std::fclose(f) != 0)
    fail(ERR_DISK_WRITE, "cannot write " + in_quotes(name_) + ": " + std::strerror(errno));
  if (output_) backend().file_written();
}

void TextFile::check_open(bool for_output) {
  if (!file_ && !reading_ && !aside_) fail(ERR_FILE_NOT_OPEN, "file not open " + in_quotes(name_));
  if (for_output && !output_)
    fail(ERR_NOT_OPEN_FOR_OUTPUT, "file not open for output " + in_quotes(name_));
  if (!for_output && output_)
    fail(ERR_NOT_OPEN_FOR_INPUT, "file not open for input " + in_quotes(name_));
}

int TextFile::peek_past_end() {
  check_open(false);
  return EOF;
}

int TextFile::get() {
  int c = peek();
  if (c == EOF) return EOF;
  ++at_;
  // A line ends at LF, or at a CR not followed by LF.
  if (c == 10 || (c == 13 && peek() != 10)) ++line_;
  return c;
}

uint8_t TextFile::read_char() {
  int c = get();
  return c == EOF ? CTRL_Z : static_cast<uint8_t>(c);
}

void TextFile::read_chars(uint8_t* into, size_t n) {
  while (n > 0) {
    if (peek() == EOF) {
      std::memset(into, CTRL_Z, n);
      return;
    }
    const size_t take = std::min(n, end_ - at_);
    const uint8_t* from = reinterpret_cast<const uint8_t*>(contents_.data()) + at_;
    std::memcpy(into, from, take);
    // Line ends counted as get() counts them; a CR ending the block is
    // settled by the byte after it.
    for (size_t i = 0; i + 1 < take; ++i)
      if (from[i] == 10 || (from[i] == 13 && from[i + 1] != 10)) ++line_;
    const uint8_t last = from[take - 1];
    at_ += take;
    into += take;
    n -= take;
    if (last == 10 || (last == 13 && peek() != 10)) ++line_;
  }
}

int16_t TextFile::read_int() {
  int c = peek();
  while (c != EOF && c <= 32 && c != CTRL_Z) {
    get();
    c = peek();
  }
  if (c == EOF || c == CTRL_Z) return 0;
  const int at_line = line_;
  auto invalid = [&]() {
    fail(ERR_INVALID_NUMBER,
         "invalid number in " + in_quotes(name_) + " line " + std::to_string(at_line));
  };
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    get();
    c = peek();
  }
  long value = 0;
  int digits = 0;
  // The byte that ends the number stays unread, so readln then skips the rest
  // of that line whether it ends in CR LF or LF.
  while (c != EOF && c > 32) {
    if (c < '0' || c > '9') invalid();
    value = value * 10 + (c - '0');
    if (value > 32768) invalid();
    ++digits;
    get();
    c = peek();
  }
  if (digits == 0) invalid();
  if (negative) value = -value;
  if (value > 32767) invalid();
  return static_cast<int16_t>(value);
}

std::string TextFile::read_string(int max_length) {
  std::string s;
  while (static_cast<int>(s.size()) < max_length) {
    int c = peek();
    // A lone LF ends a line as well, so names read the same from files with host line ends.
    if (c == EOF || c == 13 || c == 10 || c == CTRL_Z) break;
    s.push_back(static_cast<char>(get()));
  }
  return s;
}

void TextFile::readln() {
  for (;;) {
    int c = get();
    if (c == EOF) return;
    if (c == 10) return;
    if (c == 13) {
      if (peek() == 10) get();
      return;
    }
  }
}

bool TextFile::eof() {
  int c = peek();
  return c == EOF || c == CTRL_Z;
}

void TextFile::write(std::string_view text) {
  check_open(true);
  if (text.empty()) return;
  if (aside_) {
    backend().written_aside(name_, text);
    return;
  }
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
    fail(ERR_DISK_WRITE, "cannot write " + in_quotes(name_) + ": " + std::strerror(errno));
}

void TextFile::writeln(std::string_view text) {
  write(text);
  write("\n");
}

void TextFile::append_whole(std::string_view block) {
  check_open(true);
  if (aside_) {
    backend().written_aside(name_, block);
    return;
  }
  const auto failed = [this](int err) {
    fail(ERR_DISK_WRITE, "cannot write " + in_quotes(name_) + ": " + std::strerror(err));
  };
  if (std::fflush(file_) != 0) failed(errno);
  const int fd = ::fileno(file_);
  struct stat before;
  if (::fstat(fd, &before) != 0) failed(errno);
  // One write takes the whole block; after one that took only part, the next
  // one tells why (it fails the same way) or, interrupted, finishes the block.
  size_t done = 0;
  while (done < block.size()) {
    const ssize_t n = write_call(fd, block.data() + done, block.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const int err = n == 0 ? ENOSPC : errno;
    // No half block: the file goes back to what it held before.
    [[maybe_unused]] const int cut = ::ftruncate(fd, before.st_size);
    failed(err);
  }
}

void set_write_call(WriteCall call) { write_call = call ? call : ::write; }

// Names compare case-sensitively, as the host's file system does.
bool wildcard_match(std::string_view pattern, std::string_view name) {
  std::string_view pbase, pext, nbase, next;
  split_name(pattern, &pbase, &pext);
  split_name(name, &nbase, &next);
  return part_match(pbase, nbase) && part_match(pext, next);
}

std::vector<std::string> find_files(std::string_view pattern) {
  return backend().list_files(pattern);
}

int read_disk_file(const std::string& name, std::string* bytes) {
  bytes->clear();
  const int fd = ::open(name.c_str(), O_RDONLY);
  if (fd < 0) return errno;
  // The host opens a folder for reading; the console refuses it.
  struct stat opened;
  if (::fstat(fd, &opened) == 0 && S_ISDIR(opened.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  char block[READ_BLOCK];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return EIO;
    }
    if (n == 0) break;
    bytes->append(block, static_cast<size_t>(n));
  }
  ::close(fd);
  return 0;
}

std::vector<std::string> list_disk_files(std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    std::string name = it->path().filename().string();
    if (wildcard_match(pattern, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace pf
