// One sitting of the program: a game kept in its log (after the offer to go
// on with an unfinished one), or a log played back.
#pragma once
#include <string>

#include "platform/backend.h"

struct SITTING_TYPE {
  std::string EDITION;  // "terminal", "window" or "web", for the log's header
  std::string REPLAY;   // a log to play back instead of a game; empty for a game
  bool LEAGUE = false;  // a season instead of a game on its own
};

// Plays the sitting on the live host, installed meanwhile; a log that cannot
// be played back is a run-time error with the reason.
void PLAY_SITTING(pf::Backend& live, const SITTING_TYPE& sitting);

// Plays one game on the live host, kept in a new log: a game on its own, or
// a game of the season whose progress file is given.
void PLAY_LOGGED_GAME(pf::Backend& live, const std::string& edition,
                      const std::string& season = {});

struct VERIFIED_TYPE {
  bool PLAYED;       // the log played to its end
  std::string TEXT;  // the final score line and the Record block, or why not (one line)
};
// Plays the log's bytes back headless, as fast as it goes.
VERIFIED_TYPE VERIFY_GAME_LOG(const std::string& bytes);
