#include "screen/sounds.h"

#include <set>
#include <utility>
#include <vector>

#include "data/tunes.h"
#include "platform/keyboard.h"
#include "tests/testkit.h"

namespace {

// (ms after the sound began, Hz; 0 for a stop) for every tone change.
using Tones = std::vector<std::pair<uint64_t, int>>;

class Sounds : public GameTest {
 protected:
  // Plays a sound from a fresh start and returns its tone changes.
  Tones play(void (*sound)()) {
    host->clear_tones();
    start = host->now_ms();
    sound();
    Tones out;
    for (const pf::ToneEvent& t : host->tones()) out.emplace_back(t.at_ms - start, t.hz);
    return out;
  }
  uint64_t took() const { return host->now_ms() - start; }
  static int started(const Tones& tones) {
    int n = 0;
    for (const auto& t : tones) n += t.second != 0;
    return n;
  }
  uint64_t start = 0;
};

TEST_F(Sounds, Beep) {
  EXPECT_EQ(play(BEEP), (Tones{{0, 1000}, {25, 0}}));
  EXPECT_EQ(took(), 25u);
}

TEST_F(Sounds, Whistle) {
  Tones want;
  for (uint64_t blast = 0; blast < 9; ++blast) {
    want.emplace_back(22 * blast, 2800);
    want.emplace_back(22 * blast + 20, 0);
  }
  EXPECT_EQ(play(WHISTLE), want);
  EXPECT_EQ(took(), 198u);
}

TEST_F(Sounds, KickSound) {
  Tones want;
  for (int f = 405; f <= 445; ++f)
    for (int i = 0; i < 8; ++i)
      for (int hz : {f, f - 1, f + 1}) want.emplace_back(100, hz);
  want.emplace_back(100, 0);
  const Tones got = play(KICK_SOUND);
  EXPECT_EQ(got.size(), 985u);  // 984 tone changes and the stop
  EXPECT_EQ(got, want);
  EXPECT_EQ(took(), 100u);
}

TEST_F(Sounds, BugleTable) {
  const int want[11][2] = {{880, 120},  {1046, 60},  {1319, 60},  {1568, 120},
                           {1319, 120}, {1568, 120}, {1319, 120}, {1046, 120},
                           {784, 120},  {1046, 480}, {0, 0}};
  for (int j = 1; j <= 11; ++j) {
    EXPECT_EQ(BUGLE[j][FREQUENCY], want[j - 1][0]) << j;
    EXPECT_EQ(BUGLE[j][DURATION], want[j - 1][1]) << j;
  }
}

// Played legato: each note retunes the last, with a single stop at the end.
TEST_F(Sounds, BugleCall) {
  keys("xy");  // waiting before the call: thrown away, they do not cut it
  const Tones want{{0, 880},    {120, 1046}, {180, 1319}, {240, 1568}, {360, 1319}, {480, 1568},
                   {600, 1319}, {720, 1046}, {840, 784},  {960, 1046}, {1440, 0}};
  EXPECT_EQ(play(SOUND_BUGLE), want);
  EXPECT_EQ(took(), 1440u);
  EXPECT_FALSE(pf::key_pressed());
}

TEST_F(Sounds, KeyCutsTheBugleAfterTheCurrentNote) {
  key('k', host->now_ms() + 200);  // during the third note (180-240 ms)
  EXPECT_EQ(play(SOUND_BUGLE), (Tones{{0, 880}, {120, 1046}, {180, 1319}, {240, 0}}));
  ASSERT_TRUE(pf::key_pressed());
  EXPECT_EQ(pf::read_key(), 'k');
}

// Every table of the tune format: pitches from the listed set, lengths in
// multiples of 55 ms, a terminator, and nothing after it.
TEST_F(Sounds, TuneTables) {
  const std::set<int> pitches{440, 494, 523, 554, 587, 659, 698, 740, 784, 880, 988, 1046, 1175};
  const std::set<int> lengths{55, 110, 220, 330};
  const struct {
    const char* name;
    const MUSIC_ARRAY_TYPE& song;
    int terminator, rests, length_ms;
  } cases[] = {{"title", TITLE_SONG, 67, 1, 10560}, {"touchdown", TOUCHDOWN_SONG, 43, 0, 5335}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int rests = 0, length = 0;
    for (int j = 1; j < c.terminator; ++j) {
      const int hz = c.song[j][FREQUENCY], ms = c.song[j][DURATION];
      EXPECT_TRUE(hz == 0 || pitches.count(hz)) << j << ": " << hz;
      EXPECT_TRUE(lengths.count(ms)) << j << ": " << ms;
      rests += hz == 0;
      length += ms;
    }
    EXPECT_EQ(rests, c.rests);
    EXPECT_EQ(length, c.length_ms);
    for (int j = c.terminator; j <= 67; ++j) {
      EXPECT_EQ(c.song[j][FREQUENCY], 0) << j;
      EXPECT_EQ(c.song[j][DURATION], 0) << j;
    }
  }
  EXPECT_EQ(TITLE_SONG[49][FREQUENCY], 0);
  EXPECT_EQ(TITLE_SONG[49][DURATION], 110);
}

TEST_F(Sounds, TitleTuneThenTouchdownTune) {
  keys("q");  // waiting before: thrown away, the tune plays in full
  const Tones title = play(PLAY_MUSIC);
  EXPECT_EQ(took(), 10560u);
  EXPECT_EQ(started(title), 65);  // 66 notes, one of them a rest
  EXPECT_EQ(Tones(title.begin(), title.begin() + 6),
            (Tones{{0, 659}, {55, 0}, {55, 698}, {110, 0}, {110, 784}, {330, 0}}));
  // Every note is stopped before the next begins.
  for (size_t i = 0; i + 1 < title.size(); ++i) {
    if (title[i].second == 0) continue;
    EXPECT_EQ(title[i + 1].second, 0) << i;
  }
  EXPECT_EQ(title.back().second, 0);
  EXPECT_FALSE(pf::key_pressed());

  // Note 49 is 110 ms of silence between notes 48 and 50.
  uint64_t t = 0;
  for (int j = 1; j <= 48; ++j) t += static_cast<uint64_t>(TITLE_SONG[j][DURATION]);
  bool silent = true;
  for (const auto& e : title)
    if (e.first > t && e.first < t + 110 && e.second != 0) silent = false;
  EXPECT_TRUE(silent);
  bool note_50_at_end_of_rest = false;
  for (const auto& e : title) note_50_at_end_of_rest |= e.first == t + 110 && e.second != 0;
  EXPECT_TRUE(note_50_at_end_of_rest);

  EXPECT_EQ(SONG, TOUCHDOWN_SONG);
  for (int time = 0; time < 2; ++time) {
    const Tones touchdown = play(PLAY_MUSIC);
    EXPECT_EQ(took(), 5335u);
    EXPECT_EQ(started(touchdown), 42);
    EXPECT_EQ(Tones(touchdown.begin(), touchdown.begin() + 6),
              (Tones{{0, 880}, {110, 0}, {110, 880}, {220, 0}, {220, 740}, {330, 0}}));
  }
}

TEST_F(Sounds, KeyCutsTheTuneAfterTheCurrentNote) {
  key('k', host->now_ms() + 200);  // during the third note (110-330 ms)
  const Tones cut = play(PLAY_MUSIC);
  EXPECT_EQ(took(), 330u);
  EXPECT_EQ(started(cut), 3);
  EXPECT_EQ(cut[4], (std::pair<uint64_t, int>{110, 784}));
  EXPECT_EQ(cut.back(), (std::pair<uint64_t, int>{330, 0}));
  ASSERT_TRUE(pf::key_pressed());
  EXPECT_EQ(pf::read_key(), 'k');
  // Cut short or not, the title tune is not heard again.
  EXPECT_EQ(SONG, TOUCHDOWN_SONG);
}

}  // namespace
