/*
 * Interpolates a rotation along a chain of quaternions, since a lerp between the two end poses
 * alone would lose whole turns. AssignData and Reset build the chain through Recache; the play
 * methods go through Apply, which maps the curve value to one segment and posts the result to the
 * object's combiner.
 */
#include "framework/effects/effectors/RotateEffector.h"

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "framework/effects/internal/TransformationsController.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <cmath>

namespace Vantrel::Effects {

bool RotateEffector::AssignData(std::unique_ptr<Internal::EffectorData> newData) {
    Data = nullptr;
    if (!Effector::AssignData(std::move(newData))) return false;
    Data = dynamic_cast<Internal::RotateEffectorData*>(internalData.get());
    if (!Data) {
        Log::Error("The assigned data can't be cast to RotateEffectorData. Assuming defaults.");
        return false;
    }
    Recache();
    return true;
}

void RotateEffector::Recache() {
    if (!Data) return;
    const Engine::Vector3 start = Data->StartRotation();
    const Engine::Vector3 target = Data->TargetRotation();
    // The axis that turns furthest sets the segment count. From 0 to 360 degrees, 360 / 80 = 4.5
    // gives n = 4, so five points 90 degrees apart; 159 degrees gives one segment, 160 gives two
    // of 80.
    const float d = std::max(
        {std::fabs(target.x - start.x), std::fabs(target.y - start.y), std::fabs(target.z - start.z)});
    int n = static_cast<int>(std::floor(d / 80.0f));
    if (n < 2) n = 1;
    controlPoints.clear();
    controlPoints.reserve(static_cast<size_t>(n) + 1);
    controlPoints.push_back(Engine::Quaternion::Euler(start));
    for (int i = 1; i < n; ++i)
        controlPoints.push_back(Engine::Quaternion::Euler(
            Engine::Vector3::LerpUnclamped(start, target, static_cast<float>(i) / n)));
    controlPoints.push_back(Engine::Quaternion::Euler(target));
}

void RotateEffector::Apply(float t) {
    if (!Data || controlPoints.size() < 2) return;
    const int m = static_cast<int>(controlPoints.size());
    // With five points, t = 0.6 gives x = 2.4: segment 2, 0.4 of the way. At t = 1, x = 4 is
    // capped to segment 3 with fraction 1, so k + 1 stays in range.
    const float x = t * static_cast<float>(m - 1);
    // A curve value below 0 stays on the first segment; the lerp's clamp holds it at the start.
    const int k = std::clamp(static_cast<int>(std::floor(x)), 0, m - 2);
    const Engine::Quaternion rotation = Engine::Quaternion::Lerp(
        controlPoints[static_cast<size_t>(k)], controlPoints[static_cast<size_t>(k) + 1],
        Engine::Mathf::Clamp01(x - static_cast<float>(k)));
    // Transform() is evaluated before the arguments (C++17), so a first use registers the effector
    // before its id is read.
    Transform()->UpdateRotation(TransformationId(), rotation);
}

void RotateEffector::ProcessPlayForward(float t, bool) {
    Apply(t);
}

void RotateEffector::ProcessPlayReversed(float t, bool) {
    Apply(1.0f - t);
}

void RotateEffector::Reset() {
    Recache();
}

ENGINE_REFLECT_BASES(RotateEffector, "Vantrel.Effects.RotateEffector", BASES(TransformEffector));

} // namespace Vantrel::Effects
