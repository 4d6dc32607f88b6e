#pragma once

#include "framework/effects/effectors/RendererEffector.h"
#include "framework/effects/effectorsdata/AlphaEffectorData.h"

namespace Vantrel::Effects {

// Fades its object's render target between two alphas; the alpha never leaves that range.
class AlphaEffector final : public RendererEffector {
public:
    bool AssignData(std::unique_ptr<Internal::EffectorData> newData) override;
    void ProcessPlayForward(float t, bool transition) override;
    void ProcessPlayReversed(float t, bool transition) override;
    void Reset() override;

    Internal::AlphaEffectorData* Data = nullptr;

private:
    void Apply(float t);
};

} // namespace Vantrel::Effects
