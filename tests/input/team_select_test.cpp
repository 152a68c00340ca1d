#include "input/team_select.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "tests/testkit.h"

namespace {

struct Team {
  std::string name;
  std::array<int16_t, 14> ratings;
};

// A team with ratings 10*k + 1 .. 10*k + 14, easy to tell apart.
Team numbered(const std::string& name, int k) {
  Team t{name, {}};
  for (int i = 0; i < 14; ++i) t.ratings[i] = static_cast<int16_t>(10 * k + i + 1);
  return t;
}

std::string season_text(const std::vector<Team>& teams) {
  std::string text;
  for (const Team& t : teams) {
    text += t.name + "\r\n";
    for (int16_t r : t.ratings) text += std::to_string(r) + "\r\n";
  }
  return text;
}

std::string pad20(std::string text) {
  text.resize(20, ' ');
  return text;
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

class TeamSelect : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enter_game_folder();
    // Only the seasons a test writes.
    for (const auto& entry : std::filesystem::directory_iterator("."))
      if (entry.path().filename().string().rfind("19", 0) == 0)
        std::filesystem::remove(entry.path());
  }
  // Keys one after another, each gap_ms after the one before, so that every
  // prompt (which discards what is waiting when it starts, and may pause a
  // second after a refused key) is up before its key arrives.
  void answers(const std::string& text, uint64_t gap_ms = 3000) {
    uint64_t at = host->now_ms();
    for (char ch : text) host->push_key(static_cast<uint8_t>(ch), at += gap_ms);
  }
  // Reads season file k of the year list as the dialogue does.
  void read_season(int16_t k) {
    pf::clrscr();
    READ_DIRECTORY();
    K = k;
    LCV3 = 0;
    READ_AND_DISPLAY_TEAMS();
  }
  int row_of(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (row(r).find(text) != std::string::npos) return r;
    return 0;
  }
};

// ---- Year list ----

TEST_F(TeamSelect, YearListLettersAndLayout) {
  write_file("1990.TMS", season_text({numbered("90 Comets", 1)}));
  write_file("1989.TMS", season_text({numbered("89 Comets", 1)}));
  write_file("2001.TMS", "");  // not a season: the name must start with 19
  write_file("x1999", "");
  pf::clrscr();
  answers("b");
  GET_YEAR();
  EXPECT_TRUE(FLAG);
  EXPECT_EQ(K, 2);
  EXPECT_EQ(COUNTER, 2);
  EXPECT_EQ(YEARS_AVAILABLE[1], "1989.TMS");
  EXPECT_EQ(YEARS_AVAILABLE[2], "1990.TMS");
  EXPECT_EQ(YEARS_AVAILABLE[3], "");
  EXPECT_EQ(row(1), std::string(80, ' '));
  EXPECT_EQ(row(2).substr(0, 35), "The following years are available: ");
  EXPECT_EQ(row(3), std::string(80, ' '));
  EXPECT_EQ(row(4), std::string(80, ' '));
  EXPECT_EQ(row(5), pad20("A    1989.TMS") + pad20("B    1990.TMS") + std::string(40, ' '));
  EXPECT_EQ(attr(1, 5), 0x0F);
}

TEST_F(TeamSelect, KeysBeyondTheListAreRefused) {
  write_file("1989.TMS", season_text({numbered("89 Comets", 1)}));
  write_file("1990", season_text({numbered("90 Comets", 1)}));  // no extension: matches too
  for (const char* key : {"C", "c", "@", "[", "1", "\x1b"}) {
    SCOPED_TRACE(key);
    pf::clrscr();
    answers(key);
    const uint64_t before = host->now_ms();
    GET_YEAR();
    EXPECT_FALSE(FLAG);
    EXPECT_GT(row_of("There are no teams for the year you selected."), 0);
    EXPECT_GE(host->now_ms() - before, 3000u + 1000u);  // the refusal pauses a second
  }
  pf::clrscr();
  answers("B");
  GET_YEAR();
  EXPECT_TRUE(FLAG);
  EXPECT_EQ(YEARS_AVAILABLE[K], "1990");
}

