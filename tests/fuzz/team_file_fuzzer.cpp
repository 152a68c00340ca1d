// Fuzzes the season-file reader: the input is the only season file in the
// game folder. It is read and listed, then the whole team choice runs on it
// with typed numbers (refused ones first), and both sides' records are checked.
#include <cstdint>
#include <string>

#include "input/team_select.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_kit.h"

namespace {

constexpr const char* SEASON = "1986.tms";

void check_name(const std::string& name) {
  FUZZ_CHECK(name.size() <= 13, "a name of %zu bytes", name.size());
  for (char ch : name) FUZZ_CHECK(ch != 10 && ch != 13 && ch != 26, "a line end in a name");
}

// Keys one after another, far enough apart that no prompt's discarding of
// waiting keys can take them.
class KeyScript {
 public:
  explicit KeyScript(pf::HeadlessBackend& host) : host_(host) {}
  void key(int k) { host_.push_key(k, at_ += 10000); }
  void line(const std::string& text) {
    for (char ch : text) key(static_cast<uint8_t>(ch));
    key(13);
  }

 private:
  pf::HeadlessBackend& host_;
  uint64_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enter_scratch_folder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::clear_scratch_folder();
  fuzz::put_file(SEASON, data, size);

  // The file as the year list shows it.
  fuzz::start_clean_game();
  YEARS_AVAILABLE[1] = SEASON;
  K = 1;
  LCV3 = 0;
  try {
    READ_AND_DISPLAY_TEAMS();
  } catch (const pf::RunTimeError& e) {
    FUZZ_CHECK(e.code() == pf::ERR_INVALID_NUMBER, "unexpected run-time error %s", e.what());
    return 0;
  }
  const int teams = LCV3;
  FUZZ_CHECK(teams >= 0 && teams <= TEAMARRAYTYPE::high(), "%d teams read", teams);
  for (int n = 1; n <= teams; ++n) check_name(TEAMARRAY[n].TEAMNAME);
  const TEAMARRAYTYPE read = TEAMARRAY;

  // The whole choice on the same file: a number beyond the list and one beyond
  // the file are refused, the last listed team is taken for the player and the
  // first for the computer; the computer is at home.
  pf::HeadlessBackend& host = fuzz::start_clean_game();
  KeyScript keys(host);
  const int last = std::min(teams, static_cast<int>(MAXTEAMS));
  keys.key('a');
  keys.line("61");
  keys.line(std::to_string(teams + 1));
  if (teams == 0) {
    // Nothing to take: only 0 goes on, back to the year list, which then
    // waits for a key the script does not hold.
    keys.line("0");
    try {
      GET_TEAMS();
    } catch (const pf::ScriptExhausted&) {
      return 0;
    }
    FUZZ_CHECK(false, "a team was chosen from a file with none");
  }
  keys.line(" " + std::to_string(last));
  keys.key('A');
  keys.line("1");
  keys.key('a');
  GET_TEAMS();

  FUZZ_CHECK(TMOFFSET[TEAM2].TEAMNAME == read[last].TEAMNAME, "player's team is not team %d", last);
  FUZZ_CHECK(TMOFFSET[TEAM1].TEAMNAME == read[1].TEAMNAME, "computer's team is not team 1");
  FUZZ_CHECK(TMOFFSET[TEAM1].MOMENTUM == 20 && TMOFFSET[TEAM2].MOMENTUM == 0, "home team");
  for (const TEAM_RECORD_TYPE& team : TMOFFSET)
    FUZZ_CHECK(team.DEF >= 0 && team.DEF <= 9, "preferred alignment %d", team.DEF);
  FUZZ_CHECK(host.keys_left() == 0, "%zu keys left over", host.keys_left());
  return 0;
}
