/*
 * Flattens an ad's data into a record and answers from that record which click and impression
 * addresses to call. FromAdData fills the record and, through type discovery, attaches a tracking
 * object when one can be made. Clicks and Impressions then let that object complete its raw
 * addresses, or fall back to the lists held in the record. ToString renders the fields as one line
 * of text.
 */
#include "framework/crosspromo/DisplayedAdInfo.h"

#include "engine/core/TypeRegistry.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <string_view>

namespace Vantrel::CrossPromo {

namespace {

void Field(std::string& out, std::string_view name, std::string_view value) {
    out.append(name).append(": ").append(value).append(", ");
}

// Keeps an unset value apart from an empty one: unset prints "(null)", empty prints nothing after
// the colon.
void Nullable(std::string& out, std::string_view name, const std::optional<std::string>& value) {
    Field(out, name, value ? std::string_view(*value) : std::string_view("(null)"));
}

void Flag(std::string& out, std::string_view name, bool value) {
    Field(out, name, std::string_view(value ? "True" : "False"));
}

// A list of a and b under the name x gives "x [ a, b], ", an empty one "x [ ], ", and a null
// pointer "x: (null), ".
template <class Strings> void Collection(std::string& out, std::string_view name, const std::shared_ptr<Strings>& items) {
    if (!items) {
        Field(out, name, std::string_view("(null)"));
        return;
    }
    out.append(name).append(" [ ");
    bool first = true;
    for (const auto& item : *items) {
        if (!first) out.append(", ");
        out.append(item);
        first = false;
    }
    out.append("], ");
}

// Copies the list, with null read as empty, so callers need no null check.
std::vector<std::string> Listed(const std::shared_ptr<UrlList>& list) { return list ? *list : std::vector<std::string>{}; }

} // namespace

// With null ad data the record carries only the placement, and the other fields keep their
// defaults.
DisplayedAdInfo DisplayedAdInfo::FromAdData(const std::shared_ptr<AdData>& adData, const std::string& placement) {
    DisplayedAdInfo info;
    info.placementIdentifier = placement;
    info.adData = adData;
    if (!adData) return info;
    info.creationId = adData->creationId;
    info.promotedAppId = adData->internalIdentifier;
    info.promotedAppName = adData->name;
    info.clickTrackingUrls = adData->ClickUrls();
    info.impressionTrackingUrls = adData->ImpressionUrls();
    info.trackingEvents = GetPlatformTrackingEventsInstance(adData);
    info.promotedMediaType = adData->mediaType;
    info.appStoreProductPageId = adData->appStoreProductPageId;
    info.alternativeClickUrl = adData->alternativeClickUrl;
    info.bundleId = adData->bundleId;
    info.vendorBundleId = adData->vendorBundleId;
    info.appStoreId = adData->appStoreId;
    info.useDefaultPage = adData->useDefaultPage;
    info.storeUrl = adData->storeUrl;
    info.webUrl = adData->webUrl;
    info.utmSource = adData->utmSource;
    const Content* content = adData->CurrentContent();
    // The extra parameters are filled only when the current content has a video asset; otherwise
    // the field keeps its default.
    if (content && content->VideoAsset()) info.additionalAssetParams = adData->AdditionalAssetParams();
    info.isSplitAd = adData->IsSplit();
    return info;
}

std::shared_ptr<CrossPromo::TrackingEvents> DisplayedAdInfo::GetPlatformTrackingEventsInstance(const std::shared_ptr<AdData>& adData) {
    const Engine::TypeInfo* base = Engine::TypeOf<CrossPromo::TrackingEvents>();
    if (!base) return nullptr;
    // The loop returns on its first pass, so the first listed type alone decides: without a maker
    // attribute the result is null, even if a later type has one.
    for (const Engine::TypeInfo* type : Utility::ReflectionUtility::GetInheritingTypes(*base)) {
        const auto* maker = type->GetAttribute<TrackingEventsMakerAttribute>();
        return maker ? maker->make(adData) : nullptr;
    }
    return nullptr;
}

// A tracking object takes precedence, and its own raw list is used rather than the record's. The
// record's list is returned unprocessed when there is no such object.
std::vector<std::string> DisplayedAdInfo::Clicks() const {
    return trackingEvents ? trackingEvents->ProcessUrls(Listed(trackingEvents->clickUrlsRaw)) : Listed(clickTrackingUrls);
}

std::vector<std::string> DisplayedAdInfo::Impressions() const {
    return trackingEvents ? trackingEvents->ProcessUrls(Listed(trackingEvents->impressionUrlsRaw))
                          : Listed(impressionTrackingUrls);
}

// Each helper ends its entry with a comma and a space, so the text ends that way too.
std::string DisplayedAdInfo::ToString() const {
    std::string out;
    Field(out, "placementIdentifier", placementIdentifier);
    Field(out, "creationId", creationId);
    Field(out, "promotedAppId", promotedAppId);
    Field(out, "promotedAppName", promotedAppName);
    Collection(out, "clickTrackingUrls", clickTrackingUrls);
    Collection(out, "impressionTrackingUrls", impressionTrackingUrls);
    Field(out, "promotedMediaType", promotedMediaType);
    Field(out, "appStoreProductPageId", appStoreProductPageId);
    Field(out, "alternativeClickUrl", alternativeClickUrl);
    Field(out, "bundleId", bundleId);
    Field(out, "vendorBundleId", vendorBundleId);
    Field(out, "appStoreId", appStoreId);
    Flag(out, "useDefaultPage", useDefaultPage);
    Field(out, "storeUrl", storeUrl);
    Field(out, "webUrl", webUrl);
    Field(out, "utmSource", utmSource);
    Flag(out, "alreadyClicked", alreadyClicked);
    Flag(out, "alreadyImpressed", alreadyImpressed);
    Collection(out, "alreadyClickedSplit", alreadyClickedSplit);
    Nullable(out, "additionalAssetParams", additionalAssetParams);
    Nullable(out, "schemaUri", schemaUri);
    Flag(out, "isInstalled", isInstalled);
    Flag(out, "isSplitAd", isSplitAd);
    return out;
}

} // namespace Vantrel::CrossPromo
