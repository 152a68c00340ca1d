/*
 * Checks that tone changes are logged with their virtual times and that a delay presents the
 * screen.
 */
#include "platform/speaker.h"

#include "platform/console.h"
#include "tests/testkit.h"

namespace {

class SpeakerTest : public GameTest {};

TEST_F(SpeakerTest, RecordsToneChangesAtTheirVirtualTimes) {
  pf::sound(440);
  pf::delay(100);
  pf::sound(18);  // too low for the speaker: ignored, the 440 Hz tone goes on
  pf::sound(0);
  pf::sound(-3);
  pf::delay(50);
  pf::sound(19);
  pf::delay(25);
  pf::nosound();
  pf::delay(200);
  pf::sound(1000);
  // Seven calls leave four events: the 18, 0 and -3 at 100 ms add none, and the 440 Hz tone lasts
  // until 150.
  const std::vector<pf::ToneEvent> expected = {{0, 440}, {150, 19}, {175, 0}, {375, 1000}};
  ASSERT_EQ(host->tones().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(host->tones()[i].at_ms, expected[i].at_ms) << i;
    EXPECT_EQ(host->tones()[i].hz, expected[i].hz) << i;
  }
  EXPECT_EQ(host->now_ms(), 375u);
}

TEST_F(SpeakerTest, DelayPresentsTheScreenAndZeroWaitsNothing) {
  // Written straight into page memory, so it is left to the delay to present it.
  pf::page(0)[0] = 'Q';
  pf::delay(0);
  EXPECT_EQ(host->presented()[0], 'Q');
  EXPECT_EQ(host->now_ms(), 0u);
}

}  // namespace
