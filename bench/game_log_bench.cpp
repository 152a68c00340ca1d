// The game log: a whole game verified from its log, a game resumed from a log
// cut in the third quarter up to its live screen, the size of a whole game's
// log, and what recording adds to a key and a page on their way to the host.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_kit.h"
#include "data/variable.h"
#include "game/game.h"
#include "game/sitting.h"
#include "platform/headless.h"
#include "platform/log/game_log.h"
#include "platform/log/log_folder.h"
#include "platform/log/recorder.h"
#include "platform/log/replay.h"
#include "tests/soak/random_keys.h"

namespace {

namespace fs = std::filesystem;
namespace gl = pf::gamelog;

// A game folder with the three shipped seasons, as a player's starts; made
// once, and entered again by every benchmark here, since other benchmarks of
// the process make folders of their own.
const fs::path& log_folder() {
  static const fs::path folder = [] {
    static sim::GameFolder made(
        bench::assets(),
        {bench::assets() / "1986.tms", bench::assets() / "1987.tms", bench::assets() / "1988.tms"});
    return fs::current_path();
  }();
  fs::current_path(folder);
  return folder;
}

const char* const SEASONS[] = {"1986.tms", "1987.tms", "1988.tms"};

autoplay::CoachSetup setup_for(uint64_t game, bool quick) {
  return {SEASONS[game % 3],     1 + static_cast<int>(game % 24),
          SEASONS[game / 3 % 3], 1 + static_cast<int>((game + 7) % 24),
          (game / 9) % 2 == 0,   quick};
}

gl::Header header_for(pf::Backend& host) {
  gl::Header h;
  h.started = host.today();
  const pf::TimeOfDay now = host.time_of_day();
  h.hour = now.hour;
  h.minute = now.minute;
  h.edition = "terminal";
  h.program = "1.0.0";
  return h;
}

// Takes the log the recorder wrote out of the folder.
std::string take_log(const gl::Recorder& recorder) {
  std::string bytes;
  if (!gl::read_whole(recorder.path(), &bytes)) return {};
  fs::remove(recorder.path());
  return bytes;
}

// A whole game of the scripted coach, recorded as the program records one.
std::string record_coach_game(uint64_t game, bool quick) {
  log_folder();
  autoplay::CoachHost host(sim::start_time(game));
  gl::Recorder recorder(host, gl::FOLDER, header_for(host));
  const sim::GameResult r = sim::play_game_on(host, setup_for(game, quick), game, false, &recorder);
  if (!r.finished) return {};
  recorder.finish();
  return take_log(recorder);
}

// A whole game of keys mashed at random (the soak's player), recorded.
std::string record_random_game(uint64_t game) {
  log_folder();
  pf::HeadlessBackend host(sim::start_time(game), pf::Date{1987, 10, 4});
  host.set_key_source(RandomKeys(game));
  gl::Recorder recorder(host, gl::FOLDER, header_for(host));
  pf::set_backend(&recorder);
  pf::reset_platform_state();
  RESET_GAME_STATE();
  bool finished = false;
  try {
    RUN_GAME();
    finished = true;
  } catch (const std::exception&) {
  }
  SOURCE.close();
  pf::set_backend(nullptr);
  if (!finished) return {};
  recorder.finish();
  return take_log(recorder);
}

// The logs of a few whole games, recorded once.
const std::vector<std::string>& whole_logs() {
  static const std::vector<std::string> logs = [] {
    std::vector<std::string> out;
    for (uint64_t g = 0; out.size() < 16 && g < 64; ++g) {
      std::string bytes = record_coach_game(g, false);
      if (!bytes.empty()) out.push_back(std::move(bytes));
    }
    return out;
  }();
  return logs;
}

// --verify of a whole game: read, played back headless, checked to its end.
void BM_LogVerifyWholeGame(benchmark::State& state) {
  const std::vector<std::string>& logs = whole_logs();
  size_t i = 0;
  double bytes = 0;
  for (auto _ : state) {
    const VERIFIED_TYPE v = VERIFY_GAME_LOG(logs[i % logs.size()]);
    if (!v.PLAYED) state.SkipWithError(v.TEXT.c_str());
    bytes += static_cast<double>(logs[i % logs.size()].size());
    ++i;
  }
  state.counters["log bytes"] = benchmark::Counter(bytes / static_cast<double>(i));
}
BENCHMARK(BM_LogVerifyWholeGame)->Unit(benchmark::kMillisecond);

// The game from its first key, as the program starts it.
void play_from_the_start() {
  pf::reset_platform_state();
  RESET_GAME_STATE();
  RUN_GAME();
}

// Where a log's game stands when its records stop after the first `count`.
int quarter_after(const gl::Log& whole, size_t count) {
  gl::Log cut = whole;
  cut.records.resize(count);
  cut.finished = false;
  pf::HeadlessBackend headless;
  gl::Replay replay(cut, headless, gl::Replay::Mode::VERIFY);
  pf::set_backend(&replay);
  int quarter = 0;
  try {
    play_from_the_start();
  } catch (const gl::LogEnded&) {
    quarter = QUARTER;
  } catch (const std::exception&) {
  }
  SOURCE.close();
  pf::set_backend(nullptr);
  return quarter;
}

// A log's bytes up to its record `count`, and half of the next one, as a
// kill in the middle of a write leaves it.
std::string cut_log(const gl::Log& log, size_t count) {
  gl::Writer writer;
  std::string bytes = gl::Writer::start(log.header);
  for (size_t i = 0; i < count; ++i) bytes += writer.encode(log.records[i]);
  const std::string next = writer.encode(log.records[count]);
  return bytes + next.substr(0, next.size() / 2);
}

struct CutLog {
  std::string bytes;
  size_t records = 0, of = 0;
  uint64_t last_key_test = 0;
};

// The whole logs cut in the middle of their third quarter.
const std::vector<CutLog>& third_quarter_logs() {
  static const std::vector<CutLog> cuts = [] {
    std::vector<CutLog> out;
    for (const std::string& bytes : whole_logs()) {
      const gl::ReadResult whole = gl::read(bytes);
      const size_t n = whole.log.records.size();
      // The first record in the third quarter and the first in the fourth.
      const auto first_in = [&](int quarter) {
        size_t lo = 1, hi = n;
        while (lo < hi) {
          const size_t mid = lo + (hi - lo) / 2;
          const int q = quarter_after(whole.log, mid);
          if (q != 0 && q < quarter)
            lo = mid + 1;
          else
            hi = mid;
        }
        return lo;
      };
      const size_t at = (first_in(3) + first_in(4)) / 2;
      if (quarter_after(whole.log, at) != 3) continue;
      uint64_t last_key = 0;
      for (size_t i = 0; i < at; ++i)
        if (whole.log.records[i].kind == gl::Kind::KEY) last_key = whole.log.records[i].test;
      out.push_back({cut_log(whole.log, at), at, n, last_key});
    }
    return out;
  }();
  return cuts;
}

// The live host of a resumed game: the benchmark stops at the first page it
// is shown.
struct LiveScreen {};
class LiveHost : public pf::HeadlessBackend {
 public:
  void present(const uint8_t*, int) override { throw LiveScreen{}; }
};

// From the player's Y to the live screen: the log played unseen up to its
// end, the recorder opened on it (its half-written last record cut), and the
// screen handed to the live host.
void BM_LogResumeToLiveScreen(benchmark::State& state) {
  const std::vector<CutLog>& cuts = third_quarter_logs();
  if (cuts.empty()) {
    state.SkipWithError("no log cut in the third quarter");
    return;
  }
  const std::string path = (log_folder() / gl::FOLDER / "resumed.log").string();
  fs::create_directories(log_folder() / gl::FOLDER);
  size_t i = 0;
  double records = 0, live = 0, behind = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const CutLog& cut = cuts[i++ % cuts.size()];
    std::ofstream(path, std::ios::binary | std::ios::trunc) << cut.bytes;
    const gl::ReadResult read = gl::read(cut.bytes);
    LiveHost host;
    std::unique_ptr<gl::Recorder> recorder;
    state.ResumeTiming();

    gl::Replay replay(read.log, host, gl::Replay::Mode::RESUME);
    replay.set_go_live([&](uint64_t tests) -> pf::Backend& {
      behind += static_cast<double>(tests - cut.last_key_test);
      recorder = std::make_unique<gl::Recorder>(host, path, read, tests);
      return *recorder;
    });
    pf::set_backend(&replay);
    try {
      play_from_the_start();
    } catch (const LiveScreen&) {
      live += 1;
    }

    state.PauseTiming();
    SOURCE.close();
    pf::set_backend(nullptr);
    records += static_cast<double>(cut.records) / static_cast<double>(cut.of);
    state.ResumeTiming();
  }
  if (live != static_cast<double>(i)) state.SkipWithError("a resumed game never went live");
  state.counters["share of the log"] = benchmark::Counter(records / static_cast<double>(i));
  // Key tests from the log's last key to the live screen.
  state.counters["tests after"] = benchmark::Counter(behind / static_cast<double>(i));
}
BENCHMARK(BM_LogResumeToLiveScreen)->Unit(benchmark::kMillisecond);

