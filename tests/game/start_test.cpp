/*
 * Checks the steps that lead up to the opening kickoff: the reset of the game state, the title
 * screen, the weather, the adjustment of ratings and tendency tables, and the coin toss. The last
 * test runs weather, adjustment and toss together through OPENING_SCREEN. The weather is drawn
 * into RAIN, TEMPERATURE and WINDSPEED, which ADJUST_TEAM_OFFSETS then reads to change the ratings
 * and tables in place, so the looping tests restore what they check before each call. Random
 * results are fixed by seeding before the call, and keys are scripted on the host's clock.
 */
#include "game/start.h"

#include "data/tendencies.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "screen/scoreboard.h"
#include "screen/windows.h"
#include "tests/game/game_kit.h"

namespace {

class StartTest : public FlowTest {};

// ---- Initial state ----

TEST_F(StartTest, InitializeSeedsFromTheClockThenRedrawsAHundredTimes) {
  // The time is given as hours, minutes, seconds and hundredths: 20:15:07.31. The date has no part
  // in the expected seed.
  use_backend(pf::TimeOfDay{20, 15, 7, 31}, pf::Date{1990, 3, 5});
  // Clock seed: seconds * 2^24 + hundredths * 2^16 + hours * 2^8 + minutes.
  uint32_t seed = (7u << 24) + (31u << 16) + (20u << 8) + 15u;
  // Each pass advances the generator, with unsigned arithmetic wrapping at 2^32, then takes the
  // upper 16 bits modulo 10000 as the new seed. The draw itself replaces the generator's state, so
  // from the first pass on the seed is below 10000.
  for (int i = 0; i < 100; ++i) {
    seed = seed * 134775813u + 1u;
    seed = (seed >> 16) % 10000u;
  }
  // The fields checked below are first given values other than the expected ones, so a field the
  // reset skipped would show up.
  QUARTER = 3;
  MINUTES = 2;
  SECONDS = 17;
  TD = SFTY = GAME_OVER = true;
  TOTALPLAYS = 77;
  TMOFFSET[TEAM1].SCORE = {7, 7, 7, 7, 28};
  TMOFFSET[TEAM2].SCORE = {3, 0, 0, 0, 3};
  DEADBALL_FOUL = ROUGHING_OCCURS = PASS_INTERFERENCE_OCCURS = true;
  LIVEBALL_FOUL = PERSONAL_FOUL_OCCURS = RAIN = true;
  OPTIONS = TEAM2;
  BALLPOSITION = 99;
  FIELDPOINTER = 40;
  pf::set_text_attr(0x4E);

  INITIALIZE_VARIABLES();

  EXPECT_EQ(pf::RANDSEED, seed);
  EXPECT_EQ(QUARTER, 1);
  EXPECT_EQ(MINUTES, 15);
  EXPECT_EQ(SECONDS, 0);
  EXPECT_FALSE(TD || SFTY || GAME_OVER);
  EXPECT_EQ(TOTALPLAYS, 0);
  for (int q = 1; q <= 5; ++q) {
    EXPECT_EQ(TMOFFSET[TEAM1].SCORE[q], 0);
    EXPECT_EQ(TMOFFSET[TEAM2].SCORE[q], 0);
  }
  EXPECT_FALSE(DEADBALL_FOUL || ROUGHING_OCCURS || PASS_INTERFERENCE_OCCURS);
  EXPECT_FALSE(LIVEBALL_FOUL || PERSONAL_FOUL_OCCURS || RAIN);
  EXPECT_EQ(OPTIONS, TEAM1);
  EXPECT_EQ(BALLPOSITION, 45);
  EXPECT_EQ(FIELDPOINTER, 1);
  EXPECT_EQ(pf::text_attr(), 0x0E);  // black background, foreground kept
}

// ---- Title screen ----

TEST_F(StartTest, TitleScreenInFortyColumnsWithItsTune) {
  std::vector<uint8_t> title;
  int columns = 0;
  keys("x", 0);  // a key already waiting is not taken for the title's key
  // The title has to be copied from inside the key source, because WRITE_TITLE_SCREEN has already
  // switched back to 80 columns and cleared the screen when it returns. Only the first request
  // takes the copy.
  host->set_key_source([&](uint64_t now) -> std::optional<int> {
    if (title.empty()) {
      title = host->presented();
      columns = host->presented_columns();
    }
    // Holding the key back for three seconds gives the tune time to start; from then on each
    // request gets 'q'.
    if (now < 3000) return std::nullopt;
    return 'q';
  });
  WRITE_TITLE_SCREEN();

  ASSERT_EQ(columns, 40);
  // The picture is stored row by row with two bytes a cell, the character and then its attribute.
  // Columns and rows count from 1, so column 1 of row 8 has its character at byte 560 and its
  // attribute at 561.
  auto cell = [&](int column, int r) { return title[((r - 1) * 40 + column - 1) * 2]; };
  auto cell_attr = [&](int column, int r) { return title[((r - 1) * 40 + column - 1) * 2 + 1]; };
  std::string row8, row24;
  for (int c = 1; c <= 40; ++c) row8 += static_cast<char>(cell(c, 8));
  for (int c = 1; c <= 26; ++c) row24 += static_cast<char>(cell(c, 24));
  EXPECT_EQ(row8, std::string(12, ' ') + "G R I D V A N E" + std::string(13, ' '));
  EXPECT_EQ(row24, "Press any key to continue.");
  for (int c = 1; c <= 40; ++c) EXPECT_EQ(cell_attr(c, 8), 12) << c;
  // 0x8F is bright white on black with the blink bit set. Just the 26 cells of the prompt are
  // checked.
  for (int c = 1; c <= 26; ++c) EXPECT_EQ(cell_attr(c, 24), 0x8F) << c;

  // The tune sounded until the key came, and the key is left waiting.
  ASSERT_FALSE(host->tones().empty());
  EXPECT_LT(host->tones().front().at_ms, 3000u);
  EXPECT_GE(host->tones().back().at_ms, 3000u);
  // A frequency of 0 is silence: the last entry must turn the speaker off, or the note would go on
  // sounding after the title.
  EXPECT_EQ(host->tones().back().hz, 0);
  EXPECT_TRUE(pf::key_pressed());
  // Back in 80 columns on a clear screen, writing light green.
  EXPECT_EQ(pf::mode_columns(), 80);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, ' '));
  EXPECT_EQ(pf::text_attr() & 0x0F, 10);
}

