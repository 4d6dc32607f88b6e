#pragma once

#include <string>

namespace Vantrel::Advertisements::Configuration {

// The settings of one ad unit, found by the simple name of its kind.
struct AdvertisementsAdUnitConfiguration {
    std::string adUnitName;       // display name ("Interstitial"); nothing reads it
    std::string adUnitResultType; // simple name of the kind interface ("IRewardedAdResult")
    // Full name of the unit's selector class, a generic class with one type parameter.
    std::string selectorType = "Vantrel.Advertisements.Selectors.PlexoSelector`1";
    // The unit prepares by itself: on start-up, after a failed preparation, after every display.
    bool autoPrepare = true;

    bool AutoPrepareOnFinished() const { return autoPrepare; }
};

} // namespace Vantrel::Advertisements::Configuration
