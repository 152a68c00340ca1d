// Reading back what SDL's disk audio driver wrote: the stretches where the
// speaker sounded, with their pitch, and the stretches the game asked for.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/headless.h"

namespace audio_check {

// One stretch of tone, in samples of the capture (end excluded).
struct Stretch {
  int64_t begin, end;
  double hz;  // from the rising edges inside it
};

// Samples the disk driver wrote, signed 16-bit mono in the host's order.
inline std::vector<int16_t> read_samples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                      (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  return samples;
}

// The pitch of samples [begin, end): whole periods between the first and the
// last rising edge; 0 with fewer than two edges.
inline double pitch(const std::vector<int16_t>& s, int64_t begin, int64_t end, int rate) {
  int64_t first = -1, last = -1;
  int rises = 0;
  for (int64_t i = begin + 1; i < end; ++i)
    if (s[i - 1] < 0 && s[i] > 0) {
      if (rises++ == 0) first = i;
      last = i;
    }
  return rises > 1 ? (rises - 1) * static_cast<double>(rate) / static_cast<double>(last - first)
                   : 0;
}

// The square wave never passes through 0 while it sounds, and silence is all
// zeros, so every run of non-zero samples is one stretch of tone.
inline std::vector<Stretch> stretches(const std::vector<int16_t>& s, int rate) {
  std::vector<Stretch> found;
  int64_t i = 0;
  const int64_t n = static_cast<int64_t>(s.size());
  while (i < n) {
    if (s[i] == 0) {
      ++i;
      continue;
    }
    const int64_t begin = i;
    while (i < n && s[i] != 0) ++i;
    found.push_back({begin, i, pitch(s, begin, i, rate)});
  }
  return found;
}

// A tone the game asked for, in milliseconds of its own (virtual) time.
struct Written {
  uint64_t begin_ms, end_ms;
  int hz;
};

// The stretches of a headless backend's tone log: each from a tone that
// starts out of silence to the next stop, retunes within it ignored.
inline std::vector<Written> written(const std::vector<pf::ToneEvent>& log) {
  std::vector<Written> out;
  bool sounding = false;
  for (const pf::ToneEvent& e : log) {
    if (e.hz > 0 && !sounding) out.push_back({e.at_ms, e.at_ms, e.hz});
    if (e.hz == 0 && sounding) out.back().end_ms = e.at_ms;
    sounding = e.hz > 0;
  }
  return out;
}

// The pitch the speaker's timer makes for hz: its clock over a whole divisor.
inline double timer_hz(int hz) {
  constexpr int TIMER = 1193182;
  return static_cast<double>(TIMER) / (TIMER / hz);
}

}  // namespace audio_check
