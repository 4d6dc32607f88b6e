#pragma once

#include "framework/ads/userjourney/LevelPlayUserJourneyService.h"

#include <string>

namespace Vantrel::Advertisements::UserJourney::LevelPlay::Android {

// Starts the ad-quality SDK through the Java bridge with the mediation app key and the user id, and
// passes later id changes on once it has started. A failing Java call reaches the caller.
class AndroidLevelPlayUserJourneyService final : public LevelPlayUserJourneyService {
public:
    static constexpr const char* AdQualityClass = "com.ironsource.adqualitysdk.sdk.IronSourceAdQuality";
    static constexpr const char* ConfigBuilderClass = "com.ironsource.adqualitysdk.sdk.ISAdQualityConfig$Builder";

    void StartUserJourney(const std::string& appKey) override;

protected:
    void ChangeUserIdInternal(const std::string& userId) override;
};

} // namespace Vantrel::Advertisements::UserJourney::LevelPlay::Android
