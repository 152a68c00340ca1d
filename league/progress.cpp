#include "league/progress.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "league/schedule.h"
#include "platform/log/game_log.h"
#include "platform/log/log_folder.h"

namespace league {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view FIRST_WORDS = "Gridvane season ";

std::string hex8(uint32_t value) {
  char out[9];
  std::snprintf(out, sizeof out, "%08x", value);
  return out;
}

// A text in quotes; every byte outside printable ASCII, the quote and the
// backslash escaped, so a name can never break its line.
std::string quote_text(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c >= 0x7f) {
      char esc[5];
      std::snprintf(esc, sizeof esc, "\\x%02x", c);
      out += esc;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

void put_figures(std::string& out, const TeamFigures& figures) {
  for (int line = TeamFigures::low(); line <= TeamFigures::high(); ++line)
    out += " " + std::to_string(figures[line]);
}

// A line's items, read left to right: words, numbers and quoted texts, one
// blank between them.
class Items {
 public:
  explicit Items(std::string_view line) : rest_(line) {}

  bool word(std::string_view* out) {
    if (!start_item()) return false;
    const size_t end = rest_.find(' ');
    *out = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end);
    return !out->empty();
  }

  template <typename T>
  bool number(T* out, T lo, T hi) {
    std::string_view w;
    if (!word(&w)) return false;
    // from_chars takes a leading '-' for a signed type; '+' and blanks are refused.
    T value{};
    const auto [end, err] = std::from_chars(w.data(), w.data() + w.size(), value);
    if (err != std::errc() || end != w.data() + w.size() || value < lo || value > hi) return false;
    *out = value;
    return true;
  }

  bool text(std::string* out) {
    if (!start_item() || rest_.empty() || rest_.front() != '"') return false;
    out->clear();
    size_t i = 1;
    for (;;) {
      if (i >= rest_.size()) return false;
      const char c = rest_[i];
      if (c == '"') break;
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
        return false;
      if (c != '\\') {
        out->push_back(c);
        ++i;
        continue;
      }
      if (i + 1 >= rest_.size()) return false;
      const char e = rest_[i + 1];
      if (e == '"' || e == '\\') {
        out->push_back(e);
        i += 2;
        continue;
      }
      if (e != 'x' || i + 3 >= rest_.size()) return false;
      unsigned value = 0;
      const auto [end, err] =
          std::from_chars(rest_.data() + i + 2, rest_.data() + i + 4, value, 16);
      if (err != std::errc() || end != rest_.data() + i + 4) return false;
      out->push_back(static_cast<char>(value));
      i += 4;
    }
    rest_.remove_prefix(i + 1);
    return rest_.empty() || rest_.front() == ' ';
  }

  bool done() const { return rest_.empty() && !first_; }

 private:
  // Steps over the blank before every item but the first.
  bool start_item() {
    if (first_) {
      first_ = false;
      return true;
    }
    if (rest_.empty() || rest_.front() != ' ') return false;
    rest_.remove_prefix(1);
    return !rest_.empty() && rest_.front() != ' ';
  }

  std::string_view rest_;
  bool first_ = true;
};

bool read_figures(Items& items, TeamFigures* figures) {
  for (int line = TeamFigures::low(); line <= TeamFigures::high(); ++line)
    if (!items.number<int16_t>(&(*figures)[line], INT16_MIN, INT16_MAX)) return false;
  return true;
}

ReadProgress failed(ProgressError error, std::string message, int line = 0) {
  ReadProgress r;
  r.error = error;
  r.line = line;
  r.message = std::move(message);
  return r;
}

ReadProgress damaged_at(int line, std::string_view what) {
  return failed(ProgressError::DAMAGED,
                "damaged at line " + std::to_string(line) + " (" + std::string(what) + ")", line);
}

// The whole file at path: 0, or the error number.
int read_whole_file(const std::string& path, std::string* bytes) {
  bytes->clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  char block[16384];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return err;
    }
    if (n == 0) break;
    bytes->append(block, static_cast<size_t>(n));
  }
  ::close(fd);
  return 0;
}

