#include "input/team_select.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "tests/game/game_kit.h"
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

// ---- Team numbers ----

TEST_F(TeamSelect, TeamNumberTakenFromTheFirstLineThatFits) {
  std::vector<Team> teams;
  for (int k = 1; k <= 70; ++k) teams.push_back(numbered("T " + std::to_string(k), k));
  write_file("1970", season_text(teams));
  teams.resize(5);
  write_file("1975", season_text(teams));
  const struct {
    int16_t season;
    std::string typed;
    int16_t team;  // 0: back to the year list
  } cases[] = {
      {2, "3\r", 3},
      {2, "0\r", 0},
      {2, "61\r-1\r6\r2\r", 2},       // beyond the file or the limit: refused
      {2, "abc\r\r  \r4x\r+5\r", 5},  // no number on the line: passed over
      {2, "  4  \r", 4},
      {2, "99999\r1 2\r", 1},
      {2,
       "1\x08"
       "3\r",
       3},                  // Backspace edits the line
      {1, "61\r60\r", 60},  // 60 teams at most, whatever the file holds
      {1, "-0\r", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    read_season(c.season);
    keys("9\r", host->now_ms());  // waiting before the prompt: discarded
    answers(c.typed, 10);
    GET_TEAM();
    EXPECT_EQ(host->keys_left(), 0u);
    EXPECT_EQ(LCV3, c.team);
    EXPECT_EQ(DONEFLAG, c.team != 0);
  }
}

TEST_F(TeamSelect, TypedNumberIsEchoedBelowThePrompt) {
  write_file("1975", season_text({numbered("75 A", 1), numbered("75 B", 2)}));
  read_season(1);
  pf::writeln("\n\rSelect a team by number or enter 0 to select another year.");
  const int prompt = row_of("Select a team by number");
  answers("7\r2\r", 10);
  GET_TEAM();
  EXPECT_EQ(LCV3, 2);
  EXPECT_EQ(row(prompt + 1).substr(0, 2), "7 ");
  EXPECT_EQ(row(prompt + 2).substr(0, 2), "2 ");
}

// ---- The whole dialogue ----

class TeamDialogue : public TeamSelect {
 protected:
  void SetUp() override {
    TeamSelect::SetUp();
    screen = use_host<ScreenLog>();
    std::vector<Team> y86, y87;
    for (int k = 1; k <= 5; ++k) y86.push_back(numbered("86 Team " + std::to_string(k), k));
    for (int k = 7; k <= 9; ++k) y87.push_back(numbered("87 Team " + std::to_string(k), k));
    y86[1].ratings[12] = 9;   // team 2 prefers the Goal Line alignment
    y87[2].ratings[12] = -1;  // no alignment of that number: none
    write_file("1986.tms", season_text(y86));
    write_file("1987.tms", season_text(y87));
    for (TEAM_RECORD_TYPE& team : TMOFFSET) {
      team.MOMENTUM = 99;
      team.SCORE = {1, 2, 3, 4, 10};
      team.STATS[1] = 5;
      team.STATS[18] = 7;
      team.OPPINT = 41;
      team.DEFAULT = 42;
    }
  }
  ScreenLog* screen = nullptr;
};

TEST_F(TeamDialogue, BothTeamsChosenAndTheirRecordsFilled) {
  pf::set_text_attr(0x0A);  // as the title screen leaves it
  // Player: 1987, back to the years, 1986, team 2. Computer: a refused key,
  // 1987, team 3. Home: the computer.
  answers("b0\ra2\rqb3\ra");
  GET_TEAMS();
  EXPECT_EQ(host->keys_left(), 0u);

  const TEAM_RECORD_TYPE& me = TMOFFSET[TEAM2];
  const TEAM_RECORD_TYPE& cpu = TMOFFSET[TEAM1];
  EXPECT_EQ(me.TEAMNAME, "86 Team 2");
  EXPECT_EQ(cpu.TEAMNAME, "87 Team 9");
  // Own ratings o = 21..34, opponent's p = 91..104 (and the other way round).
  EXPECT_EQ(me.RUN, 21 + 94);
  EXPECT_EQ(me.COMPL, 22 + 95);
  EXPECT_EQ(me.AIRD, 25);
  EXPECT_EQ(me.KR, 23);
  EXPECT_EQ(me.FUMBLE, 26);
  EXPECT_EQ(me.INT, 27 + 101);
  EXPECT_EQ(me.SCRAM, 28);
  EXPECT_EQ(me.PUNT, 29);
  EXPECT_EQ(me.FG, 30);
  EXPECT_EQ(me.MIX, 32);
  EXPECT_EQ(me.DEF, 9);
  EXPECT_EQ(me.BONE, 34);
  EXPECT_EQ(cpu.RUN, 91 + 24);
  EXPECT_EQ(cpu.COMPL, 92 + 25);
  EXPECT_EQ(cpu.AIRD, 95);
  EXPECT_EQ(cpu.KR, 93);
  EXPECT_EQ(cpu.FUMBLE, 96);
  EXPECT_EQ(cpu.INT, 97 + 31);
  EXPECT_EQ(cpu.SCRAM, 98);
  EXPECT_EQ(cpu.PUNT, 99);
  EXPECT_EQ(cpu.FG, 100);
  EXPECT_EQ(cpu.MIX, 102);
  EXPECT_EQ(cpu.DEF, 0);
  EXPECT_EQ(cpu.BONE, 104);

  EXPECT_EQ(cpu.TBSPOT, 30);
  EXPECT_EQ(me.TBSPOT, 90);
  EXPECT_EQ(cpu.KICKSPOT, 45);
  EXPECT_EQ(me.KICKSPOT, 75);
  EXPECT_EQ(cpu.MULTIPLIER, -1);
  EXPECT_EQ(me.MULTIPLIER, 1);
  EXPECT_EQ(cpu.TEAMCOLOR, 12);
  EXPECT_EQ(me.TEAMCOLOR, 9);
  EXPECT_EQ(cpu.BALLMARKER, 16);
  EXPECT_EQ(me.BALLMARKER, 17);
  EXPECT_EQ(cpu.MOMENTUM, 20);  // at home
  EXPECT_EQ(me.MOMENTUM, 0);
  for (const TEAM_RECORD_TYPE* team : {&me, &cpu}) {
    for (int q = 1; q <= 5; ++q) EXPECT_EQ(team->SCORE[q], 0);
    for (int k = 1; k <= 18; ++k) EXPECT_EQ(team->STATS[k], 0);
    EXPECT_EQ(team->OPPINT, 41);  // not team selection's to set
    EXPECT_EQ(team->DEFAULT, 42);
  }

  // The prompts on the way.
  EXPECT_TRUE(screen->shown("Please select a year for your team (by number)."));
  EXPECT_TRUE(screen->shown("Select a team by number or enter 0 to select another year."));
  EXPECT_TRUE(screen->shown("Please select a year (by number) for the computer's team."));
  EXPECT_TRUE(screen->shown("You are 86 Team 2."));
  EXPECT_TRUE(screen->shown("Select the opposing team by number or enter 0 for another year."));
  EXPECT_TRUE(screen->shown("There are no teams for the year you selected."));

  // The home question is still up.
  const struct {
    int r;
    const char* text;
    uint8_t attr;
  } lines[] = {
      {1, "You are 86 Team 2.", 0x1F},
      {3, "The computer is 87 Team 9.", 0x4F},
      {5, "Which team is the home team?", 0x0F},
      {7, "A.  87 Team 9", 0x4F},
      {8, "B.  86 Team 2", 0x1F},
  };
  for (const auto& l : lines) {
    const std::string text = l.text;
    EXPECT_EQ(row(l.r).substr(0, text.size() + 1), text + " ") << l.r;
    EXPECT_EQ(attr(1, l.r), l.attr) << l.r;
  }
  for (int r : {2, 4, 6, 9}) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
}

TEST_F(TeamDialogue, ComputerTeamListRemindsThePlayerOfHisTeam) {
  // The script ends at the computer's team list; the screen is checked there,
  // then its number and the home key are given.
  answers("a1\ra");
  bool checked = false;
  std::string rest = "1\rx";
  uint64_t last = 0;
  host->set_key_source([&](uint64_t now) -> std::optional<int> {
    if (!checked) {
      checked = true;
      last = now + 100;  // past the discarding of waiting keys
      const int you = row_of("You are 86 Team 1.");
      EXPECT_GT(you, 0);
      if (you > 0) {
        EXPECT_EQ(attr(1, you), 0x0A);
        EXPECT_EQ(row(you + 1), std::string(80, ' '));
        EXPECT_EQ(row(you + 2).substr(0, 22), "Select the opposing te");
        EXPECT_EQ(attr(1, you + 2), 0x0F);
        EXPECT_EQ(row(you - 1), std::string(80, ' '));
        EXPECT_EQ(row(you - 2).substr(0, 23), "  0  Get another year. ");
      }
    }
    if (now <= last || rest.empty()) return std::nullopt;
    last = now;
    const int key = static_cast<uint8_t>(rest.front());
    rest.erase(rest.begin());
    return key;
  });
  GET_TEAMS();
  EXPECT_TRUE(checked);
  EXPECT_EQ(TMOFFSET[TEAM1].TEAMNAME, "86 Team 1");
}

TEST_F(TeamDialogue, HomeTeamKey) {
  const struct {
    char key;
    int16_t computer, player;
  } cases[] = {{'A', 20, 0}, {'a', 20, 0}, {'B', 0, 20},
               {'b', 0, 20}, {'x', 0, 20}, {'\x1b', 0, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // One entry for both sides: each record sums its ratings with themselves.
    answers(std::string("a1\ra1\r") + c.key);
    GET_TEAMS();
    EXPECT_EQ(TMOFFSET[TEAM1].MOMENTUM, c.computer);
    EXPECT_EQ(TMOFFSET[TEAM2].MOMENTUM, c.player);
    EXPECT_EQ(TMOFFSET[TEAM1].TEAMNAME, "86 Team 1");
    EXPECT_EQ(TMOFFSET[TEAM2].TEAMNAME, "86 Team 1");
    EXPECT_EQ(TMOFFSET[TEAM1].RUN, 11 + 14);
    EXPECT_EQ(TMOFFSET[TEAM2].RUN, 11 + 14);
    EXPECT_EQ(TMOFFSET[TEAM2].DEF, 0);  // rating 13 of that team is 23: no alignment
  }
}

}  // namespace
