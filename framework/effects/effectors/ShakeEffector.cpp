/*
 * Divides the progress into octaves and, within each, blends the position and rotation offsets
 * between an origin and a target. UpdateShake measures how far the current octave has run and,
 * when it is used up, calls RecalculateShake, which makes the old target the new origin and draws
 * another target. This state carries over between calls. Both methods rely on the play methods
 * having checked Data.
 */
#include "framework/effects/effectors/ShakeEffector.h"

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "framework/effects/internal/TransformationsController.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Effects {

bool ShakeEffector::AssignData(std::unique_ptr<Internal::EffectorData> newData) {
    Data = nullptr;
    if (!Effector::AssignData(std::move(newData))) return false;
    Data = dynamic_cast<Internal::ShakeEffectorData*>(internalData.get());
    if (!Data) {
        Log::Error("The assigned data can't be cast to ShakeEffectorData. Assuming defaults.");
        return false;
    }
    return true;
}

int ShakeEffector::GetRandomSign() {
    return Engine::Random::Range(0, 100) < 50 ? -1 : 1;
}

// Brings the value back by whole ranges: 1.3 in -1..1 becomes -0.7, while the bounds themselves
// stay. An empty or reversed range returns the value as it is, because the loops might otherwise
// never end.
float ShakeEffector::Wrap(float value, float min, float max) {
    const float range = max - min;
    if (!(range > 0.0f)) return value;
    while (value < min)
        value += range;
    while (value > max)
        value -= range;
    return value;
}

void ShakeEffector::RecalculateShake(float progress) {
    currentOctave = progress < Engine::Mathf::Epsilon ? 0 : currentOctave + 1;
    for (int axis = 0; axis < 3; ++axis) {
        // The step has a lower bound and the sign is never 0, so each axis clearly leaves its last
        // value.
        const float step = Engine::Random::Range(0.3f, 0.8f);
        const int sign = GetRandomSign();
        lastPositionOnSphere[axis] =
            Wrap(lastPositionOnSphere[axis] + step * static_cast<float>(sign), -1.0f, 1.0f);
    }
    const float remaining = 1.0f - Engine::Mathf::Clamp01(progress);
    positionOriginPoint = positionTargetPoint;
    // Amplitude 10, a point at 0.4 and progress 0.25 give 10 * 0.75 * 0.4 = 3; at progress 1 the
    // target is rest itself.
    positionTargetPoint = Engine::Vector3::Scale(lastPositionOnSphere, Data->PositionAmplitude() * remaining);

    rotationOrigin = rotationTarget;
    const Engine::Vector3& amplitude = Data->RotationAmplitude();
    Engine::Vector3 angles;
    for (int axis = 0; axis < 3; ++axis) {
        // The signs start at 0, so the very first target has no rotation; after that, with a
        // positive amplitude, an axis alternates between negative and positive angles.
        angles[axis] = lastRotationSigns[axis] * amplitude[axis] * remaining;
        lastRotationSigns[axis] = angles[axis] >= 0.0f ? -1.0f : 1.0f;
    }
    rotationTarget = Engine::Quaternion::Euler(angles);
}

void ShakeEffector::UpdateShake(float progress, bool reverse) {
    const float n = static_cast<float>(Data->OctaveCount());
    float a = progress * n;
    if (!reverse) {
        // With 4 octaves, progress 0.3 and currentOctave 1, a is 1.2 - 1 = 0.2. One call starts at
        // most one octave, so a large jump in progress is caught up over several calls.
        a -= static_cast<float>(currentOctave);
        if (a >= 1.0f) {
            RecalculateShake(progress);
            a = 0.0f;
        }
    } else {
        a -= n - static_cast<float>(currentOctave);
        if (a <= 0.0f) {
            RecalculateShake(progress);
            a = 1.0f;
        }
    }
    currentOctaveProgress = a;
    const float c = Engine::Mathf::Clamp01(a);
    poisitionOffset = Engine::Vector3::LerpUnclamped(positionOriginPoint, positionTargetPoint, c);
    rotationOffset = Engine::Quaternion::Lerp(rotationOrigin, rotationTarget, c);
    Post(poisitionOffset, rotationOffset);
}

void ShakeEffector::Post(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    Internal::TransformationsController* controller = Transform();
    controller->UpdatePosition(TransformationId(), position);
    controller->UpdateRotation(TransformationId(), rotation);
}

void ShakeEffector::Rest() {
    Post(Engine::Vector3::zero(), Engine::Quaternion::identity());
    currentOctave = 0;
    // Draws a full-strength target for the next play; the target in force until now becomes its
    // origin.
    RecalculateShake(0.0f);
}

void ShakeEffector::ProcessPlayForward(float t, bool) {
    if (!Data) return;
    UpdateShake(t, false);
    if (t >= 1.0f) Rest();
}

void ShakeEffector::ProcessPlayReversed(float t, bool) {
    if (!Data) return;
    UpdateShake(1.0f - t, true);
    if (1.0f - t <= 0.0f) Rest();
}

void ShakeEffector::Reset() {
    if (!Data) return;
    // Only the origins go back to rest. The targets are kept, so the next play sets out towards
    // the one already drawn.
    Post(Engine::Vector3::zero(), Engine::Quaternion::identity());
    currentOctave = 0;
    rotationOrigin = Engine::Quaternion::identity();
    positionOriginPoint = Engine::Vector3::zero();
}

ENGINE_REFLECT_BASES(ShakeEffector, "Vantrel.Effects.ShakeEffector", BASES(TransformEffector));

} // namespace Vantrel::Effects
