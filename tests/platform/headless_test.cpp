/*
 * Pins down the backend that replaces screen, keyboard and clock with scripted keys and virtual
 * time. Scripted keys come first, then those of an optional key source, and the clock moves on as
 * code sleeps, delays or blocks on a key. When no scripted key is left to come, waiting past a
 * poll limit throws ScriptExhausted, so an endless input loop ends instead of hanging. A test that
 * installs its own backend puts the fixture's one back before its local object goes out of scope.
 */
#include "platform/headless.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "tests/testkit.h"

namespace {

class HeadlessTest : public GameTest {};

TEST_F(HeadlessTest, BlockingReadWithAnEmptyScriptThrowsAtOnce) {
  EXPECT_THROW(pf::read_key(), pf::ScriptExhausted);
  keys("a");
  EXPECT_EQ(pf::read_key(), 'a');
  EXPECT_THROW(pf::read_key(), pf::ScriptExhausted);
  EXPECT_THROW(pf::read_number_line(), pf::ScriptExhausted);
}

TEST_F(HeadlessTest, EndlessPollingAfterTheScriptThrows) {
  host->set_poll_limit_ms(1000);
  keys("a");
  pf::read_key();
  // A play-clock style loop: poll, then wait a little.
  uint64_t polled_ms = 0;
  EXPECT_THROW(
      {
        for (;;) {
          if (pf::key_pressed()) pf::read_key();
          pf::delay(10);
          polled_ms += 10;
        }
      },
      pf::ScriptExhausted);
  // The delay that throws skips the addition after it, so in steps of 10 the total can be 1000,
  // 1010 or 1020.
  EXPECT_GT(polled_ms, 990u);
  EXPECT_LE(polled_ms, 1020u);
}

TEST_F(HeadlessTest, PollingWhileScriptKeysAreStillAheadNeverThrows) {
  host->set_poll_limit_ms(100);
  keys("z", 5000);
  int polls = 0;
  while (!pf::key_pressed()) {
    pf::delay(10);
    ++polls;
  }
  // 5000 ms in steps of 10 makes 500 polls, far past the limit of 100, which does not run while a
  // scripted key is ahead.
  EXPECT_EQ(polls, 500);
  EXPECT_EQ(pf::read_key(), 'z');
}

TEST_F(HeadlessTest, PushingKeysAfterExhaustionRestartsThePollLimit) {
  host->set_poll_limit_ms(100);
  pf::delay(90);
  keys("q");
  pf::delay(90);
  EXPECT_EQ(pf::read_key(), 'q');
  // The count starts again when q is taken at 180 ms: 90 more stays within 100, and a further 20
  // makes 110.
  EXPECT_NO_THROW(pf::delay(90));
  EXPECT_THROW(pf::delay(20), pf::ScriptExhausted);
}

TEST_F(HeadlessTest, ScriptedKeysBecomeAvailableAtTheirTime) {
  keys("a", 100);
  keys("b", 50);  // already due once a has been taken at 100
  keys("c", 300);
  EXPECT_FALSE(host->key_waiting());
  // One millisecond short of the due time; the key must appear at 100 exactly.
  host->sleep_ms(99);
  EXPECT_FALSE(host->key_waiting());
  host->sleep_ms(1);
  EXPECT_TRUE(host->key_waiting());
  EXPECT_EQ(host->take_key(), 'a');
  EXPECT_TRUE(host->key_waiting());
  EXPECT_EQ(host->take_key(), 'b');
  EXPECT_EQ(host->now_ms(), 100u);
  EXPECT_EQ(host->keys_left(), 1u);
  EXPECT_EQ(host->take_key(), 'c');
  EXPECT_EQ(host->now_ms(), 300u) << "a blocking read advances the clock to the key";
  EXPECT_EQ(host->keys_left(), 0u);
}

TEST_F(HeadlessTest, KeySourceFeedsKeysWhenTheScriptIsEmpty) {
  keys("s");
  std::vector<uint64_t> asked;
  host->set_key_source([&](uint64_t now) -> std::optional<int> {
    asked.push_back(now);
    if (now < 40) return std::nullopt;
    return pf::EXTENDED + pf::SCAN_F1;
  });
  EXPECT_EQ(pf::read_key(), 's');
  EXPECT_TRUE(asked.empty()) << "the script comes first";
  // The clock is still at 0, before the 40 ms at which the source has a key, and polling does not
  // wait for it.
  EXPECT_FALSE(pf::key_pressed());
  EXPECT_EQ(pf::read_key(), 0) << "a blocking read waits on the source";
  EXPECT_EQ(pf::read_key(), pf::SCAN_F1);
  EXPECT_GE(host->now_ms(), 40u);
}

TEST_F(HeadlessTest, KeySourceThatNeverAnswersEndsAtThePollLimit) {
  host->set_poll_limit_ms(500);
  host->set_key_source([](uint64_t) { return std::optional<int>(); });
  EXPECT_THROW(pf::read_key(), pf::ScriptExhausted);
  // The limit is checked as the read waits in steps, so a small overshoot past 500 is allowed.
  EXPECT_LE(host->now_ms(), 520u);
}

TEST_F(HeadlessTest, TimeOfDayFollowsTheVirtualClock) {
  // Starts 50 ms before midnight, so the two short delays below carry through every field of the
  // time.
  pf::HeadlessBackend clock_host({23, 59, 59, 95}, {1991, 10, 5});
  pf::set_backend(&clock_host);
  pf::TimeOfDay t = pf::time_of_day();
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.hundredth, 95);
  clock_host.set_poll_limit_ms(UINT64_MAX);  // no keys are wanted here
  pf::delay(49);                             // 4.9 hundredths: only whole hundredths count
  EXPECT_EQ(pf::time_of_day().hundredth, 99);
  pf::delay(1);
  t = pf::time_of_day();
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(t.hundredth, 0);
  pf::delay(3723450);  // 1 h 2 min 3.45 s
  t = pf::time_of_day();
  EXPECT_EQ(t.hour, 1);
  EXPECT_EQ(t.minute, 2);
  EXPECT_EQ(t.second, 3);
  EXPECT_EQ(t.hundredth, 45);
  // The date stays as given, although the clock has passed midnight.
  pf::Date d = pf::today();
  EXPECT_EQ(d.year, 1991);
  EXPECT_EQ(d.month, 10);
  EXPECT_EQ(d.day, 5);
  pf::set_backend(host.get());
}

TEST_F(HeadlessTest, PresentCopiesThePageAndPageReadersSeeTheConsole) {
  pf::write("live");
  pf::delay(1);
  pf::write("X");
  EXPECT_EQ(host->presented()[0], 'l');
  // A cell is two bytes with the character first, so index 8 is the fifth cell, the one right
  // after "live".
  EXPECT_EQ(host->presented()[8], ' ') << "the copy was taken before the X";
  EXPECT_EQ(pf::page_row(0, 1).substr(0, 5), "liveX");
  EXPECT_EQ(pf::page_row(0, 1).size(), 80u);
}

}  // namespace
