/*
 * Reads a creative's two assets out of its shared map and decides whether the creative is usable.
 */
#include "framework/crosspromo/Content.h"

#include <utility>

namespace Vantrel::CrossPromo {

Content::Content() : Content(nullptr, nullptr) {}

Content::Content(std::shared_ptr<Asset> htmlAsset, std::shared_ptr<Asset> videoAsset)
    : Assets(std::make_shared<AssetMap>()) {
    // Both keys are added even for null assets, so the map is not empty and the readers have to
    // check the asset itself.
    Assets->Add(HtmlAssetKey, std::move(htmlAsset));
    Assets->Add(VideoAssetKey, std::move(videoAsset));
}

std::shared_ptr<Asset> Content::HtmlAsset() const {
    if (!Assets) return nullptr;
    const auto* found = Assets->Find(HtmlAssetKey);
    return found ? *found : nullptr;
}

std::shared_ptr<Asset> Content::VideoAsset() const {
    if (!Assets) return nullptr;
    const auto* found = Assets->Find(VideoAssetKey);
    return found ? *found : nullptr;
}

bool Content::IsSplitAd() const {
    const auto html = HtmlAsset();
    return html && html->AssetInfo && html->AssetInfo->isSplitScreen;
}

bool Content::IsValid() const {
    if (!Assets || Assets->Empty()) return false;
    const auto html = HtmlAsset();
    const bool htmlHasAddress = html && !html->RemoteUri.empty();
    // A split ad needs only a host page with an address. Any other creative needs a content file
    // with an address; its host page may be absent, but one that is present must have an address
    // too.
    if (htmlHasAddress && IsSplitAd()) return true;
    const auto video = VideoAsset();
    return video && !video->RemoteUri.empty() && (!html || htmlHasAddress);
}

OrderedMap<std::string> Content::RemoteAssets() const {
    OrderedMap<std::string> remote;
    if (!Assets) return remote;
    for (const auto& [key, asset] : *Assets)
        remote.Add(key, asset ? asset->RemoteUri : std::string());
    return remote;
}

} // namespace Vantrel::CrossPromo