std::string in_quotes(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

uint32_t schedule_check(int clubs, uint64_t seed) {
  std::string text;
  for (const Week& week : make_schedule(clubs, seed)) {
    for (const Game& g : week.games)
      text += std::to_string(g.home) + "-" + std::to_string(g.away) + " ";
    text += "/";
    for (int club : week.byes) text += " " + std::to_string(club);
    text += "\n";
  }
  return pf::gamelog::crc32(text);
}

namespace {

// The bracket from the field and the playoff games; *game is the index of the
// game being recorded when one does not fit, and (*round_of)[i] the round in
// which game i was played.
Bracket replay_bracket(const SEASON_PROGRESS& progress, size_t* game, std::vector<int>* round_of) {
  Bracket bracket;
  const std::vector<int>& field = progress.playoff_field;
  if (!field.empty()) {
    bracket.club_of_seed = field;
    std::vector<int> seeds;
    for (int s = 1; s <= static_cast<int>(field.size()); ++s) seeds.push_back(s);
    const std::vector<PlayoffGame> games = make_playoff_round(seeds);
    bracket.rounds.push_back({games, std::vector<std::optional<PlayoffResult>>(games.size())});
  }
  round_of->assign(progress.games.size(), 0);
  for (*game = 0; *game < progress.games.size(); ++*game) {
    const PlayedGame& g = progress.games[*game];
    if (!g.playoff) continue;
    if (bracket.rounds.empty()) throw std::logic_error("a playoff game before the field is known");
    if (bracket.finished()) throw std::logic_error("a playoff game after the final");
    const PlayoffRound& round = bracket.rounds.back();
    size_t k = 0;
    while (k < round.games.size() &&
           (round.results[k] || bracket.club(round.games[k].home_seed) != g.home ||
            bracket.club(round.games[k].away_seed) != g.away))
      ++k;
    if (k == round.games.size()) throw std::logic_error("not a game of the playoff round");
    if (g.tie_to_better_seed != (g.home_points == g.away_points))
      throw std::logic_error("a playoff tie marked wrongly");
    (*round_of)[*game] = static_cast<int>(bracket.rounds.size());
    record_playoff_game(bracket, k, g.home_points, g.away_points);
  }
  return bracket;
}

}  // namespace

Bracket rebuild_bracket(const SEASON_PROGRESS& progress) {
  size_t game = 0;
  std::vector<int> round_of;
  return replay_bracket(progress, &game, &round_of);
}

std::string write_progress_text(const SEASON_PROGRESS& p) {
  const int clubs = static_cast<int>(p.clubs.size());
  const bool scheduled = clubs >= MIN_CLUBS && clubs <= MAX_CLUBS;
  std::string out;
  out += std::string(FIRST_WORDS) + std::to_string(PROGRESS_VERSION) + "\n";
  out += "season " + quote_text(p.season_file) + "\n";
  out += "seed " + std::to_string(p.seed) + "\n";
  out += "schedule " + std::to_string(clubs) + " " +
         hex8(scheduled ? schedule_check(clubs, p.seed) : 0) + "\n";
  out += "player " + std::to_string(p.player_club) + "\n";
  for (const ProgressClub& club : p.clubs) {
    out += "club " + quote_text(club.name);
    for (int k = 1; k <= 14; ++k) out += " " + std::to_string(club.ratings[k]);
    out += "\n";
  }
  out += "at-week " + std::to_string(p.week) + "\n";
  for (size_t i = 0; i < p.games.size(); ++i) {
    const PlayedGame& g = p.games[i];
    if (i == 0 || g.week != p.games[i - 1].week) out += "week " + std::to_string(g.week) + "\n";
    out += !g.playoff ? "game" : g.tie_to_better_seed ? "playoff-tie" : "playoff";
    for (int n : {g.home, g.away, g.home_points, g.away_points}) out += " " + std::to_string(n);
    put_figures(out, g.home_figures);
    put_figures(out, g.away_figures);
    out += "\n";
  }
  if (p.game_in_progress) out += "playing " + quote_text(p.game_log) + "\n";
  if (!p.playoff_field.empty()) {
    out += "playoffs";
    for (int club : p.playoff_field) out += " " + std::to_string(club);
    out += "\n";
    out += "round " + std::to_string(p.playoff_round) + "\n";
  }
  if (p.over) out += "champion " + std::to_string(p.champion) + "\n";
  out += "end\n";
  out += "check " + hex8(pf::gamelog::crc32(out)) + "\n";
  return out;
}

ReadProgress read_progress_text(std::string_view text) {
  // The lines, each without its line end; a text that does not end with one
  // was cut off within its last line.
  std::vector<std::string_view> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
    at = end == std::string_view::npos ? text.size() : end + 1;
  }

  // What the file is comes first: a newer format may differ in everything else.
  if (lines.empty() || !lines[0].starts_with(FIRST_WORDS))
    return failed(ProgressError::NOT_PROGRESS, "not a season's progress file");
  {
    Items first(lines[0].substr(FIRST_WORDS.size()));
    int version = 0;
    if (!first.number(&version, 1, INT32_MAX) || !first.done())
      return failed(ProgressError::NOT_PROGRESS, "not a season's progress file");
    if (version > PROGRESS_VERSION)
      return failed(ProgressError::NEWER_VERSION,
                    "from a newer version of the game (season format " + std::to_string(version) +
                        "; this one reads " + std::to_string(PROGRESS_VERSION) + ")");
  }

  // The end line and the check after it.
  if (text.back() != '\n') return failed(ProgressError::CUT_SHORT, "cut short");
  size_t end_line = 0;
  while (end_line < lines.size() && lines[end_line] != "end") ++end_line;
  if (end_line == lines.size()) return failed(ProgressError::CUT_SHORT, "cut short");
  if (end_line + 1 == lines.size())
    return failed(ProgressError::DAMAGED, "damaged (its check line is missing)");
  const int check_number = static_cast<int>(end_line) + 2;
  uint32_t check = 0;
  {
    Items items(lines[end_line + 1]);
    std::string_view key, value;
    if (!items.word(&key) || key != "check" || !items.word(&value) || value.size() != 8 ||
        !items.done() || value.find_first_not_of("0123456789abcdef") != std::string_view::npos ||
        std::from_chars(value.data(), value.data() + 8, check, 16).ec != std::errc())
      return damaged_at(check_number, "not its check");
  }
  if (end_line + 2 != lines.size()) return damaged_at(check_number + 1, "more after its check");

  // The items, in their order.
  SEASON_PROGRESS p;
  size_t at = 1;
  int line_number = 0;
  std::string_view key;
  std::optional<Items> items;
  const auto next_line = [&]() {
    line_number = static_cast<int>(at) + 1;
    items.emplace(lines[at]);
    key = {};
    if (!items->word(&key)) key = {};
    ++at;
  };
  const auto peek_key = [&]() -> std::string_view {
    if (at >= end_line) return {};
    const std::string_view line = lines[at];
    return line.substr(0, line.find(' '));
  };
  const auto expect = [&](std::string_view wanted) {
    if (at >= end_line) {
      line_number = static_cast<int>(end_line) + 1;
      return false;
    }
    next_line();
    return key == wanted;
  };
  const auto bad = [&](std::string_view what) { return damaged_at(line_number, what); };

  if (!expect("season") || !items->text(&p.season_file) || !items->done())
    return bad("not the season file");
  if (!expect("seed") || !items->number<uint64_t>(&p.seed, 0, UINT64_MAX) || !items->done())
    return bad("not the seed");
  int clubs = 0;
  std::string_view schedule_hex;
  if (!expect("schedule") || !items->number(&clubs, MIN_CLUBS, MAX_CLUBS) ||
      !items->word(&schedule_hex) || !items->done() || schedule_hex.size() != 8 ||
      schedule_hex.find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return bad("not the schedule");
  const int schedule_line = line_number;
  if (!expect("player") || !items->number(&p.player_club, 0, clubs - 1) || !items->done())
    return bad("not the player's club");
  for (int c = 0; c < clubs; ++c) {
    ProgressClub club;
    if (!expect("club") || !items->text(&club.name)) return bad("not a club");
    for (int k = 1; k <= 14; ++k)
      if (!items->number<int16_t>(&club.ratings[k], INT16_MIN, INT16_MAX))
        return bad("not a club's ratings");
    if (!items->done()) return bad("more than a club");
    p.clubs.push_back(std::move(club));
  }
  const int weeks = weeks_in_season(clubs);
  const int last_week = weeks + playoff_rounds(playoff_field_size(clubs)) + 1;
  if (!expect("at-week") || !items->number(&p.week, 1, last_week) || !items->done())
    return bad("not the week");

  std::vector<int> game_lines;  // the line of each game, for the checks below
  int week = 0;
  while (peek_key() == "week") {
    next_line();
    int next_week = 0;
    if (!items->number(&next_week, week + 1, last_week) || !items->done())
      return bad("not a week after the last");
    week = next_week;
    bool any = false;
    for (std::string_view k = peek_key(); k == "game" || k == "playoff" || k == "playoff-tie";
         k = peek_key()) {
      next_line();
      PlayedGame g;
      g.week = week;
      g.playoff = key != "game";
      g.tie_to_better_seed = key == "playoff-tie";
      if (!items->number(&g.home, 0, clubs - 1) || !items->number(&g.away, 0, clubs - 1) ||
          g.home == g.away)
        return bad("not a game's clubs");
      if (!items->number(&g.home_points, 0, static_cast<int>(INT16_MAX)) ||
          !items->number(&g.away_points, 0, static_cast<int>(INT16_MAX)))
        return bad("not a game's score");
      if (!read_figures(*items, &g.home_figures) || !read_figures(*items, &g.away_figures) ||
          !items->done())
        return bad("not a game's figures");
      if (g.playoff != (week > weeks)) return bad("a game in the wrong part of the season");
      p.games.push_back(g);
      game_lines.push_back(line_number);
      any = true;
    }
    if (!any) return damaged_at(line_number + 1, "no game in the week");
  }
  if (peek_key() == "playing") {
    next_line();
    if (!items->text(&p.game_log) || !items->done()) return bad("not the game under way");
    p.game_in_progress = true;
  }
  int field_line = 0;
  if (peek_key() == "playoffs") {
    next_line();
    field_line = line_number;
    const size_t field = static_cast<size_t>(playoff_field_size(clubs));
    std::vector<bool> in(static_cast<size_t>(clubs), false);
    for (size_t s = 0; s < field; ++s) {
      int club = 0;
      if (!items->number(&club, 0, clubs - 1) || in[static_cast<size_t>(club)])
        return bad("not the playoff field");
      in[static_cast<size_t>(club)] = true;
      p.playoff_field.push_back(club);
    }
    if (!items->done()) return bad("not the playoff field");
    const int rounds = playoff_rounds(static_cast<int>(field));
    if (!expect("round") || !items->number(&p.playoff_round, 1, rounds) || !items->done())
      return bad("not the playoff round");
  }
  int champion_line = 0;
  if (peek_key() == "champion") {
    next_line();
    champion_line = line_number;
    if (!items->number(&p.champion, 0, clubs - 1) || !items->done()) return bad("not the champion");
    p.over = true;
  }
  if (at != end_line) {
    next_line();
    return bad("not what comes here");
  }

  // Every byte as written: a change the lines above let through is caught here.
  const size_t checked = static_cast<size_t>(lines[end_line + 1].data() - text.data());
  if (pf::gamelog::crc32(text.substr(0, checked)) != check)
    return failed(ProgressError::DAMAGED, "damaged (it does not match its check)");

  // The playoffs as their games make them.
  Bracket bracket;
  size_t game = 0;
  std::vector<int> round_of;
  try {
    bracket = replay_bracket(p, &game, &round_of);
  } catch (const std::exception&) {
    if (game < p.games.size()) return damaged_at(game_lines[game], "not a game of the playoffs");
    return damaged_at(field_line, "not the playoff field");
  }
  for (size_t i = 0; i < p.games.size(); ++i)
    if (p.games[i].playoff && p.games[i].week != weeks + round_of[i])
      return damaged_at(game_lines[i], "a playoff game in the wrong week");
  if (!p.playoff_field.empty() && p.playoff_round != static_cast<int>(bracket.rounds.size()))
    return damaged_at(field_line + 1, "not the round the games reached");
  const std::optional<int> seed = bracket.champion_seed();
  if (p.over != seed.has_value() || (seed && bracket.club(*seed) != p.champion))
    return damaged_at(champion_line ? champion_line : static_cast<int>(end_line) + 1,
                      "not the champion the games give");

  uint32_t stored_schedule = 0;
  std::from_chars(schedule_hex.data(), schedule_hex.data() + 8, stored_schedule, 16);
  if (stored_schedule != schedule_check(clubs, p.seed))
    return failed(ProgressError::OTHER_SCHEDULE,
                  "from a version of the game that makes its schedules otherwise", schedule_line);
  ReadProgress r;
  r.progress = std::move(p);
  return r;
}

std::string save_progress(const std::string& path, const SEASON_PROGRESS& progress,
                          ProgressWriteCall write) {
  if (write == nullptr) write = ::write;
  const std::string text = write_progress_text(progress);
  // Nothing goes to the disk that would not come back as it is.
  const ReadProgress back = read_progress_text(text);
  if (!back.ok() || *back.progress != progress)
    return "the season's progress is not saved: it would not read back" +
           (back.ok() ? std::string() : " (" + back.message + ")");

  // A file there that does not read is the player's to look at: never replaced.
  std::string old;
  const int err = read_whole_file(path, &old);
  if (err != 0 && err != ENOENT)
    return "cannot read " + in_quotes(path) + ": " + std::strerror(err) +
           "; the season's progress is not saved";
  if (err == 0) {
    const ReadProgress before = read_progress_text(old);
    if (!before.ok())
      return in_quotes(path) + " is " + before.message +
             "; it is kept as it is and the season's progress is not saved";
  }

  const fs::path folder = fs::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) return "cannot make the folder " + in_quotes(folder.string()) + ": " + ec.message();

  const std::string fresh = path + ".new";
  const auto cannot = [&](int error) {
    ::unlink(fresh.c_str());
    return "cannot save the season's progress to " + in_quotes(path) + ": " + std::strerror(error);
  };
  const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return cannot(errno);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const int error = n == 0 ? ENOSPC : errno;
    ::close(fd);
    return cannot(error);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return cannot(error);
  }
  if (::close(fd) != 0) return cannot(errno);
  if (::rename(fresh.c_str(), path.c_str()) != 0) return cannot(errno);
  // The rename itself lasts once the folder is synced too.
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    [[maybe_unused]] const int synced = ::fsync(dir);
    ::close(dir);
  }
  return {};
}

