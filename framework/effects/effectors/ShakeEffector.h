#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/effects/effectors/TransformEffector.h"
#include "framework/effects/effectorsdata/ShakeEffectorData.h"

namespace Vantrel::Effects {

// Jitters its object between random points around its rest, the bound shrinking linearly with the
// progress so that a forward play dies down to rest; each octave moves to a new random point.
class ShakeEffector final : public TransformEffector {
public:
    bool AssignData(std::unique_ptr<Internal::EffectorData> newData) override;
    void ProcessPlayForward(float t, bool transition) override;
    void ProcessPlayReversed(float t, bool transition) override;
    void Reset() override;

    void UpdateShake(float progress, bool reverse);
    void RecalculateShake(float progress);
    static int GetRandomSign();
    static float Wrap(float value, float min, float max);

    Internal::ShakeEffectorData* Data = nullptr;

private:
    void Post(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void Rest();

    int currentOctave = 0;
    float currentOctaveProgress = 0.0f;
    Engine::Vector3 lastPositionOnSphere{};
    Engine::Vector3 lastRotationSigns{};
    Engine::Vector3 positionTargetPoint{};
    Engine::Vector3 poisitionOffset{};
    Engine::Vector3 positionOriginPoint{};
    Engine::Quaternion rotationTarget = Engine::Quaternion::identity();
    Engine::Quaternion rotationOrigin = Engine::Quaternion::identity();
    Engine::Quaternion rotationOffset = Engine::Quaternion::identity();
};

} // namespace Vantrel::Effects