// ---- Weather ----

struct Weather {
  // The cases fit these rules: a rain draw below 29 means rain, the temperature is 25 plus its
  // draw, and the wind is gusts + wind_draw - 5 but not below 0. For example, 9 and 14 give 18,
  // while 0 and 0 give 0 rather than -5.
  int rain_draw, temperature_draw, gusts, wind_draw;
  bool rain;
  int16_t temperature, wind;
  const char* field;
  const char* wind_text;
};

class WeatherTest : public StartTest, public ::testing::WithParamInterface<Weather> {};

TEST_P(WeatherTest, DrawsAndReportsTheWeather) {
  const Weather& w = GetParam();
  pf::clrscr();
  RAIN = false;
  // The list follows the order in which the game draws: rain, temperature, gusts, wind. An added
  // or moved draw in GET_WEATHER_CONDITIONS would shift the values after it.
  seed_draws({draw_is(125, w.rain_draw), draw_is(30, w.temperature_draw), draw_is(10, w.gusts),
              draw_is(15, w.wind_draw)});
  answers("x");
  GET_WEATHER_CONDITIONS();
  EXPECT_EQ(RAIN, w.rain);
  EXPECT_EQ(TEMPERATURE, w.temperature);
  EXPECT_EQ(WINDSPEED, w.wind);
  EXPECT_EQ(row(1), std::string(80, ' '));
  EXPECT_EQ(row(2).substr(0, std::string(w.field).size() + 1), std::string(w.field) + " ");
  const std::string temperature = "The current temperature is " + std::to_string(w.temperature);
  // The extra blank closes the number; without it an expected 25 would also accept 250.
  EXPECT_EQ(row(3).substr(0, temperature.size() + 1), temperature + " ");
  EXPECT_EQ(row(4).substr(0, std::string(w.wind_text).size() + 1), std::string(w.wind_text) + " ");
  EXPECT_EQ(row(24).substr(0, 26), "Press any key to continue.");
  EXPECT_EQ(host->keys_left(), 1u);
}

