/*
 * Simulates adverts by changing state and raising events, with no real advert behind them. A
 * banner, interstitial or video show schedules a delayed callback, which lets a TestEvent carry
 * out the outcome set in the configuration; with no configuration node the show simply succeeds.
 * The outcome then updates the shown state and raises the matching event. Icons skip the delay and
 * raise their events inside the call. Ads passes initialization on to the four parts, and that is
 * where each one reads its configuration.
 */
#include "framework/testplugins/AdsPlugins.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"
#include "framework/testplugins/CoreUIInteractiveIcon.h"

#include <algorithm>

namespace Vantrel::TestPlugins::Adverts {

using TestConfig::ActionResult;
using TestConfig::ActionResultExtended;
using TestConfig::TestEvent;
using Utilities::Utils;

// Banner ----------------------------------------------------------------------------------------------

void Banner::Succeed(const std::string& variant) {
    // State is written before the event is raised, so a handler that asks IsShown or ShownVariant
    // already sees the new banner.
    _shownVariant = variant;
    _isShown = true;
    _bannerShowSuccess.Invoke(variant);
}

// The placement goes into the log and has no effect on the outcome. IsShown doesn't change here
// but when the delayed outcome arrives.
void Banner::Show(const std::string& variant, Plugins::BannerPlacement placement) {
    Log::Info("Banner Show " + variant + " @ " + std::string(::Engine::EnumName(placement)));
    if (!_configNode) {
        // The variant is captured by value because the caller's string may be gone by the time the
        // callback runs.
        Utils::InvokeAfterRealtimeRandom(_life.Guard([this, variant] { Succeed(variant); }), 0.2f, 0.5f,
                                         "Banner.Show");
        return;
    }
    // Each show delivers its own outcome, even when a later show replaced the latest event.
    auto event = std::make_shared<TestEvent>();
    event->SuccessAction = [this, variant] { Succeed(variant); };
    event->FailAction = [this, variant] {
        _shownVariant.reset();
        _isShown = false;
        _bannerShowFail.Invoke(variant);
    };
    // Kept for ShowEvent. A second show replaces this pointer, but the first callback holds its
    // own shared copy, so both outcomes are still delivered.
    _showEvent = event;
    Utils::InvokeAfterRealtimeRandom(
        _life.Guard([this, event] {
            // The result is read when the delay ends, not when Show was called, so a setting
            // changed in between decides the outcome. The null check is repeated because the node
            // may have been replaced by then.
            event->PerformAction(_configNode ? _configNode->ads.banner.showBannerResult : ActionResult::Success);
        }),
        0.2f, 0.5f, "Banner.Show");
}

// The event is raised even when no banner is shown; the log then prints an empty variant. The log
// line has to come first, since the reset below discards the name it prints.
void Banner::Hide() {
    Log::Info("Banner Hide. Shown variant is '" + _shownVariant.value_or(std::string()) + "'");
    _shownVariant.reset();
    _isShown = false;
    _bannerHide.Invoke();
}

// Interstitial ----------------------------------------------------------------------------------------

void Interstitial::Show(const std::string& variant) {
    _lastShownVariant = variant;
    // Raised before _isShown is set, so a handler of this event still reads IsShown as false.
    _willShow.Invoke(variant);
    _isShown = true;
    // Success means that the advert was shown and closed again, which is why it ends in the hide
    // event. Both the path without configuration and the TestEvent use this lambda.
    auto succeed = [this, variant] {
        _shownVariant = variant;
        _isShown = false;
        _lastShown = std::make_shared<AdInfo>("TestInterstitial", _lastShownVariant, false);
        _hide.Invoke(variant);
    };
    if (!_configNode) {
        // The upper bound is 0.8 s here, against 0.5 s on the configured path.
        Utils::InvokeAfterRealtimeRandom(_life.Guard(succeed), 0.2f, 0.8f, "Interstitial.Show");
        return;
    }
    auto event = std::make_shared<TestEvent>();
    event->SuccessAction = succeed;
    // A failed show raises the fail event in place of the hide event, so code waiting for the
    // advert to end has to listen to both. The missing provider id in the info marks that no
    // provider delivered.
    event->FailAction = [this, variant] {
        _shownVariant.reset();
        _isShown = false;
        _lastShown = std::make_shared<AdInfo>(std::nullopt, _lastShownVariant, false);
        _showFail.Invoke(variant);
    };
    _showEvent = event;
    Utils::InvokeAfterRealtimeRandom(_life.Guard([this, event] {
                                         event->PerformAction(_configNode
                                                                  ? _configNode->ads.interstitial.showInterstitialResult
                                                                  : ActionResult::Success);
                                     }),
                                     0.2f, 0.5f, "Interstitial.Show");
}

// Reports the end synchronously, without the delay of Show. Before the first show there is no
// variant, and the event carries an empty string.
void Interstitial::Hide() {
    _lastShown = std::make_shared<AdInfo>("TestInterstitial", _lastShownVariant, false);
    _hide.Invoke(_lastShownVariant.value_or(std::string()));
}

void Interstitial::ShowMoreGames() { Log::Info("Show More Games"); }

bool Interstitial::IsMoreGamesAvailable() {
    // Available by default when there is no configuration, like videos but unlike interactive
    // icons.
    return _configNode ? _configNode->ads.interstitial.isMoreGamesAvailable : true;
}

void Interstitial::Cache(const std::string& variant) { Log::Info("Cache interstitial " + variant); }

// Video -----------------------------------------------------------------------------------------------

void Video::End(const std::string& variant, bool fromProvider, const ::Engine::Event<const std::string&>& raised) {
    // Shared ending of the configured outcomes: the state is settled first and the event passed in
    // is raised last, so its handlers can start another video without this code overwriting the
    // new state afterwards.
    _shownVariant.reset();
    _isShowing = false;
    _lastShown = std::make_shared<AdInfo>(fromProvider ? std::optional<std::string>("TestVideo") : std::nullopt,
                                          variant, false);
    raised.Invoke(variant);
}

// The second argument, the placement, is ignored. The start event is raised after the state is
// set, so its handlers already see the video as showing.
void Video::Show(const std::string& variant, const std::string&) {
    _shownVariant = variant;
    _isShowing = true;
    _start.Invoke(variant);
    if (!_configNode) {
        Utils::InvokeAfterRealtimeRandom(_life.Guard([this, variant] {
                                             _isShowing = false;
                                             _lastShown = std::make_shared<AdInfo>("TestVideo", variant, false);
                                             _success.Invoke(variant);
                                         }),
                                         0.3f, 0.5f, "Video.Show");
        return;
    }
    auto event = std::make_shared<TestEvent>();
    event->SuccessAction = [this, variant] { End(variant, true, _success); };
    event->FailAction = [this, variant] { End(variant, false, _fail); };
    // Videos have a third outcome. Cancel leaves the same state as a failure, without a provider
    // id, and differs in the event raised.
    event->CancelAction = [this, variant] { End(variant, false, _cancel); };
    _showEvent = event;
    Utils::InvokeAfterRealtimeRandom(
        _life.Guard([this, event] {
            event->PerformAction(_configNode ? _configNode->ads.video.showVideoResult : ActionResultExtended::Success);
        }),
        0.2f, 0.5f, "Video.Show");
}

void Video::Cache(const std::string& variant) { Log::Info("Cache video '" + variant + "'"); }

// The variant is ignored: one setting answers for every video.
bool Video::IsAvailable(const std::string&) { return _configNode ? _configNode->ads.video.isAvailable : true; }

// Interactive icons -----------------------------------------------------------------------------------

bool InteractiveIcons::IsAvailable() { return _configNode && _configNode->ads.interactiveIcons.isAvailable; }

// The registration methods write to the log and keep no record, so unregistering an unknown icon
// or position is harmless to the state here.
void InteractiveIcons::RegisterSceneInteractiveIcon(const std::string& iconId) {
    Log::Info("RegisterSceneInteractiveIcon " + iconId);
}

void InteractiveIcons::UnegisterSceneInteractiveIcon(const std::string& iconId, float) {
    Log::Info("UnregisterSceneInteractiveIcon " + iconId);
}

void InteractiveIcons::RegisterInteractiveIconPlacement(float xPos, float yPos, float) {
    Log::Info("Register interactive icon @ (" + Utils::FloatText(xPos) + ", " + Utils::FloatText(yPos) + ")");
}

void InteractiveIcons::UnregisterInteractiveIconPlacement(float xPos, float yPos, float) {
    Log::Info("Unregister interactive icon @ (" + Utils::FloatText(xPos) + ", " + Utils::FloatText(yPos) + ")");
}

void InteractiveIcons::InitializeCoreUIInteractiveIcon(::Engine::GameObject* sceneObject) {
    // A null object is ignored. Each call adds another component, as there is no check for one
    // already present.
    if (sceneObject) sceneObject->AddComponent<CoreUIInteractiveIcon>();
}

void InteractiveIcons::Show(const std::string& variant) {
    _shownVariants.push_back(variant);
    _iconsShown.Invoke(variant);
}

void InteractiveIcons::Hide(const std::string& variant) {
    const auto found = std::find(_shownVariants.begin(), _shownVariants.end(), variant);
    // Removes the first match only: after showing a, b, a, hiding a leaves b, a. The hidden event
    // below is raised even if the variant was not in the list.
    if (found != _shownVariants.end()) _shownVariants.erase(found);
    _iconsHidden.Invoke(variant);
}

// Ads -------------------------------------------------------------------------------------------------

void Ads::Initialize() {
    // A show made before this call finds no configuration node and takes the default success path.
    _banner.Initialize();
    _interstitial.Initialize();
    _video.Initialize();
    _interactiveIcons.Initialize();
}

void Ads::Deinitialize() {
    // The parts' Deinitialize methods are empty, so shown state and loaded configuration outlast
    // this call.
    _banner.Deinitialize();
    _interstitial.Deinitialize();
    _video.Deinitialize();
    _interactiveIcons.Deinitialize();
}

void Ads::SetUserId(const std::string& userId) { Log::Info("SetUserId to '" + userId + "'"); }

} // namespace Vantrel::TestPlugins::Adverts