TEST_F(TeamSelect, NoSeasonsOnDiskRefusesEveryKey) {
  pf::clrscr();
  answers("A");
  GET_YEAR();
  EXPECT_FALSE(FLAG);
  EXPECT_GT(row_of("No teams on the currently logged disk."), 0);
  EXPECT_GT(row_of("There are no teams for the year you selected."), 0);
  EXPECT_EQ(COUNTER, 0);
}

// Only 26 letters: the 27th file is not listed; the list wraps four to a line.
TEST_F(TeamSelect, AtMostTwentySixYearsFourToALine) {
  for (int y = 1950; y < 1977; ++y) write_file(std::to_string(y), "");
  pf::clrscr();
  answers("z");
  GET_YEAR();
  EXPECT_TRUE(FLAG);
  EXPECT_EQ(K, 26);
  EXPECT_EQ(COUNTER, 26);
  EXPECT_EQ(YEARS_AVAILABLE[26], "1975");
  EXPECT_EQ(YEARS_AVAILABLE[27], "");
  EXPECT_EQ(row(5),
            pad20("A    1950") + pad20("B    1951") + pad20("C    1952") + pad20("D    1953"));
  EXPECT_EQ(row(6).substr(0, 4), "E   ");
  EXPECT_EQ(row(11).substr(20, 9), "Z    1975");
  EXPECT_EQ(row_of("1976"), 0);
}

// A long file name opens in full; the list shows no more than 15 characters of it.
TEST_F(TeamSelect, LongFileNameShortenedInTheListOnly) {
  const std::string name = "1991-expansion-league.season";
  write_file(name, season_text({numbered("91 Drakes", 1)}));
  write_file("1992.TMS", season_text({numbered("92 Drakes", 1)}));
  pf::clrscr();
  answers("A");
  GET_YEAR();
  ASSERT_TRUE(FLAG);
  EXPECT_EQ(YEARS_AVAILABLE[1], name);
  EXPECT_EQ(row(5).substr(0, 40), "A    1991-expansion-" + pad20("B    1992.TMS"));
  LCV3 = 0;
  READ_AND_DISPLAY_TEAMS();
  EXPECT_EQ(row(1).substr(0, name.size()), name);
  EXPECT_EQ(TEAMARRAY[1].TEAMNAME, "91 Drakes");
}

// ---- Team files ----

TEST_F(TeamSelect, TeamListShowsNamesWithoutTheirYear) {
  std::vector<Team> teams;
  for (int k = 1; k <= 5; ++k) teams.push_back(numbered("86 Team " + std::to_string(k), k));
  teams[4].name = "86 Thirteen c";
  write_file("1986.tms", season_text(teams));
  read_season(1);
  EXPECT_EQ(LCV3, 5);
  EXPECT_EQ(row(1).substr(0, 9), "1986.tms ");
  EXPECT_EQ(row(2), pad20("  1  Team 1    ") + pad20("  2  Team 2    ") + pad20("  3  Team 3    ") +
                        pad20("  4  Team 4    "));
  EXPECT_EQ(row(3), pad20("  5  Thirteen c    ") + std::string(60, ' '));
  EXPECT_EQ(row(4).substr(0, 23), "  0  Get another year. ");
  EXPECT_EQ(attr(3, 4), 0x0B);
  EXPECT_EQ(pf::text_attr(), 0x0F);
  EXPECT_EQ(TEAMARRAY[5].TEAMNAME, "86 Thirteen c");
  EXPECT_EQ(TEAMARRAY[3].OFFSETS[1], 31);
  EXPECT_EQ(TEAMARRAY[3].OFFSETS[14], 44);
}

