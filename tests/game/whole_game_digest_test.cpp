// Whole games as a fingerprint of everything the game does: a fixed set of
// headless games, keys from seeded generators, each reduced to one digest of
// every screen it presented, every tone change with its virtual time and the
// bytes of the Record file. Any change to a page, a sound or the record moves
// a digest; a change meant to leave the game as it is must leave them all.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/console.h"
#include "tests/soak/random_keys.h"
#include "tests/testkit.h"

namespace {

// FNV-1a, 64 bits.
class Digest {
 public:
  void add(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
  }
  void add(uint64_t number) { add(&number, sizeof number); }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

// Folds every change of the presented page (with its time and mode) and every
// tone change into a digest. A page presented again unchanged adds nothing:
// the game presents at each of its waits, thousands of times a play.
class DigestBackend : public pf::HeadlessBackend {
 public:
  using pf::HeadlessBackend::HeadlessBackend;
  void present(const uint8_t* page, int columns) override {
    if (columns != presented_columns() ||
        std::memcmp(page, presented().data(), pf::PAGE_BYTES) != 0) {
      digest.add(now_ms());
      digest.add(static_cast<uint64_t>(columns));
      digest.add(page, pf::PAGE_BYTES);
    }
    pf::HeadlessBackend::present(page, columns);
  }
  void tone(int hz) override {
    digest.add(now_ms());
    digest.add(static_cast<uint64_t>(hz));
  }
  void stop_tone() override { tone(0); }
  Digest digest;
};

// What the games went through, so that the set of games is known to reach
// every kind of play and the rarer turns of a game.
struct Reached {
  std::set<int> plays;  // OPLAY at the end of a cycle
  std::set<int> sides_with_ball;
  bool triple_option = false;
  bool wishbone_option = false;
  bool penalty = false;
  bool time_out = false;
};
Reached* reached = nullptr;

void note_cycle(bool starting) {
  if (starting) return;
  reached->plays.insert(OPLAY);
  reached->sides_with_ball.insert(POSSESSION);
  if (TRIPLE) reached->triple_option = true;
  if (WB) reached->wishbone_option = true;
  if (PENALTY > 0) reached->penalty = true;
  for (int column : {45, 71})
    if (pf::page_char(0, column, 4) < '3') reached->time_out = true;
}

constexpr uint64_t GAMES = 40;

// The digests of games 0 to 39, as the game plays them now.
constexpr uint64_t EXPECTED[GAMES] = {
    0x7c55ff3a20a87109ull, 0x894e775a44d55c0cull, 0x8ab244c9bb3f4e13ull, 0x4eec633ce0dbb090ull,
    0xa0935484e5a12f2bull, 0x4c9e4efe227a4f6full, 0x53165df3493c7ff7ull, 0xf2cf886712001cfaull,
    0x1549d5acd0f9c96eull, 0x69948e51116ea8abull, 0x4360092390262740ull, 0x301e91bcbd97a014ull,
    0x82a91a920af2a596ull, 0xa2de18ce932d286cull, 0x707e3cc0e0ac05d3ull, 0x4db48445e24b959full,
    0x20aea4ff036b8556ull, 0x4bc1517cf0081e87ull, 0xe9002894f9e1602eull, 0xdd6efd0b3715f4f7ull,
    0x5380673c3c66a973ull, 0x445089505c0fe61cull, 0x782b650cfd2f8740ull, 0x6cafd03951dca2abull,
    0x2ba203c0fd60e5a6ull, 0xdc96969f51c22a1eull, 0x404bb6adfe5a7298ull, 0xe257f505704be9aaull,
    0x36146bb17e7fec6eull, 0x974a863a3db71259ull, 0x6caaf19c685b0816ull, 0x9862609697ab205cull,
    0x11e3440f91a6a99cull, 0x7726d5d60e82567aull, 0xcb8cc933043a5441ull, 0xf3ac5ce5d44dbbf3ull,
    0xea56c38974e68b98ull, 0xbbd60e8cd52f584aull, 0x1760642ecb1f27b0ull, 0xa6782bebc8491cccull,
};

class WholeGameDigest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    enter_game_folder();
  }
  void TearDown() override {
    PLAY_CYCLE_WATCH = nullptr;
    reached = nullptr;
    GameTest::TearDown();
  }

  uint64_t play_game(uint64_t seed) {
    auto backend = std::make_unique<DigestBackend>(start_time_for(seed), pf::Date{1987, 10, 4});
    DigestBackend* digesting = backend.get();
    host = std::move(backend);
    pf::set_backend(host.get());
    pf::reset_platform_state();
    RESET_GAME_STATE();
    SOURCE.close();
    host->set_key_source(RandomKeys(seed));
    std::filesystem::remove("Record");
    RUN_GAME();
    std::ifstream in("Record", std::ios::binary);
    const std::string record{std::istreambuf_iterator<char>(in), {}};
    digesting->digest.add(record.data(), record.size());
    return digesting->digest.value();
  }
};

class WholeGameDigestShard : public WholeGameDigest, public ::testing::WithParamInterface<int> {};

// Four shards of ten games, which the test runner spreads over the cores.
constexpr int SHARDS = 4;
constexpr uint64_t GAMES_PER_SHARD = GAMES / SHARDS;

TEST_P(WholeGameDigestShard, EveryScreenSoundAndRecordStaysAsItWas) {
  Reached seen;
  reached = &seen;
  PLAY_CYCLE_WATCH = note_cycle;
  const uint64_t first = static_cast<uint64_t>(GetParam()) * GAMES_PER_SHARD;
  std::string table;
  bool same = true;
  for (uint64_t seed = first; seed < first + GAMES_PER_SHARD; ++seed) {
    const uint64_t actual = play_game(seed);
    same = same && actual == EXPECTED[seed];
    EXPECT_EQ(actual, EXPECTED[seed]) << "game " << seed;
    char line[32];
    std::snprintf(line, sizeof line, "0x%016" PRIx64 "ull,%s", actual, seed % 4 == 3 ? "\n" : " ");
    table += line;
  }
  if (!same)
    ADD_FAILURE() << "digests of games " << first << " on as the game plays now:\n" << table;

  // Each shard's games reach every play of the repertoire (rows 26 to 28 are
  // options that become a run or a pass), both sides' offense, penalties and
  // time outs.
  for (int play = 1; play <= 34; ++play) {
    const bool option_row = play >= 26 && play <= 28;
    if (!option_row) {
      EXPECT_TRUE(seen.plays.count(play)) << "play " << play;
    }
  }
  EXPECT_TRUE(seen.triple_option);
  EXPECT_TRUE(seen.wishbone_option);
  EXPECT_EQ(seen.sides_with_ball.size(), 2u);
  EXPECT_TRUE(seen.penalty);
  EXPECT_TRUE(seen.time_out);
}

INSTANTIATE_TEST_SUITE_P(Shards, WholeGameDigestShard, ::testing::Range(0, SHARDS));

}  // namespace
