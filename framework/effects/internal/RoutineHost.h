#pragma once

#include "engine/core/Routine.h"

namespace Vantrel::Effects::Internal {

// Runs effect routines on one persistent object of the current world, so that a play goes on while
// the animated object is switched off and back on (the effect pauses and resumes it itself).
class RoutineHost {
public:
    // Starts (or continues) the routine; its first step runs at once. Returns the routine.
    static Engine::Routine Start(const Engine::Routine& routine);
    // Stops the routine where it stands; starting it again continues from there.
    static void Stop(const Engine::Routine& routine);
};

} // namespace Vantrel::Effects::Internal
