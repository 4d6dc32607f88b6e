#pragma once

#include "framework/crosspromo/Content.h"
#include "framework/crosspromo/WaterfallEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

using UrlList = std::vector<std::string>;

// One queued campaign: what the promoted app is, its creatives (shown in turn) and its raw tracking
// addresses. Owned by its placement queue and shared with the ads made from it.
class AdData {
public:
    static constexpr const char* AssetIdParam = "af_ad_id";
    static constexpr const char* AssetUnitFormatParam = "af_ad";
    static constexpr const char* AndroidStorePackage = "com.android.vending";

    static std::shared_ptr<AdData> FromWaterfallEntry(const WaterfallEntry& entry);

    std::string internalIdentifier;
    std::string name;
    std::string creationId;
    std::string mediaType;
    std::string appStoreProductPageId;
    std::string alternativeClickUrl;
    std::string bundleId;
    std::string vendorBundleId;
    std::string appStoreId;
    bool useDefaultPage = false;
    std::string storeUrl;
    std::string webUrl;
    std::string utmSource;
    std::string campaignId;
    std::string creativeId;
    std::string creativeName;
    bool ignoreWhitelist = false;
    std::vector<Content> contents;
    int ContentIndex = 0;
    // Shared with the tracking objects made for the campaign; null when the entry had none.
    std::shared_ptr<UrlList> impressionUrlsRaw;
    std::shared_ptr<UrlList> clickUrlsRaw;

    // The creative shown now; null when the campaign has none.
    const Content* CurrentContent() const;
    void RotateContent();

    std::optional<std::string> remoteHostAssetUrl() const;
    std::optional<std::string> remoteContentAssetUrl() const;
    std::optional<std::string> localHostAssetUrl() const;
    std::optional<std::string> localContentAssetUrl() const;

    // True when the asset has nothing to fetch or has been fetched. A campaign without a creative is
    // never ready.
    bool HostAssetReady() const;
    bool ContentAssetReady() const;
    bool IsSplit() const;

    // "&af_ad_id=…&af_ad=…" for a current video asset with its info (values percent-encoded), else empty.
    std::string AdditionalAssetParams() const;
    // The raw lists, each address followed by AdditionalAssetParams() when the current video asset has
    // its info; otherwise the raw list itself.
    std::shared_ptr<UrlList> ClickUrls() const;
    std::shared_ptr<UrlList> ImpressionUrls() const;
    std::shared_ptr<UrlList> clickUrls() const { return ClickUrls(); }
    std::shared_ptr<UrlList> impressionUrls() const { return ImpressionUrls(); }

private:
    std::shared_ptr<Asset> CurrentHtmlAsset() const;
    std::shared_ptr<Asset> CurrentVideoAsset() const;
    std::shared_ptr<UrlList> WithAssetParams(const std::shared_ptr<UrlList>& raw) const;
};

} // namespace Vantrel::CrossPromo
