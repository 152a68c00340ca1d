// A scripted coach for the player's side. It reads the screen to tell which
// question the game is asking, and the down, distance, field position, score
// and clock (all on the scoreboard) to answer it the way a sensible coach
// would: runs and passes mixed by down and distance, punts and field goals on
// fourth down, a hurry-up when behind late, a kneel-down to end a won game,
// defenses that expect the run on short yardage and the pass on long, and an
// answer to every other prompt. It never looks at the computer's calls.
//
// Keys are handed out through the headless backend's key source. Prompts that
// wait in a key read (blocking) are answered only there, so that a key is never
// thrown away by the game's emptying of the keyboard before a read; prompts
// that poll the keyboard (play selection, "Press any key") are answered while
// polling. At most one key per virtual millisecond, so that a loop that empties
// the keyboard ends.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/variable.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/headless.h"

namespace sim {

struct CoachSetup {
  std::string player_file;    // season file of the coach's team, as the year list shows it
  int player_team = 1;        // its number in that file
  std::string computer_file;  // season file of the computer's team
  int computer_team = 2;
  bool player_home = true;  // the answer to "Which team is the home team?"
  // Answer every prompt at once instead of after a human pause (except when
  // letting the play clock run down on purpose). The game's clock runs the
  // same, since the time between plays does not depend on how fast a call
  // comes within ten seconds, but the game polls far less.
  bool quick = false;
};

class ScriptedCoach {
 public:
  ScriptedCoach(CoachSetup setup, uint64_t seed) : setup_(std::move(setup)), rng_(seed) {}

  // The key source: the next key, or nothing for now.
  std::optional<int> key(uint64_t now, bool blocking) {
    if (now < ready_at_) return std::nullopt;
    std::optional<int> k = decide(now, blocking);
    if (k) {
      ready_at_ = now + 1;
      stuck_since_ = UINT64_MAX;
    }
    return k;
  }

  // The coach gives no key before this virtual time.
  uint64_t ready_at() const { return ready_at_; }

  // Prompts the coach did not recognise and answered with a blank after a while.
  int unrecognised = 0;
  // The screen at the first unrecognised prompt, for a report.
  std::string unrecognised_screen;
  // When set, every call is described here: the situation and the keys.
  std::vector<std::string>* trace = nullptr;

 private:
  // ---- Reading the screen ----
  // Rows of page 0 are copied out once for each look at the screen (the
  // coach looks at nearly every wait of the game) and searched as text.
  std::string_view screen_row(int r) {
    char* text = rows_[r - 1];
    const uint32_t bit = 1u << (r - 1);
    if (!(rows_read_ & bit)) {
      copy_characters(pf::page(0) + (r - 1) * 160, text);
      rows_read_ |= bit;
    }
    return {text, 80};
  }
  // The characters of the 80 cells of a row (character, attribute, ...).
  static void copy_characters(const uint8_t* cells, char* text) {
    int col = 0;
#if defined(__SSE2__)
    // Sixteen cells at a time: the low byte of each 16-bit cell.
    const __m128i low = _mm_set1_epi16(0x00FF);
    for (; col < 80; col += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + col * 2));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + col * 2 + 16));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(text + col),
                       _mm_packus_epi16(_mm_and_si128(a, low), _mm_and_si128(b, low)));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
      // Four cells at a time: the characters are the even bytes.
      for (; col < 80; col += 4) {
        uint64_t x;
        std::memcpy(&x, cells + col * 2, 8);
        x &= 0x00FF00FF00FF00FFull;
        x = (x | x >> 8) & 0x0000FFFF0000FFFFull;
        x = (x | x >> 16) & 0xFFFFFFFFull;
        const auto four = static_cast<uint32_t>(x);
        std::memcpy(text + col, &four, 4);
      }
    }
    for (; col < 80; ++col) text[col] = static_cast<char>(cells[col * 2]);
  }
  std::string row(int r) { return std::string(screen_row(r)); }
  // A row above the top of the screen.
  static constexpr char BLANKS[81] =
      "                                                                                ";
  // Rows copied and compared whole in the sixteen-byte pieces they were
  // copied in (see row_holds).
  static void copy_row(char* to, const char* from) {
#if defined(__SSE2__)
    for (int col = 0; col < 80; col += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + col),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + col)));
