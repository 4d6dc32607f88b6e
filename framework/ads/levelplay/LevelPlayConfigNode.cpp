/*
 * Registers the LevelPlay configuration types for reflection, supplies default segments and keeps
 * the segment list in order. Read fetches the section or falls back to a default node, and
 * Validate then sorts its segments by Threshold, which depends on the running platform.
 * LevelPlayProviderBase walks that list from the front and stops at the first threshold below the
 * ad's eCPM, so the descending order decides which segment is picked.
 */
#include "framework/ads/levelplay/LevelPlayConfigNode.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/CoreSeam.h"

#include <algorithm>

namespace Vantrel::Advertisements::LevelPlay {

ENGINE_REFLECT(DynamicSegment, "Vantrel.Advertisements.LevelPlay.DynamicSegment", FIELD(segmentName),
               FIELD(appleThreshold), FIELD(androidThreshold));
ENGINE_REFLECT(AdapterUseChoice, "Vantrel.Advertisements.LevelPlay.AdapterUseChoice", FIELD(adapterName), FIELD(use),
               FIELD(isRequired), FIELD(isDefault));
ENGINE_REFLECT_BASES(LevelPlayConfigNode, "Vantrel.Advertisements.LevelPlay.LevelPlayConfigNode",
                     BASES(Config::ConfigNode), FIELD(appleAdapters), FIELD(androidAdapters), FIELD(appKey),
                     FIELD(adMobAppId), FIELD(segmentName), FIELD(enableTestSuite), FIELD(enableMediationLogs),
                     FIELD(serviceId), FIELD(shouldTrackNetworkState), FIELD(automaticRewardedLoading),
                     FIELD(interstitialDynamicSegmentation), FIELD(rewardedDynamicSegmentation),
                     FIELD(dynamicSegments));

double DynamicSegment::Threshold() const {
    return ::Engine::Application::platform() == ::Engine::RuntimePlatform::Android ? androidThreshold : appleThreshold;
}

// Each entry is name, Apple threshold, Android threshold: HigherValuable is 130 on Apple and 150
// on Android. Both columns fall from top to bottom, so Validate leaves the order of the defaults
// as it is.
LevelPlayConfigNode::LevelPlayConfigNode()
    : dynamicSegments{{"HighestValuable", 300, 300}, {"HigherValuable", 130, 150}, {"HighValuable", 70, 90},
                      {"Valuable", 50, 60},          {"LowValuable", 30, 30},      {"LowerValuable", 20, 20},
                      {"LowestValuable", 0, 0}} {}

bool LevelPlayConfigNode::Validate() {
    // Strictly greater, so segments with equal thresholds count as sorted and keep their order in
    // the stable sort.
    const auto higher = [](const DynamicSegment& a, const DynamicSegment& b) { return a.Threshold() > b.Threshold(); };
    bool changed = false;
    if (!std::is_sorted(dynamicSegments.begin(), dynamicSegments.end(), higher)) {
        std::stable_sort(dynamicSegments.begin(), dynamicSegments.end(), higher);
        changed = true;
    }
    // The base call stands first so that it runs even when the sort has already set changed.
    return ConfigNode::Validate() || changed;
}

std::shared_ptr<LevelPlayConfigNode> LevelPlayConfigNode::Read() {
    std::shared_ptr<LevelPlayConfigNode> node = CoreSeam::GetConfig().GetConfigNode<LevelPlayConfigNode>(ConfigKey);
    if (!node) node = std::make_shared<LevelPlayConfigNode>();
    node->Validate();
    return node;
}

} // namespace Vantrel::Advertisements::LevelPlay
