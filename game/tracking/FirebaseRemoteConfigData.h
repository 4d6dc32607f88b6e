/*
 * Gives each remote value a constant key and a static getter of the same name without "Key"; the
 * class has no state. The defaults noted beside the getters are only comments: the real ones are
 * in the .cpp file, and both have to be changed together.
 */
#pragma once
// The game's named remote values, each with its remote key and its default.
#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

class FirebaseRemoteConfigData {
public:
    // The text is what gets looked up, so a constant can be renamed freely, while a changed string
    // reads another remote value.
    static constexpr std::string_view InterstitialDelayBetweenAdsKey = "INTERSTITIAL_DELAY_BETWEEN_ADS";
    static constexpr std::string_view InterstitialInitialDelayKey = "INTERSTITIAL_INITIAL_DELAY";
    static constexpr std::string_view InterstitialActiveKey = "INTERSTITIAL_ACTIVE";
    static constexpr std::string_view NoAdsPopupShowFrequencyKey = "NO_ADS_POPUP_SHOW_FREQUENCY";
    static constexpr std::string_view IsSkinTutorialActiveKey = "IS_SKIN_TUTORIAL_ACTIVE";
    // The text does not follow the constant's name, so search for it by the string.
    static constexpr std::string_view TestValueKey = "DENEME";
    static constexpr std::string_view ReviewModeVersionKey = "REVIEW_MODE_VERSION";

    static std::int32_t InterstitialDelayBetweenAds(); // 120
    static std::int32_t InterstitialInitialDelay();    // 300
    static bool InterstitialActive();                  // true
    static std::int32_t NoAdsPopupShowFrequency();     // 1
    static bool IsSkinTutorialActive();                // false
    static std::string TestValue();                    // "firebaseOFF"
    static std::string ReviewModeVersion();            // "0.0.0"
};

} // namespace Game
