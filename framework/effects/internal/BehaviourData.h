#pragma once

#include "framework/effects/BehaviourType.h"

namespace Vantrel::Effects::Internal {

// One time window of an effect's progress that plays, plays backwards, waits or loops.
struct BehaviourData {
    BehaviourType behaviour = BehaviourType::Play;
    float lifetimeStart = 0.0f;
    float lifetimeEnd = 1.0f;
    bool editorPriority = false; // authoring-tool state
    int loopCount = 0;           // passes of a Loop behaviour; 0 loops until stopped
};

} // namespace Vantrel::Effects::Internal
