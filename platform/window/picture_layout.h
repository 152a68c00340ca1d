// Where the console's picture goes in a window of any size, pixel by pixel:
// the FRAME_WIDTH × FRAME_HEIGHT frame shown at 4:3, as large as fits,
// centred, each window pixel showing its nearest frame pixel. The same frame
// pixels land on the same window pixels whether all of the frame is drawn
// or only a few changed cells of it.
#pragma once
#include <cstddef>
#include <vector>

namespace pf::win {

// The picture's least size, the frame at its own width: any narrower and
// nearest-neighbour scaling drops pixel columns out of letters.
constexpr int LEAST_SHOWN_WIDTH = 720;
constexpr int LEAST_SHOWN_HEIGHT = 540;

// Window pixels [begin, end) along one axis.
struct Span {
  int begin, end;
  bool empty() const { return begin >= end; }
};

// One axis: frame pixels [0, frame) stretched over shown window pixels,
// centred in a window that many wide; a picture larger than the window
// (forced below its least size) is cut at both edges.
class Axis {
 public:
  Axis(int frame, int shown, int window);
  // The window pixels that show the picture.
  Span shown() const { return {first_, first_ + static_cast<int>(source_.size())}; }
  // The frame pixel window pixel at shows; at must be in shown().
  int source(int at) const { return source_[static_cast<size_t>(at - first_)]; }
  // The window pixels that show frame pixels [from, to).
  Span showing(int from, int to) const;

 private:
  int first_ = 0;
  std::vector<int> source_;  // frame pixel of each window pixel from first_
};

struct PictureLayout {
  PictureLayout(int window_width, int window_height);
  int window_width, window_height;
  Axis x, y;
};

}  // namespace pf::win
