#pragma once

#include "framework/kernel/config/ConfigNode.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Advertisements::LevelPlay {

// One eCPM band of dynamic segmentation, in US dollars per thousand impressions.
class DynamicSegment {
public:
    DynamicSegment() = default;
    DynamicSegment(std::string name, double apple, double android)
        : segmentName(std::move(name)), appleThreshold(apple), androidThreshold(android) {}

    std::string segmentName;
    double appleThreshold = 0;
    double androidThreshold = 0;

    // The threshold of the running platform: Android's there, Apple's everywhere else.
    double Threshold() const;
};

// A mediation adapter the build uses, requires or selects by default (build-time data).
class AdapterUseChoice {
public:
    std::string adapterName;
    bool use = true;
    bool isRequired = false;
    bool isDefault = false;
};

// The "LevelPlayConfigNode" section: how the mediation SDK starts and segments its users.
class LevelPlayConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "LevelPlayConfigNode";

    LevelPlayConfigNode();

    std::vector<AdapterUseChoice> appleAdapters;
    std::vector<AdapterUseChoice> androidAdapters;
    std::string appKey = "invalid";
    std::string adMobAppId = "invalid";
    std::string segmentName = "istestwithbid";
    bool enableTestSuite = true;
    bool enableMediationLogs = false;
    std::string serviceId = "rkLvlPly1";
    bool shouldTrackNetworkState = true;
    bool automaticRewardedLoading = true;
    bool interstitialDynamicSegmentation = false;
    bool rewardedDynamicSegmentation = false;
    std::vector<DynamicSegment> dynamicSegments;

    std::string Key() const override { return std::string(ConfigKey); }
    // Sorts the segments by the running platform's threshold, highest first, as dynamic segmentation
    // walks them; true when the order changed.
    bool Validate() override;

    // The section of the framework configuration, validated; its defaults when it cannot be read.
    static std::shared_ptr<LevelPlayConfigNode> Read();
};

} // namespace Vantrel::Advertisements::LevelPlay