TEST_F(TeamSelect, TeamFileReadExactly) {
  // Names: 13 characters with leading blanks kept, the rest of the line
  // skipped. Numbers: after blanks, tabs and empty lines, with a sign, each
  // line's rest skipped; LF or CR LF.
  const std::string text =
      "  Leading blanks cut here\r\n"
      "1\r\n  -2 and more\r\n\t+3\r\n\r\n4\n5 "
      "6\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n"
      "Short\n"
      "-32768\n32767\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n9\n"
      "\r\n";  // left over after the last record: one more, empty
  write_file("1977", text);
  read_season(1);
  EXPECT_EQ(LCV3, 3);
  EXPECT_EQ(TEAMARRAY[1].TEAMNAME, "  Leading bla");
  const int16_t first[14] = {1, -2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(TEAMARRAY[1].OFFSETS[k], first[k - 1]) << k;
  EXPECT_EQ(TEAMARRAY[2].TEAMNAME, "Short");
  EXPECT_EQ(TEAMARRAY[2].OFFSETS[1], -32768);
  EXPECT_EQ(TEAMARRAY[2].OFFSETS[2], 32767);
  EXPECT_EQ(TEAMARRAY[2].OFFSETS[14], 9);
  EXPECT_EQ(TEAMARRAY[3].TEAMNAME, "");
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(TEAMARRAY[3].OFFSETS[k], 0) << k;
  EXPECT_EQ(row(2), pad20("  1  eading bla    ") + pad20("  2  rt    ") + pad20("  3      ") +
                        std::string(20, ' '));
}

TEST_F(TeamSelect, WhereTheFileEnds) {
  const std::string team = season_text({numbered("88 Owls", 1)});
  const std::string last_line_open = team.substr(0, team.size() - 2);  // no final line end
  const struct {
    std::string text;
    int16_t teams;
  } cases[] = {
      {team, 1},
      {last_line_open, 1},
      {team + "\x1a", 1},
      {team + "\x1a" + season_text({numbered("88 Ghosts", 2)}), 1},
      {team + "\r\n\x1a", 2},
      {team + team, 2},
      {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.teams);
    write_file("1988", c.text);
    read_season(1);
    EXPECT_EQ(LCV3, c.teams);
    if (c.teams >= 1) {
      EXPECT_EQ(TEAMARRAY[1].TEAMNAME, "88 Owls");
      EXPECT_EQ(TEAMARRAY[1].OFFSETS[14], 24);
    }
  }
}

TEST_F(TeamSelect, ARatingThatIsNoNumberStopsWithTheFileAndLine) {
  write_file("1988", "88 Owls\r\n1\r\n2\r\nthree\r\n");
  try {
    read_season(1);
    FAIL() << "no error";
  } catch (const pf::RunTimeError& e) {
    EXPECT_EQ(e.code(), pf::ERR_INVALID_NUMBER);
    EXPECT_NE(std::string(e.what()).find("\"1988\" line 4"), std::string::npos) << e.what();
  }
}

// TEAMARRAY holds 110 teams: a longer file is read up to there.
TEST_F(TeamSelect, OnlyTheFirst110TeamsAreRead) {
  std::vector<Team> teams;
  for (int k = 1; k <= 115; ++k) teams.push_back(numbered("T " + std::to_string(k), k));
  write_file("1999", season_text(teams));
  read_season(1);
  EXPECT_EQ(LCV3, 110);
  EXPECT_EQ(TEAMARRAY[110].TEAMNAME, "T 110");
  EXPECT_EQ(TEAMARRAY[110].OFFSETS[14], 1114);
}

// A shorter file leaves the entries an earlier, longer one filled.
TEST_F(TeamSelect, EntriesBeyondTheFileKeepWhatWasThere) {
  write_file("1990", season_text({numbered("90 A", 1), numbered("90 B", 2), numbered("90 C", 3)}));
  write_file("1991", season_text({numbered("91 A", 4)}));
  read_season(1);
  read_season(2);
  EXPECT_EQ(LCV3, 1);
  EXPECT_EQ(TEAMARRAY[1].TEAMNAME, "91 A");
  EXPECT_EQ(TEAMARRAY[3].TEAMNAME, "90 C");
}

}  // namespace
