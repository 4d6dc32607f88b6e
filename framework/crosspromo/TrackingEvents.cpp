/*
 * Turns a campaign's raw impression and click addresses into the ones to call. The constructor
 * shares the campaign's lists and seeds the extra parameters from its video asset, and
 * AddParameter can add or change them later. Impressions and Clicks build their result anew on
 * each call through ProcessUrls, so they reflect the parameters and macro values of that moment.
 */
#include "framework/crosspromo/TrackingEvents.h"

#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "framework/kernel/metadata/IApplicationMetadataService.h"
#include "framework/kernel/metadata/SystemLocaleProvider.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/web/UrlEncodedPayload.h"

#include <utility>

namespace Vantrel::CrossPromo {

namespace {

// Overwrites in place, so a key that is set again keeps its original position in the appended
// text.
void Set(TrackingEvents::ValueMap& map, const std::string& key, std::optional<std::string> value) {
    if (auto* existing = map.Find(key)) {
        *existing = std::move(value);
        return;
    }
    map.Add(key, std::move(value));
}

std::string Escape(std::string_view text) { return Web::UrlEncodedPayload::EscapeDataString(text); }

void ReplaceAll(std::string& text, const std::string& key, std::string_view value) {
    // An empty key would match at every position and the loop would never end.
    if (key.empty()) return;
    // The search resumes behind the inserted text, so a value that contains its own key is not
    // expanded again. With key "{K}" and value "xy" in "a{K}b", the match is at 1 and the next
    // search starts at 3.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

} // namespace

// The list initializers read the member adData, which works because it is declared before them.
// Null data leaves both lists null, and Impressions and Clicks then return nothing.
TrackingEvents::TrackingEvents(std::shared_ptr<AdData> data)
    : adData(std::move(data)), impressionUrlsRaw(adData ? adData->impressionUrlsRaw : nullptr),
      clickUrlsRaw(adData ? adData->clickUrlsRaw : nullptr) {
    const Content* content = adData ? adData->CurrentContent() : nullptr;
    const auto video = content ? content->VideoAsset() : nullptr;
    if (!video) return;
    const auto& info = video->AssetInfo;
    // A video without asset info still gets both parameters, with null values, so their names
    // appear in the address with nothing after the equals sign.
    Set(additionalAssetParams, AssetIdParam, info ? std::optional(info->assetId) : std::nullopt);
    Set(additionalAssetParams, AssetUnitFormatParam, info ? std::optional(info->originalName) : std::nullopt);
}

void TrackingEvents::AddParameter(const std::string& key, std::optional<std::string> value) {
    Set(additionalAssetParams, key, std::move(value));
}

std::vector<std::string> TrackingEvents::Impressions() const {
    return impressionUrlsRaw ? ProcessUrls(*impressionUrlsRaw) : std::vector<std::string>{};
}

std::vector<std::string> TrackingEvents::Clicks() const {
    return clickUrlsRaw ? ProcessUrls(*clickUrlsRaw) : std::vector<std::string>{};
}

std::vector<std::string> TrackingEvents::ProcessUrls(const std::vector<std::string>& urls) const {
    std::vector<std::string> completed;
    completed.reserve(urls.size());
    // Built once, since the parameters are the same for each address in the list.
    const std::string params = BuildAdditionalAssetParams();
    for (const auto& url : urls) {
        if (url.find('?') != std::string::npos)
            completed.push_back(ReplaceMapKeys(url) + params);
        else
            completed.push_back(url + "?" + params);
    }
    return completed;
}

// Unknown values are stored as null rather than left out, so ReplaceMapKeys removes their macros
// from the address instead of leaving them in it.
TrackingEvents::ValueMap TrackingEvents::BuildReplaceMap() const {
    ValueMap map;
    auto* metadata = CoreSeam::GetService<Metadata::IApplicationMetadataService>();
    map.Add(SourceAppIdKey, metadata ? std::optional(metadata->StoreApplicationIdentifier()) : std::nullopt);
    map.Add(CampaignIdKey, adData ? std::optional(adData->campaignId) : std::nullopt);
    map.Add(CreativeIdKey, adData ? std::optional(adData->creativeId) : std::nullopt);
    map.Add(DeviceModelKey, Engine::Device::deviceModel());
    map.Add(RegionKey, Metadata::SystemLocaleProvider::RegionInfo().TwoLetterISORegionName());
    map.Add(CreativeNameKey, adData ? std::optional(adData->creativeName) : std::nullopt);
    return map;
}

std::string TrackingEvents::ReplaceMapKeys(std::string url) const {
    // BuildReplaceMap is virtual, so a platform's additional macros are replaced here too.
    for (const auto& [key, value] : BuildReplaceMap())
        ReplaceAll(url, key, value ? Escape(*value) : std::string());
    return url;
}

// Each pair starts with its own separator: "af_ad" with the value "a b" gives "&af_ad=a%20b", and
// with null it gives "&af_ad=".
std::string TrackingEvents::BuildAdditionalAssetParams() const {
    std::string text;
    for (const auto& [key, value] : additionalAssetParams) {
        text += '&';
        text += Escape(key);
        text += '=';
        if (value) text += Escape(*value);
    }
    return text;
}

ENGINE_REFLECT_BASES(TrackingEvents, "Vantrel.CrossPromo.TrackingEvents", BASES(ITrackingEvents));

} // namespace Vantrel::CrossPromo
