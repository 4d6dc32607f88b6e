/*
 * Builds assets, their info and one complete campaign entry in memory. MakeInfo feeds MakeAsset,
 * and VideoEntry combines both into a single creative. Each call makes new objects, so a test may
 * change its entry without touching another test's.
 */
#pragma once
// Test support: small campaigns as the campaign source would deliver them.

#include "framework/crosspromo/AdData.h"
#include "framework/crosspromo/WaterfallEntry.h"

#include <memory>
#include <string>

namespace Vantrel::CrossPromo::Testing {

// The info stays null unless given, because an asset without info is a case that the tests tell
// apart. No local path is set, so the asset counts as not yet downloaded.
inline std::shared_ptr<Asset> MakeAsset(std::string remote, std::shared_ptr<AssetInfo> info = nullptr) {
    auto asset = std::make_shared<Asset>();
    asset->RemoteUri = std::move(remote);
    asset->AssetInfo = std::move(info);
    return asset;
}

inline std::shared_ptr<AssetInfo> MakeInfo(std::string id, std::string name, bool split = false) {
    auto info = std::make_shared<AssetInfo>();
    info->assetId = std::move(id);
    info->originalName = std::move(name);
    info->isSplitScreen = split;
    return info;
}

// A campaign of one creative: a host page and a video with its info (A1, clip.mp4).
inline WaterfallEntry VideoEntry() {
    WaterfallEntry entry;
    entry.internalId = "com.maker.racer2";
    entry.targetPlacement = "main";
    entry.displayName = "Racer 2";
    entry.creationId = "cr-1";
    entry.mediaType = "video";
    entry.appStoreId = "123";
    entry.bundleId = "com.maker.racer2";
    entry.storeUrl = "market://details?id=com.maker.racer2";
    entry.webUrl = "https://maker.example/racer2";
    entry.utmSource = "racer";
    entry.campaignId = "42";
    entry.creativeId = "7";
    entry.creativeName = "Summer";
    // This address already has a query and the impression address has none, so tests of appended
    // parameters meet both forms.
    entry.clickUrls = UrlList{"https://t.example/c?x=1"};
    entry.impressionUrls = UrlList{"https://t.example/i"};
    entry.contents.emplace_back(MakeAsset("https://cdn.example/index.html"),
                                MakeAsset("https://cdn.example/clip.mp4", MakeInfo("A1", "clip.mp4")));
    return entry;
}

} // namespace Vantrel::CrossPromo::Testing
