// A file layer that fails part way: append_whole's writes go through here
// while a test holds a FailingDisk, which lets `room` bytes reach the file
// and then fails every write with `error` (0: a write that takes nothing).
#pragma once
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/files.h"

class FailingDisk {
 public:
  FailingDisk(size_t room, int error, size_t per_call = SIZE_MAX, int interrupted = 0) {
    room_ = room;
    error_ = error;
    per_call_ = per_call;
    interrupted_ = interrupted;
    calls_ = 0;
    pf::set_write_call(&FailingDisk::write);
  }
  ~FailingDisk() { pf::set_write_call(nullptr); }
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;
  static int calls() { return calls_; }

 private:
  static ssize_t write(int fd, const void* bytes, size_t count) {
    ++calls_;
    if (interrupted_ > 0) {
      --interrupted_;
      errno = EINTR;
      return -1;
    }
    size_t take = count < room_ ? count : room_;
    if (take > per_call_) take = per_call_;
    if (take == 0) {
      if (error_ == 0) return 0;
      errno = error_;
      return -1;
    }
    const ssize_t n = ::write(fd, bytes, take);
    if (n > 0) room_ -= static_cast<size_t>(n);
    return n;
  }
  static inline size_t room_ = 0, per_call_ = 0;
  static inline int error_ = 0, interrupted_ = 0, calls_ = 0;
};
