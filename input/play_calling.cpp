#include "input/play_calling.h"

#include <initializer_list>

#include "data/defenses.h"
#include "data/plays.h"
#include "game/time_outs.h"
#include "input/prompts.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "play/fouls.h"
#include "screen/menus.h"
#include "screen/scoreboard.h"
#include "screen/windows.h"

namespace {

constexpr uint8_t ESC = 27;

// Letters a to z become A to Z; every other byte stays as it is.
uint8_t upcase(uint8_t ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 32) : ch; }

bool clock_at_zero() { return MINUTES == 0 && SECONDS == 0; }

// Reads a key if one is waiting, upper-cased into CH; never blocks.
void poll_key() {
  if (pf::key_pressed()) CH = upcase(pf::read_key());
}

// The offense's key table: OPLAY for the key in CH, an option code for A to E.
int16_t play_for_key(uint8_t ch) {
  if (ch >= '0' && ch <= '9') return static_cast<int16_t>(play::DIVE + (ch - '0'));
  if (ch >= 'A' && ch <= 'C') return static_cast<int16_t>(play::DIVE_OR_SLANT + (ch - 'A'));
  if (ch == 'D') return play::TRIPLE_OPTION;
  if (ch == 'E') return play::WISHBONE_OPTION;
  if (ch >= 'F' && ch <= 'T') return static_cast<int16_t>(play::SCREEN + (ch - 'F'));
  if (ch >= 'U' && ch <= 'Z') return static_cast<int16_t>(play::QB_SNEAK + (ch - 'U'));
  return play::NONE;
}

bool is_option_code(int16_t called) {
  return play::between(called, play::DIVE_OR_SLANT, play::PITCH_OUT_OR_FLAT) ||
         called == play::TRIPLE_OPTION || called == play::WISHBONE_OPTION;
}

// Plays the field position does not allow: long passes with too little field
// to throw into, and place kicks out of the kicker's range.
bool refused_here(int16_t called) {
  if ((called == play::DOWN_AND_OUT || called == play::DOWN_AND_IN) && BALLPOSITION < 20)
    return true;
  if (called == play::BOMB && BALLPOSITION < 40) return true;
  if (called == play::PLACE_KICK && BALLPOSITION > TMOFFSET[TEAM2].FG - 15) return true;
  return false;
}

// A fresh play clock of 25 seconds on the screen, counting from now, with no
// key left waiting from before.
void START_PLAY_CLOCK() {
  VALIDPLAY = false;
  COUNTER = 0;
  PLAYCLOCK = 25;
  WRITE_PLAY_CLOCK();
  // The first second counts from "25", not from the end of the drawing after it.
  pf::start_clock_steps();
  CLEAR_KBD();
}

// One step of the play clock while a call is awaited, then a key if one is
// waiting; notes whether the game clock had run out before the step.
void TICK_AND_POLL(const pf::Prompt& asking, bool& clock_ran_out) {
  if (clock_at_zero()) clock_ran_out = true;
  CLOCK();
  // A time out or a delay of game asks for a key of its own in the middle of
  // the call: the call's prompt is set again once it is back.
  if (!(pf::prompt() == asking)) pf::set_prompt(asking);
  poll_key();
}

// Clears the bottom window and writes a change menu's lines; its prompt is next.
void show_change_menu(const pf::Prompt& prompt, std::initializer_list<std::string_view> lines) {
  CLEAR_KBD();
  CLEAR_BOTTOM_WINDOW();
  for (std::string_view line : lines) pf::writeln(line);
  pf::set_prompt(prompt);
}

// Waits for one key, upper-cased into CH.
uint8_t wait_key() {
  CH = upcase(pf::read_key());
  return CH;
}

}  // namespace

