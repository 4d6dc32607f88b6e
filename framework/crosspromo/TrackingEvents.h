#pragma once

#include "engine/core/Attribute.h"
#include "framework/crosspromo/AdData.h"
#include "framework/crosspromo/ITrackingEvents.h"
#include "framework/kernel/collections/OrderedMap.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

// Completes the tracking addresses of one displayed ad: macros replaced by what they stand for,
// extra parameters appended. Every value this system puts into an address (macro values, parameter
// names and values) is percent-encoded; the addresses themselves are used as the server gave them.
// Each platform derives its own variant; the displayed-ad record finds it by type. Main thread only.
class TrackingEvents : public ITrackingEvents {
public:
    using ValueMap = OrderedMap<std::optional<std::string>>;

    static constexpr const char* AssetIdParam = "af_ad_id";
    static constexpr const char* AssetUnitFormatParam = "af_ad";
    static constexpr const char* SourceAppIdKey = "{SOURCE_APP_ID}";
    static constexpr const char* CampaignIdKey = "{CAMPAIGN_ID}";
    static constexpr const char* CreativeIdKey = "{CREATIVE_ID}";
    static constexpr const char* DeviceModelKey = "{DEVICE_MODEL}";
    static constexpr const char* RegionKey = "{REGION}";
    static constexpr const char* CreativeNameKey = "{CREATIVE_NAME}";

    explicit TrackingEvents(std::shared_ptr<AdData> adData);

    std::shared_ptr<AdData> adData;
    // The campaign's own lists, shared with it.
    std::shared_ptr<UrlList> impressionUrlsRaw;
    std::shared_ptr<UrlList> clickUrlsRaw;
    // In insertion order; a value may be null.
    ValueMap additionalAssetParams;

    void AddParameter(const std::string& key, std::optional<std::string> value) override;
    std::vector<std::string> Impressions() const override;
    std::vector<std::string> Clicks() const override;
    std::string AdditionalAssetParams() const { return BuildAdditionalAssetParams(); }
    std::vector<std::string> ProcessUrls(const std::vector<std::string>& urls) const override;

    // The macros and their values, in replacement order.
    virtual ValueMap BuildReplaceMap() const;
    std::string ReplaceMapKeys(std::string url) const;
    std::string BuildAdditionalAssetParams() const;
};

// Makes a platform's tracking object for a campaign; the family registers one on each concrete type.
class TrackingEventsMakerAttribute final : public Engine::Attribute {
public:
    using Maker = std::shared_ptr<TrackingEvents> (*)(std::shared_ptr<AdData>);
    explicit TrackingEventsMakerAttribute(Maker make) : make(make) {}
    Maker make;
};

} // namespace Vantrel::CrossPromo
