#include "platform/log/log_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/files.h"

namespace pf::gamelog {

namespace fs = std::filesystem;

namespace {

std::string two(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n % 100);
  return text;
}

bool write_all(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Whether the log at path has its end mark, from its bytes.
bool finished(const std::string& path) {
  std::string bytes;
  if (!read_whole(path, &bytes)) return false;
  const ReadResult r = read(bytes);
  return r.status == ReadResult::WHOLE && r.log.finished;
}

}  // namespace

std::string safe_name_part(std::string_view club) {
  std::string out;
  for (char ch : club) {
    const unsigned char c = static_cast<unsigned char>(ch);
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == ' ' || c == '.' || c == '-';
    out.push_back(kept ? ch : '_');
    if (out.size() == 40) break;
  }
  // Blanks at either end and leading dots would hide the file or blur its name.
  const size_t first = out.find_first_not_of(" .");
  const size_t last = out.find_last_not_of(' ');
  if (first == std::string::npos) return "club";
  return out.substr(first, last - first + 1);
}

int create_log(const std::string& folder, const Header& header, std::string_view first,
               std::string_view second, std::string* path) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string stem = folder + "/" + std::to_string(header.started.year) + "-" +
                           two(header.started.month) + "-" + two(header.started.day) + "-" +
                           two(header.hour) + two(header.minute) + " " + safe_name_part(first) +
                           "-" + safe_name_part(second);
  for (int n = 1; n < 1000; ++n) {
    *path = stem + (n == 1 ? "" : " " + std::to_string(n)) + ".log";
    const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  path->clear();
  return -1;
}

std::vector<std::string> logs_newest_first(const std::string& folder) {
  struct Found {
    fs::file_time_type written;
    std::string path;
  };
  std::vector<Found> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec) || it->path().extension() != ".log") continue;
    const fs::file_time_type written = it->last_write_time(fec);
    if (!fec) found.push_back({written, it->path().string()});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.written != b.written ? a.written > b.written : a.path > b.path;
  });
  std::vector<std::string> paths;
  for (Found& f : found) paths.push_back(std::move(f.path));
  return paths;
}

void prune_logs(const std::string& folder) {
  const std::vector<std::string> logs = logs_newest_first(folder);
  const auto keep_after =
      fs::file_time_type::clock::now() - std::chrono::hours(24 * KEEP_FINISHED_DAYS);
  for (size_t i = KEEP_NEWEST; i < logs.size(); ++i) {
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(logs[i], ec);
    if (ec) continue;
    if (written >= keep_after && finished(logs[i])) continue;
    fs::remove(logs[i], ec);
  }
}

bool read_whole(const std::string& path, std::string* bytes) {
  return read_disk_file(path, bytes) == 0;
}

bool append_after(const std::string& path, size_t keep, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::ftruncate(fd, static_cast<off_t>(keep)) == 0 && ::lseek(fd, 0, SEEK_END) >= 0 &&
            write_all(fd, bytes);
  ok = ::fsync(fd) == 0 && ok;
  return ::close(fd) == 0 && ok;
}

}  // namespace pf::gamelog