#else
    std::memcpy(to, from, 80);
#endif
  }
  static bool same_row(const char* a, const char* b) {
#if defined(__SSE2__)
    __m128i equal = _mm_set1_epi8(-1);
    for (int col = 0; col < 80; col += 16)
      equal = _mm_and_si128(
          equal, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + col)),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + col))));
    return _mm_movemask_epi8(equal) == 0xFFFF;
#else
    return std::memcmp(a, b, 80) == 0;
#endif
  }
  // Whether the 80 characters of a row hold the text. Sixteen places are tried at once for its
  // first character, and only a place where it matches is compared whole: the coach searches rows
  // at nearly every wait of the game. (The loads are the sixteen-byte pieces the row was just
  // copied in, which the processor can hand on from its stores at once.)
  static bool row_holds(const char* row, std::string_view text) {
    if (text.empty() || text.size() > 80) return false;
#if defined(__SSE2__)
    const size_t last = 80 - text.size();  // the last place the text can start
    const __m128i first = _mm_set1_epi8(text[0]);
    for (size_t at = 0; at <= last; at += 16) {
      const __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
      auto places = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(piece, first)));
      for (; places != 0; places &= places - 1) {
        const size_t i = at + static_cast<size_t>(std::countr_zero(places));
        if (i > last) return false;
        if (std::memcmp(row + i + 1, text.data() + 1, text.size() - 1) == 0) return true;
      }
    }
    return false;
#else
    return std::string_view(row, 80).find(text) != std::string_view::npos;
