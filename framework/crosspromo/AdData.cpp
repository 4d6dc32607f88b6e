#include "framework/crosspromo/AdData.h"

#include "framework/kernel/web/UrlEncodedPayload.h"

namespace Vantrel::CrossPromo {

namespace {

std::shared_ptr<UrlList> SharedList(const std::optional<UrlList>& list) {
    return list ? std::make_shared<UrlList>(*list) : nullptr;
}

bool Ready(const std::shared_ptr<Asset>& asset) { return !asset || asset->RemoteUri.empty() || !asset->LocalUri.empty(); }

} // namespace

std::shared_ptr<AdData> AdData::FromWaterfallEntry(const WaterfallEntry& entry) {
    auto data = std::make_shared<AdData>();
    data->internalIdentifier = entry.internalId;
    data->name = entry.displayName;
    data->creationId = entry.creationId;
    data->mediaType = entry.mediaType;
    data->appStoreProductPageId = entry.appStoreProductPageId;
    data->alternativeClickUrl = entry.alternativeClickUrl;
    data->bundleId = entry.bundleId;
    data->vendorBundleId = entry.vendorBundleId;
    data->appStoreId = entry.appStoreId;
    data->useDefaultPage = entry.useDefaultPage;
    data->storeUrl = entry.storeUrl;
    data->webUrl = entry.webUrl;
    data->utmSource = entry.utmSource;
    data->campaignId = entry.campaignId;
    data->creativeId = entry.creativeId;
    data->creativeName = entry.creativeName;
    data->ignoreWhitelist = entry.ignoreWhitelist;
    data->contents = entry.contents;
    data->impressionUrlsRaw = SharedList(entry.impressionUrls);
    data->clickUrlsRaw = SharedList(entry.clickUrls);

    if (data->contents.empty() && entry.contentAssetsUrl) {
        auto host = std::make_shared<Asset>();
        host->RemoteUri = entry.hostAssetUrl;
        auto video = std::make_shared<Asset>();
        if (auto found = entry.contentAssetsUrl->find(Content::VideoAssetKey); found != entry.contentAssetsUrl->end())
            video->RemoteUri = found->second;
        data->contents.emplace_back(std::move(host), std::move(video));
    }
    if (data->vendorBundleId.empty()) data->vendorBundleId = AndroidStorePackage;
    return data;
}

const Content* AdData::CurrentContent() const {
    if (contents.empty() || ContentIndex < 0 || ContentIndex >= static_cast<int>(contents.size())) return nullptr;
    return &contents[static_cast<std::size_t>(ContentIndex)];
}

void AdData::RotateContent() {
    if (contents.empty()) {
        ContentIndex = 0;
        return;
    }
    ContentIndex = (ContentIndex + 1) % static_cast<int>(contents.size());
}

std::shared_ptr<Asset> AdData::CurrentHtmlAsset() const {
    const Content* content = CurrentContent();
    return content ? content->HtmlAsset() : nullptr;
}

std::shared_ptr<Asset> AdData::CurrentVideoAsset() const {
    const Content* content = CurrentContent();
    return content ? content->VideoAsset() : nullptr;
}

std::optional<std::string> AdData::remoteHostAssetUrl() const {
    auto asset = CurrentHtmlAsset();
    return asset ? std::optional(asset->RemoteUri) : std::nullopt;
}

std::optional<std::string> AdData::remoteContentAssetUrl() const {
    auto asset = CurrentVideoAsset();
    return asset ? std::optional(asset->RemoteUri) : std::nullopt;
}

std::optional<std::string> AdData::localHostAssetUrl() const {
    auto asset = CurrentHtmlAsset();
    return asset ? std::optional(asset->LocalUri) : std::nullopt;
}

std::optional<std::string> AdData::localContentAssetUrl() const {
    auto asset = CurrentVideoAsset();
    return asset ? std::optional(asset->LocalUri) : std::nullopt;
}

bool AdData::HostAssetReady() const { return CurrentContent() && Ready(CurrentHtmlAsset()); }

bool AdData::ContentAssetReady() const { return CurrentContent() && Ready(CurrentVideoAsset()); }

bool AdData::IsSplit() const {
    const Content* content = CurrentContent();
    return content && content->IsSplitAd();
}

std::string AdData::AdditionalAssetParams() const {
    auto video = CurrentVideoAsset();
    if (!video || !video->AssetInfo) return {};
    using Web::UrlEncodedPayload;
    return std::string("&") + AssetIdParam + "=" + UrlEncodedPayload::EscapeDataString(video->AssetInfo->assetId) +
           "&" + AssetUnitFormatParam + "=" + UrlEncodedPayload::EscapeDataString(video->AssetInfo->originalName);
}

std::shared_ptr<UrlList> AdData::WithAssetParams(const std::shared_ptr<UrlList>& raw) const {
    auto video = CurrentVideoAsset();
    if (!video || !video->AssetInfo) return raw;
    if (!raw) return nullptr;
    const std::string params = AdditionalAssetParams();
    auto completed = std::make_shared<UrlList>();
    completed->reserve(raw->size());
    for (const auto& url : *raw)
        completed->push_back(url + params);
    return completed;
}

std::shared_ptr<UrlList> AdData::ClickUrls() const { return WithAssetParams(clickUrlsRaw); }

std::shared_ptr<UrlList> AdData::ImpressionUrls() const { return WithAssetParams(impressionUrlsRaw); }

} // namespace Vantrel::CrossPromo
