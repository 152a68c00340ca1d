// The season simulator as a library: whole games with the scripted coach,
// seasons read by the game's own code, and results sent between processes.
#include "tools/sim/sim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "input/team_select.h"
#include "tests/testkit.h"

namespace {

std::filesystem::path assets() { return source_dir() / "assets"; }

struct GameCase {
  bool quick;
  bool player_home;
  int player_team, computer_team;
};

class SimulatedGame : public ::testing::TestWithParam<GameCase> {};

// The coach answers every prompt of a whole game from its description and
// the game state: the game ends, and every call it made is in the trace.
TEST_P(SimulatedGame, TheCoachAnswersEveryPromptToTheEnd) {
  const GameCase& c = GetParam();
  sim::GameFolder folder(assets(), {assets() / "1987.tms"});
  const autoplay::CoachSetup setup{"1987.tms",      c.player_team, "1987.tms",
                                   c.computer_team, c.player_home, c.quick};
  const sim::GameResult r = sim::play_game(setup, 7, true);
  ASSERT_TRUE(r.finished) << r.error;
  EXPECT_EQ(r.unrecognised_prompts, 0) << r.unrecognised_screen;
  EXPECT_EQ(r.odd_score_changes, 0);
  const sim::Season season = sim::read_season(assets() / "1987.tms");
  EXPECT_EQ(r.side[TEAM2].name, season.teams[static_cast<size_t>(c.player_team - 1)].name);
  EXPECT_EQ(r.side[TEAM1].name, season.teams[static_cast<size_t>(c.computer_team - 1)].name);
  int offense = 0, defense = 0;
  for (const std::string& call : r.calls) {
    offense += call.find(": offense ") != std::string::npos;
    defense += call.find(": defense ") != std::string::npos;
  }
  // Each side runs some 80 plays a game.
  EXPECT_GT(offense, 40);
  EXPECT_GT(defense, 40);
  EXPECT_GT(r.side[TEAM2].tally.plays, 40);
}

INSTANTIATE_TEST_SUITE_P(Setups, SimulatedGame,
                         ::testing::Values(GameCase{false, true, 1, 2}, GameCase{true, false, 5, 9},
                                           GameCase{true, true, 24, 23}),
                         [](const auto& info) {
                           const GameCase& c = info.param;
                           return std::string(c.quick ? "Quick" : "Paused") +
                                  (c.player_home ? "Home" : "Away") +
                                  std::to_string(c.player_team) + "v" +
                                  std::to_string(c.computer_team);
                         });

// The same seed plays the same game, and a game played after another in the
// same process plays as it does alone.
TEST(SimulatedGames, AGamePlaysTheSameAfterAnother) {
  sim::GameFolder folder(assets(), {assets() / "1986.tms"});
  const autoplay::CoachSetup a{"1986.tms", 3, "1986.tms", 4, true, true};
  const autoplay::CoachSetup b{"1986.tms", 8, "1986.tms", 2, false, true};
  const std::string alone = sim::encode(sim::play_game(b, 11));
  sim::play_game(a, 10);
  EXPECT_EQ(sim::encode(sim::play_game(b, 11)), alone);
}

TEST(GameResults, DecodeGivesBackWhatEncodeWasGiven) {
  sim::GameResult r;
  r.finished = true;
  r.error = "none";
  for (int s = 0; s < 2; ++s) {
    sim::SideResult& side = r.side[static_cast<size_t>(s)];
    side.name = "side " + std::to_string(s);
    side.points = 17 + s;
    for (int k = 1; k <= 18; ++k) side.stats[k] = static_cast<int16_t>(k * (s + 2));
    side.tally.plays = 70 + s;
    side.tally.fg_made_by_range[3] = 2 + s;
    side.tally.longest_fg_made = 51 + s;
  }
  r.player_home = false;
  r.total_plays = 160;
  r.unrecognised_prompts = 1;
  r.unrecognised_screen = "screen\n";
  r.odd_score_changes = 2;
  r.virtual_ms = 123456789;
  r.calls = {"one", "", "three"};
  EXPECT_EQ(sim::encode(sim::decode(sim::encode(r))), sim::encode(r));
  const sim::GameResult back = sim::decode(sim::encode(r));
  EXPECT_EQ(back.side[1].name, "side 1");
  EXPECT_EQ(back.side[0].stats[18], 36);
  EXPECT_EQ(back.calls.size(), 3u);
  EXPECT_EQ(back.virtual_ms, 123456789u);
  // A result cut short is an error, not a read past the end.
  const std::string bytes = sim::encode(r);
  EXPECT_THROW(sim::decode(bytes.substr(0, bytes.size() - 3)), std::runtime_error);
}

// ---- Season files ----

class SeasonFiles : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enter_game_folder();
    // Only the seasons written here are listed at team selection.
    for (const char* year : {"1986.tms", "1987.tms", "1988.tms"}) std::filesystem::remove(year);
  }
  static void write(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string team(const std::string& name, int first_rating) {
    std::string text = name + "\r\n";
    for (int k = 0; k < 14; ++k) text += std::to_string(first_rating + k) + "\r\n";
    return text;
  }
};

