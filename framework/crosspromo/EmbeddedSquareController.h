#pragma once

#include "framework/crosspromo/AdUnitControllerBase.h"

namespace Vantrel::CrossPromo {

// Hands out the embedded square of the next ready campaign of a placement; the square's impression
// moves the queue on.
class EmbeddedSquareController final : public AdUnitControllerBase {
public:
    using AdUnitControllerBase::AdUnitControllerBase;

    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
    AdUnit SupportedAdUnit() const override { return AdUnit::EmbeddedSquare; }
    // The configured default placement; empty without the "CrossPromo" node.
    std::string DefaultPlacement() const override;
    ContentRequirements RequiredContent() const override { return {false, true}; }
};

} // namespace Vantrel::CrossPromo
