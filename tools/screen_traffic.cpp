// Where the terminal's traffic comes from: plays whole headless games with the
// simulator's coach (pausing like a person) and, at every page the game
// presents, counts the cells that changed since the last one with the hosts'
// own screen tracker, as the terminal backend sends them. Prints per play cycle: the cells
// changed, by band of the screen, the frames, and how many of those cells
// belonged to frames that stayed up less than a display refresh (about 16 ms).
// Built with the terminal program, it also counts the bytes the terminal
// backend's frame writer sends for them to a terminal of type TERM (from its
// terminfo description, and to one that takes 24-bit colour when COLORTERM
// is given as truecolor): per play cycle, per changed cell and per frame that
// changes one cell (a play-clock tick). The environment's own COLORTERM is
// not read, so that the figures are the same on every machine.
// Usage:
//   build/screen_traffic [games] [TERM] [COLORTERM]   (default 20, xterm-256color, none)
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/screen_tracker.h"
#include "tools/sim/sim.h"
#ifdef GRIDVANE_TERMINFO
#include <memory>

#include "platform/terminal/frame_writer.h"
#include "platform/terminal/terminfo.h"
#endif

namespace {

constexpr int ROWS = 25;
constexpr int COLUMNS = 80;
constexpr uint64_t REFRESH_MS = 16;

// Bands of the screen, by 1-based row.
struct Band {
  const char* name;
  int first, last;
};
constexpr std::array<Band, 4> SCREEN_BANDS{{{"scoreboard (rows 1-5)", 1, 5},
                                            {"message and markers (rows 6-7)", 6, 7},
                                            {"field (rows 8-16)", 8, 16},
                                            {"bottom window (rows 17-25)", 17, 25}}};

int band_of(int row) {
  for (size_t b = 0; b < SCREEN_BANDS.size(); ++b)
    if (row >= SCREEN_BANDS[b].first && row <= SCREEN_BANDS[b].last) return static_cast<int>(b);
  return 0;
}

struct Counts {
  double cells = 0, frames = 0, short_lived_cells = 0, short_lived_frames = 0;
  std::array<double, SCREEN_BANDS.size()> band{};
  // What a terminal sent only frames that stay up a refresh would be sent.
  double coalesced_cells = 0;
  // Bytes the frame writer sends, and those of frames that change one cell.
  double bytes = 0, one_cell_frames = 0, one_cell_bytes = 0;
};

class Counting : public autoplay::CoachHost {
 public:
  explicit Counting(pf::TimeOfDay start, Counts* counts) : CoachHost(start), counts_(counts) {
    shows_pages_ = true;
  }

  void present(const uint8_t* page, int columns) override {
    const uint64_t now = now_ms();
    // The frame shown before this one lasted until now.
    const bool lasted = now - shown_at_ >= REFRESH_MS;
    if (pending_cells_ > 0 && !lasted) {
      counts_->short_lived_cells += pending_cells_;
      counts_->short_lived_frames += 1;
    }
    if (lasted) coalesce();
    // The cells the terminal backend would send for this frame.
    const pf::ScreenChanges& changes = terminal_.compare({page, columns});
    const size_t changed = count(changes, columns);
#ifdef GRIDVANE_TERMINFO
    if (writer_ && changed > 0) {
      sent_.clear();
      writer_->frame(page, columns, changes, cursor_, &sent_);
      counts_->bytes += static_cast<double>(sent_.size());
      if (changed == 1) {
        counts_->one_cell_frames += 1;
        counts_->one_cell_bytes += static_cast<double>(sent_.size());
      }
    }
#endif
    for (int c = 0; c < ROWS * columns; ++c)
      if (changes.all) counts_->band[band_of(c / columns + 1)] += 1;
    for (int c : changes.cells) counts_->band[band_of(c / columns + 1)] += 1;
    terminal_.shown();
    counts_->cells += static_cast<double>(changed);
    if (changed > 0) counts_->frames += 1;
    pending_cells_ = static_cast<int>(changed);
    last_page_.assign(page, page + PAGE_CELLS * 2);
    last_columns_ = columns;
    shown_at_ = now;
  }

#ifdef GRIDVANE_TERMINFO
  void write_frames(pf::term::ColourDepth depth) {
    writer_ = std::make_unique<pf::term::FrameWriter>(pf::term::terminal_sequences(depth),
                                                      pf::term::palette_of(depth));
  }
  void show_cursor(bool visible, int column, int row) override {
    CoachHost::show_cursor(visible, column, row);
    cursor_ = {visible, column, row};
  }
#endif