// The values sit on the edges: 28 and 29 around the rain limit, and 29 and 30 degrees around the
// change from snow to rain. Two cases reach a wind of 1, for the singular "mile".
INSTANTIATE_TEST_SUITE_P(
    Draws, WeatherTest,
    ::testing::Values(Weather{28, 4, 0, 6, true, 29, 1, "Snow is falling on the field.",
                              "The current wind speed is 1 mile per hour on the field."},
                      Weather{28, 5, 0, 5, true, 30, 0, "Rain is falling on the field.",
                              "The current wind speed is 0 miles per hour on the field."},
                      Weather{29, 0, 0, 0, false, 25, 0, "The field is dry.",
                              "The current wind speed is 0 miles per hour on the field."},
                      Weather{0, 29, 5, 7, true, 54, 7, "Rain is falling on the field.",
                              "The current wind speed is 7 miles per hour on the field."},
                      Weather{124, 16, 9, 14, false, 41, 18, "The field is dry.",
                              "The current wind speed is 18 miles per hour on the field."},
                      Weather{29, 1, 2, 4, false, 26, 1, "The field is dry.",
                              "The current wind speed is 1 mile per hour on the field."}));

// ---- Weather and tendency adjustments ----

class AdjustTest : public StartTest {
 protected:
  // Dry, 40 degrees and a wind of 6 leave the ratings unchanged, so a test sees the effect of just
  // the conditions it alters.
  void SetUp() override {
    StartTest::SetUp();
    for (TEAM_RECORD_TYPE& team : TMOFFSET) {
      team.RUN = 10;
      team.FUMBLE = 3;
      team.AIRD = 4;
      team.COMPL = 6;
      team.MIX = 50;
    }
    // Differs from the player's 6, so a mix-up of the two teams' completions gives a wrong number.
    TMOFFSET[TEAM1].COMPL = 9;
    RAIN = false;
    TEMPERATURE = 40;
    WINDSPEED = 6;
  }
};

TEST_F(AdjustTest, WindChangesCompletionsByATruncatedQuarter) {
  // The change is (6 - wind) / 4 with the fraction dropped toward zero. Wind 3 gives 0.75 and wind
  // 9 gives -0.75, both 0; wind 14 gives -2 exactly, and wind 18 gives -3.
  const struct {
    int16_t wind, change;
  } cases[] = {{0, 1}, {1, 1},   {2, 1},   {3, 0},   {5, 0},   {6, 0},
               {9, 0}, {10, -1}, {13, -1}, {14, -2}, {17, -2}, {18, -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wind);
    TMOFFSET[TEAM1].COMPL = 9;
    TMOFFSET[TEAM2].COMPL = 6;
    WINDSPEED = c.wind;
    ADJUST_TEAM_OFFSETS();
    EXPECT_EQ(TMOFFSET[TEAM1].COMPL, 9 + c.change);
    EXPECT_EQ(TMOFFSET[TEAM2].COMPL, 6 + c.change);
  }
}

TEST_F(AdjustTest, RainAndColdForBothTeams) {
  const struct {
    bool rain;
    int16_t temperature;
    // The trailing underscore is needed because compl is a reserved word in C++, another spelling
    // of the ~ operator.
    int16_t run, fumble, aird, compl_;
  } cases[] = {
      {false, 30, 10, 3, 4, 6},
      {false, 29, 10, 4, 4, 6},
      {true, 30, 9, 4, 5, 4},
      {true, 29, 9, 5, 5, 4},  // rain in the cold: two more fumbles
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rain << " " << c.temperature);
    // Both teams get the same ratings here, replacing the fixture's 9 completions for TEAM1, so
    // one expected row serves both.
    for (TEAM_RECORD_TYPE& team : TMOFFSET) {
      team.RUN = 10;
      team.FUMBLE = 3;
      team.AIRD = 4;
      team.COMPL = 6;
    }
    RAIN = c.rain;
    TEMPERATURE = c.temperature;
    ADJUST_TEAM_OFFSETS();
    for (const TEAM_RECORD_TYPE& team : TMOFFSET) {
      EXPECT_EQ(team.RUN, c.run);
      EXPECT_EQ(team.FUMBLE, c.fumble);
      EXPECT_EQ(team.AIRD, c.aird);
      EXPECT_EQ(team.COMPL, c.compl_);
    }
  }
}

