// The folder of game logs: their names, the newest one, and the limit on how
// many are kept.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/log/game_log.h"

namespace pf::gamelog {

// The game folder's folder of logs.
constexpr const char* FOLDER = "Games";
// The newest this many logs are kept, and, beyond them, every finished one
// of the last KEEP_FINISHED_DAYS days.
constexpr size_t KEEP_NEWEST = 200;
constexpr int KEEP_FINISHED_DAYS = 30;

// A club's name as a part of a file name: letters, digits, blanks, dots and
// dashes kept, anything else an underscore, no leading dot, at most 40 bytes.
std::string safe_name_part(std::string_view club);
// Creates a new, empty log in folder for a game started at header's time by
// the two clubs ("2026-12-25-1432 Ironclads-Kestrels.log", then "... 2.log"
// and so on in the same minute). Returns the open file (O_APPEND) or -1, and
// its path in *path.
int create_log(const std::string& folder, const Header& header, std::string_view first,
               std::string_view second, std::string* path);
// Every log in folder ("*.log"), newest written first.
std::vector<std::string> logs_newest_first(const std::string& folder);
// Removes the logs beyond the newest KEEP_NEWEST, but for a finished one
// last written within KEEP_FINISHED_DAYS days.
void prune_logs(const std::string& folder);
// The whole file, or false.
bool read_whole(const std::string& path, std::string* bytes);
// Adds bytes to the end of the file at path, after cutting it to keep bytes.
bool append_after(const std::string& path, size_t keep, std::string_view bytes);

}  // namespace pf::gamelog
