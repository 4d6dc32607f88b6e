#pragma once

namespace Engine {

// Which tangents of a key carry a weight (the handle length) rather than the default of 1/3.
enum class WeightedMode {
    None = 0,
    In = 1,
    Out = 2,
    Both = 3,
};

// One key of an AnimationCurve. Tangents are slopes (value per unit of time); an infinite tangent
// makes the segment on that side a step. Weights are handle lengths as a fraction of the segment's
// duration, 0..1, used only on the sides weightedMode names.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;
    WeightedMode weightedMode = WeightedMode::None;
};

} // namespace Engine
