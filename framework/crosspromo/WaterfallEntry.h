#pragma once

#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/Content.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

// One campaign as the campaign source hands it over.
struct WaterfallEntry {
    std::string internalId;      // package name of the promoted app; the installed-app check reads it
    std::string targetPlacement; // the placement whose queue takes it ("offline" for the offline queue)
    std::string hostAssetUrl;
    std::optional<std::map<std::string, std::string>> contentAssetsUrl; // content addresses by key ("video")
    std::vector<Content> contents;
    std::string displayName;
    std::string creationId;
    std::string mediaType;
    std::string appStoreProductPageId;
    std::string appStoreId;
    std::string alternativeClickUrl;
    std::string bundleId;
    std::string vendorBundleId; // the store app that opens the promoted one
    bool useDefaultPage = false;
    std::string storeUrl;
    std::string webUrl;
    std::string utmSource;
    std::optional<std::vector<std::string>> impressionUrls;
    std::optional<std::vector<std::string>> clickUrls;
    AdUnit adUnit = AdUnit::EmbeddedSquare;
    std::string campaignId;
    std::string creativeId;
    std::string creativeName;
    bool ignoreWhitelist = false; // show even when the promoted app is installed
};

} // namespace Vantrel::CrossPromo
