// Season files as the simulator reads them: see tools/sim/sim.h. Kept for the
// programs that include it by this name.
#pragma once
#include "tools/sim/sim.h"
