// A key source that says when it will next have a key is not asked before
// then, and the game sees the same keys at the same virtual times as with a
// source asked at every look.
#include <optional>
#include <vector>

#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "tests/testkit.h"

namespace {

class HeadlessSourceTest : public GameTest {};

// A source that has a key at each of the given times, and (when hinting)
// tells the backend when its next key is due.
struct TimedSource {
  std::vector<uint64_t> due;
  size_t next = 0;
  int asked = 0;
  pf::HeadlessBackend* hint_to = nullptr;
  std::optional<int> operator()(uint64_t now) {
    ++asked;
    std::optional<int> k;
    if (next < due.size() && now >= due[next]) k = 'a' + static_cast<int>(next++);
    if (hint_to) hint_to->key_source_quiet_until(next < due.size() ? due[next] : UINT64_MAX);
    return k;
  }
};

// Polls for keys with short waits and blocks for others; returns each key
// with the virtual time it was taken at.
std::vector<std::pair<int, uint64_t>> play(pf::HeadlessBackend& host, TimedSource& source) {
  host.set_key_source([&](uint64_t now) { return source(now); });
  std::vector<std::pair<int, uint64_t>> got;
  for (int i = 0; i < 2; ++i) {
    while (!pf::key_pressed()) pf::delay(18);
    got.emplace_back(pf::read_key(), host.now_ms());
  }
  got.emplace_back(pf::read_key(), host.now_ms());  // blocks
  host.set_key_source(nullptr);
  return got;
}

TEST_F(HeadlessSourceTest, AQuietSourceIsAskedLessAndGivesTheSameKeysAtTheSameTimes) {
  const std::vector<uint64_t> due = {100, 1000, 1733};
  TimedSource plain{due};
  const auto want = play(*host, plain);

  pf::reset_platform_state();
  pf::HeadlessBackend second;
  pf::set_backend(&second);
  TimedSource hinted{due};
  hinted.hint_to = &second;
  EXPECT_EQ(play(second, hinted), want);
  EXPECT_LT(hinted.asked * 5, plain.asked) << "asked " << hinted.asked << " and " << plain.asked;
  pf::set_backend(host.get());
}

TEST_F(HeadlessSourceTest, ANewSourceForgetsTheLastOnesQuietTime) {
  host->key_source_quiet_until(UINT64_MAX);
  host->set_key_source([](uint64_t) { return std::optional<int>('k'); });
  EXPECT_TRUE(pf::key_pressed());
  EXPECT_EQ(pf::read_key(), 'k');
}

}  // namespace
