// One whole headless game with the scripted coach: see tools/sim/sim.h. Kept
// for the programs that include it by this name.
#pragma once
#include "tools/sim/sim.h"
