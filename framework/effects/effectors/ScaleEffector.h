#pragma once

#include "framework/effects/effectors/TransformEffector.h"
#include "framework/effects/effectorsdata/ScaleEffectorData.h"

namespace Vantrel::Effects {

// Scales its object from one scale to another: as the object's absolute scale, or as a factor on
// its resting scale combined with other factors.
class ScaleEffector final : public TransformEffector {
public:
    bool AssignData(std::unique_ptr<Internal::EffectorData> newData) override;
    void ProcessPlayForward(float t, bool transition) override;
    void ProcessPlayReversed(float t, bool transition) override;
    void Reset() override;

    Internal::ScaleEffectorData* Data = nullptr;

private:
    void Post(const Engine::Vector3& value);
    void Apply(float t);
};

} // namespace Vantrel::Effects