#endif
  }
  // Whether screen row r of page 0 shows the text.
  bool row_has(int r, std::string_view text) {
    if (r < 1 || r > 25) return false;
    return row_holds(screen_row(r).data(), text);
  }
  bool screen_has(std::string_view text, int from = 1, int to = 25) {
    for (int r = from; r <= to; ++r)
      if (row_has(r, text)) return true;
    return false;
  }
  static int cursor_row() { return pf::window_top() + pf::wherey() - 1; }
  // Whether one of the n rows (at most 4) just above the cursor holds the
  // text; a row above the screen reads as blanks.
  bool above_cursor(std::string_view text, int n = 3) {
    const int c = cursor_row();
    for (int k = 0; k < n && k < 4; ++k) {
      const int r = c - 1 - k;
      if (row_holds(r >= 1 && r <= 25 ? screen_row(r).data() : BLANKS, text)) return true;
    }
    return false;
  }
  static int time_outs_left() {
    const uint8_t cell = pf::page_char(0, 71, 4);
    return cell >= '0' && cell <= '9' ? cell - '0' : 0;
  }
  static int computer_time_outs_left() {
    const uint8_t cell = pf::page_char(0, 45, 4);
    return cell >= '0' && cell <= '9' ? cell - '0' : 0;
  }

  // ---- The situation, as the scoreboard shows it ----
  static int points(POSSESSION_TYPE s) {
    const TEAM_RECORD_TYPE& t = TMOFFSET[s];
    return t.SCORE[1] + t.SCORE[2] + t.SCORE[3] + t.SCORE[4];
  }
  static int lead() { return points(TEAM2) - points(TEAM1); }
  static int seconds_in_quarter() { return MINUTES * 60 + SECONDS; }
  static int seconds_in_game() { return (4 - QUARTER) * 900 + seconds_in_quarter(); }
  // Behind in the last four minutes: every second counts.
  static bool chasing() { return QUARTER == 4 && lead() < 0 && seconds_in_game() <= 240; }
  // The first half's last 75 seconds: a drive against the clock.
  static bool half_drive() { return QUARTER == 2 && seconds_in_quarter() <= 75; }
  static bool protecting() { return QUARTER == 4 && lead() > 0 && seconds_in_game() <= 300; }

  double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
  bool chance(double p) { return uniform() < p; }
  // A pause of lo to hi virtual milliseconds; one millisecond for a quick coach.
  int between(int lo, int hi) {
    const int ms = std::uniform_int_distribution<int>(lo, hi)(rng_);
    return setup_.quick ? 1 : ms;
  }
  // One of the choices, by weight.
  template <typename T>
  T pick(std::initializer_list<std::pair<T, double>> choices) {
    double total = 0;
    for (const auto& c : choices) total += c.second;
    double x = uniform() * total;
    for (const auto& c : choices) {
      if (x < c.second) return c.first;
      x -= c.second;
    }
    return choices.begin()->first;
  }

  // ---- Deciding ----
  std::optional<int> decide(uint64_t now, bool blocking) {
    rows_read_ = 0;
    if (!queue_.empty()) {
      if (!blocking) return std::nullopt;  // typed lines are read with waits only
      int k = queue_.front();
      queue_.pop_front();
      return k;
    }
    if (pf::mode_columns() == 40) return answer_later(now, ' ', 300);  // the title screen
    if (above_cursor("Press any key to continue.", 1)) return answer_later(now, ' ', 250);
    if (!blocking) return polled(now);
    return blocked(now);
  }

  // A key after a short human pause; the pause starts when the prompt is first seen.
  std::optional<int> answer_later(uint64_t now, int k, int pause_ms) {
    if (pending_at_ == UINT64_MAX) {
      pending_at_ = now + static_cast<uint64_t>(between(pause_ms / 2, pause_ms * 2));
      ready_at_ = pending_at_;  // nothing to look at until then
      return std::nullopt;
    }
    if (now < pending_at_) return std::nullopt;
    pending_at_ = UINT64_MAX;
    return k;
  }

  std::optional<int> polled(uint64_t now) {
    if (POSSESSION == TEAM2 && row_has(6, "Select a play by letter.")) return offense(now);
    if (row_has(6, "<Esc> for time out") && screen_has("Pick defense shift by number.", 15, 25))
      return defense(now);
    if (GAME_OVER && screen_has("Game Statistics")) return answer_later(now, ' ', 500);
    return unknown(now, 60000);
  }

  // The prompts a key read can wait at that show just above the cursor, in
  // the order they are looked for, and how many rows up each may be.
  // (Scoped: the game state has names like PENALTY of its own.)
  enum class Prompt {
    TEAM_NUMBER,
    OPPOSING_TEAM,
    COIN_TOSS,
    DEFER,
    RECEIVE,
    KICKOFF_TYPE,
    RETURN,
    PENALTY,
    TRY,
    DEFENSE_CHANGE,
    SET_CHANGE,
    COVERAGE_CHANGE,
    RUSH_CHANGE,
    NO_PROMPT
  };
  static constexpr std::pair<std::string_view, int> PROMPTS[static_cast<int>(Prompt::NO_PROMPT)] = {
      {"Select a team by number or enter 0", 2},
      {"Select the opposing team by number", 2},
      {"heads (H) or tails (T).", 3},
      {"D  Defer Option to Halftime", 4},
      {"R  Receive", 3},
      {"D  Deep Kick", 3},
      {"R  Return the ball", 3},
      {"2. Penalty (", 3},
      {"2  Two Point conversion", 2},
      {"press any other key.", 2},
      {"your set unchanged", 2},
      {"your coverage unchanged.", 2},
      {"the rush type unchanged.", 2},
  };

  // The first prompt above the cursor. It depends on the four rows above
  // the cursor only, so while they stay as the last look saw them (a read
  // waiting at its prompt) the last answer holds.
  Prompt prompt_above_cursor() {
    const int c = cursor_row();
    const char* above[4];
    for (int k = 0; k < 4; ++k) {
      const int r = c - 1 - k;
      above[k] = r >= 1 && r <= 25 ? screen_row(r).data() : BLANKS;
    }
    bool same = c == prompt_cursor_row_;
    for (int k = 0; k < 4 && same; ++k) same = same_row(above[k], prompt_rows_[k]);
    if (same) return prompt_;
    Prompt found = Prompt::NO_PROMPT;
    for (int p = 0; p < static_cast<int>(Prompt::NO_PROMPT) && found == Prompt::NO_PROMPT; ++p)
      if (above_cursor(PROMPTS[p].first, PROMPTS[p].second)) found = static_cast<Prompt>(p);
    for (int k = 0; k < 4; ++k) copy_row(prompt_rows_[k], above[k]);
    prompt_cursor_row_ = c;
    prompt_ = found;
    return found;
  }

  // The prompts just above the cursor first: they are read once per look.
  std::optional<int> blocked(uint64_t now) {
    switch (prompt_above_cursor()) {
      case Prompt::TEAM_NUMBER:
        return type_number(now, setup_.player_team);
      case Prompt::OPPOSING_TEAM:
        return type_number(now, setup_.computer_team);
      case Prompt::COIN_TOSS:
        return answer_later(now, 'H', 400);
      case Prompt::DEFER:
        return answer_later(now, chance(0.5) ? 'D' : 'R', 400);
      case Prompt::RECEIVE:
        return answer_later(now, 'R', 400);
      case Prompt::KICKOFF_TYPE:
        return answer_later(now, kickoff(), 400);
      case Prompt::RETURN:
        return answer_later(now, return_choice(), 300);
      case Prompt::PENALTY:
        return answer_later(now, foul_choice(), 400);
      case Prompt::TRY:
        return answer_later(now, try_choice(), 400);
      case Prompt::DEFENSE_CHANGE:
        if (pending_defense_change_) return answer_later(now, pf::EXTENDED + 59, 200);  // F1
        return answer_later(now, ' ', 200);
      case Prompt::SET_CHANGE:
        return answer_later(now, set_key_, 200);
      case Prompt::COVERAGE_CHANGE:
        return answer_later(now, coverage_key_, 200);
      case Prompt::RUSH_CHANGE:
        pending_defense_change_ = false;
        return answer_later(now, rush_key_, 200);
      case Prompt::NO_PROMPT:
        break;
    }
    if (screen_has("The following years are available:", 1, 4)) return year(now);
    if (screen_has("Which team is the home team?", 1, 10))
      return answer_later(now, setup_.player_home ? 'B' : 'A', 400);
    return unknown(now, 3000);
  }

  // A wait the coach does not know: music, or a prompt it has not been taught.
  // A blank after a while keeps the game going; it is counted.
  std::optional<int> unknown(uint64_t now, uint64_t after_ms) {
    // A new unknown wait starts its own count.
    if (stuck_since_ == UINT64_MAX || now > last_unknown_ + 200) stuck_since_ = now;
    last_unknown_ = now;
    ready_at_ = now + 40;  // music and the like: look again a little later
    if (now - stuck_since_ < after_ms) return std::nullopt;
    if (unrecognised++ == 0) {
      for (int r = 1; r <= 25; ++r) unrecognised_screen += row(r) + "\n";
    }
    return ' ';
  }

  std::optional<int> year(uint64_t now) {
    // The file of the side being chosen: the player's first, then the computer's.
    const std::string& file =
        screen_has("for the computer's team", 1, 2) ? setup_.computer_file : setup_.player_file;
    for (int r = 1; r <= 25; ++r) {
      const std::string text = row(r);
      for (size_t at = 0; at + 5 < text.size(); at += 20) {
        if (text.compare(at + 1, 4, "    ") == 0 && text.compare(at + 5, file.size(), file) == 0)
          return answer_later(now, text[at], 300);
      }
    }
    return unknown(now, 3000);
  }

  std::optional<int> type_number(uint64_t now, int number) {
    std::optional<int> first = answer_later(now, 0, 600);
    if (!first) return std::nullopt;
    for (char c : std::to_string(number)) queue_.push_back(static_cast<uint8_t>(c));
    queue_.push_back(13);
    int k = queue_.front();
    queue_.pop_front();
    return k;
  }

  void note(const char* what, const std::vector<int>& keys) const {
    if (!trace) return;
    // Appended piece by piece (operator+ on a temporary trips a false
    // warning of the compiler).
    std::string line = "Q";
    for (const std::string& part :
         {std::to_string(QUARTER), std::string(" "), std::to_string(MINUTES), std::string(":"),
          std::string(SECONDS < 10 ? "0" : ""), std::to_string(SECONDS), std::string(" "),
          std::to_string(DOWN), std::string("&"), std::to_string(YTG), std::string(" at "),
          std::to_string(BALLPOSITION), std::string(", score "), std::to_string(points(TEAM2)),
          std::string("-"), std::to_string(points(TEAM1)), std::string(": "), std::string(what)})
      line += part;
    for (int k : keys) {
      line += ' ';
      if (k == 27) {
        line += "Esc";
      } else {
        line += static_cast<char>(k);
      }
    }
    trace->push_back(line);
  }

  // ---- Calling a play ----
  // The pause before a call: quick when behind late, long when running out the clock.
  uint64_t think_ms() {
    if (MINUTES == 0 && SECONDS <= 3 && !CLOCKSTOPPED) return setup_.quick ? 1 : 50;
    // Letting the play clock run is part of the call, also for a quick coach.
    if (protecting() && !CLOCKSTOPPED)
      return static_cast<uint64_t>(std::uniform_int_distribution<int>(17000, 20000)(rng_));
    if (setup_.quick) return 1;
    if (chasing() || (half_drive() && !CLOCKSTOPPED))
      return static_cast<uint64_t>(between(300, 900));
    return static_cast<uint64_t>(between(1500, 6000));
  }

  struct Call {
    uint64_t at = 0;
    std::vector<int> keys;  // sent one at a time; a time out first when wanted
    size_t next = 0;
    int situation = -1;
  };

  // The down, distance and spot a call was made for; a new one calls again.
  static int situation() {
    return ((TOTALPLAYS * 8 + DOWN) * 128 + BALLPOSITION) * 2 + (POSSESSION == TEAM2);
  }

  std::optional<int> offense(uint64_t now) {
    if (call_.situation != situation()) {
      call_ = Call{};
      call_.situation = situation();
      call_.at = now + think_ms();
      if (wants_time_out()) call_.keys.push_back(27);
      call_.keys.push_back(play_call());
      note("offense", call_.keys);
    }
    if (call_.next >= call_.keys.size()) return std::nullopt;
    if (now < call_.at) {
      ready_at_ = call_.at;
      return std::nullopt;
    }
    int k = call_.keys[call_.next++];
    call_.at = now + static_cast<uint64_t>(between(30, 120));
    return k;
  }

  bool wants_time_out() const {
    if (CLOCKSTOPPED || time_outs_left() <= 0) return false;
    if (chasing() && seconds_in_game() <= 150) return true;
    return half_drive() && BALLPOSITION <= 75 && seconds_in_quarter() <= 50;
  }

  // The letter of a play, from the menu.
  static constexpr char DIVE = '0', QB_KEEP = '1', DRAW = '2', OFF_TACKLE = '3', TRAP = '4',
                        COUNTER = '5', END_RUN = '6', PITCH_OUT = '7', SWEEP = '8', REVERSE = '9',
                        OPTION_DIVE = 'A', OPTION_TACKLE = 'B', OPTION_END = 'C', POWER_I = 'D',
                        WISHBONE = 'E', SCREEN = 'F', SHUTTLE = 'G', SLANT = 'H', HITCH = 'I',
                        QUICK_OUT = 'J', FLARE = 'K', FLAT = 'L', DRAG = 'M', LOOK_IN = 'N',
                        COMEBACK = 'O', HOOK = 'P', STOP_GO = 'Q', DOWN_OUT = 'R', DOWN_IN = 'S',
                        BOMB = 'T', SNEAK = 'U', FLOP = 'V', INCOMPLETE = 'X', PUNT = 'Y',
                        PLACE_KICK = 'Z';

  // Points a side may expect from a first down x yards from its own goal
  // line, roughly as in professional play: 0.3 at its own 20, 2.2 at
  // midfield, 4 at the opponent's 20.
  static double expected_points(int x) { return 0.3 + (x - 20) * 0.0625; }

  // Whether a place kick from to_go yards out is worth more than a punt, by
  // the points each leaves the two sides to expect. A kick from d yards out
  // is good (FG - d) times in FG and blocked one time in 50; a miss gives the
  // other side the ball at the spot (at its 20 from inside it), a good kick a
  // kickoff. A punt goes about 40 yards, more with a good punter.
  static bool kick_beats_punt(int to_go) {
    const int fg = TMOFFSET[TEAM2].FG;
    if (fg <= 0) return false;
    const double good = std::max(0, fg - to_go) / static_cast<double>(fg) * 49.0 / 50.0;
    const double kick =
        good * (3.0 - expected_points(25)) - (1.0 - good) * expected_points(std::max(20, to_go));
    const int net = 36 + TMOFFSET[TEAM2].PUNT;
    const int landing = to_go - net;
    const double punt = -expected_points(landing < -10 ? 20 : std::max(10, landing));
    return kick > punt;
  }

  int play_call() {
    const int to_go = BALLPOSITION - 10;  // yards to the goal line attacked
    // The game allows a place kick from up to FG - 25 yards out, each yard
    // costing 1/FG of the chance. The coach tries one wherever it is allowed
    // and worth more than a punt, however long, so that a rating that lets
    // long kicks pay shows in the table; and any kick allowed as a half runs out.
    const bool in_range = BALLPOSITION <= TMOFFSET[TEAM2].FG - 15;
    const bool kick_allowed = in_range && kick_beats_punt(to_go);
    const bool last_kick_allowed = in_range;
    const int left = seconds_in_quarter();
    const int margin = lead();

    // The last seconds of a half: a field goal that helps, else a long throw.
    if ((QUARTER == 2 || QUARTER == 4) && left <= 8) {
      if (QUARTER == 4 && margin > 0) return FLOP;
      if (last_kick_allowed && (QUARTER == 2 || (margin >= -3 && margin <= 0))) return PLACE_KICK;
      if (QUARTER == 2 && BALLPOSITION > 60) return FLOP;
      return BALLPOSITION >= 40 ? BOMB : STOP_GO;
    }
    // A won game is run out: kneel while the clock can be made to run out.
    if (QUARTER == 4 && margin > 0 && BALLPOSITION <= 100) {
      const int kneels_left = 4 - DOWN + 1;
      if (left <= 24 * (kneels_left - computer_time_outs_left())) return FLOP;
    }
    if (QUARTER == 2 && left <= 30 && BALLPOSITION > 60 && !CLOCKSTOPPED) return FLOP;

    if (DOWN == 4) {
      const bool must_go = chasing() && (margin < -3 || !kick_allowed);
      if (!must_go) {
        if (kick_allowed && (YTG > 1 || to_go > 5 || chance(0.8))) return PLACE_KICK;
        const bool short_yardage = YTG <= 1 && BALLPOSITION <= 65 && chance(0.55);
        const bool in_reach = YTG <= 3 && !kick_allowed && to_go <= 38 && chance(0.5);
        if (!short_yardage && !in_reach) return PUNT;
      }
    }
    // Behind with the clock running late: a throw away stops it when needed.
    if (chasing() && !CLOCKSTOPPED && left <= 25 && time_outs_left() == 0 && DOWN < 4 &&
        chance(0.5))
      return INCOMPLETE;

    double run_share;
    if (DOWN == 1) {
      run_share = YTG >= 10 ? 0.52 : 0.58;
    } else if (DOWN == 2) {
      run_share = YTG <= 2 ? 0.70 : YTG <= 6 ? 0.52 : YTG <= 10 ? 0.38 : 0.25;
    } else if (DOWN == 3) {
      run_share = YTG <= 1 ? 0.72 : YTG <= 3 ? 0.45 : YTG <= 6 ? 0.18 : 0.07;
    } else {
      run_share = YTG <= 1 ? 0.8 : YTG <= 3 ? 0.45 : 0.05;
    }
    if (to_go <= 3) run_share = std::max(run_share, 0.6);
    if (protecting()) run_share = std::min(0.92, run_share + 0.35);
    if (chasing() || half_drive()) run_share *= 0.25;
    return chance(run_share) ? run_call(to_go) : pass_call(to_go);
  }

  char run_call(int to_go) {
    if (YTG <= 1 && (DOWN >= 3 || to_go <= 2) && chance(0.35)) return SNEAK;
    if (YTG <= 2 || to_go <= 3) {
      return pick<char>({{DIVE, 4}, {OFF_TACKLE, 3}, {TRAP, 1.5}, {QB_KEEP, 1}, {POWER_I, 0.5}});
    }
    if (chasing() || half_drive())
      return pick<char>({{SWEEP, 2}, {END_RUN, 2}, {PITCH_OUT, 2}, {DRAW, 1}});
    return pick<char>({{DIVE, 3},
                       {OFF_TACKLE, 3},
                       {TRAP, 2},
                       {COUNTER, 2},
                       {END_RUN, 2},
                       {SWEEP, 2},
                       {PITCH_OUT, 1},
                       {DRAW, DOWN >= 2 && YTG >= 7 ? 2.5 : 0.8},
                       {QB_KEEP, 0.7},
                       {REVERSE, 0.3},
                       {OPTION_DIVE, 0.4},
                       {OPTION_TACKLE, 0.4},
                       {OPTION_END, 0.4},
                       {POWER_I, 0.3},
                       {WISHBONE, 0.3}});
  }

  char pass_call(int to_go) {
    enum Depth { SHORT_PASS, MEDIUM_PASS, LONG_PASS };
    Depth depth;
    if (DOWN == 1 && YTG >= 10) {
      depth = pick<Depth>({{SHORT_PASS, 0.4}, {MEDIUM_PASS, 0.4}, {LONG_PASS, 0.2}});
    } else if (YTG <= 3) {
      depth = pick<Depth>({{SHORT_PASS, 0.65}, {MEDIUM_PASS, 0.3}, {LONG_PASS, 0.05}});
    } else if (YTG <= 7) {
      depth = pick<Depth>({{SHORT_PASS, 0.4}, {MEDIUM_PASS, 0.45}, {LONG_PASS, 0.15}});
    } else if (YTG <= 12) {
      depth = pick<Depth>({{SHORT_PASS, 0.25}, {MEDIUM_PASS, 0.5}, {LONG_PASS, 0.25}});
    } else {
      depth = pick<Depth>({{SHORT_PASS, 0.15}, {MEDIUM_PASS, 0.45}, {LONG_PASS, 0.4}});
    }
    const bool hurry = chasing() || half_drive();
    if (depth == SHORT_PASS) {
      if (hurry) return pick<char>({{QUICK_OUT, 3}, {HITCH, 2}, {FLARE, 1}, {FLAT, 1}});
      return pick<char>({{SLANT, 1.5},
                         {HITCH, 1},
                         {QUICK_OUT, 1.5},
                         {FLARE, 1},
                         {FLAT, 1},
                         {SCREEN, to_go > 10 ? 0.7 : 0.0},
                         {SHUTTLE, 0.4}});
    }
    if (depth == MEDIUM_PASS || to_go < 10) {
      if (hurry) return pick<char>({{DRAG, 2}, {COMEBACK, 2}, {LOOK_IN, 1}, {HOOK, 1}});
      return pick<char>({{DRAG, 1}, {LOOK_IN, 1}, {COMEBACK, 1}, {HOOK, 1}});
    }
    // Long passes; the Bomb needs 30 yards of field, the outs and ins ten.
    const double bomb = BALLPOSITION >= 40 ? (hurry ? 2.0 : 0.8) : 0.0;
    return pick<char>({{STOP_GO, 1}, {DOWN_OUT, hurry ? 2.0 : 1.0}, {DOWN_IN, 1}, {BOMB, bomb}});
  }

  // ---- Calling a defense ----
  struct Defense {
    int situation = -1;
    uint64_t at = 0;
    bool time_out = false;
    int alignment = 1;  // DPLAY wanted, 1..6
    char shift = '7';
  };

  std::optional<int> defense(uint64_t now) {
    if (defense_.situation != situation()) plan_defense(now);
    if (now < defense_.at) {
      ready_at_ = defense_.at;
      return std::nullopt;
    }
    defense_.at = now + static_cast<uint64_t>(between(20, 80));
    if (defense_.time_out) {
      defense_.time_out = false;
      return 27;
    }
    if (DPLAY != defense_.alignment) {
      // Step through the alignments the short way round (1..8 in a ring).
      const int forward = ((defense_.alignment - DPLAY) % 8 + 8) % 8;
      return forward <= 4 ? '+' : '-';
    }
    defense_.situation = -2;  // called; a new selection plans again
    note("defense", {'0' + defense_.alignment, defense_.shift, set_key_, coverage_key_, rush_key_});
    return defense_.shift;
  }

  void plan_defense(uint64_t now) {
    defense_ = Defense{};
    defense_.situation = situation();
    defense_.at = now + think_ms();
    defense_.time_out = !CLOCKSTOPPED && time_outs_left() > 0 &&
                        ((chasing() && seconds_in_game() <= 180) ||
                         (QUARTER == 2 && seconds_in_quarter() <= 60 && BALLPOSITION <= 50));
    const int to_go = 110 - BALLPOSITION;  // the computer's yards to the goal line
    const bool run_down = (DOWN <= 2 && YTG <= 3) || (DOWN >= 3 && YTG <= 2);
    const bool pass_down = (DOWN >= 2 && YTG >= 8) || (DOWN == 3 && YTG >= 5);
    const bool computer_chasing = QUARTER == 4 && lead() > 0 && seconds_in_game() <= 240;
    set_key_ = coverage_key_ = rush_key_ = ' ';
    pending_defense_change_ = false;
    if (to_go <= 5) {
      defense_.alignment = pick<int>({{6, 2}, {3, 1}});
      defense_.shift = pick<char>({{'0', 3}, {'1', 1}, {'2', 1}, {'3', 1}});
    } else if (computer_chasing && to_go > 20) {
      defense_.alignment = pick<int>({{5, 2}, {4, 1}});
      defense_.shift = pick<char>({{'6', 3}, {'5', 2}});
    } else if (run_down) {
      defense_.alignment = pick<int>({{6, 2}, {2, 1.5}, {3, 1}});
      defense_.shift = pick<char>({{'1', 4}, {'2', 3}, {'3', 2}});
      if (chance(0.3)) {
        pending_defense_change_ = true;
        set_key_ = 'T';
      }
    } else if (pass_down) {
      defense_.alignment = pick<int>({{4, 2}, {5, 2}, {1, 1}});
      defense_.shift = pick<char>({{'5', 4.5}, {'6', 3.5}, {'4', 2}});
      if (chance(0.2)) {
        pending_defense_change_ = true;
        rush_key_ = pick<char>({{'C', 1}, {'E', 1}, {'T', 1}});
        coverage_key_ = 'M';
      }
    } else {
      defense_.alignment = pick<int>({{4, 2}, {5, 1.5}, {6, 1.5}, {2, 1}, {1, 1}});
      defense_.shift = pick<char>({{'7', 3.5}, {'2', 1.5}, {'1', 1}, {'3', 1}, {'5', 2}, {'4', 1}});
    }
  }

  // ---- The other prompts ----
  char kickoff() {
    const int margin = lead();
    if (QUARTER == 4 && margin < 0 && margin >= -16 && seconds_in_game() <= 150) return 'O';
    if (QUARTER == 2 && seconds_in_quarter() <= 15) return 'S';
    return 'D';
  }

  char return_choice() {
    const bool punt = SQB == 5 || SQB == 30;
    if (BALLPOSITION >= 110) return 'F';          // in the end zone: a touchback
    if (punt && BALLPOSITION >= 106) return 'L';  // likely to roll into the end zone
    if (punt && chance(0.25)) return 'F';
    return 'R';
  }

  // A live-ball foul by the computer: the result of the play or the penalty.
  char foul_choice() {
    if (POSSESSION == TEAM2) {
      const bool result = (PR >= YTG && PR >= PENALTY) || PR >= PENALTY + 5;
      return result ? '1' : '2';
    }
    const bool result = PR <= -PENALTY || (PR <= 0 && DOWN >= 3);
    return result ? '1' : '2';
  }

  // The kick for one point, or two when the fourth-quarter score calls for it.
  char try_choice() {
    const int margin = lead();
    if (QUARTER == 4 &&
        (margin == -2 || margin == -5 || margin == -10 || margin == 1 || margin == 5))
      return '2';
    return '1';
  }

  CoachSetup setup_;
  std::mt19937_64 rng_;
  char rows_[25][80] = {};
  uint32_t rows_read_ = 0;  // which rows_ hold this look's copy
  // The rows above the cursor when the prompt above it was last looked for.
  char prompt_rows_[4][80] = {};
  int prompt_cursor_row_ = -1;
  Prompt prompt_ = Prompt::NO_PROMPT;
  std::deque<int> queue_;
  uint64_t ready_at_ = 0;
  uint64_t pending_at_ = UINT64_MAX;
  uint64_t stuck_since_ = UINT64_MAX;
  uint64_t last_unknown_ = 0;
  Call call_;
  Defense defense_;
  bool pending_defense_change_ = false;
  int set_key_ = ' ', coverage_key_ = ' ', rush_key_ = ' ';
};

}  // namespace sim
