// The shipped season files as the game reads them: every club's longest place
// kick, found by the game's own play calling and kick.
#include <string>
#include <vector>

#include "input/play_calling.h"
#include "input/team_select.h"
#include "platform/console.h"
#include "play/kicks.h"
#include "tests/play/kick_kit.h"
#include "tools/sim/sim.h"

namespace {

// The longest kick the game shows for professional play.
constexpr int LONGEST_KICK = 66;

struct Club {
  std::string file, name;
  int16_t fg;
};

class ShippedSeasons : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enter_game_folder();
    screen = use_host<ScreenLog>();
  }

  // Every club of every season file the game lists, read as team selection reads it.
  std::vector<Club> clubs() {
    std::vector<Club> all;
    pf::clrscr();
    READ_DIRECTORY();
    for (int16_t k = 1; k <= 28 && !YEARS_AVAILABLE[k].empty(); ++k) {
      pf::clrscr();
      K = k;
      LCV3 = 0;
      READ_AND_DISPLAY_TEAMS();
      for (int t = 1; t <= MAXTEAMS && !TEAMARRAY[t].TEAMNAME.empty(); ++t)
        all.push_back({YEARS_AVAILABLE[k], TEAMARRAY[t].TEAMNAME, TEAMARRAY[t].OFFSETS[10]});
    }
    return all;
  }

  // The player's call of a place kick at the spot, first and ten in the
  // first quarter; the Dive keyed next is taken when the kick is refused.
  bool place_kick_taken_at(int16_t spot) {
    POSSESSION = TEAM2;
    DEFENDER = TEAM1;
    FACTOR = 1;
    BALLPOSITION = spot;
    DOWN = 1;
    YTG = 10;
    QUARTER = 1;
    MINUTES = 10;
    SECONDS = 0;
    DPLAY = 2;
    DEFENSE = 7;
    keys("Z0", host->now_ms() + 1);
    GET_PLAYER_OFFENSE();
    return OPLAY == 34;
  }

  // The length the game shows for a good place kick from the spot: kicked at
  // 0:00 of the fourth quarter (no kickoff follows) with a draw that makes it good.
  int shown_kick_from(int16_t spot) {
    screen->frames.clear();
    give_ball(TEAM2, spot);
    QUARTER = 4;
    MINUTES = 0;
    SECONDS = 0;
    seed_draws({draw_is(TMOFFSET[TEAM2].FG, 0), draw_in(50, 2, 49)});
    FIELD_GOAL_ATTEMPT();
    // The longest first: "5 yard kick" is also part of "65 yard kick".
    for (int yards = 130; yards >= 1; --yards)
      if (screen->shown(std::to_string(yards) + " yard kick was good.")) return yards;
    return 0;
  }

  ScreenLog* screen = nullptr;
};

TEST_F(ShippedSeasons, NoClubMayTryAPlaceKickLongerThanTheProfessionalRecord) {
  const std::vector<Club> all = clubs();
  ASSERT_EQ(all.size(), 3u * 24u);  // three seasons of 24 clubs
  set_up_sides("Computer", "Player");
  int longest = 0;
  for (const Club& club : all) {
    TMOFFSET[TEAM2].FG = club.fg;
    // From the player's own 1 towards the goal: the first spot where the
    // game takes the call is the farthest one.
    int16_t farthest = 0;
    for (int16_t spot = 109; spot >= 11 && !farthest; --spot)
      if (place_kick_taken_at(spot)) farthest = spot;
    ASSERT_NE(farthest, 0) << club.name << " of " << club.file << " may never kick";
    const int yards = shown_kick_from(farthest);
    EXPECT_GT(yards, 0) << club.name << " of " << club.file;
    EXPECT_LE(yards, LONGEST_KICK) << club.name << " of " << club.file << " (rating " << club.fg
                                   << ") may try a " << yards << " yard kick";
    // The simulator's table of what each season allows reckons the same.
    EXPECT_EQ(sim::player_kick_reach(club.fg), yards) << club.name << " of " << club.file;
    longest = std::max(longest, yards);
  }
  // The ratings use the range they are allowed.
  EXPECT_EQ(longest, LONGEST_KICK);
}

}  // namespace
