#pragma once

#include "engine/math/Quaternion.h"
#include "framework/effects/effectors/TransformEffector.h"
#include "framework/effects/effectorsdata/RotateEffectorData.h"

#include <vector>

namespace Vantrel::Effects {

// Turns its object from one set of Euler angles to another, relative to its resting rotation, through
// control points less than 160 degrees apart, so that turns of a full circle and more keep their way.
class RotateEffector final : public TransformEffector {
public:
    bool AssignData(std::unique_ptr<Internal::EffectorData> newData) override;
    void ProcessPlayForward(float t, bool transition) override;
    void ProcessPlayReversed(float t, bool transition) override;
    void Reset() override;
    // Rebuilds the control points from the data.
    void Recache();

    const std::vector<Engine::Quaternion>& ControlPoints() const { return controlPoints; }

    Internal::RotateEffectorData* Data = nullptr;

private:
    void Apply(float t);

    std::vector<Engine::Quaternion> controlPoints;
};

} // namespace Vantrel::Effects
