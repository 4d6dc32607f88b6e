/*
 * Supplies the rewarded format's log texts and Java method names to the shared full-screen code,
 * and ends an ad with a reward decision. Web view events enter through the static HandleAdEvent,
 * which passes them to the controller that Initialize stored. EndAd forwards the decision to
 * HideWithResult, and the ad finishes one frame later. Until Initialize has run, and again after
 * Deinitialize, events are only logged as errors and new ads are not registered.
 */
#include "framework/crosspromo/Rewarded.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::CrossPromo {

ENGINE_REFLECT_BASES(Rewarded, "Vantrel.CrossPromo.Rewarded", BASES(IAd, ISplitAd));

namespace {

// The entries are matched by position, so their order matters. The callback is a plain static
// function: it holds no controller and looks up the current one at each event.
const FullscreenWebViewAd::Bridge RewardedBridge{
    Rewarded::JavaClassName,
    "ShowRewarded",
    "[CP] Show rewarded with id {0}. Host asset {1}. Contents:{2}.",
    &RewardedController::HandleAdEvent,
    "[CP] Exception during click: {0}",
    FilteredLogger::Severity::Error,
    "[CP] Exception during click: {0}.",
    FilteredLogger::Severity::Error,
};

const FullscreenWebViewController::Texts RewardedTexts{
    "rewarded",
    "[CP] Rewarded event received, but the controller is not set!",
    "Received a 'clicked' event for rewarded which is no longer available.",
    "Received a 'hidden' event for rewarded which is no longer available.",
    "Received a 'impress' event for rewarded which is no longer available.",
    "Received an 'executed' event for rewarded which is no longer available.",
    "[CP] Created rewarded ad with content at index {0} out of {1}.",
};

} // namespace

Rewarded::Rewarded(std::string identifier, std::string localHostAssetUrl,
                   std::optional<std::string> localContentAssetUrl, CrossPromo::DisplayedAdInfo info)
    : FullscreenWebViewAd(RewardedBridge, AdUnit::Rewarded, std::move(identifier), std::move(localHostAssetUrl),
                          std::move(localContentAssetUrl), std::move(info)) {}

// Needs an ad owned by a shared_ptr, because shared_from_this supplies the routine's reference.
// With no engine host it returns early: the flags stay as they are and no event is raised.
void Rewarded::HideWithResult(bool grant) {
    IEngineHostService* host = CoreSeam::EngineHost();
    if (!host) return;
    host->StartRoutine(HideAfterFrame(std::static_pointer_cast<Rewarded>(shared_from_this()), grant));
}

// Static, with the ad passed by value, so the routine itself keeps the ad alive across the frame
// even if its other owners let go.
Engine::Routine Rewarded::HideAfterFrame(std::shared_ptr<Rewarded> self, bool grant) {
    co_yield Engine::Wait::NextFrame();
    // Both fields are written before the events, so a handler that asks IsDestroyed or GrantReward
    // already gets the final answer.
    self->isDestroyed = true;
    self->grantReward = grant;
    self->_hiddenWithResult.Invoke(grant);
    self->_hidden.Invoke();
}

void Rewarded::JoinRegistry() {
    if (RewardedController* controller = RewardedController::Controller())
        controller->Register(std::static_pointer_cast<FullscreenWebViewAd>(shared_from_this()));
}

RewardedController::RewardedController(CrossPromoService& service)
    : FullscreenWebViewController(service, AdUnit::Rewarded, RewardedTexts) {}

// The comparison protects a successor: if controller B has initialized after A, destroying A
// leaves B in place.
RewardedController::~RewardedController() {
    if (controller == this) controller = nullptr;
}

void RewardedController::Initialize() { controller = this; }

// The pointer is cleared before the base shuts down, so an event arriving meanwhile is not routed
// into a half-closed controller.
void RewardedController::Deinitialize() {
    if (controller == this) controller = nullptr;
    FullscreenWebViewController::Deinitialize();
}

void RewardedController::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    if (!controller) {
        Log::Error(RewardedTexts.noController);
        return;
    }
    controller->Route(adId, eventId, data);
}

// make_shared is required here: HideWithResult and JoinRegistry both call shared_from_this on the
// ad.
std::shared_ptr<FullscreenWebViewAd> RewardedController::MakeAd(std::string identifier, std::string host,
                                                                std::optional<std::string> content,
                                                                CrossPromo::DisplayedAdInfo info) {
    return std::make_shared<Rewarded>(std::move(identifier), std::move(host), std::move(content), std::move(info));
}

// The cast is unchecked and relies on this controller holding Rewarded objects, which is what
// MakeAd creates and JoinRegistry registers.
void RewardedController::EndAd(FullscreenWebViewAd& ad, bool grantReward) {
    static_cast<Rewarded&>(ad).HideWithResult(grantReward);
}

} // namespace Vantrel::CrossPromo
