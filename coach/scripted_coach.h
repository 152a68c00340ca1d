// A scripted coach for the player's side. It answers the prompt the game says
// it waits at (platform/prompt.h) from the game state: the down, distance,
// field position, score and clock. On offense it mixes runs and passes by
// down and distance, punts or kicks on fourth down, hurries when behind late
// and kneels to end a won game; on defense it expects the run on short
// yardage and the pass on long; and it answers every other prompt. It never
// looks at the computer's calls.
//
// Keys are handed out through the headless backend's key source. Prompts that
// wait in a key read (blocking) are answered only there, so that a key is never
// thrown away by the game's emptying of the keyboard before a read; prompts
// that poll the keyboard (play selection, "Press any key") are answered while
// polling. At most one key per virtual millisecond, so that a loop that empties
// the keyboard ends.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace autoplay {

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
  ScriptedCoach(CoachSetup setup, uint64_t seed);
  ~ScriptedCoach();
  ScriptedCoach(const ScriptedCoach&) = delete;
  ScriptedCoach& operator=(const ScriptedCoach&) = delete;

  // The key source: the next key, or nothing for now.
  std::optional<int> key(uint64_t now, bool blocking);
  // The coach gives no key before this virtual time.
  uint64_t ready_at() const;

  // Waits the coach did not know (a key read at no prompt it could answer,
  // or polling that went on and on) and answered with a blank after a while.
  int unrecognised = 0;
  // The prompt and the screen at the first of them, for a report.
  std::string unrecognised_screen;
  // When set, every call is described here: the situation and the keys.
  std::vector<std::string>* trace = nullptr;

 private:
  class Calls;
  std::unique_ptr<Calls> calls_;
};

}  // namespace autoplay