// The teams come from the game's own reading: the names as the game cuts
// them, the fourteen ratings, and the records team selection fills from them.
TEST_F(SeasonFiles, TeamsAndRecordsAreThoseOfTeamSelection) {
  write("1990.tms", team("90 Lamplighters", 1) + team("90 Owls", 20));
  const sim::Season season = sim::read_season("1990.tms");
  ASSERT_EQ(season.teams.size(), 2u);
  EXPECT_TRUE(season.error.empty());
  EXPECT_EQ(season.teams[0].name, "90 Lamplighte");
  EXPECT_EQ(season.teams[1].rating[14], 33);

  // The player takes the second team, the computer the first.
  // Each key comes later than the emptying of the keyboard before its read.
  uint64_t at = 0;
  for (char k : std::string("A2\rA1\rB")) key(k, at += 1000);
  GET_TEAMS();
  const TEAM_TYPE selected = TMOFFSET;
  TMOFFSET = TEAM_TYPE{};
  sim::fill_records(season.teams[0], season.teams[1]);
  for (POSSESSION_TYPE s : {TEAM1, TEAM2}) {
    SCOPED_TRACE(s);
    const TEAM_RECORD_TYPE &a = selected[s], &b = TMOFFSET[s];
    EXPECT_EQ(a.TEAMNAME, b.TEAMNAME);
    EXPECT_EQ(a.RUN, b.RUN);
    EXPECT_EQ(a.COMPL, b.COMPL);
    EXPECT_EQ(a.INT, b.INT);
    EXPECT_EQ(a.FG, b.FG);
    EXPECT_EQ(a.BONE, b.BONE);
    EXPECT_EQ(a.KICKSPOT, b.KICKSPOT);
  }
}

// A file the game cannot read to the end keeps the teams before the error,
// and the game's own error, so that its games can say why they stop.
TEST_F(SeasonFiles, AnUnreadableTeamStopsTheSeasonWithTheGamesError) {
  std::string bad = team("90 Owls", 1);
  bad.replace(bad.find("\r\n3\r\n"), 5, "\r\nthree\r\n");
  write("1990.tms", team("90 Lamplighters", 1) + bad);
  const sim::Season season = sim::read_season("1990.tms");
  EXPECT_EQ(season.teams.size(), 1u);
  EXPECT_NE(season.error.find("invalid number"), std::string::npos) << season.error;

  write("1991.tms", "");
  EXPECT_THROW(sim::read_season("1991.tms"), std::runtime_error);
  EXPECT_THROW(sim::read_season("1992.tms"), std::runtime_error);
}

}  // namespace
