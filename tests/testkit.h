// Shared test fixture: a clean game state on the headless backend, with
// helpers to read the screen and to script keys.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/variable.h"
#include "platform/headless.h"

// One draw of RANDOM(n) whose result must lie in lo..hi.
struct Draw {
  int n;
  int lo;
  int hi;
};
inline Draw draw_is(int n, int value) { return {n, value, value}; }
inline Draw draw_in(int n, int lo, int hi) { return {n, lo, hi}; }

// True when the draws from seed satisfy every condition in order; the
// generator is left as it was.
bool draws_fit(uint32_t seed, const std::vector<Draw>& draws);
// Leaves the generator on the first seed, from 0 upwards, whose next draws
// satisfy every condition in order.
void seed_draws(const std::vector<Draw>& draws);

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Text of screen row r (1..25) of page 0, as CP437 bytes.
  std::string row(int r) const;
  // Characters columns c1..c2 (1-based, inclusive) of row r of page 0.
  std::string cells(int r, int c1, int c2) const;
  uint8_t attr(int column, int r) const;
  uint8_t chr(int column, int r) const;
  void keys(const std::string& text, uint64_t at_ms = 0);
  void key(int code, uint64_t at_ms = 0);
  // Sets the generator so that the next RANDOM(n) returns value.
  static void seed_for_next(int n, int value) { seed_draws({draw_is(n, value)}); }
  // Runs in a fresh temporary folder holding copies of the shipped assets
  // (screen images, season files); the test's current directory until TearDown.
  void enter_game_folder();
  // Puts a fresh backend of type B, made from args, in place of the current
  // one and returns it.
  template <class B, class... Args>
  B* use_host(Args&&... args) {
    auto backend = std::make_unique<B>(std::forward<Args>(args)...);
    B* made = backend.get();
    host = std::move(backend);
    pf::set_backend(host.get());
    return made;
  }
  // The two sides' names, goal lines, kick-off spots, directions, colours and
  // markers as team selection leaves them.
  static void set_up_sides(const std::string& team1, const std::string& team2);
  // The side has the ball at the spot, first and ten.
  static void give_ball(POSSESSION_TYPE side, int16_t spot);

  std::unique_ptr<pf::HeadlessBackend> host;
  std::filesystem::path old_dir;
  std::filesystem::path game_dir;
};

// Path of the source tree (for the shipped assets).
std::filesystem::path source_dir();
