#pragma once

#include "framework/crosspromo/AdData.h"
#include "framework/crosspromo/IAdInfo.h"
#include "framework/crosspromo/TrackingEvents.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Vantrel::CrossPromo {

// What an ad on screen knows about itself. A value: copied whenever it is passed on, so a flag written
// on a copy stays on that copy; its object members (the tracking object, the address lists, the set of
// split-clicked apps, the campaign) are shared by every copy, so a tracking parameter added through one
// reaches every later report about the ad.
class DisplayedAdInfo final : public IAdInfo {
public:
    std::string placementIdentifier;
    std::string creationId;
    std::string promotedAppId;
    std::string promotedAppName;
    std::shared_ptr<UrlList> clickTrackingUrls;
    std::shared_ptr<UrlList> impressionTrackingUrls;
    std::shared_ptr<CrossPromo::TrackingEvents> trackingEvents;
    std::string promotedMediaType;
    std::string appStoreProductPageId;
    std::string alternativeClickUrl;
    std::string bundleId;
    std::string vendorBundleId;
    std::string appStoreId;
    bool useDefaultPage = false;
    std::string storeUrl;
    std::string webUrl;
    std::string utmSource;
    bool alreadyClicked = false;
    bool alreadyImpressed = false;
    std::shared_ptr<std::set<std::string>> alreadyClickedSplit = std::make_shared<std::set<std::string>>();
    std::optional<std::string> additionalAssetParams;
    std::optional<std::string> schemaUri;
    bool isInstalled = false;
    bool isSplitAd = false;
    std::shared_ptr<AdData> adData;

    static DisplayedAdInfo FromAdData(const std::shared_ptr<AdData>& adData, const std::string& placement);
    // The first concrete type derived from TrackingEvents, made for the campaign; null without one.
    static std::shared_ptr<CrossPromo::TrackingEvents> GetPlatformTrackingEventsInstance(const std::shared_ptr<AdData>& adData);

    // "name: value, " for each field but the tracking object and the campaign ("(null)" for none),
    // "name [ a, b], " for the address lists and the set.
    std::string ToString() const;

    std::shared_ptr<std::set<std::string>> AlreadyClickedSplit() const override { return alreadyClickedSplit; }
    bool IsInstalled() const override { return isInstalled; }
    void SetIsInstalled(bool value) override { isInstalled = value; }
    std::string WebUrl() const override { return webUrl; }
    std::string StoreUrl() const override { return storeUrl; }
    std::vector<std::string> Clicks() const override;
    std::vector<std::string> Impressions() const override;
    bool AlreadyClicked() const override { return alreadyClicked; }
    void SetAlreadyClicked(bool value) override { alreadyClicked = value; }
    std::shared_ptr<ITrackingEvents> TrackingEvents() const override { return trackingEvents; }
    std::string PlacementIdentifier() const override { return placementIdentifier; }
    std::string AppStoreId() const override { return appStoreId; }
    std::optional<std::string> SchemaUri() const override { return schemaUri; }
    void SetSchemaUri(std::optional<std::string> value) override { schemaUri = std::move(value); }
    bool AlreadyImpressed() const override { return alreadyImpressed; }
    void SetAlreadyImpressed(bool value) override { alreadyImpressed = value; }
    std::string PromotedAppId() const override { return promotedAppId; }
    std::string BundleId() const override { return bundleId; }
    std::string VendorBundleId() const override { return vendorBundleId; }
    std::string UtmSource() const override { return utmSource; }
    std::string AppStoreProductPageId() const override { return appStoreProductPageId; }
};

} // namespace Vantrel::CrossPromo
