#include "play/passes.h"

void PASS_PLAY() {}

void SCREEN_PASS() {}

void INCOMPLETEPASS() {}

void COMPLETE_PASS() {}

void CHECK_FOR_OPEN_RECEIVER() {}

void QBSCRAMBLE() {}

void ADJUST_FOR_RUN_STARTING_POINT() {}

void GET_SCRAMBLE_DISTANCE() {}

void ADJUST_COMPLETION_PERCENTAGE() {}
