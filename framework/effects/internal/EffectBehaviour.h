#pragma once

#include "framework/effects/internal/BehaviourData.h"

namespace Vantrel::Effects::Internal {

// The play state of one behaviour: its own progress through its window of the effect's progress.
class EffectBehaviour {
public:
    explicit EffectBehaviour(const BehaviourData* data) : Data(data) {}

    void Reset() {
        lastProgress = -1.0f;
        Progress = 0.0f;
    }
    // The progress changed at the last resolve (a NaN difference counts as no change).
    bool ShouldProcess() const;
    // Moves the behaviour to the effect progress t.
    void Resolve(float t);

    float lastProgress = -1.0f;
    const BehaviourData* Data = nullptr;
    float Progress = 0.0f;
    int LoopCount = 0;
};

} // namespace Vantrel::Effects::Internal
