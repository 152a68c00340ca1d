// Helpers for the game-flow tests: a headless backend that keeps every screen
// it presented, a clean game with two teams set up, keys at later virtual
// times, seeds for known draws, and scripted players that answer whatever the
// game asks.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/random.h"
#include "screen/scoreboard.h"
#include "tests/screen_log.h"
#include "tests/testkit.h"

inline std::string file_text(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline bool screen_holds(std::string_view text) {
  for (int r = 1; r <= 25; ++r)
    if (pf::page_row(0, r).find(text) != std::string::npos) return true;
  return false;
}

// A player at the keyboard: picks the given seasons and teams (letter of the
// year list, number in the team list) and answers every other prompt with a
// key drawn from its own generator, one key per moment of virtual time, so
// that a prompt passes over the keys it does not take.
class ScriptedPlayer {
 public:
  struct Choice {
    char year;  // letter of the year list
    int team;   // number in the team list
  };
  ScriptedPlayer(uint32_t seed, Choice player, Choice computer)
      : draw_(seed), player_(player), computer_(computer) {}

  // Called each time the game looks for a key, before it is answered.
  std::function<void()> on_ask;

  std::optional<int> operator()(uint64_t now) {
    if (on_ask) on_ask();
    if (now == last_) return std::nullopt;
    last_ = now;
    // A whole game takes a few thousand keys; far more means a prompt that
    // none of them answers, and the test fails instead of hanging.
    if (++given_ > 200000) throw std::runtime_error("the game kept asking for keys");
    if (!typed_.empty()) {
      const int key = typed_.front();
      typed_.erase(typed_.begin());
      return key;
    }
    const bool for_computer =
        screen_holds("for the computer's team") || screen_holds("Select the opposing team");
    const Choice& choice = for_computer ? computer_ : player_;
    if (screen_holds("The following years are available:")) return choice.year;
    if (screen_holds("  0  Get another year.")) {
      // An empty line first: the prompt may discard the first key it sees,
      // and an empty line is passed over.
      typed_.push_back(13);
      for (char digit : std::to_string(choice.team)) typed_.push_back(digit);
      typed_.push_back(13);
      const int key = typed_.front();
      typed_.erase(typed_.begin());
      return key;
    }
    static constexpr std::string_view KEYS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ12DKRLF+-hrdk";
    const uint32_t pick = draw_() % 200;
    if (pick == 0) return 27;  // now and then a time out
    return static_cast<uint8_t>(KEYS[pick % KEYS.size()]);
  }
  uint64_t keys_given() const { return given_; }

 private:
  std::minstd_rand draw_;
  Choice player_, computer_;
  std::vector<int> typed_;
  uint64_t last_ = UINT64_MAX;
  uint64_t given_ = 0;
};

// A clean game on a backend that logs its screens, with two teams set up as
// team selection leaves them, the ball with the player at midfield, first
// and ten, and the clock in the first quarter.
class FlowTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    use_backend(pf::TimeOfDay{12, 0, 0, 0}, pf::Date{2026, 12, 22});
    set_up_sides("86 Ironclads", "86 Gulls");
    give_ball(TEAM2, 60);
    QUARTER = 1;
    MINUTES = 10;
    SECONDS = 0;
    CTO() = '3';
    PTO() = '3';
  }
  // A fresh backend whose clock starts at the given time of day and date.
  void use_backend(pf::TimeOfDay start, pf::Date date) {
    screen = use_host<ScreenLog>(start, date);
  }
  // Keys one after another, each a second of virtual time after the one
  // before, the first a second from now: every prompt on the way (which may
  // discard what is waiting when it starts) is up before its key arrives.
  void answers(const std::string& text, uint64_t gap_ms = 1000) {
    uint64_t at = host->now_ms();
    for (char ch : text) host->push_key(static_cast<uint8_t>(ch), at += gap_ms);
  }
  bool shown(std::string_view text) const { return screen->shown(text); }

  ScreenLog* screen = nullptr;
};

// Answers whatever the game asks with the key decide() picks (from the screen,
// say), one key per moment of virtual time: a prompt that first discards
// waiting keys gets the next one.
inline void respond_with(pf::HeadlessBackend& host, std::function<int()> decide) {
  auto last = std::make_shared<uint64_t>(UINT64_MAX);
  auto given = std::make_shared<uint64_t>(0);
  host.set_key_source([decide, last, given](uint64_t now) -> std::optional<int> {
    if (*last == now) return std::nullopt;
    *last = now;
    // Far more keys than any play takes: a prompt no answer fits; fail, not hang.
    if (++*given > 1000000) throw std::runtime_error("the game kept asking for keys");
    return decide();
  });
}
