// The whole game state: the sides, the field, the clock, the calls, the play
// result, the computer coach's memory and the screen, file and key variables.
// Every global is declared here once; RESET_GAME_STATE puts all of them back
// to their program-start values.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/range_array.h"
#include "platform/files.h"

// ---- Enumerations (one byte each, counting from 0) ----
enum POSSESSION_TYPE : uint8_t { TEAM1, TEAM2 };  // computer, player
// The offense's formations on one line, the defense's on the next.
// clang-format off
enum FORMATIONS_TYPE : uint8_t {
  I, POWERI, T, WINGT, PROSET, PASS, WISHBONE, PUNT, KICK,
  THREE, FOUR, EAGLE, SIX, FIVE, STACK, EIGHT, SEVEN3, SEVEN2, THREE3, PUNTR, KR
};
// clang-format on
enum AREATYPE : uint8_t { C, OT, E, S, M, L };
enum LINESET : uint8_t { TIGHT, NORMAL, SPREAD };
enum COVERAGE_TYPE : uint8_t { ZONE, MANTOMAN };
enum RUSH_TYPE : uint8_t { STANDARD, CBBLITZ, LBBLITZ, SAFETYBLITZ };

// ---- Records ----
using STATS_TYPE = RANGE_ARRAY<int16_t, 1, 18>;
using SCORE_TYPE = RANGE_ARRAY<int16_t, 1, 5>;

struct TEAM_RECORD_TYPE {
  std::string TEAMNAME;  // at most 13 characters
  int16_t TBSPOT;
  int16_t KICKSPOT;
  int16_t MOMENTUM;
  int16_t MULTIPLIER;
  int16_t RUN;
  int16_t COMPL;
  int16_t AIRD;
  int16_t KR;
  int16_t FUMBLE;
  int16_t INT;
  int16_t SCRAM;
  int16_t PUNT;
  int16_t FG;
  int16_t OPPINT;
  int16_t MIX;
  int16_t DEF;
  int16_t BONE;
  uint8_t TEAMCOLOR;
  uint8_t DEFAULT;
  SCORE_TYPE SCORE;
  uint8_t BALLMARKER;
  STATS_TYPE STATS;
};
using TEAM_TYPE = std::array<TEAM_RECORD_TYPE, 2>;  // indexed by POSSESSION_TYPE

using BANDS = RANGE_ARRAY<int16_t, S, L>;  // SHORT, MEDIUM, LONG values

struct OFFENSE_RECORD {
  std::string_view PLAYNAME;  // at most 13 characters
  FORMATIONS_TYPE FORMATION;
  AREATYPE GAP;
  AREATYPE AREA;
  int16_t SHORT;
  int16_t MEDIUM;
  int16_t LONG;
  int16_t FUMBLE;
  int16_t INTERCEPT;
  int16_t TIME;
  int16_t OB;
  RANGE_ARRAY<uint8_t, 1, 4> CHECKOFF;
  RANGE_ARRAY<int16_t, STANDARD, SAFETYBLITZ> RUSH;
  RANGE_ARRAY<int16_t, ZONE, MANTOMAN> COVERAGE;
  RANGE_ARRAY<int16_t, TIGHT, SPREAD> LINE;
  bool MISDIRECTION;
};

struct DEFENSE_RECORD {
  std::string_view NAME;  // at most 13 characters
  FORMATIONS_TYPE FORMATION;
  RANGE_ARRAY<BANDS, C, E> RUNOFFSETS;
  BANDS PASSOFFSETS;
  COVERAGE_TYPE COVERAGE;
  RUSH_TYPE RUSH;
  LINESET DSET;
  RANGE_ARRAY<std::string_view, 1, 8> DEFENSE_SELECTION;  // lines of at most 35
  RANGE_ARRAY<int16_t, 0, 9> SHIFT;
};

// The computer coach's tallies, one row per situation index 1..10.
using CALLS_TYPE = RANGE_ARRAY<RANGE_ARRAY<int16_t, C, L>, 1, 10>;

// Notes of the speaker's tunes: frequency in Hz and length in ms.
enum NOTETYPES : uint8_t { FREQUENCY, DURATION };
using NOTERECORD = RANGE_ARRAY<int16_t, FREQUENCY, DURATION>;
using MUSIC_ARRAY_TYPE = RANGE_ARRAY<NOTERECORD, 1, 67>;

// A field picture as read from its file.
using IMAGETYPE = RANGE_ARRAY<uint8_t, 1, 3566>;

