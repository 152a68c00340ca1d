#include "game/one_play.h"

#include "data/plays.h"
#include "platform/console.h"
#include "platform/random.h"
#include "screen/scoreboard.h"
#include "tests/game/game_kit.h"

namespace {

class OnePlay : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    for (TEAM_RECORD_TYPE& team : TMOFFSET) {
      team.RUN = 5;
      team.COMPL = 5;
      team.AIRD = 2;
      team.KR = 8;
      team.FUMBLE = 1;
      team.INT = 3;
      team.SCRAM = 5;
      team.PUNT = 8;
      team.FG = 80;
      team.MIX = 50;
      team.DEF = 2;
    }
    CLOCKSTOPPED = false;
  }
  // The player calls `play` from his menu, picks shift `shift` on the defense
  // screen, and answers every other question with `other`.
  void player_calls(char play, char shift = '7', char other = '1') {
    respond_with(*host, [=]() -> int {
      if (screen_holds("R  Return the ball")) return 'R';
      if (screen_holds("D  Deep Kick")) return 'D';
      if (screen_holds("Select a play by letter.")) return play;
      if (screen_holds("Pick defense shift by number.")) return shift;
      return other;
    });
  }
  // The ball with `side` at `spot`, `down` and `ytg` to go.
  void situation(POSSESSION_TYPE side, int16_t spot, int16_t down, int16_t ytg) {
    give_ball(side, spot);
    DOWN = down;
    YTG = ytg;
    LTG = static_cast<int16_t>(spot - ytg * FACTOR);
  }
};

// The clock runs out while the player is still choosing: no play is run.
TEST_F(OnePlay, ClockRunningOutDuringTheCallRunsNoPlay) {
  for (POSSESSION_TYPE side : {TEAM2, TEAM1}) {
    SCOPED_TRACE(side);
    screen->frames.clear();
    situation(side, 60, 2, 7);
    MINUTES = 0;
    SECONDS = 1;
    CLOCKSTOPPED = false;
    TOTALPLAYS = 10;
    respond_with(*host, [] { return '#'; });  // a key that calls nothing
    RESOLVE_ONE_PLAY();
    EXPECT_EQ(MINUTES, 0);
    EXPECT_EQ(SECONDS, 0);
    EXPECT_EQ(OPLAY, 0);
    EXPECT_EQ(DPLAY, 0);
    EXPECT_EQ(PR, 0);
    EXPECT_EQ(PENALTY, 0);
    EXPECT_FALSE(CLOCKSTOPPED);
    EXPECT_EQ(POSSESSION, side);
    EXPECT_EQ(BALLPOSITION, 60);
    EXPECT_EQ(DOWN, 2);
    EXPECT_EQ(TOTALPLAYS, 11);  // the cycle still counts
    EXPECT_FALSE(shown("Defensive Play:"));
  }
}

// A punt or place kick is always met by the "Punt" or "Kick" alignment.
TEST_F(OnePlay, KicksAreDefendedByTheKickAlignments) {
  const struct {
    POSSESSION_TYPE side;
    char play;
    int16_t spot;
    const char* offense;
    const char* alignment;
  } cases[] = {
      {TEAM2, 'Y', 60, "Offense:   Punt", "Defensive Play: Punt"},
      {TEAM2, 'Z', 30, "Offense:   Place Kick", "Defensive Play: Kick"},
      {TEAM1, 0, 40, "Offense:   Punt", "Defensive Play: Punt"},        // 4th and 8 deep
      {TEAM1, 0, 85, "Offense:   Place Kick", "Defensive Play: Kick"},  // 4th and 8 close
  };
  for (const auto& c : cases) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
      SCOPED_TRACE(::testing::Message() << c.offense << " seed " << seed);
      screen->frames.clear();
      situation(c.side, c.spot, 4, 8);
      QUARTER = 1;
      MINUTES = 10;
      player_calls(c.play);
      pf::RANDSEED = seed;
      RESOLVE_ONE_PLAY();
      EXPECT_TRUE(shown(c.offense));
      EXPECT_TRUE(shown(c.alignment));
      EXPECT_TRUE(shown("   Balanced"));  // shift 7
      // The player is not asked for a defense against a kick.
      EXPECT_FALSE(shown("Pick defense shift by number."));
      CTO() = PTO() = '3';
      for (TEAM_RECORD_TYPE& team : TMOFFSET) team.SCORE = {};
    }
  }
}

// What each kind of ending means for the clock of the next cycle, over many
// plays of the player's and the computer's.
TEST_F(OnePlay, ClockStoppedAfterThePlayAsItEnded) {
  const std::string calls = "0123456789FGHIJKLMNOPQ";
  int stopped = 0, running = 0;
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE(seed);
    const POSSESSION_TYPE side = seed % 2 ? TEAM2 : TEAM1;
    situation(side, 60, 1, 10);
    QUARTER = 1;
    MINUTES = 10;
    CLOCKSTOPPED = seed % 3 == 0;
    for (TEAM_RECORD_TYPE& team : TMOFFSET) {
      team.SCORE = {};
      team.DEF = static_cast<int16_t>(1 + seed % 9);
    }
    CTO() = PTO() = '3';
    player_calls(calls[seed % calls.size()], static_cast<char>('0' + seed % 8));
    pf::RANDSEED = seed * 7919u;
    RESOLVE_ONE_PLAY();
    EXPECT_GE(PENALTY, 0);
    const bool stops = OUTOFBOUNDS || INCOMPLETE || PASSINTERCEPTED || BLOCKEDKICK;
    if (stops || PENALTY != 0) {
      EXPECT_TRUE(CLOCKSTOPPED);
    }
    // A declined live-ball foul leaves a penalty of -1, put back to 0 here.
    if (CLOCKSTOPPED) {
      EXPECT_TRUE(stops || PENALTY != 0 || LIVEBALL_FOUL);
    }
    // The play's gain moved the ball, once.
    if (DPLAY != 0 && !LIVEBALL_FOUL) {
      EXPECT_EQ(BALLPOSITION, 60 - PR * FACTOR) << OPLAY;
    }
    CLOCKSTOPPED ? ++stopped : ++running;
  }
  // Both kinds of ending came up.
  EXPECT_GT(stopped, 10);
  EXPECT_GT(running, 10);
}

