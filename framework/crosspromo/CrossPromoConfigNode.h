#pragma once

#include "framework/crosspromo/AdUnit.h"
#include "framework/kernel/config/ConfigNode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::CrossPromo {

// What the embedded square does when its video is clicked.
enum class EmbeddedSquareBehaviourOnClick : std::int32_t { DoNothing = 0, ShowNextVideo = 1, Hide = 2 };

// How simulated ads report inside an editor; there is none on this build.
enum class EditorEventBehaviour : std::int32_t { SendSuccessEvents = 0, SendFailedEvents = 1, DoNotSendEvents = 2 };

// The settings every ad format shares.
class AdUnitConfiguration {
public:
    virtual ~AdUnitConfiguration() = default;

    std::string defaultPlacementIdentifier = "default";
    // How many campaigns of each placement queue get their files fetched ahead.
    int adsDownloadedInAdvance = 1;
};

class EmbeddedSquareAdUnitConfiguration final : public AdUnitConfiguration {
public:
    EmbeddedSquareAdUnitConfiguration() { adsDownloadedInAdvance = 2; }

    EmbeddedSquareBehaviourOnClick behaviourOnClick = EmbeddedSquareBehaviourOnClick::ShowNextVideo;
    float nextVideoDelay = 0.5f; // seconds
};

class BannerAdUnitConfiguration final : public AdUnitConfiguration {};
class InterstitialConfiguration final : public AdUnitConfiguration {};
class RewardedConfiguration final : public AdUnitConfiguration {};
class MoreGamesConfiguration final : public AdUnitConfiguration {};
class InteractiveIconsConfiguration final : public AdUnitConfiguration {};

// The "CrossPromo" section: the campaign source, the formats' settings and the download limit.
class CrossPromoConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "CrossPromo";
    static constexpr const char* DefaultWaterfallsSource = "Vantrel.CrossPromo.WaterfallSource.CrossPromoWaterfallSource";
    // The queue and placement used without connection.
    static constexpr const char* OfflineQueueName = "offline";
    // The creatives' video pause call, which the full-screen units replace in their display contents.
    static constexpr const char* VideoPauseJsCallString = "document.getElementById('main_video').pause();";
    static constexpr const char* DefaultIosSchemaTranslationUrl =
        "https://content.vantrel.example/cross-promo/ios-schemes.csv";

    std::string waterfallsSource = DefaultWaterfallsSource;
    bool prepareQueuesOnInit = true;
    EmbeddedSquareAdUnitConfiguration embeddedSquareConfiguration;
    BannerAdUnitConfiguration bannerConfiguration;
    InterstitialConfiguration interstitialConfiguration;
    RewardedConfiguration rewardedConfiguration;
    MoreGamesConfiguration moreGamesConfiguration;
    InteractiveIconsConfiguration interactiveIconsConfiguration;
    std::string iosSchemaTranslationUrl = DefaultIosSchemaTranslationUrl; // not read on this build
    int maximumConcurrentDownloads = 3;
    EditorEventBehaviour editorEventBehaviour = EditorEventBehaviour::SendSuccessEvents; // not read on this build
    // Further campaign queues to prepare besides the offline queue.
    std::vector<std::string> additionalQueues;

    std::string Key() const override { return std::string(ConfigKey); }
};

} // namespace Vantrel::CrossPromo
