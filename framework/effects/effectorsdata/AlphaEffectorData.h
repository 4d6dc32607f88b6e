/*
 * Gives names to the first two entries of the inherited floatValues, which hold the actual values.
 */
#pragma once

#include "framework/effects/internal/EffectorData.h"

namespace Vantrel::Effects::Internal {

// Parameters of a fade.
class AlphaEffectorData final : public EffectorData {
public:
    AlphaEffectorData() { instanceTypeClass = "Vantrel.Effects.Internal.AlphaEffectorData"; }
    const Engine::TypeInfo* InstanceType() const override;

    // at() is bounds-checked, so the entry must exist before it is read.
    float StartAlpha() const { return floatValues.at(0); }
    void SetStartAlpha(float value) { Put(floatValues, 0, value); }
    float EndAlpha() const { return floatValues.at(1); }
    void SetEndAlpha(float value) { Put(floatValues, 1, value); }
};

} // namespace Vantrel::Effects::Internal
