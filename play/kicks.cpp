#include "play/kicks.h"

void KICKOFF() {}

void GET_KICK_OPTION() {}

void DEEPKICK() {}

void ONSIDES_KICK() {}

void PUNT_ATTEMPT() {}

void FIELD_GOAL_ATTEMPT() {}

void KICKBLOCKED() {}
