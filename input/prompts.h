// Every question the game asks the player, as the prompt it sets before it
// waits for the answer (see platform/prompt.h): once the question is shown and
// the keyboard emptied, so that the emptying is no wait at the prompt.
#pragma once
#include <string_view>

#include "platform/prompt.h"

namespace prompts {

using pf::Prompt;
using namespace std::string_view_literals;

inline constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// "Press any key to continue.", the title screen and the last screen.
inline constexpr Prompt ANY_KEY{Prompt::ANY_KEY, {}, true, "any key"};

// Team selection: the letter of a listed season file, a team's number, the home team.
constexpr Prompt YEAR(int listed) {
  return {Prompt::LETTERS, ALPHABET.substr(0, static_cast<size_t>(listed)), false, "year"};
}
inline constexpr Prompt TEAM_NUMBER{Prompt::NUMBER, "0123456789\b\r", false, "team number"};
// Any key but A makes the player's team the home team.
inline constexpr Prompt HOME_TEAM{Prompt::LETTERS, "AB", true, "home team"};

// Whether to go on with an unfinished game, asked before the title.
inline constexpr Prompt RESUME{Prompt::LETTERS, "YN", false, "resume"};

// A season's screens: a letter picks the next screen (P plays the next game,
// B is there once the playoffs are known, and no P once the season is over);
// on a screen of several pages Space, Enter and the page and arrow keys
// (0, then their scan code) turn the page.
inline constexpr Prompt SEASON_MENU{Prompt::LETTERS, "PSRCLQ", false, "season menu"};
inline constexpr Prompt SEASON_MENU_PLAYOFFS{Prompt::LETTERS, "PSRCLBQ", false, "season menu"};
inline constexpr Prompt SEASON_MENU_OVER{Prompt::LETTERS, "SRCLBQ", false, "season menu"};
inline constexpr Prompt SEASON_PAGES{Prompt::LETTERS, "PSRCLQ \r\0"sv, false, "season menu"};
inline constexpr Prompt SEASON_PAGES_PLAYOFFS{Prompt::LETTERS, "PSRCLBQ \r\0"sv, false,
                                              "season menu"};
inline constexpr Prompt SEASON_PAGES_OVER{Prompt::LETTERS, "SRCLBQ \r\0"sv, false, "season menu"};
constexpr const Prompt& SEASON_KEYS(bool playoffs_known, bool over, bool pages) {
  if (over) return pages ? SEASON_PAGES_OVER : SEASON_MENU_OVER;
  if (playoffs_known) return pages ? SEASON_PAGES_PLAYOFFS : SEASON_MENU_PLAYOFFS;
  return pages ? SEASON_PAGES : SEASON_MENU;
}
// A question of the season's (go on with a season, start another): Y or N.
inline constexpr Prompt SEASON_QUESTION{Prompt::LETTERS, "YN", false, "season question"};

// The toss (any key is a call) and the options after it and at half time.
inline constexpr Prompt COIN_TOSS{Prompt::LETTERS, "HT", true, "coin toss"};
inline constexpr Prompt TOSS_OPTION{Prompt::LETTERS, "DKR", false, "toss option"};
inline constexpr Prompt KICK_OR_RECEIVE{Prompt::LETTERS, "KR", false, "kick or receive"};

// Kicks, fouls and tries.
inline constexpr Prompt KICKOFF{Prompt::LETTERS, "ODS", false, "kickoff"};
inline constexpr Prompt KICK_RETURN{Prompt::LETTERS, "FLR", false, "kick return"};
inline constexpr Prompt PENALTY_OR_RESULT{Prompt::LETTERS, "12", false, "penalty or result"};
inline constexpr Prompt TRY{Prompt::LETTERS, "12", false, "point after try"};

// Play calling.
inline constexpr Prompt OFFENSE_CALL{Prompt::OFFENSE_CALL,
                                     "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ\x1b", false, "play"};
inline constexpr Prompt DEFENSE_CALL{Prompt::DEFENSE_CALL, "01234567+-\x1b", false, "defense"};
inline constexpr Prompt DEFENSE_CHANGE{Prompt::DEFENSE_CHANGE, "\0\x1b"sv, true,
                                       "change the defense"};
inline constexpr Prompt DEFENSIVE_SET{Prompt::DEFENSIVE_SET, "NST", true, "defensive set"};
inline constexpr Prompt PASS_COVERAGE{Prompt::PASS_COVERAGE, "MZ", true, "pass coverage"};
inline constexpr Prompt PASS_RUSH{Prompt::PASS_RUSH, "RCET", true, "pass rush"};

}  // namespace prompts
