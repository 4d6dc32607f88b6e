/*
 * Maps the effect's progress to a behaviour's own progress from 0 to 1 and keeps the previous
 * value, which ShouldProcess() compares with the new one.
 */
#include "framework/effects/internal/EffectBehaviour.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Vantrel::Effects::Internal {

bool EffectBehaviour::ShouldProcess() const {
    return std::fabs(lastProgress - Progress) > 0.0f;
}

void EffectBehaviour::Resolve(float t) {
    lastProgress = Progress;
    const float s = Data->lifetimeStart;
    float e = Data->lifetimeEnd;
    // Widening an empty window avoids a division by zero below. A window from 0.2 to 0.6 at t =
    // 0.3 gives 0.25.
    if (std::fabs(e - s) <= Engine::Mathf::Epsilon) e += 0.001f;
    Progress = Engine::Mathf::Clamp01((t - s) / (e - s));
}

} // namespace Vantrel::Effects::Internal
