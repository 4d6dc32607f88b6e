#pragma once

#include "sdk/mediation/IronSourceTypes.h"

#include <functional>
#include <string_view>

namespace Vantrel::Advertisements::LevelPlay {

// Starts the mediation SDK once, after the player's consent decision and the attribution provider's
// start, with its privacy settings, segment and user id; then forwards every paid impression to the
// ads service. Main thread only, except the impression handler, which runs on the SDK's thread.
class LevelPlayUtils {
public:
    static constexpr std::string_view MediationName = "LevelPlay";

    // Runs `onInitialized` (may be empty) once the SDK has started: at once when it has; otherwise
    // after the start, the first caller's callback before those of later callers.
    static void EnsureIronSourceIsInitialized(std::function<void()> onInitialized);
    // Lets go of the impression event and forgets the start, so that the next call starts again.
    static void UnbindImpressionReadyEvent();
    static void ImpressionDataReadyEvent(const Sdk::Mediation::IronSourceImpressionData& impressionData);
    // Sets the audience network's data-processing options (none, country 0, state 0).
    static void SetFacebookCcpa();

    static bool ironSourceInitialized();
    static bool consentKnown();
    static bool attributionKnown();
    static bool initStarted();

    // Forgets the start, its gates, its waiting callbacks and its subscriptions (tests).
    static void ResetProcessState();
};

} // namespace Vantrel::Advertisements::LevelPlay
