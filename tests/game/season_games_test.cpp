// Games of a season: a game between coaches is played by the real engine to
// its end, the same for the same seed, and leaves no file behind; the
// player's game reads its clubs and home side from the matchup file.
#include "game/season_games.h"

#include <filesystem>
#include <fstream>

#include "game/game.h"
#include "input/team_select.h"
#include "tests/testkit.h"

namespace {

TEAMARRAY_RECORD club(const std::string& name, int strength) {
  TEAMARRAY_RECORD c;
  c.TEAMNAME = name;
  const int ratings[15] = {0, 12, 1, 13, -3, 2, 4, 4, 5, 40, 60, 0, 50, 3, 0};
  for (int k = 1; k <= 14; ++k)
    c.OFFSETS[k] = static_cast<int16_t>(ratings[k] + (k <= 2 ? strength : 0));
  return c;
}

class SeasonGames : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enter_game_folder();
    std::filesystem::remove("Record");
  }
};

TEST_F(SeasonGames, ACoachGamePlaysToItsEndTheSameForTheSameSeed) {
  const TEAMARRAY_RECORD home = club("87 Ironclads", 6), away = club("87 Kestrels", 0);
  const SEASON_GAME_RESULT_TYPE first = PLAY_COACH_GAME(home, away, 11);
  const SEASON_GAME_RESULT_TYPE again = PLAY_COACH_GAME(home, away, 11);
  EXPECT_TRUE(GAME_OVER);
  EXPECT_EQ(TMOFFSET[TEAM2].TEAMNAME, "87 Ironclads");
  EXPECT_EQ(first.HOME_POINTS, again.HOME_POINTS);
  EXPECT_EQ(first.AWAY_POINTS, again.AWAY_POINTS);
  EXPECT_EQ(first.HOME_STATS, again.HOME_STATS);
  EXPECT_GT(first.HOME_STATS[1] + first.AWAY_STATS[1], 20) << "rushes: a whole game was played";
  // Other seeds give other games.
  bool differs = false;
  for (uint64_t seed = 12; seed < 16 && !differs; ++seed) {
    const SEASON_GAME_RESULT_TYPE other = PLAY_COACH_GAME(home, away, seed);
    differs = other.HOME_STATS != first.HOME_STATS || other.HOME_POINTS != first.HOME_POINTS;
  }
  EXPECT_TRUE(differs);
  EXPECT_FALSE(std::filesystem::exists("Record"));
  EXPECT_FALSE(std::filesystem::exists("Games"));
}

TEST_F(SeasonGames, TheMatchupFileNamesBothClubsAndTheHomeSide) {
  for (const bool player_home : {true, false}) {
    std::filesystem::create_directories("Leagues");
    std::ofstream("Leagues/1987 Kestrels.game", std::ios::binary)
        << MATCHUP_TEXT(club("87 Kestrels", 2), club("86 Anvils", 0), player_home);
    RESET_GAME_STATE();
    READ_MATCHUP(MATCHUP_FILE("Leagues/1987 Kestrels.txt"));
    EXPECT_EQ(TMOFFSET[TEAM2].TEAMNAME, "87 Kestrels");
    EXPECT_EQ(TMOFFSET[TEAM1].TEAMNAME, "86 Anvils");
    EXPECT_EQ(TMOFFSET[TEAM2].MOMENTUM, player_home ? 20 : 0);
    EXPECT_EQ(TMOFFSET[TEAM1].MOMENTUM, player_home ? 0 : 20);
    // The player's running rating against the computer's run defence.
    EXPECT_EQ(TMOFFSET[TEAM2].RUN, 14 + -3);
  }
}

}  // namespace
