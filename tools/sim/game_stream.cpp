// The games of a run on worker processes.
//
// The game keeps all its state in globals (the team records, the clock, the
// generator, the screen pages), so two games cannot be played at the same time
// in one process, and threads would need every global made per thread. A
// forked worker has a copy of all of it: it takes the next game of the run
// still to play, plays it in a game folder of its own and writes the result
// down a pipe, and the results are handed back in the order of the games.
#include <poll.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "tools/sim/sim.h"

namespace sim {

// ---- A game's result as bytes ----

namespace {

class ResultWriter {
 public:
  template <typename T>
  void put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void put(const std::string& text) {
    put(static_cast<uint64_t>(text.size()));
    bytes_ += text;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class ResultReader {
 public:
  explicit ResultReader(const std::string& bytes) : bytes_(bytes) {}
  template <typename T>
  void get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    take(&value, sizeof value);
  }
  void get(std::string& text) {
    uint64_t size = 0;
    get(size);
    text.assign(bytes_.data() + need(size), size);
  }

 private:
  void take(void* to, size_t size) { std::memcpy(to, bytes_.data() + need(size), size); }
  // Where the next size bytes start, once they are known to be there.
  size_t need(size_t size) {
    if (size > bytes_.size() - at_) throw std::runtime_error("a worker's result is cut short");
    const size_t at = at_;
    at_ += size;
    return at;
  }
  const std::string& bytes_;
  size_t at_ = 0;
};

}  // namespace

std::string encode(const GameResult& r) {
  ResultWriter w;
  w.put(r.finished);
  w.put(r.error);
  for (const SideResult& s : r.side) {
    w.put(s.name);
    w.put(s.points);
    w.put(s.stats);
    w.put(s.tally);
  }
  w.put(r.player_home);
  w.put(r.total_plays);
  w.put(r.unrecognised_prompts);
  w.put(r.unrecognised_screen);
  w.put(r.odd_score_changes);
  w.put(r.virtual_ms);
  w.put(static_cast<uint64_t>(r.calls.size()));
  for (const std::string& call : r.calls) w.put(call);
  return w.bytes();
}

GameResult decode(const std::string& bytes) {
  ResultReader in(bytes);
  GameResult r;
  in.get(r.finished);
  in.get(r.error);
  for (SideResult& s : r.side) {
    in.get(s.name);
    in.get(s.points);
    in.get(s.stats);
    in.get(s.tally);
  }
  in.get(r.player_home);
  in.get(r.total_plays);
  in.get(r.unrecognised_prompts);
  in.get(r.unrecognised_screen);
  in.get(r.odd_score_changes);
  in.get(r.virtual_ms);
  uint64_t calls = 0;
  in.get(calls);
  r.calls.resize(calls);
  for (std::string& call : r.calls) in.get(call);
  return r;
}

// ---- The stream of games ----

class GameStream::Workers {
 public:
  Workers(const std::filesystem::path& assets, std::vector<std::filesystem::path> seasons,
          std::vector<size_t> games, int jobs, Play play)
      : assets_(assets),
        seasons_(std::move(seasons)),
        games_(std::move(games)),
        jobs_(std::max(1, std::min<int>(jobs, static_cast<int>(games_.size())))),
        play_(std::move(play)) {
    if (jobs_ == 1) {
      folder_ = std::make_unique<GameFolder>(assets_, seasons_);
      return;
    }
    // The number of the next game to play, shared by the workers: each takes
    // the next one when it is done with its last, so that a worker slowed
    // down by other work on the machine plays fewer games.
    void* shared = mmap(nullptr, sizeof(std::atomic<uint64_t>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) throw std::runtime_error("cannot share memory with the workers");
    next_to_play_ = new (shared) std::atomic<uint64_t>(0);
    std::cout.flush();  // a worker must not write out what this process has buffered
    std::cerr.flush();
    for (int w = 0; w < jobs_; ++w) start_worker(w);
  }

  ~Workers() {
    // Once every result is in, the workers only clear up their folders and
    // end: they are waited for. A run given up early stops them.
    const bool all_in = next_ >= games_.size();
    for (Worker& w : workers_) {
      if (w.from >= 0) close(w.from);
      if (w.pid > 0) {
        if (!all_in) kill(w.pid, SIGTERM);
        int status = 0;
        waitpid(w.pid, &status, 0);
      }
    }
    if (next_to_play_) munmap(next_to_play_, sizeof(std::atomic<uint64_t>));
  }
  // The result of the next game, in the order given.
  GameResult next() {
    const size_t i = next_++;
    if (i >= games_.size()) throw std::logic_error("no more games in the run");
    if (jobs_ == 1) return play_here(games_[i], i);
    auto it = arrived_.find(i);
    while (it == arrived_.end()) {
      receive();
      it = arrived_.find(i);
    }
    GameResult r = decode(it->second);
    arrived_.erase(it);
    return r;
  }

 private:
  struct Worker {
    pid_t pid = -1;
    int from = -1;  // the pipe's end its results are read from
  };

  // The nth game played in this process: the record file is emptied now and
  // then so that it does not grow through a long run.
  GameResult play_here(size_t g, size_t nth) {
    if (nth % 50 == 0) folder_->empty_record();
    return play_(g);
  }

  void start_worker(int w) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe for a worker");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start a worker process");
    if (pid == 0) {
      close(ends[0]);
      for (Worker& other : workers_) close(other.from);
      _exit(work(w, ends[1]));
    }
    close(ends[1]);
    workers_.push_back({pid, ends[0]});
  }

