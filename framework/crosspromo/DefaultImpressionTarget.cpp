/*
 * Funnels the impression overloads into one coroutine that requests the addresses in turn and
 * reports whether any was delivered. The overloads differ in their source: the ad's own list, or a
 * caller's list that the ad's tracking object may complete first.
 */
#include "framework/crosspromo/DefaultImpressionTarget.h"

#include "engine/core/Reflect.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::CrossPromo {

Engine::Awaitable<bool> DefaultImpressionTarget::ExecuteImpression(AdUnit, std::shared_ptr<IAdInfo> adInfo) {
    return Send(adInfo ? adInfo->Impressions() : std::vector<std::string>{}, true);
}

Engine::Awaitable<bool> DefaultImpressionTarget::ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                                                   std::vector<std::string> impressionEndpoints) {
    return ExecuteImpression(std::move(adInfo), std::move(impressionEndpoints), true);
}

Engine::Awaitable<bool> DefaultImpressionTarget::ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                                                   std::vector<std::string> impressionEndpoints,
                                                                   bool processUrls) {
    // Without an ad, a tracking object or the flag, the caller's addresses go out as given.
    std::shared_ptr<ITrackingEvents> tracking = adInfo ? adInfo->TrackingEvents() : nullptr;
    if (processUrls && tracking) impressionEndpoints = tracking->ProcessUrls(impressionEndpoints);
    return Send(std::move(impressionEndpoints), false);
}

// Takes the list by value so that it lives in the coroutine frame, because `url` refers into it
// across each co_await. A failed request does not end the loop: results false, true, false give
// true, and an empty list gives false.
Engine::Awaitable<bool> DefaultImpressionTarget::Send(std::vector<std::string> urls, bool skipEmpty) {
    bool anySuccess = false;
    for (const std::string& url : urls) {
        if (skipEmpty) {
            Log::InfoFormat("[CP] impression {0}.", url);
            // Comes after the log line, so a skipped address still leaves a trace.
            if (url.empty()) continue;
        } else {
            Log::InfoFormat("[CP] Sent impression at {0}.", url);
        }
        NetworkHandler handler;
        const bool delivered = co_await handler.SendGetAsync(url, LogPrefix);
        Log::InfoFormat("[CP] Impression tracking request was {0}.", std::string(delivered ? "success" : "failure"));
        anySuccess = anySuccess || delivered;
    }
    co_return anySuccess;
}

ENGINE_REFLECT_BASES(DefaultImpressionTarget, "Vantrel.CrossPromo.DefaultImpressionTarget", BASES(IImpressionTarget));

} // namespace Vantrel::CrossPromo
