// The picture's place in windows of many sizes: 4:3, centred, never below its
// least size, no frame column or row lost, and a few changed frame pixels
// found on exactly the window pixels that show them.
#include "platform/window/picture_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/cell_renderer.h"

namespace {

using pf::FRAME_HEIGHT;
using pf::FRAME_WIDTH;
using pf::win::Axis;
using pf::win::PictureLayout;
using pf::win::Span;

struct Size {
  int width, height;
};
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

// The window's own size, larger ones both ways, odd ones, and ones a window
// manager forced below the least size.
const Size SIZES[] = {{720, 540},  {1024, 768}, {1920, 1080}, {800, 1200}, {721, 541},
                      {1000, 500}, {733, 977},  {300, 200},   {719, 539},  {2000, 300}};

class WindowPicture : public testing::TestWithParam<Size> {};

TEST_P(WindowPicture, IsFourByThreeCentredAndNoSmallerThanItsLeastSize) {
  const Size size = GetParam();
  const PictureLayout layout(size.width, size.height);
  const Span xs = layout.x.shown(), ys = layout.y.shown();
  const bool cut_x = size.width < pf::win::LEAST_SHOWN_WIDTH;
  const bool cut_y = size.height < pf::win::LEAST_SHOWN_HEIGHT;
  const int width = xs.end - xs.begin, height = ys.end - ys.begin;
  EXPECT_TRUE(xs.begin >= 0 && xs.end <= size.width && ys.begin >= 0 && ys.end <= size.height);
  EXPECT_LE(std::abs(xs.begin - (size.width - xs.end)), 1) << "centred across";
  EXPECT_LE(std::abs(ys.begin - (size.height - ys.end)), 1) << "centred down";
  if (!cut_x && !cut_y) {
    EXPECT_NEAR(width * 3, height * 4, 4) << "4:3";
  }
  if (cut_x) {
    EXPECT_EQ(width, size.width) << "cut at both sides";
  }
  if (cut_y) {
    EXPECT_EQ(height, size.height) << "cut at top and bottom";
  }
  EXPECT_GE(width, std::min(size.width, pf::win::LEAST_SHOWN_WIDTH));
  EXPECT_GE(height, std::min(size.height, pf::win::LEAST_SHOWN_HEIGHT));
}

TEST_P(WindowPicture, ShowsEveryFrameColumnAndRowThatFits) {
  const Size size = GetParam();
  const PictureLayout layout(size.width, size.height);
  for (const auto& [axis, window, frame] :
       {std::tuple{&layout.x, size.width, FRAME_WIDTH}, {&layout.y, size.height, FRAME_HEIGHT}}) {
    const Span shown = axis->shown();
    std::set<int> sources;
    int last = -1;
    for (int at = shown.begin; at < shown.end; ++at) {
      EXPECT_GE(axis->source(at), last) << "in order";
      last = axis->source(at);
      sources.insert(last);
    }
    // A picture cut by a small window shows a run of whole frame pixels.
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(static_cast<int>(sources.size()), *sources.rbegin() - *sources.begin() + 1);
    if (shown.end - shown.begin < window || window >= frame * 3 / 2) {
      EXPECT_EQ(static_cast<int>(sources.size()), frame);
    }
  }
}

TEST_P(WindowPicture, ChangedFramePixelsAreFoundWhereTheyAreShown) {
  const Size size = GetParam();
  const PictureLayout layout(size.width, size.height);
  // Cells at the corners and in the middle, single pixels, and the whole frame.
  const std::pair<int, int> ranges[] = {{0, 9},     {711, 720}, {0, 720},   {360, 361}, {0, 16},
                                        {384, 400}, {200, 232}, {399, 400}, {100, 100}, {9, 18}};
  for (const Axis* axis : {&layout.x, &layout.y}) {
    const int frame = axis == &layout.x ? FRAME_WIDTH : FRAME_HEIGHT;
    for (const auto& [from, to] : ranges) {
      if (to > frame) continue;
      const Span found = axis->showing(from, to);
      const Span shown = axis->shown();
      for (int at = shown.begin; at < shown.end; ++at) {
        const bool inside = axis->source(at) >= from && axis->source(at) < to;
        EXPECT_EQ(inside, at >= found.begin && at < found.end)
            << "window pixel " << at << " for frame pixels " << from << ".." << to;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowPicture, testing::ValuesIn(SIZES),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
