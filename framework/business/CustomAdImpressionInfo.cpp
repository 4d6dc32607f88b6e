/*
 * Turns the mediation into its text once, at construction, and takes over the remaining values, so
 * that readers of the impression deal with plain strings and a number.
 */
#include "framework/business/CustomAdImpressionInfo.h"

#include <utility>

namespace Vantrel::BusinessLogic {

namespace {

std::string MediationText(Attribution::AdRevenueMediation mediation) {
    switch (mediation) {
    case Attribution::AdRevenueMediation::LevelPlay: return "LevelPlay";
    case Attribution::AdRevenueMediation::AppLovinMax: return "AlMAX";
    default: return "Custom";
    }
}

} // namespace

// The strings come in by value and are moved into the members; the revenue is stored as given,
// with no range check.
CustomAdImpressionInfo::CustomAdImpressionInfo(Attribution::AdRevenueMediation mediation, std::string placement,
                                               double revenue, std::string adNetwork, std::string adFormat,
                                               std::string adUnitId)
    : _mediation(MediationText(mediation)), _adNetwork(std::move(adNetwork)), _adFormat(std::move(adFormat)),
      _adUnitId(std::move(adUnitId)), _placement(std::move(placement)), _revenue(revenue) {}

} // namespace Vantrel::BusinessLogic
