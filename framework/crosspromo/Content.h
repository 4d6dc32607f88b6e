#pragma once

#include "framework/crosspromo/Asset.h"
#include "framework/kernel/collections/OrderedMap.h"

#include <memory>
#include <string>

namespace Vantrel::CrossPromo {

// One creative of a campaign: its host page and its content file (a video or a picture). Copies share
// the assets, so a download recorded on one is seen by every holder of the creative.
class Content {
public:
    using AssetMap = OrderedMap<std::shared_ptr<Asset>>;

    static constexpr const char* HtmlAssetKey = "Html";
    static constexpr const char* VideoAssetKey = "video";

    // Both keys present, neither with an asset.
    Content();
    Content(std::shared_ptr<Asset> htmlAsset, std::shared_ptr<Asset> videoAsset);

    // Null when the creative came without a map.
    std::shared_ptr<AssetMap> Assets;

    std::shared_ptr<Asset> HtmlAsset() const;
    std::shared_ptr<Asset> VideoAsset() const;
    // The host page exists, has its info, and that info marks it as a split ad.
    bool IsSplitAd() const;
    bool IsValid() const;
    // Each key with its asset's address (empty for a key without an asset).
    OrderedMap<std::string> RemoteAssets() const;
};

} // namespace Vantrel::CrossPromo
