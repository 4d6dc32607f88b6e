#pragma once

#include "framework/effects/internal/EffectorData.h"

namespace Vantrel::Effects::Internal {

// Parameters of a scaling: one factor for all axes or one per axis, absolute or relative to the resting
// scale.
class ScaleEffectorData final : public EffectorData {
public:
    ScaleEffectorData() { instanceTypeClass = "Vantrel.Effects.Internal.ScaleEffectorData"; }
    const Engine::TypeInfo* InstanceType() const override;

    float UnifiedFrom() const { return floatValues.at(0); }
    void SetUnifiedFrom(float value) { Put(floatValues, 0, value); }
    float UnifiedTo() const { return floatValues.at(1); }
    void SetUnifiedTo(float value) { Put(floatValues, 1, value); }
    bool UseUnifiedScale() const { return intValues.at(0) != 0; }
    void SetUseUnifiedScale(bool value) { Put(intValues, 0, value ? 1 : 0); }
    // Older data has no such entry: reading adds it as false.
    bool UseRelativeScale();
    void SetUseRelativeScale(bool value) { Put(intValues, 1, value ? 1 : 0); }
    const Engine::Vector3& CustomFrom() const { return vectorValues.at(0); }
    void SetCustomFrom(const Engine::Vector3& value) { Put(vectorValues, 0, value); }
    const Engine::Vector3& CustomTo() const { return vectorValues.at(1); }
    void SetCustomTo(const Engine::Vector3& value) { Put(vectorValues, 1, value); }

    Engine::Vector3 ReflectedFrom() const;
    Engine::Vector3 ReflectedTo() const;
};

} // namespace Vantrel::Effects::Internal
