#include "coach/scripted_coach.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <random>
#include <string_view>
#include <utility>

#include "data/variable.h"
#include "input/prompts.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/prompt.h"
#include "screen/scoreboard.h"

namespace autoplay {

class ScriptedCoach::Calls {
 public:
  Calls(ScriptedCoach& out, CoachSetup setup, uint64_t seed)
      : out_(out), setup_(std::move(setup)), rng_(seed) {}

  std::optional<int> key(uint64_t now, bool blocking) {
    if (now < ready_at_) return std::nullopt;
    std::optional<int> k = decide(now, blocking);
    if (k) {
      ready_at_ = now + 1;
      stuck_since_ = UINT64_MAX;
    }
    return k;
  }
  uint64_t ready_at() const { return ready_at_; }

 private:
  // ---- The situation ----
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
  // The game keeps each side's time outs left as a digit on the scoreboard.
  static int time_outs(uint8_t cell) { return cell >= '0' && cell <= '9' ? cell - '0' : 0; }
  static int time_outs_left() { return time_outs(PTO()); }
  static int computer_time_outs_left() { return time_outs(CTO()); }
  // Team selection is choosing the player's team until that has a name.
  static bool choosing_player_team() { return TMOFFSET[TEAM2].TEAMNAME.empty(); }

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
    if (!queue_.empty()) {
      if (!blocking) return std::nullopt;  // typed lines are read with waits only
      int k = queue_.front();
      queue_.pop_front();
      return k;
    }
    const pf::Prompt& asked = pf::prompt();
    const uint64_t number = pf::prompts_set();
    // The prompt stays set after it is answered, while the game goes on to
    // waits that are no prompt (a tune, the emptying of the keyboard): those
    // are the coach's to sit through.
    if (number == answered_) return unknown(now, blocking ? 3000 : 60000);
    // A call is awaited while the game holds no valid one: the game clock
    // can run out in the middle of it, and the call is over unanswered.
    const bool calling = !blocking && !VALIDPLAY;
    std::optional<int> k;
    switch (asked.kind) {
      case pf::Prompt::ANY_KEY:
        k = answer_later(now, ' ', GAME_OVER ? 500 : choosing_player_team() ? 300 : 250);
        break;
      case pf::Prompt::OFFENSE_CALL:
        return calling ? offense(now, number) : unknown(now, blocking ? 3000 : 60000);
      case pf::Prompt::DEFENSE_CALL:
        return calling ? defense(now, number) : unknown(now, blocking ? 3000 : 60000);
      default:
        if (!blocking) return unknown(now, 60000);
        k = blocked(now, asked);
        break;
    }
    if (k) answered_ = number;
    return k;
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

  // The prompts that wait in a key read.
  std::optional<int> blocked(uint64_t now, const pf::Prompt& asked) {
    switch (asked.kind) {
      case pf::Prompt::NUMBER:
        return type_number(now, choosing_player_team() ? setup_.player_team : setup_.computer_team);
      case pf::Prompt::DEFENSE_CHANGE:
        if (pending_defense_change_) return answer_later(now, pf::EXTENDED + pf::SCAN_F1, 200);
        return answer_later(now, ' ', 200);
      case pf::Prompt::DEFENSIVE_SET:
        return answer_later(now, set_key_, 200);
      case pf::Prompt::PASS_COVERAGE:
        return answer_later(now, coverage_key_, 200);
      case pf::Prompt::PASS_RUSH:
        pending_defense_change_ = false;
        return answer_later(now, rush_key_, 200);
      case pf::Prompt::LETTERS:
        return menu(now, asked);
      default:
        return unknown(now, 3000);
    }
  }

