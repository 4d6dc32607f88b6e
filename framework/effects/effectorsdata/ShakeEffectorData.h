/*
 * Names the positions of the inherited value lists that a shake uses: integer 0 for octaves,
 * vectors 0 and 1 for the position and rotation amplitudes.
 */
#pragma once

#include "framework/effects/internal/EffectorData.h"

namespace Vantrel::Effects::Internal {

// Parameters of a shake.
class ShakeEffectorData final : public EffectorData {
public:
    ShakeEffectorData() { instanceTypeClass = "Vantrel.Effects.Internal.ShakeEffectorData"; }
    const Engine::TypeInfo* InstanceType() const override;

    // The entry must have been written first: the constructor leaves the lists empty, and at()
    // throws std::out_of_range for a missing position.
    int OctaveCount() const { return intValues.at(0); }
    void SetOctaveCount(int value) { Put(intValues, 0, value); }
    const Engine::Vector3& PositionAmplitude() const { return vectorValues.at(0); }
    void SetPositionAmplitude(const Engine::Vector3& value) { Put(vectorValues, 0, value); }
    // Degrees per axis.
    const Engine::Vector3& RotationAmplitude() const { return vectorValues.at(1); }
    void SetRotationAmplitude(const Engine::Vector3& value) { Put(vectorValues, 1, value); }
};

} // namespace Vantrel::Effects::Internal
