/*
 * Reads each named remote value by handing its key and its default to RemoteDataConvertor. Nothing
 * is stored here, so each call asks again and may give a different answer once remote values have
 * arrived.
 */
#include "game/tracking/FirebaseRemoteConfigData.h"

#include "game/tracking/RemoteDataConvertor.h"

namespace Game {

std::int32_t FirebaseRemoteConfigData::InterstitialDelayBetweenAds() {
    // The type of the default selects the kind of value returned: whole number here, bool or text
    // further down.
    return RemoteDataConvertor::GetParameter(InterstitialDelayBetweenAdsKey, std::int32_t{120});
}

std::int32_t FirebaseRemoteConfigData::InterstitialInitialDelay() {
    return RemoteDataConvertor::GetParameter(InterstitialInitialDelayKey, std::int32_t{300});
}

bool FirebaseRemoteConfigData::InterstitialActive() {
    return RemoteDataConvertor::GetParameter(InterstitialActiveKey, true);
}

std::int32_t FirebaseRemoteConfigData::NoAdsPopupShowFrequency() {
    return RemoteDataConvertor::GetParameter(NoAdsPopupShowFrequencyKey, std::int32_t{1});
}

bool FirebaseRemoteConfigData::IsSkinTutorialActive() {
    return RemoteDataConvertor::GetParameter(IsSkinTutorialActiveKey, false);
}

std::string FirebaseRemoteConfigData::TestValue() {
    return RemoteDataConvertor::GetParameter(TestValueKey, "firebaseOFF");
}

std::string FirebaseRemoteConfigData::ReviewModeVersion() {
    // Returned as plain text; comparing versions is left to the caller.
    return RemoteDataConvertor::GetParameter(ReviewModeVersionKey, "0.0.0");
}

} // namespace Game