// The run columns move by a tenth of each team's MIX (halves away from
// zero); the pass columns by the player's completions after rain and wind.
TEST_F(AdjustTest, TendencyTablesShiftedByMixAndThePlayersCompletions) {
  // a is the player's MIX divided by ten and b the computer's. Unequal pairs such as 44 and 45,
  // giving 4 and 5, show which team's value reached which table.
  const struct {
    int16_t player_mix, computer_mix;
    int16_t a, b;
  } cases[] = {{44, 45, 4, 5}, {45, 44, 5, 4}, {55, 55, 6, 6}, {-45, 0, -5, 0}, {4, -44, 0, -4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.player_mix << " " << c.computer_mix);
    // The shifts are added to the tables in place, so without fresh copies they would pile up from
    // case to case.
    OCALLS = OCALLS_AT_START;
    DCALLS = DCALLS_AT_START;
    TMOFFSET[TEAM2].MIX = c.player_mix;
    TMOFFSET[TEAM1].MIX = c.computer_mix;
    TMOFFSET[TEAM2].COMPL = 6;
    TMOFFSET[TEAM1].COMPL = 9;
    RAIN = true;     // completions - 2
    WINDSPEED = 18;  // completions - 3
    TEMPERATURE = 50;
    ADJUST_TEAM_OFFSETS();
    // Comes to 1. The computer's completions end at 4, so using the wrong team's rating would show
    // in the pass columns.
    const int player_compl = 6 - 2 - 3;
    ASSERT_EQ(TMOFFSET[TEAM2].COMPL, player_compl);
    for (int index = 1; index <= 10; ++index) {
      for (AREATYPE run : {C, OT, E}) {
        EXPECT_EQ(OCALLS[index][run], OCALLS_AT_START[index][run] + c.a) << index;
        // The defense's run columns go down by the computer's share b, while the offense's go up
        // by the player's share a.
        EXPECT_EQ(DCALLS[index][run], DCALLS_AT_START[index][run] - c.b) << index;
      }
      for (AREATYPE pass : {S, M, L}) {
        EXPECT_EQ(OCALLS[index][pass], OCALLS_AT_START[index][pass] + (player_compl - c.a))
            << index;
        // The exact opposite of the offense's pass shift, and based on the player's a, not on b.
        // In the first case a is 4, so the offense's pass columns fall by 3 and the defense's rise
        // by 3.
        EXPECT_EQ(DCALLS[index][pass], DCALLS_AT_START[index][pass] + (c.a - player_compl))
            << index;
      }
    }
  }
}

// ---- Coin toss ----

struct Toss {
  int draw;  // 1: the player wins
  // The first key is the call of the toss, and keys other than H and T are accepted for it: '7'
  // and a blank serve as calls below. The keys after it answer the option prompt, which ignores
  // those it does not offer.
  std::string keys;
  // options is the side that will choose at half time. It is TEAM2 just when the player wins and
  // defers; if he wins and picks K or R, the choice passes to TEAM1.
  POSSESSION_TYPE kicker, options;
};

class TossTest : public StartTest, public ::testing::WithParamInterface<Toss> {};

