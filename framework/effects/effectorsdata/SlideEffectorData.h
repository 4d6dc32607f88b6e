#pragma once

#include "framework/effects/SlideDirection.h"
#include "framework/effects/internal/EffectorData.h"

namespace Vantrel::Effects::Internal {

// Parameters of a slide: by an offset, or off the canvas edge in a direction.
class SlideEffectorData final : public EffectorData {
public:
    SlideEffectorData() { instanceTypeClass = "Vantrel.Effects.Internal.SlideEffectorData"; }
    const Engine::TypeInfo* InstanceType() const override;

    SlideDirection Direction() const { return static_cast<SlideDirection>(intValues.at(0)); }
    void SetDirection(SlideDirection value) { Put(intValues, 0, static_cast<int>(value)); }
    bool OffScreen() const { return intValues.at(1) != 0; }
    void SetOffScreen(bool value) { Put(intValues, 1, value ? 1 : 0); }
    const Engine::Vector3& Offset() const { return vectorValues.at(0); }
    void SetOffset(const Engine::Vector3& value) { Put(vectorValues, 0, value); }
    const Engine::Vector3& CustomDirectionVector() const { return vectorValues.at(1); }
    void SetCustomDirectionVector(const Engine::Vector3& value) { Put(vectorValues, 1, value); }

    // The direction as a vector; diagonals are not normalized, a custom one is (zero when too short).
    Engine::Vector3 ReflectedDirection() const;
};

} // namespace Vantrel::Effects::Internal
