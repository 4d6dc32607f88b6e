/*
 * Picks the override's curve or layer when it counts, then the object's, then a default.
 */
#include "game/track/TrackOverride.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Game {

Engine::AnimationCurve TrackOverride::Get(const Engine::AnimationCurve* origin, const Engine::AnimationCurve* value,
                                          float defaultValue) {
    if (IsValid(value)) return *value;
    if (IsValid(origin)) return *origin;
    return ConstantCurve(defaultValue);
}

int TrackOverride::Get(Engine::LayerMask origin, Engine::LayerMask value) {
    const Engine::LayerMask mask = IsValid(value) ? value : (IsValid(origin) ? origin : Engine::LayerMask(0));
    // This guard keeps zero out of log2, whose negative infinity has no int value. For a
    // single-bit mask, the logarithm is the layer index.
    if (mask.value <= 0) return 0;
    return static_cast<int>(Engine::Mathf::RoundHalfToEven(std::log2(static_cast<double>(mask.value))));
}

} // namespace Game
