#include "platform/log/recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/log/log_folder.h"

namespace pf::gamelog {

Recorder::Recorder(Backend& inner, std::string folder, Header header)
    : inner_(inner), folder_(std::move(folder)), header_(std::move(header)) {
  plays_tones_ = inner.plays_tones();
  shows_pages_ = inner.shows_pages();
  pending_ = Writer::start(header_);
}

Recorder::Recorder(Backend& inner, std::string path, const ReadResult& read, uint64_t tests)
    : inner_(inner), path_(std::move(path)), header_(read.log.header), tests_(tests) {
  plays_tones_ = inner.plays_tones();
  shows_pages_ = inner.shows_pages();
  writer_.continue_after(read.log);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
  // A record cut short by a kill goes; the game goes on after the last whole one.
  if (fd_ < 0 || ::ftruncate(fd_, static_cast<off_t>(read.whole_bytes)) != 0 ||
      ::lseek(fd_, 0, SEEK_END) < 0) {
    given_up_ = true;
  }
}

Recorder::~Recorder() {
  if (fd_ >= 0) ::close(fd_);
}

void Recorder::finish() {
  // A key the game saw at its last wait and left unread: key 0 marks it.
  if (seen_at_ != 0) {
    Record r(Kind::KEY);
    r.test = seen_at_;
    r.key = 0;
    add(r);
  }
  add(Record(Kind::END));
  // The one sync of the game: a finished log survives a crash of the system.
  if (fd_ >= 0) {
    [[maybe_unused]] const int synced = ::fsync(fd_);
    ::close(fd_);
    fd_ = -1;
    inner_.file_written();
  }
}

void Recorder::finish_after_quit() {
  if (!game_wrote_) return;
  // The key the game would have seen at its next test.
  if (seen_at_ == 0) seen_at_ = tests_ + 1;
  finish();
}

void Recorder::add(const Record& record) {
  if (given_up_) return;
  pending_ += writer_.encode(record);
  flush();
}

void Recorder::flush() {
  if (fd_ < 0 || pending_.empty()) return;
  size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      given_up_ = true;
      ::close(fd_);
      fd_ = -1;
      return;
    }
    done += static_cast<size_t>(n);
  }
  pending_.clear();
  inner_.file_written();
}

bool Recorder::key_waiting() {
  ++tests_;
  const bool waiting = inner_.key_waiting();
  if (waiting && seen_at_ == 0) seen_at_ = tests_;
  return waiting;
}

int Recorder::take_key() {
  ++tests_;
  const int key = inner_.take_key();
  Record r(Kind::KEY);
  r.test = seen_at_ != 0 ? seen_at_ : tests_;
  r.key = key;
  seen_at_ = 0;
  add(r);
  return key;
}

void Recorder::sleep_step(int wait_ms, int step_ms, int steps_to_change) {
  ++tests_;
  inner_.sleep_step(wait_ms, step_ms, steps_to_change);
}

TimeOfDay Recorder::time_of_day() {
  Record r(Kind::TIME);
  r.time = inner_.time_of_day();
  add(r);
  return r.time;
}

Date Recorder::today() {
  Record r(Kind::DATE);
  r.date = inner_.today();
  add(r);
  return r.date;
}

int Recorder::read_file(const std::string& name, std::string* bytes) {
  Record r(Kind::FILE);
  r.name = name;
  r.error = inner_.read_file(name, bytes);
  r.bytes = *bytes;
  add(r);
  return r.error;
}

std::vector<std::string> Recorder::list_files(std::string_view pattern) {
  Record r(Kind::LISTING);
  r.name = std::string(pattern);
  r.names = inner_.list_files(pattern);
  add(r);
  return r.names;
}

void Recorder::game_named(std::string_view first, std::string_view second) {
  inner_.game_named(first, second);
  Record r(Kind::NAMES);
  r.names = {std::string(first), std::string(second)};
  add(r);
  if (fd_ >= 0 || given_up_ || folder_.empty()) return;
  fd_ = create_log(folder_, header_, first, second, &path_);
  if (fd_ < 0) {
    given_up_ = true;
    return;
  }
  flush();
  prune_logs(folder_);
}

}  // namespace pf::gamelog
