/*
 * Lets a caller fill in an ad impression by hand: the constructor sets every value, and the
 * overridden getters hand them back unchanged.
 */
#pragma once

#include "framework/ads/AdImpressionInfo.h"
#include "framework/attribution/IAttributionService.h"

#include <string>

namespace Vantrel::BusinessLogic {

// A hand-made impression. Its mediation text is "LevelPlay", "AlMAX" (AppLovin MAX) or "Custom" for
// every other mediation.
class CustomAdImpressionInfo final : public Advertisements::IAdImpressionInfo {
public:
    // The placement comes before the network, format and unit id. All four are strings, so a
    // swapped pair still compiles.
    CustomAdImpressionInfo(Attribution::AdRevenueMediation mediation, std::string placement, double revenue,
                           std::string adNetwork, std::string adFormat, std::string adUnitId);

    // The returned references point into this object and last no longer than it does.
    const std::string& Mediation() const override { return _mediation; }
    const std::string& AdNetwork() const override { return _adNetwork; }
    const std::string& AdFormat() const override { return _adFormat; }
    const std::string& AdUnitId() const override { return _adUnitId; }
    const std::string& Placement() const override { return _placement; }
    double Revenue() const override { return _revenue; }

private:
    std::string _mediation;
    std::string _adNetwork;
    std::string _adFormat;
    std::string _adUnitId;
    std::string _placement;
    double _revenue;
};

} // namespace Vantrel::BusinessLogic
