/*
 * Shows interstitials through the Java web view and turns its callbacks into calls on the C++
 * side. The ad hands its bridge constants to the shared full-screen base class, and the controller
 * hands over its message texts, so little beyond the ending of an ad is specific here. Initialize
 * publishes the controller in a static pointer. JoinRegistry and the static HandleAdEvent both go
 * through that pointer, so an event that arrives while no controller is published is logged and
 * dropped.
 */
#include "framework/crosspromo/Interstitial.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::CrossPromo {

ENGINE_REFLECT_BASES(Interstitial, "Vantrel.CrossPromo.Interstitial", BASES(IAd, ISplitAd));

namespace {

// The values are matched by position, so their order has to follow the declaration of Bridge. The
// two click texts differ in their final full stop as well as in the severity that follows them.
const FullscreenWebViewAd::Bridge InterstitialBridge{
    Interstitial::JavaClassName,
    "ShowInterstitial",
    "[CP] Show interstitial with id {0}. Host asset {1}. Contents:{2}.",
    &InterstitialController::HandleAdEvent,
    "[CP] Exception during click: {0}.",
    FilteredLogger::Severity::Error,
    "[CP] Exception during click: {0}",
    FilteredLogger::Severity::Warning,
};

const FullscreenWebViewController::Texts InterstitialTexts{
    "interstitial",
    "[CP] Interstitial event received, but the controller is not set!",
    "Received a 'clicked' event for interstitial which is no longer available.",
    "Received a 'hidden' event for interstitial which is no longer available.",
    "Received a 'impress' event for interstitial which is no longer available.",
    "Received an 'executed' event for interstitial which is no longer available.",
    "[CP] Created interstitial ad with content at index {0} out of {1}.",
};

} // namespace

Interstitial::Interstitial(std::string identifier, std::string localHostAssetUrl,
                           std::optional<std::string> localContentAssetUrl, CrossPromo::DisplayedAdInfo info)
    : FullscreenWebViewAd(InterstitialBridge, AdUnit::Interstitial, std::move(identifier), std::move(localHostAssetUrl),
                          std::move(localContentAssetUrl), std::move(info)) {}

void Interstitial::Hide() {
    IEngineHostService* host = CoreSeam::EngineHost();
    if (!host) return;
    // shared_from_this needs an ad that is already owned by a shared_ptr, which MakeAd ensures
    // with make_shared. The pointer given to the routine keeps the ad alive through the frame of
    // waiting.
    host->StartRoutine(HideAfterFrame(std::static_pointer_cast<Interstitial>(shared_from_this())));
}

Engine::Routine Interstitial::HideAfterFrame(std::shared_ptr<Interstitial> self) {
    co_yield Engine::Wait::NextFrame();
    // Listeners run before the flag is set, so during Hidden the ad does not yet count as
    // destroyed by this routine.
    self->_hidden.Invoke();
    self->isDestroyed = true;
}

void Interstitial::JoinRegistry() {
    if (InterstitialController* controller = InterstitialController::Controller())
        controller->Register(std::static_pointer_cast<FullscreenWebViewAd>(shared_from_this()));
}

InterstitialController::InterstitialController(CrossPromoService& service)
    : FullscreenWebViewController(service, AdUnit::Interstitial, InterstitialTexts) {}

InterstitialController::~InterstitialController() {
    // The comparison keeps a controller that has since been replaced from unregistering its
    // successor.
    if (controller == this) controller = nullptr;
}

void InterstitialController::Initialize() { controller = this; }

void InterstitialController::Deinitialize() {
    // Unpublished before the base class cleans up, so an event arriving during the cleanup is not
    // routed into it.
    if (controller == this) controller = nullptr;
    FullscreenWebViewController::Deinitialize();
}

void InterstitialController::HandleAdEvent(const std::string& adId, const std::string& eventId,
                                           const std::string& data) {
    if (!controller) {
        Log::Error(InterstitialTexts.noController);
        return;
    }
    controller->Route(adId, eventId, data);
}

std::shared_ptr<FullscreenWebViewAd> InterstitialController::MakeAd(std::string identifier, std::string host,
                                                                    std::optional<std::string> content,
                                                                    CrossPromo::DisplayedAdInfo info) {
    return std::make_shared<Interstitial>(std::move(identifier), std::move(host), std::move(content), std::move(info));
}

// The reward flag is ignored: an interstitial ends the same way with or without it.
void InterstitialController::EndAd(FullscreenWebViewAd& ad, bool) { ad.Hide(); }

} // namespace Vantrel::CrossPromo
