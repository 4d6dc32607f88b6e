#pragma once

#include <cstdint>
#include <string>

namespace Vantrel::Advertisements {

// The state of a provider and, through its current provider, of a controller.
enum class AdState : std::int32_t {
    PreInitialization = 0, // nothing requested yet
    Preparing = 1,
    PrepareFailed = 2,
    Ready = 3,    // an ad is loaded and can be shown at once
    WillShow = 4, // a show has started; the ad is about to appear
    Showing = 5,
    ShowFailed = 6,
    Clicked = 7,
    Hidden = 8,   // a banner was hidden
    Finished = 9, // the ad was closed; the provider's current result holds the outcome
    Default = 10, // a controller without a current provider
};

// The state's name, as every log prints it; an unnamed value prints as its number.
std::string ToString(AdState state);

} // namespace Vantrel::Advertisements