// One team as read from a season file.
struct TEAMARRAY_RECORD {
  std::string TEAMNAME;  // at most 13 characters
  RANGE_ARRAY<int16_t, 1, 14> OFFSETS;
};
constexpr int MAXTEAMS = 60;
using TEAMARRAYTYPE = RANGE_ARRAY<TEAMARRAY_RECORD, 1, 110>;

// ---- Sides and field position ----
extern TEAM_TYPE TMOFFSET;
extern POSSESSION_TYPE POSSESSION;
extern POSSESSION_TYPE DEFENDER;
extern POSSESSION_TYPE OFFEND;
extern POSSESSION_TYPE OPTIONS;
extern int16_t BALLPOSITION;
extern int16_t FACTOR;
extern int16_t DISTANCE_TO_GOAL_LINE;
extern int16_t LTG;
extern int16_t YTG;
extern int16_t DOWN;
extern int16_t POINTSPREAD;
extern int16_t FIELDPOINTER;

// ---- Clock and periods ----
extern int16_t QUARTER;
extern int16_t MINUTES;
extern int16_t SECONDS;
extern int16_t PLAYCLOCK;
extern int16_t COUNTER;  // play-clock milliseconds; also the year count of the year list
extern bool CLOCKSTOPPED;
extern bool HURRY_UP;
extern bool SLOW_DOWN;
extern bool GAME_OVER;

// ---- Play selection ----
extern int16_t OPLAY;
extern int16_t DPLAY;
extern int16_t DEFENSE;
extern LINESET DSET;
extern COVERAGE_TYPE PASSCOVERAGE;
extern RUSH_TYPE PASSRUSH;
extern bool BLITZ;
extern bool WB;
extern bool TRIPLE;
extern OFFENSE_RECORD TEMPOFFSETS;
extern int16_t OFFSET;
extern uint16_t TOTALPLAYS;

// ---- Play result ----
extern int16_t PR;
extern int16_t DISTANCE;
extern int16_t PENALTY;
extern int16_t SQB;
extern int16_t BOUNCE;
extern int16_t RESULT;      // last broken-field step
extern int16_t ACTIONTIME;  // play-specific part of the last play time
extern bool OUTOFBOUNDS;
extern bool INCOMPLETE;
extern bool COMPLETION;
extern bool SCRAMBLE;
extern bool OPENRECEIVER;
extern bool PASSINTERCEPTED;
extern bool BALLFUMBLED;
extern bool RECOVERED;
extern bool BLOCKEDKICK;
extern bool CHANCE_OF_FUMBLE;
extern bool TD;
extern bool SFTY;
extern bool TBFLAG;
extern bool SHUTTLE_PASS;
extern bool DEADBALL_FOUL;
extern bool ROUGHING_OCCURS;
extern bool PASS_INTERFERENCE_OCCURS;
extern bool LIVEBALL_FOUL;
extern bool PERSONAL_FOUL_OCCURS;

// ---- Computer coach's memory and working values ----
extern CALLS_TYPE OCALLS;
extern CALLS_TYPE DCALLS;
extern RANGE_ARRAY<int16_t, ZONE, MANTOMAN> COVERAGECALLS;
extern RANGE_ARRAY<int16_t, STANDARD, SAFETYBLITZ> BLITZCALLS;
extern RANGE_ARRAY<int16_t, TIGHT, SPREAD> SETCALLS;
extern RANGE_ARRAY<int16_t, C, L> TEMPSELECT;
extern AREATYPE AREA;
extern AREATYPE CHOICE;
extern int16_t MIXNUMBER;

// ---- Weather ----
extern bool RAIN;
extern int16_t TEMPERATURE;
extern int16_t WINDSPEED;

// ---- Team selection ----
extern RANGE_ARRAY<std::string, 1, 28> YEARS_AVAILABLE;  // names of at most 12
extern TEAMARRAYTYPE TEAMARRAY;
extern bool DONEFLAG;

// ---- Screen, sound, files and keys ----
extern IMAGETYPE LEFTFIELD;
extern IMAGETYPE RIGHTFIELD;
extern MUSIC_ARRAY_TYPE SONG;
extern pf::TextFile SOURCE;
extern std::string MSG;  // at most 80 characters
extern std::string MONTH, DAY, YEAR;
extern uint8_t CH;
extern bool VALIDPLAY;
extern bool VALIDOPTION;
extern bool FLAG;

// ---- Scratch ----
extern int16_t A, B, J, K, P, LCV2, LCV3;

// Puts every variable back to its program-start value; the coach's tallies
// and the title tune get their starting tables. Tests call this first.
void RESET_GAME_STATE();

// Reads and discards every waiting key into CH; returns when none is left.
void CLEAR_KBD();