TEST_P(TossTest, WinnerChooses) {
  const Toss& t = GetParam();
  give_ball(TEAM1, 45);
  CLEAR_BOTTOM_WINDOW();
  keys("R", host->now_ms());  // waiting before the toss: not the call
  answers(t.keys);
  seed_for_next(2, t.draw);
  EXECUTE_COIN_TOSS();
  // Shows that the rejected keys were consumed as well. After a lost toss, "HdK" spends 'H' on the
  // call, has 'd' refused because deferring is not offered, and kicks off with 'K'.
  EXPECT_EQ(host->keys_left(), 0u);
  EXPECT_EQ(POSSESSION, t.kicker);
  EXPECT_EQ(OPTIONS, t.options);
  EXPECT_TRUE(shown("86 Gulls call the toss,"));
  EXPECT_TRUE(shown("heads (H) or tails (T)."));
  if (t.draw == 1) {
    EXPECT_TRUE(shown("You Win."));
    EXPECT_TRUE(shown("D  Defer Option to Halftime"));
    EXPECT_FALSE(shown("You lose."));
  } else {
    EXPECT_TRUE(shown("You lose."));
    EXPECT_TRUE(shown("I will defer my option"));
    EXPECT_TRUE(shown("until halftime."));
    EXPECT_TRUE(shown("R  Receive"));
    EXPECT_FALSE(shown("D  Defer"));
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, TossTest,
                         ::testing::Values(Toss{1, "Hd", TEAM2, TEAM2},
                                           Toss{1, "TxK", TEAM2, TEAM1},
                                           Toss{1, "7?r", TEAM1, TEAM1},
                                           Toss{0, "HdK", TEAM2, TEAM1},
                                           Toss{0, " r", TEAM1, TEAM1}));

TEST_F(StartTest, TossWindowText) {
  give_ball(TEAM1, 45);  // the bottom window opens on the left
  CLEAR_BOTTOM_WINDOW();
  answers("hk");
  seed_for_next(2, 1);
  EXECUTE_COIN_TOSS();
  // Comparing the row out to column 31 also proves that nothing is left behind the text.
  EXPECT_EQ(cells(15, 1, 31), "86 Gulls call the toss,        ");
  EXPECT_EQ(cells(16, 1, 31), "heads (H) or tails (T).        ");
  EXPECT_EQ(cells(17, 1, 31), std::string(31, ' '));
  EXPECT_EQ(cells(18, 1, 8), "You Win.");
  EXPECT_EQ(cells(19, 1, 29), "Select your option by letter.");
  EXPECT_EQ(cells(20, 1, 31), std::string(31, ' '));
  EXPECT_EQ(cells(21, 1, 27), "D  Defer Option to Halftime");
  EXPECT_EQ(cells(22, 1, 10), "K  Kickoff");
  EXPECT_EQ(cells(23, 1, 10), "R  Receive");
}

// ---- Opening screen ----

TEST_F(StartTest, OpeningScreenLeavesTheBallAtTheKickersSpot) {
  enter_game_folder();  // with the shipped screen images
  const struct {
    std::string keys;  // weather pause, toss call, option
    int toss;
    POSSESSION_TYPE kicker;
    int16_t spot, factor;
  } cases[] = {{"xhr", 1, TEAM1, 45, -1}, {"xtk", 1, TEAM2, 75, 1}, {"xhk", 0, TEAM2, 75, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    screen->frames.clear();
    // OPENING_SCREEN lowers these ratings in place; without the reset the second case would start
    // from 2 instead of 5.
    TMOFFSET[TEAM1].COMPL = TMOFFSET[TEAM2].COMPL = 5;
    pf::clrscr();
    // TEAM2 at 45 matches none of the expected endings, where 45 belongs to TEAM1 and 75 to TEAM2,
    // so both the side and the spot are really tested.
    POSSESSION = TEAM2;
    BALLPOSITION = 45;
    RAIN = false;
    // Dry, 40 degrees, wind 18: completions fall by 3.
    seed_draws(
        {draw_is(125, 100), draw_is(30, 15), draw_is(10, 9), draw_is(15, 14), draw_is(2, c.toss)});
    answers(c.keys);
    OPENING_SCREEN();
    EXPECT_TRUE(shown("The field is dry."));
    // Wind 18 changes completions by (6 - 18) / 4 = -3, and 5 - 3 leaves 2. This shows that the
    // adjustment ran after the weather was drawn.
    EXPECT_EQ(TMOFFSET[TEAM1].COMPL, 2);
    EXPECT_EQ(TMOFFSET[TEAM2].COMPL, 2);
    // The scoreboard with both names, and the time-out cells of its picture.
    EXPECT_EQ(cells(2, 40, 51), "86 Ironclads");
    EXPECT_EQ(cells(2, 65, 72), "86 Gulls");
    EXPECT_EQ(CTO(), '3');
    EXPECT_EQ(PTO(), '3');
    EXPECT_TRUE(shown(c.toss == 1 ? "You Win." : "You lose."));
    EXPECT_EQ(POSSESSION, c.kicker);
    EXPECT_EQ(BALLPOSITION, c.spot);
    EXPECT_EQ(FACTOR, c.factor);
    // The bottom window beside the kickoff spot is open and clear for the kick.
    EXPECT_EQ(pf::window_left(), c.spot == 45 ? 1 : 51);
    EXPECT_EQ(pf::window_top(), 15);
    EXPECT_EQ(cells(15, pf::window_left(), pf::window_left() + 29), std::string(30, ' '));
  }
}

}  // namespace