  // In the worker: the next game not yet taken, until none is left. Each
  // result goes down the pipe with its place in the list.
  int work(int w, int to) {
    int status = 0;
    try {
      folder_ = std::make_unique<GameFolder>(assets_, seasons_);
      for (size_t nth = 0;; ++nth) {
        const uint64_t i = next_to_play_->fetch_add(1);
        if (i >= games_.size()) break;
        const std::string bytes = encode(play_here(games_[i], nth));
        const uint64_t head[2] = {i, bytes.size()};
        if (!write_all(to, head, sizeof head) || !write_all(to, bytes.data(), bytes.size())) {
          status = 1;
          break;
        }
      }
    } catch (const std::exception& e) {
      std::cerr << "simulate: worker " << w + 1 << ": " << e.what() << "\n";
      status = 1;
    }
    folder_.reset();  // _exit runs no destructors: the folder is removed here
    close(to);
    return status;
  }

  // Waits until some worker has sent a result or ended, and takes in what it sent.
  void receive() {
    std::vector<pollfd> open;
    for (const Worker& w : workers_)
      if (w.from >= 0) open.push_back({w.from, POLLIN, 0});
    if (open.empty()) throw std::runtime_error("the workers stopped before all games were played");
    if (poll(open.data(), open.size(), -1) < 0) {
      if (errno == EINTR) return;
      throw std::runtime_error("cannot wait for the workers");
    }
    for (const pollfd& p : open) {
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = *std::find_if(workers_.begin(), workers_.end(),
                                [&](const Worker& x) { return x.from == p.fd; });
      uint64_t head[2];
      if (!read_all(w.from, head, sizeof head, true)) {
        reap(w);  // all it had to send is in
        continue;
      }
      std::string bytes(head[1], '\0');
      if (!read_all(w.from, bytes.data(), bytes.size(), false)) {
        reap(w);
        throw std::runtime_error("a worker process stopped in the middle of a result");
      }
      arrived_.emplace(head[0], std::move(bytes));
    }
  }

  static bool write_all(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
      const ssize_t n = write(fd, p, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      p += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }

  // False at the end of the pipe; at_start tells whether it may end before the first byte.
  static bool read_all(int fd, void* data, size_t size, bool at_start) {
    char* p = static_cast<char*>(data);
    const size_t wanted = size;
    while (size > 0) {
      const ssize_t n = read(fd, p, size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) {
        if (at_start && size == wanted) return false;
        throw std::runtime_error("a worker process stopped in the middle of a result");
      }
      p += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }

  // Waits for a worker that has sent all it had to send.
  static void reap(Worker& w) {
    if (w.from >= 0) close(w.from);
    w.from = -1;
    if (w.pid > 0) {
      int status = 0;
      waitpid(w.pid, &status, 0);
    }
    w.pid = -1;
  }

  std::filesystem::path assets_;
  std::vector<std::filesystem::path> seasons_;
  std::vector<size_t> games_;
  int jobs_;
  Play play_;
  std::unique_ptr<GameFolder> folder_;
  std::vector<Worker> workers_;
  std::atomic<uint64_t>* next_to_play_ = nullptr;  // in memory shared with the workers
  std::map<size_t, std::string> arrived_;          // results read ahead of their turn
  size_t next_ = 0;
};

GameStream::GameStream(const std::filesystem::path& assets,
                       std::vector<std::filesystem::path> seasons, std::vector<size_t> games,
                       int jobs, Play play)
    : workers_(std::make_unique<Workers>(assets, std::move(seasons), std::move(games), jobs,
                                         std::move(play))) {}

GameStream::~GameStream() = default;

GameResult GameStream::next() { return workers_->next(); }

}  // namespace sim
