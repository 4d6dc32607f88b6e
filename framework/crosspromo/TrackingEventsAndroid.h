#pragma once

#include "framework/crosspromo/TrackingEvents.h"

namespace Vantrel::CrossPromo {

// The Android build's tracking object (the desktop plays that build's role): adds the advertising
// identifier and the operating system to the macros.
class TrackingEventsAndroid final : public TrackingEvents {
public:
    static constexpr const char* GaidKey = "{GAID}";
    static constexpr const char* OsVersionKey = "{OS_VERSION}";

    explicit TrackingEventsAndroid(std::shared_ptr<AdData> adData) : TrackingEvents(std::move(adData)) {}

    ValueMap BuildReplaceMap() const override;
};

} // namespace Vantrel::CrossPromo