  // Sends the frame now on screen to a terminal that is sent only the frames
  // that stay up a refresh.
  void coalesce() {
    if (last_page_.empty()) return;
    counts_->coalesced_cells += static_cast<double>(
        count(coalescing_.compare({last_page_.data(), last_columns_}), last_columns_));
    coalescing_.shown();
  }

 private:
  static size_t count(const pf::ScreenChanges& changes, int columns) {
    return changes.all ? static_cast<size_t>(ROWS * columns) : changes.cells.size();
  }

  static constexpr int PAGE_CELLS = ROWS * COLUMNS;
  Counts* counts_;
  // Every changed cell listed, however many: they are what is counted.
  pf::ScreenTracker terminal_{SIZE_MAX}, coalescing_{SIZE_MAX};
  std::vector<uint8_t> last_page_;
  int last_columns_ = COLUMNS;
  int pending_cells_ = 0;
  uint64_t shown_at_ = 0;
#ifdef GRIDVANE_TERMINFO
  std::unique_ptr<pf::term::FrameWriter> writer_;
  pf::term::CursorState cursor_{false, 1, 1};
  std::string sent_;
#endif
};

}  // namespace

int main(int argc, char** argv) {
  const int games = argc > 1 ? std::atoi(argv[1]) : 20;
  if (games <= 0) {
    std::fprintf(stderr, "usage: screen_traffic [games] [TERM] [COLORTERM]\n");
    return 2;
  }
#ifdef GRIDVANE_TERMINFO
  const char* term = argc > 2 ? argv[2] : "xterm-256color";
  const char* colorterm = argc > 3 ? argv[3] : nullptr;
  std::setlocale(LC_CTYPE, "C.UTF-8");
  if (!pf::term::load_terminal_type(term)) {
    std::fprintf(stderr, "screen_traffic: no terminfo description for %s\n", term);
    return 2;
  }
#endif
  namespace fs = std::filesystem;
  const fs::path assets = fs::path(__FILE__).parent_path().parent_path() / "assets";
  sim::GameFolder folder(assets, {assets / "1986.tms"});
  Counts counts;
  double plays = 0;
  for (int g = 0; g < games; ++g) {
    const autoplay::CoachSetup setup{"1986.tms",       1 + g % 24, "1986.tms",
                                     1 + (g + 7) % 24, g % 2 == 0, false};
    Counting host(sim::start_time(static_cast<uint64_t>(g)), &counts);
#ifdef GRIDVANE_TERMINFO
    host.write_frames(pf::term::terminal_colour_depth(colorterm));
#endif
    const sim::GameResult r = sim::play_game_on(host, setup, static_cast<uint64_t>(g));
    host.coalesce();
    if (!r.finished) {
      std::fprintf(stderr, "game %d: %s\n", g, r.error.c_str());
      return 1;
    }
    plays += r.total_plays;
  }
  std::printf("%d games, %.0f play cycles a game\n", games, plays / games);
  std::printf("cells changed per play cycle: %.0f in %.1f frames (a full screen is %d cells)\n",
              counts.cells / plays, counts.frames / plays, ROWS * COLUMNS);
  for (size_t b = 0; b < SCREEN_BANDS.size(); ++b)
    std::printf("  %-32s %6.0f\n", SCREEN_BANDS[b].name, counts.band[b] / plays);
  std::printf("in frames up less than %llu ms: %.0f cells in %.1f frames\n",
              static_cast<unsigned long long>(REFRESH_MS), counts.short_lived_cells / plays,
              counts.short_lived_frames / plays);
  std::printf("sending only frames up %llu ms or more: %.0f cells per play cycle\n",
              static_cast<unsigned long long>(REFRESH_MS), counts.coalesced_cells / plays);
#ifdef GRIDVANE_TERMINFO
  std::printf(
      "bytes sent to %s%s%s: %.0f per play cycle, %.2f per changed cell; %.1f a frame "
      "that changes one cell\n",
      term, colorterm ? " with COLORTERM=" : "", colorterm ? colorterm : "", counts.bytes / plays,
      counts.bytes / counts.cells,
      counts.one_cell_bytes / (counts.one_cell_frames > 0 ? counts.one_cell_frames : 1));
#endif
  return 0;
}
