// Writes the seed logs of fuzz_game_log into the folder given
// (tests/fuzz/corpus/game_log): small logs of every record kind put by the
// log's own Writer, one cut in a record, one of a newer version, and whole
// games recorded as the program records them, keys mashed at random.
//   <fuzz build>/tests/fuzz/make_game_log_corpus <source>/tests/fuzz/corpus/game_log
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/variable.h"
#include "game/game.h"
#include "platform/headless.h"
#include "platform/log/game_log.h"
#include "platform/log/log_folder.h"
#include "platform/log/recorder.h"
#include "tests/soak/random_keys.h"

namespace {

namespace fs = std::filesystem;
namespace gl = pf::gamelog;

gl::Header header() {
  gl::Header h;
  h.started = {1987, 10, 4};
  h.hour = 14;
  h.minute = 32;
  h.edition = "terminal";
  h.program = "1.0.0";
  return h;
}

// One record of every kind a game writes, in a game's order.
std::string every_kind(gl::Writer& w) {
  std::string out = gl::Writer::start(header());
  gl::Record time(gl::Kind::TIME);
  time.time = {14, 32, 7, 55};
  out += w.encode(time);
  gl::Record date(gl::Kind::DATE);
  date.date = {1987, 10, 4};
  out += w.encode(date);
  gl::Record image(gl::Kind::FILE);
  image.name = "ScoreBd";
  image.bytes = std::string(40, '\xB0');
  out += w.encode(image);
  out += w.encode(image);  // read again: a reference to the first
  gl::Record missing(gl::Kind::FILE);
  missing.name = "Left.Fld";
  missing.error = 2;
  out += w.encode(missing);
  gl::Record listing(gl::Kind::LISTING);
  listing.name = "19*.*";
  listing.names = {"1986.tms", "1987.tms"};
  out += w.encode(listing);
  gl::Record season(gl::Kind::FILE);
  season.name = "1986.tms";
  season.bytes = "86 Ironclads\r\n6\r\n7\r\n";
  out += w.encode(season);
  for (const auto& [test, key] : {std::pair{3, ' '}, {9, 'A'}, {9, '1'}, {12, 13}}) {
    gl::Record k(gl::Kind::KEY);
    k.test = static_cast<uint64_t>(test);
    k.key = key;
    out += w.encode(k);
  }
  gl::Record extended(gl::Kind::KEY);
  extended.test = 40;
  extended.key = pf::EXTENDED + 59;
  out += w.encode(extended);
  gl::Record names(gl::Kind::NAMES);
  names.names = {"86 Ironclads", "87 Gulls"};
  out += w.encode(names);
  return out;
}

void put(const fs::path& folder, const char* name, const std::string& bytes) {
  std::ofstream(folder / name, std::ios::binary) << bytes;
  std::printf(
      "%-16s %6zu bytes: %s\n", name, bytes.size(),
      gl::read(bytes).status == gl::ReadResult::WHOLE ? "whole" : gl::read(bytes).why.c_str());
}

// A whole game of random keys, recorded; empty when it did not end.
std::string recorded_game(uint64_t seed) {
  pf::HeadlessBackend host(pf::TimeOfDay{static_cast<int>(seed % 24), 5, 0, 0},
                           pf::Date{1987, 10, 4});
  host.set_key_source(RandomKeys(seed));
  gl::Recorder recorder(host, gl::FOLDER, header());
  pf::set_backend(&recorder);
  pf::reset_platform_state();
  RESET_GAME_STATE();
  bool ended = false;
  try {
    RUN_GAME();
    ended = true;
  } catch (const std::exception&) {
  }
  SOURCE.close();
  pf::set_backend(nullptr);
  if (!ended) return {};
  recorder.finish();
  std::string bytes;
  gl::read_whole(recorder.path(), &bytes);
  fs::remove(recorder.path());
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_game_log_corpus FOLDER\n");
    return 2;
  }
  const fs::path out = fs::absolute(argv[1]);
  fs::create_directories(out);

  gl::Writer w;
  const std::string open = every_kind(w);
  put(out, "header_only", gl::Writer::start(header()));
  put(out, "every_kind", open);
  put(out, "finished", open + w.encode(gl::Record(gl::Kind::END)));
  gl::Writer aside;
  const std::string set_aside = every_kind(aside) + aside.encode(gl::Record(gl::Kind::SET_ASIDE));
  put(out, "set_aside", set_aside);
  put(out, "cut_in_a_record", open.substr(0, open.size() - 5));
  std::string newer = gl::Writer::start(header());
  newer.replace(gl::MAGIC.size(), 1, "2");
  put(out, "newer_version", newer);

  // The games play in a folder of their own with the shipped files.
  const fs::path assets = fs::path(GRIDVANE_SOURCE_DIR) / "assets";
  const fs::path folder = fs::temp_directory_path() / "gridvane-log-corpus";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* name : {"1986.tms", "1987.tms", "1988.tms", "Left.Fld", "Right.Fld", "ScoreBd"})
    fs::copy_file(assets / name, folder / name);
  fs::current_path(folder);
  // The smallest of a few games, whole and cut in the middle at a record's end.
  std::string game;
  for (uint64_t seed = 0; seed < 20; ++seed) {
    const std::string bytes = recorded_game(seed);
    if (!bytes.empty() && (game.empty() || bytes.size() < game.size())) game = bytes;
  }
  fs::current_path(out);
  fs::remove_all(folder);
  if (game.empty()) {
    std::fprintf(stderr, "make_game_log_corpus: no game ended\n");
    return 1;
  }
  put(out, "whole_game", game);
  put(out, "unfinished_game",
      game.substr(0, gl::read(game.substr(0, game.size() / 2)).whole_bytes));
  return 0;
}
