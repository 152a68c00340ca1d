#include "game/season_games.h"

#include "coach/coach_host.h"
#include "coach/scripted_coach.h"
#include "game/game.h"
#include "input/team_select.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/prompt.h"

namespace {

// The name a coach game reads its clubs from; nothing is written to disk.
constexpr const char* COACH_MATCHUP = "Coach game.game";

// A host for a game between coaches: the clubs from memory, the screen
// images from the game folder, and nothing written.
class CoachGameHost : public autoplay::CoachHost {
 public:
  CoachGameHost(pf::TimeOfDay start, std::string matchup)
      : CoachHost(start), matchup_(std::move(matchup)) {}
  int read_file(const std::string& name, std::string* bytes) override {
    if (name != COACH_MATCHUP) return CoachHost::read_file(name, bytes);
    *bytes = matchup_;
    return 0;
  }
  bool writes_files() override { return false; }

 private:
  std::string matchup_;
};

// The time of day the game seeds its generator from, spread by the seed.
pf::TimeOfDay START_TIME(uint64_t seed) {
  uint64_t x = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
  x ^= x >> 29;
  return {static_cast<int>(x % 24), static_cast<int>((x >> 8) % 60),
          static_cast<int>((x >> 16) % 60), static_cast<int>((x >> 24) % 100)};
}

int POINTS(const TEAM_RECORD_TYPE& team) {
  return team.SCORE[1] + team.SCORE[2] + team.SCORE[3] + team.SCORE[4];
}

}  // namespace

std::string MATCHUP_FILE(const std::string& progress_file) {
  const size_t dot = progress_file.rfind('.');
  const size_t slash = progress_file.rfind('/');
  const bool has_extension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has_extension ? progress_file.substr(0, dot) : progress_file) + ".game";
}

SEASON_GAME_RESULT_TYPE RESULT_OF_THE_GAME(bool player_home) {
  const TEAM_RECORD_TYPE& home = TMOFFSET[player_home ? TEAM2 : TEAM1];
  const TEAM_RECORD_TYPE& away = TMOFFSET[player_home ? TEAM1 : TEAM2];
  SEASON_GAME_RESULT_TYPE result;
  result.HOME_POINTS = POINTS(home);
  result.AWAY_POINTS = POINTS(away);
  result.HOME_STATS = home.STATS;
  result.AWAY_STATS = away.STATS;
  return result;
}

SEASON_GAME_RESULT_TYPE PLAY_COACH_GAME(const TEAMARRAY_RECORD& home, const TEAMARRAY_RECORD& away,
                                        uint64_t seed) {
  // The scripted coach takes the player's side, the home club.
  CoachGameHost host(START_TIME(seed), MATCHUP_TEXT(home, away, true));
  const pf::BackendInstalled installed(&host);
  pf::reset_platform_state();
  RESET_GAME_STATE();
  pf::set_prompt(pf::Prompt{});
  autoplay::CoachSetup setup;
  setup.quick = true;
  autoplay::ScriptedCoach coach(setup, seed ^ 0xC0AC4ull);
  host.set_key_source([&](uint64_t now) {
    const std::optional<int> key = coach.key(now, host.blocking());
    host.key_source_quiet_until(coach.ready_at());
    return key;
  });
  RUN_GAME(COACH_MATCHUP);
  SOURCE.close();
  host.set_key_source(nullptr);  // it points into this call
  return RESULT_OF_THE_GAME(true);
}
