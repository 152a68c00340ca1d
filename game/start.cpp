#include "game/start.h"

#include <cmath>
#include <string>

#include "game/quarters.h"
#include "input/prompts.h"
#include "input/team_select.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "screen/field.h"
#include "screen/scoreboard.h"
#include "screen/sounds.h"
#include "screen/windows.h"

namespace {

uint8_t UPPER(uint8_t ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 32) : ch; }

// A tenth of a rating taken to the nearest whole number, halves away from zero.
int16_t TENTH_ROUNDED(int16_t rating) { return static_cast<int16_t>(std::lround(rating / 10.0)); }

}  // namespace

void START_GAME(const std::string& matchup) {
  INITIALIZE_VARIABLES();
  READ_DISPLAY_FILES();
  if (matchup.empty()) {
    WRITE_TITLE_SCREEN();
    GET_TEAMS();
  } else {
    READ_MATCHUP(matchup);
  }
  OPENING_SCREEN();
}

void INITIALIZE_VARIABLES() {
  pf::RANDOMIZE();
  // Each pass feeds a draw back in as the next seed, so play starts from one of at most 10000
  // seeds.
  for (int i = 0; i < 100; ++i) pf::RANDSEED = static_cast<uint32_t>(pf::RANDOM(10000));
  QUARTER = 1;
  MINUTES = 15;
  SECONDS = 0;
  TD = SFTY = GAME_OVER = false;
  TOTALPLAYS = 0;
  for (auto& team : TMOFFSET)
    for (int q = 1; q <= 5; ++q) team.SCORE[q] = 0;
  DEADBALL_FOUL = ROUGHING_OCCURS = PASS_INTERFERENCE_OCCURS = false;
  LIVEBALL_FOUL = PERSONAL_FOUL_OCCURS = false;
  RAIN = false;
  // The side that holds the halftime choice. It stays TEAM1 unless the player wins the toss and
  // defers.
  OPTIONS = TEAM1;
  BALLPOSITION = 45;
  FIELDPOINTER = 1;
  pf::text_background(0);
}

void WRITE_TITLE_SCREEN() {
  pf::set_mode(40);
  WRITEF(1, 8, 40, "G R I D V A N E", 12, 'C');
  WRITEF(1, 24, 26, "Press any key to continue.", 0x8F, 'L');
  // A key cuts the tune short.
  pf::set_prompt(prompts::ANY_KEY);
  PLAY_MUSIC();
  pf::text_color(15);
  pf::set_mode(pf::SCREEN_COLUMNS);
  pf::clrscr();
  pf::text_color(10);
}

void OPENING_SCREEN() {
  POSSESSION = TEAM1;
  BEEP();
  GET_WEATHER_CONDITIONS();
  ADJUST_TEAM_OFFSETS();
  INITIALIZE_SCOREBOARD();
  DISPLAY_FIELD();
  CLEAR_BOTTOM_WINDOW();
  EXECUTE_COIN_TOSS();
  // Must follow the toss: POSSESSION now names the kicking team. If the player kicks, the ball
  // goes to 75 with FACTOR 1; if the computer does, to 45 with -1.
  BALLPOSITION = TMOFFSET[POSSESSION].KICKSPOT;
  FACTOR = TMOFFSET[POSSESSION].MULTIPLIER;
  CLEAR_BOTTOM_WINDOW();
}

void GET_WEATHER_CONDITIONS() {
  // 29 of the 125 equally likely draws bring rain, about 23 percent.
  if (pf::RANDOM(125) <= 28) RAIN = true;
  TEMPERATURE = static_cast<int16_t>(pf::RANDOM(30) + 25);
  const int16_t gusts = pf::RANDOM(10);
  // The sum runs from -5 to 18; negative results become calm, so 0 is likelier than any single
  // neighbouring speed.
  WINDSPEED = static_cast<int16_t>(gusts + pf::RANDOM(15) - 5);
  if (WINDSPEED < 0) WINDSPEED = 0;

  pf::writeln();
  if (RAIN && TEMPERATURE < 30) {
    pf::writeln("Snow is falling on the field.");
  } else if (RAIN) {
    pf::writeln("Rain is falling on the field.");
  } else {
    pf::writeln("The field is dry.");
  }
  pf::writeln("The current temperature is " + std::to_string(TEMPERATURE));
  pf::writeln("The current wind speed is " + std::to_string(WINDSPEED) + " mile" +
              (WINDSPEED == 1 ? "" : "s") + " per hour on the field.");
  BEEP();
  pf::gotoxy(1, 24);
  PRESSKEY();
}

