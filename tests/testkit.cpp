#include "tests/testkit.h"

#include <unistd.h>

#include <algorithm>

#include "platform/random.h"

std::filesystem::path source_dir() { return GRIDVANE_SOURCE_DIR; }

void GameTest::SetUp() {
  host = std::make_unique<pf::HeadlessBackend>();
  pf::set_backend(host.get());
  pf::reset_platform_state();
  RESET_GAME_STATE();
}

void GameTest::TearDown() {
  SOURCE.close();
  if (!old_dir.empty()) {
    // Leaves the temporary folder before deleting it, so later tests don't start in a removed
    // directory.
    std::filesystem::current_path(old_dir);
    std::error_code ec;
    std::filesystem::remove_all(game_dir, ec);
  }
  // The fixture still owns host here; unregistering it now leaves no dangling pointer once the
  // fixture is destroyed.
  pf::set_backend(nullptr);
}

std::string GameTest::row(int r) const { return pf::page_row(0, r); }

std::string GameTest::cells(int r, int c1, int c2) const {
  // Columns 5 to 8 become substr(4, 4).
  return row(r).substr(static_cast<size_t>(c1 - 1), static_cast<size_t>(c2 - c1 + 1));
}

uint8_t GameTest::attr(int column, int r) const { return pf::page_attr(0, column, r); }
uint8_t GameTest::chr(int column, int r) const { return pf::page_char(0, column, r); }

void GameTest::keys(const std::string& text, uint64_t at_ms) { host->push_keys(text, at_ms); }
void GameTest::key(int code, uint64_t at_ms) { host->push_key(code, at_ms); }

bool draws_fit(uint32_t seed, const std::vector<Draw>& draws) {
  const uint32_t kept = pf::RANDSEED;
  pf::RANDSEED = seed;
  const bool fit = std::all_of(draws.begin(), draws.end(), [](const Draw& d) {
    const int v = pf::RANDOM(d.n);
    return v >= d.lo && v <= d.hi;
  });
  pf::RANDSEED = kept;
  return fit;
}

void seed_draws(const std::vector<Draw>& draws) {
  uint32_t seed = 0;
  while (!draws_fit(seed, draws)) ++seed;
  pf::RANDSEED = seed;
}

void GameTest::set_up_sides(const std::string& team1, const std::string& team2) {
  TEAM_RECORD_TYPE& t1 = TMOFFSET[TEAM1];
  t1.TEAMNAME = team1;
  t1.TBSPOT = 30;
  t1.KICKSPOT = 45;
  t1.MULTIPLIER = -1;
  t1.TEAMCOLOR = 12;
  t1.BALLMARKER = 16;
  TEAM_RECORD_TYPE& t2 = TMOFFSET[TEAM2];
  t2.TEAMNAME = team2;
  t2.TBSPOT = 90;
  t2.KICKSPOT = 75;
  t2.MULTIPLIER = 1;
  t2.TEAMCOLOR = 9;
  t2.BALLMARKER = 17;
}

void GameTest::give_ball(POSSESSION_TYPE side, int16_t spot) {
  POSSESSION = side;
  DEFENDER = side == TEAM1 ? TEAM2 : TEAM1;
  FACTOR = TMOFFSET[side].MULTIPLIER;
  BALLPOSITION = spot;
  DOWN = 1;
  // TEAM1 at 30 with factor -1 gets 40; TEAM2 at 90 with factor 1 gets 80.
  LTG = static_cast<int16_t>(spot - 10 * FACTOR);
  YTG = 10;
}

void GameTest::enter_game_folder() {
  old_dir = std::filesystem::current_path();
  char templ[] = "/tmp/gridvane-test-XXXXXX";
  game_dir = mkdtemp(templ);
  for (const auto& entry : std::filesystem::directory_iterator(source_dir() / "assets")) {
    if (entry.is_regular_file())
      std::filesystem::copy_file(entry.path(), game_dir / entry.path().filename());
  }
  std::filesystem::current_path(game_dir);
}
