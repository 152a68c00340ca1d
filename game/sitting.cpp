#include "game/sitting.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "data/variable.h"
#include "game/game.h"
#include "game/season.h"
#include "game/season_games.h"
#include "game/season_screens.h"
#include "input/prompts.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/log/log_folder.h"
#include "platform/log/recorder.h"
#include "platform/log/replay.h"
#include "platform/prompt.h"
#include "platform/quit.h"
#include "screen/windows.h"

namespace {

namespace log = pf::gamelog;

using Installed = pf::BackendInstalled;

// The game from its first key: every variable and the console as the
// program starts them; a game of a season reads its clubs beside its
// progress file.
void PLAY_FROM_THE_START(const log::Header& header) {
  pf::reset_platform_state();
  RESET_GAME_STATE();
  RUN_GAME(header.season.empty() ? std::string() : MATCHUP_FILE(header.season));
}

std::string FINAL_SCORE_LINE() {
  return TMOFFSET[TEAM2].TEAMNAME + "  " + std::to_string(TMOFFSET[TEAM2].SCORE[5]) + ",  " +
         TMOFFSET[TEAM1].TEAMNAME + "  " + std::to_string(TMOFFSET[TEAM1].SCORE[5]);
}

std::string TWO_DIGITS(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// "Ironclads 13, Kestrels 10, 3rd quarter 4:12", from the game as it stands.
std::string GAME_STANDING() {
  static const char* const ORDINALS[] = {"1st", "2nd", "3rd", "4th"};
  const int quarter = QUARTER >= 1 && QUARTER <= 4 ? QUARTER : 4;
  return TMOFFSET[TEAM2].TEAMNAME + " " + std::to_string(TMOFFSET[TEAM2].SCORE[5]) + ", " +
         TMOFFSET[TEAM1].TEAMNAME + " " + std::to_string(TMOFFSET[TEAM1].SCORE[5]) + ", " +
         ORDINALS[quarter - 1] + " quarter " + std::to_string(MINUTES) + ":" + TWO_DIGITS(SECONDS);
}

std::string STARTED_AT(const log::Header& h) {
  static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const int month = h.started.month >= 1 && h.started.month <= 12 ? h.started.month : 1;
  return std::to_string(h.started.day) + " " + MONTHS[month - 1] + " " + TWO_DIGITS(h.hour) + ":" +
         TWO_DIGITS(h.minute);
}

// Plays an unfinished log headless to its end: how the game stood there, or
// empty when it does not play that far.
std::string STANDING_AT_THE_END(const log::Log& game_log) {
  pf::HeadlessBackend headless;
  log::Replay replay(game_log, headless, log::Replay::Mode::VERIFY);
  Installed installed(&replay);
  try {
    PLAY_FROM_THE_START(game_log.header);
  } catch (const log::LogEnded&) {
    return GAME_STANDING();
  } catch (const std::exception&) {
  }
  return {};
}

// The question before the title, boxed as the season's questions are: true for Y.
bool ASK_TO_RESUME(const std::string& question) {
  pf::reset_platform_state();
  return ASK_BOXED_QUESTION(question, prompts::RESUME);
}

// Offers the newest log of the game folder when its game is unfinished, and
// plays it on from its last key when the player says Y, with the season it
// belongs to in *season. False when there was nothing to resume or the player
// said N.
bool OFFER_TO_RESUME(pf::Backend& live, std::string* season) {
  const std::vector<std::string> logs = log::logs_newest_first(log::FOLDER);
  if (logs.empty()) return false;
  const std::string& path = logs.front();
  std::string bytes;
  if (!log::read_whole(path, &bytes)) return false;
  const log::ReadResult read = log::read(bytes);
  if (read.status == log::ReadResult::REFUSED || read.log.finished || read.log.set_aside)
    return false;
  // A log is made once the clubs are chosen; one without them was cut in its first write.
  const auto named = [](const log::Record& r) { return r.kind == log::Kind::NAMES; };
  if (std::none_of(read.log.records.begin(), read.log.records.end(), named)) return false;
  const std::string standing = STANDING_AT_THE_END(read.log);
  if (standing.empty()) return false;

  bool resume;
  {
    Installed installed(&live);
    resume = ASK_TO_RESUME("An unfinished game from " + STARTED_AT(read.log.header) + ": " +
                           standing + ". Resume it (Y/N)?");
  }
  if (!resume) {
    // Kept as a replay, and not offered again.
    log::Writer writer;
    writer.continue_after(read.log);
    log::append_after(path, read.whole_bytes, writer.encode(log::Record(log::Kind::SET_ASIDE)));
    return false;
  }
  log::Replay replay(read.log, live, log::Replay::Mode::RESUME);
  std::unique_ptr<log::Recorder> recorder;
  replay.set_go_live([&](uint64_t tests) -> pf::Backend& {
    recorder = std::make_unique<log::Recorder>(live, path, read, tests);
    return *recorder;
  });
  Installed installed(&replay);
  try {
    PLAY_FROM_THE_START(read.log.header);
  } catch (const pf::QuitRequested&) {
    if (recorder) recorder->finish_after_quit();
    throw;
  }
  if (recorder) recorder->finish();
  *season = read.log.header.season;
  return true;
}

log::Header NEW_LOG_HEADER(pf::Backend& live, const std::string& edition) {
  log::Header header;
  header.started = live.today();
  const pf::TimeOfDay now = live.time_of_day();
  header.hour = now.hour;
  header.minute = now.minute;
  header.edition = edition;
  header.program = GRIDVANE_VERSION;
  return header;
}

// A log's bytes read back whole, or the reason they cannot be played.
log::ReadResult READ_FOR_PLAYING(const std::string& bytes, std::string* why) {
  log::ReadResult read = log::read(bytes);
  if (read.status != log::ReadResult::WHOLE) *why = read.why;
  return read;
}

}  // namespace

void PLAY_SITTING(pf::Backend& live, const SITTING_TYPE& sitting) {
  if (!sitting.REPLAY.empty()) {
    std::string bytes, why;
    if (!log::read_whole(sitting.REPLAY, &bytes))
      throw pf::RunTimeError(1, "cannot read the log \"" + sitting.REPLAY + "\"");
    const log::ReadResult read = READ_FOR_PLAYING(bytes, &why);
    if (!why.empty()) throw pf::RunTimeError(1, sitting.REPLAY + ": " + why);
    log::Replay replay(read.log, live, log::Replay::Mode::WATCH);
    Installed installed(&replay);
    // The host's title or bar loses the replay's state however it ends.
    struct StatusCleared {
      pf::Backend& live;
      ~StatusCleared() { live.show_status(""); }
    } cleared{live};
    try {
      PLAY_FROM_THE_START(read.log.header);
    } catch (const log::ReplayStopped&) {
    } catch (const log::LogMismatch& mismatch) {
      throw pf::RunTimeError(1, sitting.REPLAY + ": " + mismatch.what());
    }
    return;
  }
  std::string resumed_season;
  if (OFFER_TO_RESUME(live, &resumed_season)) {
    if (!resumed_season.empty()) GO_ON_AFTER_A_SEASON_GAME(live, sitting, resumed_season);
    return;
  }
  if (sitting.LEAGUE) {
    PLAY_SEASON(live, sitting);
    return;
  }
  PLAY_LOGGED_GAME(live, sitting.EDITION);
}

void PLAY_LOGGED_GAME(pf::Backend& live, const std::string& edition, const std::string& season) {
  log::Header header = NEW_LOG_HEADER(live, edition);
  header.season = season;
  log::Recorder recorder(live, log::FOLDER, header);
  Installed installed(&recorder);
  try {
    PLAY_FROM_THE_START(header);
  } catch (const pf::QuitRequested&) {
    recorder.finish_after_quit();
    throw;
  }
  recorder.finish();
}

VERIFIED_TYPE VERIFY_GAME_LOG(const std::string& bytes) {
  std::string why;
  const log::ReadResult read = READ_FOR_PLAYING(bytes, &why);
  if (!why.empty()) return {false, why};
  pf::HeadlessBackend headless;
  log::Replay replay(read.log, headless, log::Replay::Mode::VERIFY);
  Installed installed(&replay);
  try {
    PLAY_FROM_THE_START(read.log.header);
  } catch (const log::LogEnded&) {
    if (read.log.finished)
      return {false, "the game no longer fits the log: it goes on past the log's end"};
    return {false, "the game in the log is unfinished: it stops at " + GAME_STANDING()};
  } catch (const log::LogMismatch& mismatch) {
    return {false, mismatch.what()};
  } catch (const pf::RunTimeError& error) {
    return {false, std::string("the game stopped on an error: ") + error.what()};
  }
  if (!replay.played_through()) return {false, "the game ended before its log did"};
  if (!read.log.finished) return {false, "the log has no end mark: it is cut short"};
  return {true, FINAL_SCORE_LINE() + "\n" + replay.written()};
}
