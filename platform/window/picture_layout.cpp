#include "platform/window/picture_layout.h"

#include <algorithm>

#include "platform/cell_renderer.h"

namespace pf::win {

namespace {

// The picture's size in a window: 4:3, as large as fits, and no smaller
// than its least size.
int shown_width(int width, int height) {
  return std::max(LEAST_SHOWN_WIDTH, std::min(width, height * 4 / 3));
}
int shown_height(int width, int height) {
  return std::max(LEAST_SHOWN_HEIGHT, std::min(height, width * 3 / 4));
}

}  // namespace

Axis::Axis(int frame, int shown, int window) {
  const int offset = (window - shown) / 2;
  first_ = std::max(0, offset);
  const int last = std::min(window, offset + shown);
  for (int at = first_; at < last; ++at) {
    // The frame pixel under the middle of this window pixel.
    const long long middle = 2LL * (at - offset) + 1;
    source_.push_back(static_cast<int>(middle * frame / (2LL * shown)));
  }
}

Span Axis::showing(int from, int to) const {
  const auto begin = std::lower_bound(source_.begin(), source_.end(), from);
  const auto end = std::lower_bound(begin, source_.end(), to);
  return {first_ + static_cast<int>(begin - source_.begin()),
          first_ + static_cast<int>(end - source_.begin())};
}

PictureLayout::PictureLayout(int width, int height)
    : window_width(width),
      window_height(height),
      x(FRAME_WIDTH, shown_width(width, height), width),
      y(FRAME_HEIGHT, shown_height(width, height), height) {}

}  // namespace pf::win
