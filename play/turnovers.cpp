#include "play/turnovers.h"

void CHECK_FOR_INTERCEPTION() {}

void FUMBLECHECK() {}
