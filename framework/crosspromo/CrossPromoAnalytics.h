#pragma once

#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

struct CrossPromoAnalyticsItem {
    std::string uri;
    std::string method;
};

// The tracking addresses of a campaign in the campaign server's reply.
struct CrossPromoAnalytics {
    std::vector<CrossPromoAnalyticsItem> onClick;
    std::vector<CrossPromoAnalyticsItem> onImpression;
};

} // namespace Vantrel::CrossPromo
