// A host blocks on input only in a loop of looks for a key.
#include "platform/terminal/key_poll.h"

#include <gtest/gtest.h>

namespace {

// The host blocks on input only in a loop of looks for a key with one short
// sleep between them and nothing else.
TEST(KeyPollWatch, APollingLoopBlocksAndEverythingElseDoesNot) {
  using pf::term::KeyPollWatch;
  struct Case {
    const char* what;
    int sleep_ms;
    bool other_between;  // a draw, a clock read or a clock step between looks
    int sleeps_between;
    bool blocks;
  } cases[] = {
      {"press any key: 10 ms between looks", 10, false, 1, true},
      {"the end screen: 20 ms", 20, false, 1, true},
      {"a tune's notes, 55 ms and up", 55, false, 1, false},
      {"the play clock: a step between looks", 18, true, 1, false},
      {"two waits between looks", 10, false, 2, false},
      {"looks with no wait between", 0, false, 0, false},
  };
  for (const Case& c : cases) {
    KeyPollWatch watch;
    bool blocked = false;
    for (int look = 0; look < 3 * KeyPollWatch::LOOKS_TO_BLOCK && !blocked; ++look) {
      blocked = watch.found_none();
      if (c.other_between) watch.other();
      for (int s = 0; s < c.sleeps_between; ++s) watch.slept(c.sleep_ms);
    }
    EXPECT_EQ(blocked, c.blocks) << c.what;
  }
}

TEST(KeyPollWatch, BlocksOnlyAfterSeveralLooksInARow) {
  pf::term::KeyPollWatch watch;
  int looks = 0;
  while (!watch.found_none()) {
    watch.slept(10);
    ++looks;
    if (looks == 2) watch.other();  // the game drew something: count again
  }
  EXPECT_EQ(looks, 2 + pf::term::KeyPollWatch::LOOKS_TO_BLOCK - 1);
}

}  // namespace
