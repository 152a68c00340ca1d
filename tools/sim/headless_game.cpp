// One whole game of the real main program on the simulator's backend, from
// the title screen to the record file, with the scripted coach on the player's
// side; and the game folder it runs in.
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "game/game.h"
#include "platform/files.h"
#include "platform/prompt.h"
#include "platform/random.h"
#include "tools/sim/sim.h"

namespace sim {

pf::TimeOfDay start_time(uint64_t seed) {
  uint64_t x = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
  x ^= x >> 29;
  return {static_cast<int>(x % 24), static_cast<int>((x >> 8) % 60),
          static_cast<int>((x >> 16) % 60), static_cast<int>((x >> 24) % 100)};
}

GameResult play_game_on(CoachHost& host, const CoachSetup& setup, uint64_t seed, bool trace_calls,
                        pf::Backend* installed) {
  GameResult result;
  result.player_home = setup.player_home;
  pf::set_backend(installed ? installed : &host);
  pf::reset_platform_state();
  RESET_GAME_STATE();
  // Nothing is asked until the title screen: the last game's prompt is over.
  pf::set_prompt(pf::Prompt{});

  ScriptedCoach coach(setup, seed ^ 0xC0AC4ull);
  if (trace_calls) coach.trace = &result.calls;
  Tally tally;
  host.set_key_source([&](uint64_t now) {
    const std::optional<int> k = coach.key(now, host.blocking());
    host.key_source_quiet_until(coach.ready_at());
    return k;
  });
  host.on_wait = [&] { tally.observe(); };
  try {
    RUN_GAME();
    result.finished = true;
  } catch (const pf::ScriptExhausted& e) {
    result.error = std::string("no key for the game: ") + e.what();
  } catch (const GameTooLong& e) {
    result.error = e.what();
  } catch (const pf::RunTimeError& e) {
    result.error = e.what();
  }
  tally.finish();
  SOURCE.close();
  host.on_wait = nullptr;  // they point into this call
  host.set_key_source(nullptr);
  pf::set_backend(nullptr);

  for (POSSESSION_TYPE s : {TEAM1, TEAM2}) {
    SideResult& out = result.side[s];
    const TEAM_RECORD_TYPE& team = TMOFFSET[s];
    out.name = team.TEAMNAME;
    out.points = team.SCORE[1] + team.SCORE[2] + team.SCORE[3] + team.SCORE[4];
    out.stats = team.STATS;
    out.tally = tally.side[s];
  }
  result.total_plays = TOTALPLAYS;
  result.unrecognised_prompts = coach.unrecognised;
  result.unrecognised_screen = coach.unrecognised_screen;
  result.odd_score_changes = tally.odd_score_changes;
  result.virtual_ms = host.now_ms();
  return result;
}

GameResult play_game(const CoachSetup& setup, uint64_t seed, bool trace_calls) {
  CoachHost host(start_time(seed));
  return play_game_on(host, setup, seed, trace_calls);
}

GameFolder::GameFolder(const std::filesystem::path& assets,
                       const std::vector<std::filesystem::path>& seasons)
    : old_(std::filesystem::current_path()) {
  char templ[] = "/tmp/gridvane-sim-XXXXXX";
  const char* made = mkdtemp(templ);
  if (!made) throw std::runtime_error("cannot make a game folder in /tmp");
  dir_ = made;
  for (const auto& season : seasons)
    std::filesystem::copy_file(season, dir_ / season.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  picture(assets, "Left.Fld", 3566, 0x2F);
  picture(assets, "Right.Fld", 3566, 0x2F);
  picture(assets, "ScoreBd", 800, 0x07);
  std::filesystem::current_path(dir_);
}

GameFolder::~GameFolder() {
  std::error_code ec;
  std::filesystem::current_path(old_, ec);
  std::filesystem::remove_all(dir_, ec);
}

void GameFolder::empty_record() { std::ofstream(dir_ / "Record", std::ios::trunc); }

void GameFolder::picture(const std::filesystem::path& assets, const char* name, size_t size,
                         uint8_t attr) {
  const auto shipped = assets / name;
  if (std::filesystem::exists(shipped) && std::filesystem::file_size(shipped) == size) {
    std::filesystem::copy_file(shipped, dir_ / name);
    return;
  }
  std::vector<char> cells(size);
  for (size_t i = 0; i < size; i += 2) {
    cells[i] = ' ';
    if (i + 1 < size) cells[i + 1] = static_cast<char>(attr);
  }
  // The scoreboard's two time-out cells (row 4, columns 45 and 71) start at 3.
  if (size == 800) cells[568] = cells[620] = '3';
  std::ofstream(dir_ / name, std::ios::binary).write(cells.data(), static_cast<long>(size));
}

}  // namespace sim
