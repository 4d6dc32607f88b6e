#pragma once

#include "framework/ads/AdImpressionInfo.h"
#include "framework/kernel/services/ICoreService.h"

#include <string>

namespace Vantrel::BusinessLogic {

// Revenue tracking for callers that make their own impressions and purchases.
class IBusinessLogicService : public virtual ICoreService {
public:
    // Tracked exactly as an impression the ads service reports; nothing before initialization.
    virtual void TrackCustomAdImpression(const Advertisements::IAdImpressionInfo& info) = 0;
    virtual void TrackCustomPurchase(double revenue, const std::string& currency, const std::string& contentId) = 0;
};

} // namespace Vantrel::BusinessLogic
