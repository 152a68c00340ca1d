// Records the frames of a headless game as the terminal backend sends them to
// a terminal of the given type: for every frame, the bytes the frame writer
// sends (from that type's terminfo description) and what the screen must show
// then. tests/platform/terminal/replay_test.py plays the bytes into a terminal
// emulator and compares the screens. The colour depth is the terminal's, with
// the COLORTERM of the environment, as the game takes it.
// Usage: terminal_replay_frames TERM OUT-FILE [frames] [seed]
// Record of a frame (little-endian): u32 byte count, the bytes, u8 columns
// (80 or 40), u8 cursor shown, u8 cursor column, u8 cursor row, then the page
// (25 × columns × char, attribute) and 25 × 80 u32 terminal glyphs (0 for the
// right half of a double-width character).
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/screen_tracker.h"
#include "platform/terminal/cells.h"
#include "platform/terminal/frame_writer.h"
#include "platform/terminal/terminfo.h"
#include "tools/sim/sim.h"

namespace {

using namespace pf::term;

void put_u32(std::ofstream& out, uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  out.write(b, 4);
}

class Recording : public autoplay::CoachHost {
 public:
  Recording(pf::TimeOfDay start, FrameWriter* writer, std::ofstream* out, int frames)
      : CoachHost(start), writer_(writer), out_(out), left_(frames) {
    shows_pages_ = true;
  }
  bool full() const { return left_ <= 0; }

  void present(const uint8_t* page, int columns) override {
    const size_t bytes = static_cast<size_t>(SCREEN_ROWS * columns * 2);
    if (left_ <= 0 || (columns == columns_ && last_ == std::vector<uint8_t>(page, page + bytes)))
      return;
    last_.assign(page, page + bytes);
    columns_ = columns;
    record();
  }
  void show_cursor(bool visible, int column, int row) override {
    CoachHost::show_cursor(visible, column, row);
    cursor_ = {visible, column, row};
    if (!last_.empty() && left_ > 0) record();
  }

 private:
  void record() {
    std::string sent;
    writer_->frame(last_.data(), columns_, tracker_.compare({last_.data(), columns_}), cursor_,
                   &sent);
    tracker_.shown();
    put_u32(*out_, static_cast<uint32_t>(sent.size()));
    out_->write(sent.data(), static_cast<std::streamsize>(sent.size()));
    const char head[4] = {static_cast<char>(columns_), static_cast<char>(cursor_.visible),
                          static_cast<char>(cursor_.column), static_cast<char>(cursor_.row)};
    out_->write(head, 4);
    out_->write(reinterpret_cast<const char*>(last_.data()),
                static_cast<std::streamsize>(last_.size()));
    for (int row = 0; row < SCREEN_ROWS; ++row) {
      for (int cell = 0; cell < columns_; ++cell) {
        const uint8_t ch = last_[static_cast<size_t>((row * columns_ + cell) * 2)];
        if (columns_ == 80) {
          put_u32(*out_, glyph(ch));
        } else {
          const WideCell w = wide_cell(ch);
          put_u32(*out_, w.first);
          put_u32(*out_, w.second);
        }
      }
    }
    --left_;
  }

  FrameWriter* writer_;
  pf::ScreenTracker tracker_;  // as the terminal backend has it
  std::ofstream* out_;
  int left_;
  std::vector<uint8_t> last_;
  int columns_ = 80;
  CursorState cursor_{false, 1, 1};
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: terminal_replay_frames TERM OUT-FILE [frames] [seed]\n");
    return 2;
  }
  std::setlocale(LC_CTYPE, "C.UTF-8");
  if (!load_terminal_type(argv[1])) {
    std::fprintf(stderr, "terminal_replay_frames: no terminfo description for %s\n", argv[1]);
    return 1;
  }
  const int frames = argc > 3 ? std::atoi(argv[3]) : 1500;
  const uint64_t seed = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 3;
  const ColourDepth depth = terminal_colour_depth(std::getenv("COLORTERM"));
  FrameWriter writer(terminal_sequences(depth), palette_of(depth));
  std::ofstream out(argv[2], std::ios::binary);
  namespace fs = std::filesystem;
  const fs::path assets = fs::path(GRIDVANE_SOURCE_DIR) / "assets";
  sim::GameFolder folder(assets, {assets / "1986.tms"});
  Recording host(sim::start_time(seed), &writer, &out, frames);
  const autoplay::CoachSetup setup{"1986.tms", 1, "1986.tms", 2, true, false};
  try {
    sim::play_game_on(host, setup, seed);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "terminal_replay_frames: %s\n", e.what());
    return 1;
  }
  return 0;
}
