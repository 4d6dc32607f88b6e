#include "framework/crosspromo/waterfallsource/CrossPromoWaterfallSourceConfigNode.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::CrossPromo::WaterfallSource {

ENGINE_REFLECT_ENUM(EmulatedStore, "Vantrel.CrossPromo.WaterfallSource.EmulatedStore", VALUE(GooglePlay),
                    VALUE(AmazonApps), VALUE(SamsungGalaxy));

ENGINE_REFLECT_BASES(CrossPromoWaterfallSourceConfigNode,
                     "Vantrel.CrossPromo.WaterfallSource.CrossPromoWaterfallSourceConfigNode",
                     BASES(Config::ConfigNode), FIELD(useProductionServer), FIELD(customServerUrl),
                     FIELD(queryForBanners), FIELD(queryForEmbeddedSquare), FIELD(queryForInterstitials),
                     FIELD(queryForRewarded), FIELD(queryForMoreGames), FIELD(queryForInteractiveIcons),
                     FIELD(useDifferentAppIdInEditor), FIELD(applicationIdentifier), FIELD(editorIdfa),
                     FIELD(bannerHtmlContainer), FIELD(emulateTargetStore), FIELD(emulatedTargetStore));

std::string CrossPromoWaterfallSourceConfigNode::ServiceUrl() const {
    if (useProductionServer) return ProductionServerUrl;
    if (!customServerUrl.empty()) return customServerUrl;
    Log::Warning("Custom server url is empty. Will use production server url instead.");
    return ProductionServerUrl;
}

std::vector<std::string> CrossPromoWaterfallSourceConfigNode::GetSupportedAdUnits() const {
    std::vector<std::string> units;
    if (queryForBanners) units.emplace_back("banner");
    if (queryForEmbeddedSquare) units.emplace_back("embedded");
    if (queryForRewarded) units.emplace_back("rewarded");
    if (queryForInterstitials) units.emplace_back("interstitial");
    if (queryForInteractiveIcons) units.emplace_back("interactiveIcons");
    return units;
}

} // namespace Vantrel::CrossPromo::WaterfallSource
