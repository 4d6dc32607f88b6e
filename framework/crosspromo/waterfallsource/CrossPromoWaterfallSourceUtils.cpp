#include "framework/crosspromo/waterfallsource/CrossPromoWaterfallSourceUtils.h"

#include "engine/core/Application.h"
#include "framework/crosspromo/waterfallsource/CrossPromoWaterfallSourceConfigNode.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/CoreSeam.h"

#include <algorithm>

namespace Vantrel::CrossPromo::WaterfallSource {

std::string CrossPromoWaterfallSourceUtils::GetPlatformID() {
    const bool debugAndroid =
        Engine::Application::platform() == Engine::RuntimePlatform::Android && Engine::Application::isDebugBuild();
    if (Engine::Application::isEditor() || debugAndroid) {
        const std::shared_ptr<Config::Config> config = CoreSeam::Config();
        const auto node = config ? config->GetConfigNode<CrossPromoWaterfallSourceConfigNode>(
                                       CrossPromoWaterfallSourceConfigNode::ConfigKey)
                                 : nullptr;
        if (node && node->emulateTargetStore) {
            switch (node->emulatedTargetStore) {
            case EmulatedStore::GooglePlay: return "android";
            case EmulatedStore::AmazonApps: return "amazon";
            case EmulatedStore::SamsungGalaxy: return "samsung";
            }
            throw ArgumentException("Could not match store " +
                                    std::to_string(static_cast<int>(node->emulatedTargetStore)) + ".");
        }
    }
    // No Apple platform runs this build.
    if (Engine::Application::installerName() == AmazonAppStoreBundleId) return "amazon";
    return "android";
}

std::vector<std::string> CrossPromoWaterfallSourceUtils::GetSupportedClickTargets() {
    std::vector<std::string> targets{"android"};
    const std::string platform = GetPlatformID();
    if (std::find(targets.begin(), targets.end(), platform) == targets.end()) targets.push_back(platform);
    targets.emplace_back("web");
    return targets;
}

std::string CrossPromoWaterfallSourceUtils::GetAdUnitTypeString(AdUnit adUnitType) {
    switch (adUnitType) {
    case AdUnit::EmbeddedSquare: return "embedded";
    case AdUnit::Banner: return "banner";
    case AdUnit::Interstitial: return "interstitial";
    case AdUnit::Rewarded: return "rewarded";
    case AdUnit::InteractiveIcon: return "interactiveIcons";
    case AdUnit::MoreGames: break;
    }
    return "unknown";
}

const CrossPromoQueue* CrossPromoWaterfallSourceUtils::GetQueueForAdUnit(const CrossPromoWaterfallResponse& response,
                                                                         AdUnit adUnitType) {
    const std::string name = GetAdUnitTypeString(adUnitType);
    for (const CrossPromoQueue& queue : response.queues)
        if (queue.adUnit == name) return &queue;
    return nullptr;
}

std::shared_ptr<Asset> CrossPromoWaterfallSourceUtils::CreateFromQueueModel(const QueueAsset& queueAsset) {
    auto asset = std::make_shared<Asset>();
    asset->RemoteUri = queueAsset.url;
    asset->AssetInfo = std::make_shared<AssetInfo>(AssetInfo{queueAsset.adUnitFormat, queueAsset.assetId,
                                                             queueAsset.originalName, queueAsset.size,
                                                             queueAsset.isSplitScreen});
    return asset;
}

} // namespace Vantrel::CrossPromo::WaterfallSource
