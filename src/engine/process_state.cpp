/*
 * Defines the process-wide settings and working state, both constant-initialised before any code
 * runs.
 */
#include "engine/process_state.h"

namespace iris {

constinit Settings processSettings{};
constinit WorkingState processWorkingState{};

}  // namespace iris