ReadProgress load_progress(const std::string& path) {
  std::string text;
  const int err = read_whole_file(path, &text);
  if (err == ENOENT)
    return failed(ProgressError::MISSING, "no season's progress in " + in_quotes(path));
  if (err != 0)
    return failed(ProgressError::UNREADABLE,
                  "cannot read " + in_quotes(path) + ": " + std::strerror(err));
  ReadProgress r = read_progress_text(text);
  if (!r.ok()) r.message = in_quotes(path) + " is " + r.message + "; it is kept as it is";
  return r;
}

std::string progress_file_name(std::string_view season_file, std::string_view club) {
  std::string_view stem = season_file.substr(season_file.find_last_of('/') + 1);
  const size_t dot = stem.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) stem = stem.substr(0, dot);

  // "87 Kestrels" in "1987.tms": the year is in the file's name already.
  const size_t digits = club.find_first_not_of("0123456789");
  if (digits != 0 && digits != std::string_view::npos && club[digits] == ' ' &&
      club.size() > digits + 1) {
    const std::string_view year = club.substr(0, digits);
    const std::string_view file_year = stem.substr(0, stem.find_first_not_of("0123456789"));
    if (file_year.ends_with(year)) club.remove_prefix(digits + 1);
  }
  return std::string(PROGRESS_FOLDER) + "/" + pf::gamelog::safe_name_part(stem) + " " +
         pf::gamelog::safe_name_part(club) + ".txt";
}

}  // namespace league
