/*
 * Maps the two ends of a turn onto entries 0 and 1 of the inherited vectorValues.
 */
#pragma once

#include "framework/effects/internal/EffectorData.h"

namespace Vantrel::Effects::Internal {

// Parameters of a rotation.
class RotateEffectorData final : public EffectorData {
public:
    RotateEffectorData() { instanceTypeClass = "Vantrel.Effects.Internal.RotateEffectorData"; }
    const Engine::TypeInfo* InstanceType() const override;

    // Euler angles in degrees.
    const Engine::Vector3& StartRotation() const { return vectorValues.at(0); }
    void SetStartRotation(const Engine::Vector3& value) { Put(vectorValues, 0, value); }
    // May lie more than a full circle from the start, as Recache compares plain numbers: 0 to 720
    // makes two turns.
    const Engine::Vector3& TargetRotation() const { return vectorValues.at(1); }
    void SetTargetRotation(const Engine::Vector3& value) { Put(vectorValues, 1, value); }
};

} // namespace Vantrel::Effects::Internal