void CLOCK() {
  // With the game clock run out the call is over: the computer's offense is
  // void here, and each selection voids the computer's defense or the
  // player's own alignment once its loop ends. The alignment on screen stays
  // a real one meanwhile, since a time out or a penalty may still draw it.
  if (clock_at_zero()) {
    CH = '@';
    CLOCKSTOPPED = true;
    VALIDPLAY = true;
    OPLAY = play::NONE;
    return;
  }
  if (PLAYCLOCK <= 0) DELAY_OF_GAME_PENALTY();
  // Nothing on the screen changes before the play clock's next second.
  pf::delay_step(18, 20, (1000 - COUNTER) / 20);
  COUNTER += 20;
  if (COUNTER >= 1000) {
    COUNTER = 0;
    --PLAYCLOCK;
    WRITE_PLAY_CLOCK();
    if (!CLOCKSTOPPED) DECREMENT_CLOCK();
  }
}

void GET_PLAYER_OFFENSE() {
  START_PLAY_CLOCK();
  SHOW_AVAILABLE_OFFENSES();
  pf::set_prompt(prompts::OFFENSE_CALL);
  bool clock_ran_out = false;
  do {
    CH = 255;
    OPLAY = play::NONE;
    TICK_AND_POLL(prompts::OFFENSE_CALL, clock_ran_out);
    OPLAY = play_for_key(CH);
    if (is_option_code(OPLAY)) GET_OPTION_PLAY();
    if (CH == ESC) TIMEOUT();
    if (refused_here(OPLAY)) OPLAY = play::NONE;
    VALIDPLAY = is_table_play(OPLAY);
    if (clock_at_zero()) VALIDPLAY = true;
  } while (!VALIDPLAY);
  // The computer's defense is void once the game clock ran out: no play runs.
  if (clock_ran_out) DPLAY = 0;
  CLEAR_LINE_SIX();
}

void GET_OPTION_PLAY() {
  // The quarterback runs against a pass shift and passes against a run shift.
  FLAG = DEFENSE > 4;
  int16_t read = pf::RANDOM(10);
  if (read == 1 || read == 2) {  // a misread, one time in five
    FLAG = !FLAG;
    OFFSET -= 8;
  }
  switch (OPLAY) {
    case play::DIVE_OR_SLANT:
      OPLAY = FLAG ? play::DIVE : play::SLANT_PASS;
      return;
    case play::OFF_TACKLE_OR_QUICK_OUT:
      OPLAY = FLAG ? play::OFF_TACKLE : play::QUICK_OUT;
      return;
    case play::PITCH_OUT_OR_FLAT:
      OPLAY = FLAG ? play::PITCH_OUT : play::FLAT_PASS;
      return;
    case play::TRIPLE_OPTION:
      TRIPLE = true;
      break;
    case play::WISHBONE_OPTION:
      WB = true;
      break;
    default:
      return;
  }
  // Three-way and wishbone options: the play for each defense shift 0..7,
  // when the read says run and when it says otherwise.
  static constexpr RANGE_ARRAY<int16_t, 0, 7> ON_RUN_READ = {{2, 8, 8, 2, 2, 1, 8, 1}};
  static constexpr RANGE_ARRAY<int16_t, 0, 7> ON_PASS_READ = {{1, 1, 2, 8, 8, 2, 8, 2}};
  int16_t shift = (DEFENSE >= 0 && DEFENSE <= 7) ? DEFENSE : 7;
  OPLAY = FLAG ? ON_RUN_READ[shift] : ON_PASS_READ[shift];
}

