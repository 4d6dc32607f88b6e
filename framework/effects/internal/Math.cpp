/*
 * Remaps a number linearly from one range to another, with optional clamping to the base range.
 */
#include "framework/effects/internal/Math.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Vantrel::Effects::Internal {

float Math::TransformedLerp(float baseMin, float baseMax, float targetMin, float targetMax, float t,
                            bool clampInput) {
    if (std::fabs(baseMax - baseMin) <= Engine::Mathf::Epsilon) baseMax += 0.001f;
    if (clampInput) {
        if (t < baseMin)
            t = baseMin;
        else if (t > baseMax)
            t = baseMax;
    }
    // From [0, 10] to [100, 200], t = 2.5 gives 125; t = 12 gives 220 unclamped and 200 clamped.
    return targetMin + (targetMax - targetMin) * (t - baseMin) / (baseMax - baseMin);
}

} // namespace Vantrel::Effects::Internal
