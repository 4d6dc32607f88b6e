/*
 * Registers the impression types for reflection and stores the values of one paid impression,
 * which stay unchanged after construction.
 */
#include "framework/ads/AdImpressionInfo.h"

#include "engine/core/Reflect.h"

#include <utility>

namespace Vantrel::Advertisements {

ENGINE_REFLECT_INTERFACE(IAdImpressionInfo, "Vantrel.Advertisements.IAdImpressionInfo");
ENGINE_REFLECT_BASES(AdImpressionInfo, "Vantrel.Advertisements.AdImpressionInfo", BASES(IAdImpressionInfo));

// Five of the six parameters are strings, so swapped arguments still compile. The initializers
// follow the members' declaration order, not the parameters'.
AdImpressionInfo::AdImpressionInfo(std::string mediation, std::string placement, double revenue, std::string adNetwork,
                                   std::string adFormat, std::string adUnitId)
    : _mediation(std::move(mediation)), _adNetwork(std::move(adNetwork)), _adFormat(std::move(adFormat)),
      _adUnitId(std::move(adUnitId)), _placement(std::move(placement)), _revenue(revenue) {}

} // namespace Vantrel::Advertisements