// At the start, before the question: the same logs played headless to their
// end for the standing the question gives.
void BM_LogStandingOfCutLog(benchmark::State& state) {
  const std::vector<CutLog>& cuts = third_quarter_logs();
  std::vector<gl::ReadResult> reads;
  for (const CutLog& cut : cuts) reads.push_back(gl::read(cut.bytes));
  size_t i = 0;
  for (auto _ : state) {
    const gl::Log& log = reads[i++ % reads.size()].log;
    if (quarter_after(log, log.records.size()) != 3)
      state.SkipWithError("not in the third quarter");
  }
}
BENCHMARK(BM_LogStandingOfCutLog)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Whole games' logs: their largest and median sizes, and their key records.
void log_sizes(benchmark::State& state, const std::vector<std::string>& logs) {
  std::vector<double> sizes, keys, file_bytes;
  for (const std::string& bytes : logs) {
    const gl::ReadResult r = gl::read(bytes);
    if (r.status != gl::ReadResult::WHOLE || !r.log.finished) {
      state.SkipWithError("a recorded log does not read back whole");
      return;
    }
    sizes.push_back(static_cast<double>(bytes.size()));
    // The bytes of the file records, framing included, as the writer puts them.
    gl::Writer writer;
    double files = 0;
    for (const gl::Record& rec : r.log.records) {
      const size_t n = writer.encode(rec).size();
      if (rec.kind == gl::Kind::FILE) files += static_cast<double>(n);
    }
    file_bytes.push_back(files);
    keys.push_back(static_cast<double>(
        std::count_if(r.log.records.begin(), r.log.records.end(),
                      [](const gl::Record& rec) { return rec.kind == gl::Kind::KEY; })));
  }
  state.counters["games"] = static_cast<double>(sizes.size());
  state.counters["max bytes"] = *std::max_element(sizes.begin(), sizes.end());
  state.counters["median bytes"] = median(sizes);
  state.counters["median keys"] = median(keys);
  state.counters["max keys"] = *std::max_element(keys.begin(), keys.end());
  state.counters["median file bytes"] = median(file_bytes);
}

