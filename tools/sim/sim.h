// The season simulator: whole headless games of the real main program, the
// player's side called by the scripted coach, in a game folder of their own,
// played in this process or on worker processes; and the season files they
// are played from.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "coach/coach_host.h"
#include "coach/scripted_coach.h"
#include "data/variable.h"
#include "platform/headless.h"
#include "tools/sim/tally.h"

namespace sim {

// The coach that plays the player's side lives in the program itself.
using autoplay::CoachHost;
using autoplay::CoachSetup;
using autoplay::GameTooLong;
using autoplay::ScriptedCoach;

// ---- Season files ----

struct Team {
  std::string name;
  RANGE_ARRAY<int16_t, 1, 14> rating;
  // A rough strength from the ratings that act on play: running and passing
  // against the opponent's defence, interceptions, fumbles.
  int strength() const {
    return rating[1] + rating[2] - rating[4] - rating[5] + rating[11] - rating[7] - rating[6];
  }
};

struct Season {
  std::filesystem::path path;
  std::vector<Team> teams;
  // Why the game's own reading stopped before the end of the file; the teams
  // before that are read. Games from such a file fail with the same error.
  std::string error;
};

// The teams of a season file as the game reads them at team selection.
// Throws when the file cannot be opened; a file that opens but holds no teams
// or an unreadable team gives what was read and the error.
Season read_season(const std::filesystem::path& path);

// Both team records as team selection fills them (before the weather), for
// benchmarks that start in the middle of a game.
void fill_records(const Team& computer, const Team& player);

// The longest place kick, in yards as the game shows it, that a club rated fg
// may try as the player's side: the play is refused while the ball is beyond
// position fg - 15, the ball is at most on the kicker's own 1 (position 109)
// and at least a yard out (11), and a kick from d yards out shows as d + 16
// yards. 0 when the club may never try one.
constexpr int player_kick_reach(int fg) {
  const int spot = std::min(fg - 15, 109);
  return spot >= 11 ? spot - 10 + 16 : 0;
}
// The computer tries a place kick on fourth down beyond position 70 and in the
// last ten seconds of a quarter beyond 65, whatever its rating: at most 44
// yards out.
constexpr int COMPUTER_KICK_REACH = 44 + 16;

// ---- One game ----

struct SideResult {
  std::string name;
  int points = 0;
  STATS_TYPE stats{};
  SideTally tally;
};

struct GameResult {
  bool finished = false;
  std::string error;               // why the game did not finish
  std::array<SideResult, 2> side;  // indexed by POSSESSION_TYPE: computer, player
  bool player_home = true;
  int total_plays = 0;  // the game's play counter at the end
  int unrecognised_prompts = 0;
  std::string unrecognised_screen;
  int odd_score_changes = 0;
  uint64_t virtual_ms = 0;
  std::vector<std::string> calls;  // the scripted coach's calls, when asked for
};

// The virtual time of day a game starts at, from its seed: the game seeds its
// generator from the clock.
pf::TimeOfDay start_time(uint64_t seed);

// Plays one game on the given backend in the current directory, which must
// hold the season files, the screen images and room for the record file. The
// game talks to `installed` when given (a backend that wraps host).
GameResult play_game_on(CoachHost& host, const CoachSetup& setup, uint64_t seed,
                        bool trace_calls = false, pf::Backend* installed = nullptr);
// Plays one game on a backend of its own, its clock started from the seed.
GameResult play_game(const CoachSetup& setup, uint64_t seed, bool trace_calls = false);

// A game's result as bytes, as a worker process sends it, and back.
std::string encode(const GameResult& result);
GameResult decode(const std::string& bytes);

// A temporary folder the games run in, the current directory while it
// lives: the season files, the screen images (the shipped ones when present,
// else blank stand-ins of the right sizes) and the record file.
class GameFolder {
 public:
  GameFolder(const std::filesystem::path& assets,
             const std::vector<std::filesystem::path>& seasons);
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  // Keeps the record file from growing through a long run.
  void empty_record();

 private:
  void picture(const std::filesystem::path& assets, const char* name, size_t size, uint8_t attr);
  std::filesystem::path old_;
  std::filesystem::path dir_;
};

// ---- A run of games ----

// The games of a run, played in one process or on several worker processes,
// and handed back in game order either way. Every game starts from its own
// seed, whatever was played before it in the same process, so the run adds up
// to the same figures on any number of workers.
class GameStream {
 public:
  // Plays game g of the run; called in whichever process plays it, with that
  // process's game folder as the current directory.
  using Play = std::function<GameResult(size_t g)>;

  // The games to play, in the order they are handed back, on jobs processes
  // (one: this process itself).
  GameStream(const std::filesystem::path& assets, std::vector<std::filesystem::path> seasons,
             std::vector<size_t> games, int jobs, Play play);
  ~GameStream();
  GameStream(const GameStream&) = delete;
  GameStream& operator=(const GameStream&) = delete;

  // The result of the next game, in the order given.
  GameResult next();

 private:
  class Workers;
  std::unique_ptr<Workers> workers_;
};

}  // namespace sim
