#pragma once

#include "framework/crosspromo/CrossPromoAnalytics.h"

#include <memory>
#include <string>

namespace Vantrel::CrossPromo {

// Where a click on a promoted app leads in the Apple store.
struct CrossPromoAppStoreClickTarget {
    std::string url;
    bool useDefaultPage = false;
    std::string appleId;
    std::string productPageId;
    bool ignoreWhitelist = false;
};

struct CrossPromoWebTarget {
    std::string url;
    bool ignoreWhitelist = false;
};

// One Android store: the address to open and the promoted package.
struct CrossPromoAndroidTarget {
    std::string url;
    bool useDefaultPage = false;
    std::string bundleId;
    std::string utmSource; // the campaign source tag
    bool ignoreWhitelist = false; // show even when the promoted app is installed
};

// Where a click leads, per store; a store the campaign does not cover is null.
struct CrossPromoClickTarget {
    std::shared_ptr<CrossPromoAppStoreClickTarget> appStore;
    std::shared_ptr<CrossPromoWebTarget> web;
    std::shared_ptr<CrossPromoAndroidTarget> googlePlay;
    std::shared_ptr<CrossPromoAndroidTarget> amazonStore;
    std::shared_ptr<CrossPromoAndroidTarget> samsungStore;
};

} // namespace Vantrel::CrossPromo
