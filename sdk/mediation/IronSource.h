#pragma once
// The desktop stand-in for the mediation SDK's agent. Every call goes to the call log (sdk
// "levelPlay"); the settings, metadata, segment, user id and consent it was given are kept and can be
// read back.
//
// "init(appKey)" completes on the next frame, or after "initDelaySeconds" of the settings section
// "levelPlay", with onSdkInitializationCompletedEvent. Its ads follow the section's "interstitial",
// "rewarded" and "banner" entries: "fill" (one entry per load, "nofill" fails that load; the last entry
// stands for every later load), "loadDelaySeconds", "revenue" (US dollars, on the ready or loaded
// record), "network", "cappedPlacements", "showOutcome" ("complete"; "skip" closes a rewarded ad
// without its reward; "fail" reports show failure 509), "showSeconds" and "click" (one click per show).
// Rewarded ads load by themselves after the start and after each show unless manual loading was asked
// for; loads asked for before the start wait for it. Each successful show, and each banner display, raises an impression with the ad's revenue on a
// worker thread. Time is the engine's unscaled frame time. Main thread only.
#include "sdk/mediation/IronSourceEvents.h"
#include "sdk/mediation/IronSourceTypes.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Sdk::Mediation {

class IronSourceAgent {
public:
    void validateIntegration();
    // The SDK's own test-suite screen; the stand-in only records the call.
    void launchTestSuite();
    void setManualLoadRewardedVideo(bool manual);
    void setAdaptersDebug(bool enabled);
    void setMetaData(const std::string& key, const std::string& value);
    void setSegment(const IronSourceSegment& segment);
    void shouldTrackNetworkState(bool track);
    void setUserId(const std::string& userId);
    void setConsent(bool consent);
    void init(const std::string& appKey);

    void loadInterstitial();
    void showInterstitial(const std::string& placement);
    bool isInterstitialReady() const;
    bool isInterstitialPlacementCapped(const std::string& placement) const;

    void loadRewardedVideo();
    void showRewardedVideo(const std::string& placement);
    bool isRewardedVideoAvailable() const;
    bool isRewardedVideoPlacementCapped(const std::string& placement) const;

    void loadBanner(IronSourceBannerSize size, IronSourceBannerPosition position, const std::string& placement);
    void displayBanner();
    void hideBanner();
    void destroyBanner();

    // What the SDK was given (tests, the tester overlay).
    std::optional<std::string> MetaData(const std::string& key) const;
    std::optional<bool> Consent() const;
    const std::string& UserId() const;
    const std::string& SegmentName() const;
    bool IsInitialized() const;
    bool IsManualRewardedLoading() const;
    // The ad on screen: "interstitial", "rewarded" or "" for none; the banner separately.
    std::string_view FullscreenAdKind() const;
    bool IsBannerVisible() const;
};

class IronSource {
public:
    static constexpr std::string_view SettingsSection = "levelPlay";
    static constexpr std::string_view CallLogName = "levelPlay";

    static IronSourceAgent& Agent();
    // Forgets everything it was told and every pending event; the event hubs keep their handlers.
    static void Reset();
};

} // namespace Sdk::Mediation