// state.range(0): 0 the coach pausing like a person, 1 at once, 2 keys mashed.
void BM_LogSize(benchmark::State& state) {
  const int64_t games = state.range(1);
  for (auto _ : state) {
    std::vector<std::string> logs;
    for (int64_t g = 0; g < games; ++g) {
      std::string bytes = state.range(0) == 2
                              ? record_random_game(static_cast<uint64_t>(g))
                              : record_coach_game(static_cast<uint64_t>(g), state.range(0) == 1);
      if (!bytes.empty()) logs.push_back(std::move(bytes));
    }
    state.PauseTiming();
    log_sizes(state, logs);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LogSize)
    ->ArgNames({"keys", "games"})
    ->Args({0, 500})
    ->Args({1, 500})
    ->Args({2, 500})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A host that always has a key and shows nothing: what is timed is the call
// itself and what the recorder adds to it.
class KeyTap : public pf::HeadlessBackend {
 public:
  bool key_waiting() override { return true; }
  int take_key() override { return 'A'; }
  void present(const uint8_t*, int) override { benchmark::ClobberMemory(); }
};

// A recorder whose log is open in the game folder, as after the clubs are named.
std::unique_ptr<gl::Recorder> open_recorder(pf::Backend& inner, const fs::path& folder) {
  auto recorder =
      std::make_unique<gl::Recorder>(inner, (folder / gl::FOLDER).string(), header_for(inner));
  recorder->game_named("Ironclads", "Kestrels");
  return recorder;
}

// state.range(0): 0 the host alone, 1 through a recorder writing its log into
// the game folder (under /tmp).
void BM_LogKeyRead(benchmark::State& state) {
  KeyTap tap;
  std::unique_ptr<gl::Recorder> recorder;
  if (state.range(0) != 0) recorder = open_recorder(tap, log_folder());
  pf::Backend& backend = recorder ? static_cast<pf::Backend&>(*recorder) : tap;
  int sum = 0;
  for (auto _ : state) {
    // A key test that finds the key, the read, and the page it changes.
    sum += backend.key_waiting();
    sum += backend.take_key();
    backend.present(nullptr, 80);
  }
  benchmark::DoNotOptimize(sum);
  if (recorder) {
    const std::string path = recorder->path();
    recorder.reset();
    fs::remove(path);
  }
}
BENCHMARK(BM_LogKeyRead)->ArgName("log")->Arg(0)->Arg(1);

// A key test that finds nothing (the game makes thousands a play).
void BM_LogKeyTest(benchmark::State& state) {
  pf::HeadlessBackend quiet;
  std::unique_ptr<gl::Recorder> recorder;
  if (state.range(0) != 0) recorder = open_recorder(quiet, log_folder());
  pf::Backend& backend = recorder ? static_cast<pf::Backend&>(*recorder) : quiet;
  int sum = 0;
  for (auto _ : state) sum += backend.key_waiting();
  benchmark::DoNotOptimize(sum);
  if (recorder) {
    const std::string path = recorder->path();
    recorder.reset();
    fs::remove(path);
  }
}
BENCHMARK(BM_LogKeyTest)->ArgName("log")->Arg(0)->Arg(1);

}  // namespace
