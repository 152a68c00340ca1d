// A headless backend that keeps the text of every screen it presented, so
// that a message that was shown and then cleared can still be found.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/headless.h"

class ScreenLog : public pf::HeadlessBackend {
 public:
  using pf::HeadlessBackend::HeadlessBackend;
  void present(const uint8_t* page, int columns) override {
    pf::HeadlessBackend::present(page, columns);
    std::string text;
    for (int r = 0; r < 25; ++r) {
      for (int c = 0; c < 80; ++c) text += static_cast<char>(page[(r * 80 + c) * 2]);
      text += '\n';
    }
    if (frames.empty() || frames.back() != text) frames.push_back(text);
  }
  // True when some presented screen, or page 0 now, held the text within one row.
  bool shown(std::string_view text) const {
    for (const auto& f : frames)
      if (f.find(text) != std::string::npos) return true;
    for (int r = 1; r <= 25; ++r)
      if (pf::page_row(0, r).find(text) != std::string::npos) return true;
    return false;
  }
  // How many times the text came up: runs of presented screens that held it.
  int appearances(std::string_view text) const {
    return appearances([text](const std::string& f) { return f.find(text) != std::string::npos; });
  }
  // How many times screens that pass the test came up.
  int appearances(const std::function<bool(const std::string&)>& holds) const {
    int n = 0;
    bool before = false;
    for (const auto& f : frames) {
      const bool now = holds(f);
      if (now && !before) ++n;
      before = now;
    }
    return n;
  }
  // Index of the first presented screen that held the text, or -1.
  int first_frame_with(std::string_view text) const {
    for (size_t i = 0; i < frames.size(); ++i)
      if (frames[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  // True when some tone of the frequency was started.
  bool sounded(int hz) const {
    for (const auto& t : tones())
      if (t.hz == hz) return true;
    return false;
  }
  std::vector<std::string> frames;
};
