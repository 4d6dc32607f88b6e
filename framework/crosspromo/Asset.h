#pragma once

#include <memory>
#include <string>

namespace Vantrel::CrossPromo {

// What the campaign server says about one file of a creative.
struct AssetInfo {
    std::string adUnitFormat;
    std::string assetId;
    std::string originalName;
    std::string size;
    bool isSplitScreen = false; // the host page shows several apps side by side
};

// One file of a creative: where it is served from and, once downloaded, where it lies.
struct Asset {
    std::string LocalUri;  // empty until downloaded
    std::string RemoteUri; // empty: nothing to fetch
    std::shared_ptr<CrossPromo::AssetInfo> AssetInfo;
};

} // namespace Vantrel::CrossPromo