  // The menus of letters, told apart by their question.
  std::optional<int> menu(uint64_t now, const pf::Prompt& asked) {
    const std::string_view what = asked.what;
    if (what == prompts::YEAR(0).what) return year(now, asked);
    if (what == prompts::HOME_TEAM.what)
      return answer_later(now, setup_.player_home ? 'B' : 'A', 400);
    if (what == prompts::COIN_TOSS.what) return answer_later(now, 'H', 400);
    if (what == prompts::TOSS_OPTION.what) return answer_later(now, chance(0.5) ? 'D' : 'R', 400);
    if (what == prompts::KICK_OR_RECEIVE.what) return answer_later(now, 'R', 400);
    if (what == prompts::KICKOFF.what) return answer_later(now, kickoff(), 400);
    if (what == prompts::KICK_RETURN.what) return answer_later(now, return_choice(), 300);
    if (what == prompts::PENALTY_OR_RESULT.what) return answer_later(now, foul_choice(), 400);
    if (what == prompts::TRY.what) return answer_later(now, try_choice(), 400);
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
    if (out_.unrecognised++ == 0) {
      const pf::Prompt& p = pf::prompt();
      out_.unrecognised_screen = "last prompt: " + std::string(p.what.empty() ? "none" : p.what) +
                                 ", keys \"" + std::string(p.keys) + "\"\n";
      for (int r = 1; r <= 25; ++r) out_.unrecognised_screen += pf::page_row(0, r) + "\n";
    }
    return ' ';
  }

  // The letter of the coach's season file in the list; the player's file
  // first, then the computer's.
  std::optional<int> year(uint64_t now, const pf::Prompt& asked) {
    const std::string& file = choosing_player_team() ? setup_.player_file : setup_.computer_file;
    for (size_t k = 1; k <= asked.keys.size(); ++k)
      if (YEARS_AVAILABLE[static_cast<int>(k)] == file)
        return answer_later(now, asked.keys[k - 1], 300);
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
    if (!out_.trace) return;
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
    out_.trace->push_back(line);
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

  // A call is planned when the game asks for one in a new situation; asked
  // again in the same one (after a time out) the call goes on where it was.
  std::optional<int> offense(uint64_t now, uint64_t number) {
    if (number != offense_asked_ && call_.situation != situation()) {
      call_ = Call{};
      call_.situation = situation();
      call_.at = now + think_ms();
      if (wants_time_out()) call_.keys.push_back(27);
      call_.keys.push_back(play_call());
      note("offense", call_.keys);
    }
    offense_asked_ = number;
    if (call_.next >= call_.keys.size()) return std::nullopt;
    if (now < call_.at) {
      ready_at_ = call_.at;
      return std::nullopt;
    }
    int k = call_.keys[call_.next++];
    call_.at = now + static_cast<uint64_t>(between(30, 120));
    if (call_.next == call_.keys.size()) answered_ = number;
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
  static constexpr int CALLED = -2;  // no situation: the call is made
  struct Defense {
    int situation = -1;
    uint64_t at = 0;
    bool time_out = false;
    int alignment = 1;  // DPLAY wanted, 1..6
    char shift = '7';
  };

  // Planned like a call on offense; once the shift is sent the call is made.
  std::optional<int> defense(uint64_t now, uint64_t number) {
    if (number != defense_asked_ && defense_.situation != situation()) plan_defense(now);
    defense_asked_ = number;
    if (defense_.situation == CALLED) return std::nullopt;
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
    defense_.situation = CALLED;  // a new selection plans again
    answered_ = number;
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

  ScriptedCoach& out_;
  CoachSetup setup_;
  std::mt19937_64 rng_;
  std::deque<int> queue_;
  uint64_t ready_at_ = 0;
  uint64_t pending_at_ = UINT64_MAX;
  uint64_t stuck_since_ = UINT64_MAX;
  uint64_t last_unknown_ = 0;
  // Which prompt (by pf::prompts_set) was answered last, and which the last
  // call on offense and on defense was asked at.
  uint64_t answered_ = 0;
  uint64_t offense_asked_ = 0;
  uint64_t defense_asked_ = 0;
  Call call_;
  Defense defense_;
  bool pending_defense_change_ = false;
  int set_key_ = ' ', coverage_key_ = ' ', rush_key_ = ' ';
};

ScriptedCoach::ScriptedCoach(CoachSetup setup, uint64_t seed)
    : calls_(std::make_unique<Calls>(*this, std::move(setup), seed)) {}

ScriptedCoach::~ScriptedCoach() = default;

std::optional<int> ScriptedCoach::key(uint64_t now, bool blocking) {
  return calls_->key(now, blocking);
}

uint64_t ScriptedCoach::ready_at() const { return calls_->ready_at(); }

}  // namespace autoplay
