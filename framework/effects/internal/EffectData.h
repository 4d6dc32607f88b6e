#pragma once

#include "engine/math/AnimationCurve.h"
#include "framework/effects/internal/BehaviourData.h"
#include "framework/effects/internal/EffectorData.h"

#include <vector>

namespace Vantrel::Effects::Internal {

// An effect definition: a small timeline of behaviours and the effectors it drives.
class EffectData {
public:
    EffectData();

    // A deep copy of the curve, the behaviours and the effector entries; the durations of the copy are
    // the defaults.
    EffectData MemberwiseClone() const;

    // y = t * t on [0, 1]; used by every effector that does not bring its own curve.
    Engine::AnimationCurve mainEffectCurve;
    bool ignoreTimeScale = true;
    float durationTime = 1.0f;
    bool reverseDurationTimeEqual = true;
    float reverseDurationTime = 1.0f;
    std::vector<EffectorData> effectorData;
    std::vector<BehaviourData> behaviour;
};

} // namespace Vantrel::Effects::Internal
