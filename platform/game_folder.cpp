#include "platform/game_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace pf {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string failure(const std::string& what, const std::string& path, int err) {
  return what + " " + quoted(path) + ": " + std::strerror(err);
}

bool is_directory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string parent_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes path and every missing folder above it; 0 or the errno of the failure.
int make_folders(const std::string& path) {
  if (is_directory(path)) return 0;
  std::string parent = parent_of(path);
  if (parent != path) {
    if (int err = make_folders(parent)) return err;
  }
  // Private, as the XDG base directory rules ask of the folders they make.
  if (mkdir(path.c_str(), 0700) == 0) return 0;
  if (errno == EEXIST) return is_directory(path) ? 0 : ENOTDIR;
  return errno;
}

// Writes all of data to fd; false with errno set when a write fails.
bool write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Copies from into to unless to exists; "" when done or kept, else the reason.
std::string copy_when_missing(const std::string& from, const std::string& to,
                              const std::string& name, const std::string& folder) {
  struct stat st;
  if (lstat(to.c_str(), &st) == 0) return "";
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return failure("cannot read the shipped file", from, errno);
  // O_EXCL: a file that appeared meanwhile is the player's and stays.
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    int err = errno;
    close(in);
    return err == EEXIST ? "" : failure("cannot copy " + quoted(name) + " into", folder, err);
  }
  int err = 0;
  std::vector<char> block(65536);
  for (;;) {
    ssize_t n = read(in, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (n > 0 && !write_all(out, block.data(), static_cast<size_t>(n)))) err = errno;
    if (n <= 0 || err) break;
  }
  if (close(out) != 0 && !err) err = errno;
  close(in);
  if (!err) return "";
  // No half-copied file is left to stand for the shipped one.
  unlink(to.c_str());
  return failure("cannot copy " + quoted(name) + " into", folder, err);
}

}  // namespace

std::string game_folder_path(const char* data_home, const char* home, const char* password_home) {
  // A relative XDG_DATA_HOME is invalid by the XDG base directory rules: it is ignored.
  if (data_home && data_home[0] == '/') return std::string(data_home) + "/gridvane";
  const char* base = home && home[0] ? home : password_home;
  if (!base || !base[0]) return "";
  std::string path = base;
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return (path == "/" ? "" : path) + "/.local/share/gridvane";
}

std::string shipped_folder() {
  char exe[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string dir = n > 0 ? parent_of(std::string(exe, static_cast<size_t>(n))) : ".";
  // Installed as <prefix>/games/gridvane; in a build tree the build stages the files beside it.
  std::string installed = parent_of(dir) + "/share/games/gridvane";
  std::string staged = dir + "/share/games/gridvane";
  return is_directory(installed) || !is_directory(staged) ? installed : staged;
}

std::string prepare_game_folder(const std::string& folder, const std::string& shipped) {
  if (int err = make_folders(folder)) return failure("cannot make the game folder", folder, err);
  DIR* dir = opendir(shipped.c_str());
  if (!dir) return failure("cannot find the shipped files in", shipped, errno);
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    // The Record is the player's alone: a shipped one would never be copied.
    if (name[0] == '.' || name == "Record") continue;
    struct stat st;
    if (stat((shipped + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      names.push_back(name);
    }
  }
  closedir(dir);
  for (const std::string& name : names) {
    std::string error = copy_when_missing(shipped + "/" + name, folder + "/" + name, name, folder);
    if (!error.empty()) return error;
  }
  return "";
}

std::string enter_game_folder() {
  const passwd* entry = getpwuid(getuid());
  std::string folder = game_folder_path(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                        entry ? entry->pw_dir : nullptr);
  if (folder.empty()) {
    return "cannot find a home folder for the game folder: set HOME or XDG_DATA_HOME";
  }
  std::string error = prepare_game_folder(folder, shipped_folder());
  if (!error.empty()) return error;
  if (chdir(folder.c_str()) != 0) return failure("cannot enter the game folder", folder, errno);
  return "";
}

}  // namespace pf