// A live-ball foul on a play that ends in an end zone is not enforced: the
// play stands. Elsewhere the foul is offered to the side it favours.
TEST_F(OnePlay, LiveBallFoulIgnoredWhenThePlayEndsInAnEndZone) {
  const std::string calls = "0123456789";
  bool in_end_zone = false, on_the_field = false;
  for (uint32_t seed = 1; seed <= 20000 && !(in_end_zone && on_the_field); ++seed) {
    screen->frames.clear();
    const POSSESSION_TYPE side = seed % 2 ? TEAM2 : TEAM1;
    const int16_t spot = side == TEAM2 ? 12 : 108;  // two yards out
    situation(side, spot, 1, 2);
    QUARTER = 1;
    MINUTES = 10;
    CLOCKSTOPPED = false;
    for (TEAM_RECORD_TYPE& team : TMOFFSET) team.SCORE = {};
    CTO() = PTO() = '3';
    player_calls(calls[seed % calls.size()], static_cast<char>('0' + seed % 8));
    pf::RANDSEED = seed * 104729u;
    RESOLVE_ONE_PLAY();
    if (!LIVEBALL_FOUL || OPLAY == 0) continue;
    const bool offered = shown("Penalty on the Play.") || shown("Penalty against you on the");
    const int spot_after = spot - PR * FACTOR;
    if (spot_after <= 10 || spot_after >= 110) {
      SCOPED_TRACE(seed);
      in_end_zone = true;
      EXPECT_FALSE(offered);
      EXPECT_EQ(BALLPOSITION, spot_after);
      EXPECT_NE(DPLAY, 0);
    } else {
      on_the_field = true;
      EXPECT_TRUE(offered) << seed;
    }
  }
  EXPECT_TRUE(in_end_zone);
  EXPECT_TRUE(on_the_field);
}

// A punt returned for a touchdown plays the try, and the kickoff after it,
// inside the punt; the cycle then ends as the punt's, not as the try's.
TEST_F(OnePlay, PuntReturnedForATouchdownEndsAsThePunt) {
  bool found = false;
  for (uint32_t seed = 1; seed <= 4000 && !found; ++seed) {
    screen->frames.clear();
    situation(TEAM2, 70, 4, 9);
    QUARTER = 4;  // the computer trails: it goes for two after its touchdown
    MINUTES = 10;
    TMOFFSET[TEAM2].SCORE = {21, 0, 0, 0, 21};
    TMOFFSET[TEAM1].SCORE = {0, 0, 0, 0, 0};
    for (TEAM_RECORD_TYPE& team : TMOFFSET) team.MOMENTUM = 0;
    CTO() = PTO() = '3';
    player_calls('Y', '7');
    pf::RANDSEED = seed * 2654435761u;
    RESOLVE_ONE_PLAY();
    if (TMOFFSET[TEAM1].SCORE[4] < 6) continue;
    found = true;
    SCOPED_TRACE(seed);
    EXPECT_TRUE(shown("Pick defense shift by number."));  // the two-point try was defended
    EXPECT_EQ(OPLAY, 33);
    EXPECT_EQ(DPLAY, 7);
    EXPECT_EQ(TEMPOFFSETS.PLAYNAME, PLAYOFFSETS[33].PLAYNAME);
    EXPECT_FALSE(PASSINTERCEPTED || INCOMPLETE || OUTOFBOUNDS);
  }
  EXPECT_TRUE(found);
}

// The computer makes its call first (a time out it calls shows before the
// player's screen); the player sees both calls only after making his.
TEST_F(OnePlay, ComputerCallsFirstAndBothCallsAreShownAfterThePlayers) {
  const struct {
    POSSESSION_TYPE side;
    const char* players_screen;
  } cases[] = {{TEAM2, "Select a play by letter."}, {TEAM1, "Pick defense shift by number."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    screen->frames.clear();
    situation(c.side, 60, 2, 7);
    QUARTER = 4;
    MINUTES = 3;
    CLOCKSTOPPED = false;
    CTO() = PTO() = '3';
    // Late in the game the computer stops the clock: when it defends while
    // the player leads, and when it has the ball and trails.
    TMOFFSET[TEAM2].SCORE = {14, 0, 0, 0, 14};
    TMOFFSET[TEAM1].SCORE = {0, 0, 0, 0, 0};
    player_calls('0', '3');
    pf::RANDSEED = 77;
    RESOLVE_ONE_PLAY();
    const int time_out = screen->first_frame_with("Time Out charged to 86 Ironclads.");
    const int players = screen->first_frame_with(c.players_screen);
    const int both = screen->first_frame_with("Defensive Play:");
    EXPECT_GE(time_out, 0);
    EXPECT_GT(players, time_out);
    EXPECT_GT(both, players);
    EXPECT_EQ(CTO(), '2');
  }
}

}  // namespace