// Changes the records and tables in place, so a second call for the same teams would apply every
// shift twice.
void ADJUST_TEAM_OFFSETS() {
  if (RAIN) {
    for (auto& team : TMOFFSET) {
      team.RUN -= 1;
      team.FUMBLE += 1;
      team.AIRD += 1;
      team.COMPL -= 2;
    }
  }
  if (TEMPERATURE < 30)
    for (auto& team : TMOFFSET) team.FUMBLE += 1;

  // Truncation towards zero leaves winds of 3 to 9 without effect. Calm air gives -1.5, cut to -1,
  // which raises COMPL by 1; a wind of 18 gives 3 and lowers it by 3.
  const auto wind = static_cast<int16_t>(std::trunc((WINDSPEED - 6) / 4.0));
  for (auto& team : TMOFFSET) team.COMPL = static_cast<int16_t>(team.COMPL - wind);

  const int16_t a = TENTH_ROUNDED(TMOFFSET[TEAM2].MIX);
  const int16_t b = TENTH_ROUNDED(TMOFFSET[TEAM1].MIX);
  // Read after the rain and wind changes above, so the weather reaches the call tables too.
  const int16_t c = TMOFFSET[TEAM2].COMPL;
  for (int index = 1; index <= 10; ++index) {
    for (AREATYPE run : {C, OT, E}) {
      OCALLS[index][run] = static_cast<int16_t>(OCALLS[index][run] + a);
      DCALLS[index][run] = static_cast<int16_t>(DCALLS[index][run] - b);
    }
    for (AREATYPE pass : {S, M, L}) {
      // With a = 3 and c = -2, run entries rise by 3 and pass entries fall by 5.
      OCALLS[index][pass] = static_cast<int16_t>(OCALLS[index][pass] + (c - a));
      DCALLS[index][pass] = static_cast<int16_t>(DCALLS[index][pass] + (a - c));
    }
  }
}

void EXECUTE_COIN_TOSS() {
  pf::write(TMOFFSET[TEAM2].TEAMNAME);
  pf::writeln(" call the toss,");
  pf::writeln("heads (H) or tails (T).");
  pf::writeln();
  CLEAR_KBD();
  pf::set_prompt(prompts::COIN_TOSS);
  CH = pf::read_key();
  BEEP();
  if (pf::RANDOM(2) == 1) {
    PLAYER_WINS_TOSS();
  } else {
    COMPUTER_WINS_TOSS();
  }
}

void PLAYER_WINS_TOSS() {
  pf::writeln("You Win.");
  pf::writeln("Select your option by letter.");
  pf::writeln();
  pf::writeln("D  Defer Option to Halftime");
  pf::writeln("K  Kickoff");
  pf::writeln("R  Receive");
  for (;;) {
    CLEAR_KBD();
    pf::set_prompt(prompts::TOSS_OPTION);
    CH = UPPER(pf::read_key());
    if (CH == 'D') {
      POSSESSION = TEAM2;
      OPTIONS = TEAM2;
      return;
    }
    if (CH == 'K') {
      POSSESSION = TEAM2;
      return;
    }
    if (CH == 'R') {
      POSSESSION = TEAM1;
      return;
    }
  }
}

void COMPUTER_WINS_TOSS() {
  pf::writeln("You lose.");
  pf::writeln("I will defer my option");
  pf::writeln("until halftime.");
  pf::writeln();
  // OPTIONS is still TEAM1 here, which is what keeps the computer's choice for halftime;
  // GET_OPTIONS settles only who kicks now.
  GET_OPTIONS();
}