void GET_PLAYER_DEFENSE() {
  // A preferred alignment that names no alignment starts from the first one.
  DPLAY = TMOFFSET[DEFENDER].DEF;
  if (DPLAY < 1 || DPLAY > 9) DPLAY = 1;
  if (BALLPOSITION > 95) DPLAY = 4;

  START_PLAY_CLOCK();
  DISPLAY_DEFENSE_SELECTION_SCREEN();
  pf::set_prompt(prompts::DEFENSE_CALL);
  bool clock_ran_out = false;
  do {
    CH = 0;
    TICK_AND_POLL(prompts::DEFENSE_CALL, clock_ran_out);
    if (CH >= '0' && CH <= '7') {
      VALIDPLAY = true;
    } else if (CH == '+') {
      DPLAY = static_cast<int16_t>(DPLAY + 1);
      if (DPLAY > 8) DPLAY = 1;
      SHOW_DEFENSE();
    } else if (CH == '-') {
      DPLAY = static_cast<int16_t>(DPLAY - 1);
      if (DPLAY < 1) DPLAY = 8;
      SHOW_DEFENSE();
    } else if (CH == ESC) {
      TIMEOUT();
      CLOCKSTOPPED = true;
    }
  } while (!VALIDPLAY);

  // When the game clock ran out the call is void: no alignment, no shift,
  // no summary, and the driver runs no play.
  if (clock_ran_out) {
    DPLAY = 0;
    return;
  }

  DEFENSE = static_cast<int16_t>(CH - '0');
  PASSCOVERAGE = BALLPOSITION > 100 ? MANTOMAN : DEFENSES[DPLAY].COVERAGE;
  DSET = DEFENSES[DPLAY].DSET;
  PASSRUSH = DEFENSE == 0 ? LBBLITZ : DEFENSES[DPLAY].RUSH;
  if (BALLPOSITION >= 90 && BALLPOSITION <= 109) {
    if (DEFENSE >= 1 && DEFENSE <= 3) PASSRUSH = CBBLITZ;
    if (DEFENSE == 4 || DEFENSE == 5) PASSRUSH = LBBLITZ;
    if (DEFENSE == 6 || DEFENSE == 7) PASSRUSH = SAFETYBLITZ;
  }

  SHOW_PLAYER_DEFENSE();
  pf::set_prompt(prompts::DEFENSE_CHANGE);
  uint8_t answer = wait_key();
  // A function key (any extended key arrives as 0 first) or Esc opens the menus.
  if (answer == 0 || answer == ESC) {
    pf::text_color(14);
    // The summary beside the menus follows each choice as it is made.
    GET_DEFENSIVE_SET();
    SHOW_DEFENSE_VALUES();
    GET_PASS_COVERAGE();
    SHOW_DEFENSE_VALUES();
    GET_PASS_RUSH();
    SHOW_DEFENSE_VALUES();
    pf::set_text_attr(15);
  }
}

void GET_DEFENSIVE_SET() {
  show_change_menu(prompts::DEFENSIVE_SET,
                   {"Select your defensive set.", "", "N  Normal", "S  Spread", "T  Tight", "",
                    "Press any other key to leave", "your set unchanged"});
  switch (wait_key()) {
    case 'N':
      DSET = NORMAL;
      break;
    case 'S':
      DSET = SPREAD;
      break;
    case 'T':
      DSET = TIGHT;
      break;
    default:
      break;
  }
}

void GET_PASS_COVERAGE() {
  show_change_menu(prompts::PASS_COVERAGE,
                   {"Select your pass coverage.", "", "M  Man to man", "Z  Zone", "",
                    "Press any other key to leave", "your coverage unchanged."});
  switch (wait_key()) {
    case 'M':
      PASSCOVERAGE = MANTOMAN;
      break;
    case 'Z':
      PASSCOVERAGE = ZONE;
      break;
    default:
      break;
  }
}

void GET_PASS_RUSH() {
  show_change_menu(
      prompts::PASS_RUSH,
      {"Select your Pass Rush.", "", "R  Standard", "C  Blitz Over Center", "E  Blitz Around Ends",
       "T  Blitz Over Tackle", "", "Press any other key to leave", "the rush type unchanged."});
  switch (wait_key()) {
    case 'R':
      PASSRUSH = STANDARD;
      break;
    case 'C':
      PASSRUSH = LBBLITZ;
      break;
    case 'E':
      PASSRUSH = CBBLITZ;
      break;
    case 'T':
      PASSRUSH = SAFETYBLITZ;
      break;
    default:
      break;
  }
  pf::set_text_attr(15);
}
