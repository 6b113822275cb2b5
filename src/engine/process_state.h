// The engine of this process. Only the exported functions name these; all else is handed what it needs.
#pragma once

#include "engine/settings.h"
#include "engine/working_state.h"

namespace iris {

extern constinit Settings processSettings;
extern constinit WorkingState processWorkingState;

}  // namespace iris
