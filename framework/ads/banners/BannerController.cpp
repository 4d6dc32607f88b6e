/*
 * Runs the banner's show cycle as a coroutine loop. ShowInternal cancels the cycle before it and
 * starts SwapTimer, which awaits one ShowBannerAsync step, reports Finished and waits
 * `refreshTime` before the next. A step asks the current selector for a provider, prepares it if
 * needed, shows it and then hides the others. The flags `wasBannerShown` and `isFullscrenAdShown`
 * carry the banner across a full-screen ad. Code that resumes after an await or runs from a stored
 * delegate checks the lifetime token before it touches a member.
 */
#include "framework/ads/banners/BannerController.h"

#include "engine/core/Reflect.h"
#include "framework/ads/AdResultBase.h"
#include "framework/ads/AdvertisementsExtensions.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/enginehost/IEngineHostService.h"

namespace Vantrel::Advertisements::Banners {

ENGINE_REFLECT_BASES(BannerController, "Vantrel.Advertisements.Banners.BannerController",
                     BASES(AdUnitController<IBannerAdResult>, IBannerController));

namespace {

std::string ExceptionText(const std::exception& e) {
    // An empty message is replaced because SwapTimer reads an empty `error` as a step without
    // failure and would log nothing.
    return *e.what() ? std::string(e.what()) : std::string("unknown error");
}

// The engine host whose events the banner listens to; null when there is none running.
IEngineHostService* RunningHost() {
    IEngineHostService* host = CoreSeam::EngineHost();
    return host && host->IsInitialized() ? host : nullptr;
}

} // namespace

// Builds the delegates before joining an event, because Add and the later Remove must be given the
// same objects. Each captures the token by value, so it can test it even after the controller is
// gone.
BannerController::BannerController() {
    const Engine::CancellationToken alive = AliveToken();
    _onCoreInitialized = [alive, this] {
        if (!alive.IsCancellationRequested()) OnCoreInitialized();
    };
    _cancelAndUnsubscribe = [alive, this] {
        if (!alive.IsCancellationRequested()) CancelAndUnsubscribe();
    };
    _onApplicationFocus = [alive, this](bool isFocused) {
        if (!alive.IsCancellationRequested()) OnApplicationFocus(isFocused);
    };
    _forwardingListener = [alive, this](AdState state) {
        if (!alive.IsCancellationRequested()) ForwardState(state);
    };
    if (const auto node = CoreSeam::GetConfig().GetConfigNode<Configuration::AdvertisementsConfigNode>(
            Configuration::AdvertisementsConfigNode::ConfigKey)) {
        refreshTime = node->bannerRefreshTimeMs;
        destroyBannersOnFocusLost = node->destroyBannersOnFocusLost;
    }
    // A framework without Core (tests, tools) counts as started, and has no framework events.
    _linkedToCore = CoreSeam::IsLinkedToCore();
    // Once Core has started, its start event is not waited for and the host's events are joined
    // right here.
    if (!_linkedToCore || Core::IsInitialized())
        OnCoreInitialized();
    else
        Core::InitializationSucceeded().Add(_onCoreInitialized);
    if (_linkedToCore) Core::Deinitialized().Add(_cancelAndUnsubscribe);
}

BannerController::~BannerController() {
    // Comes first, so that running coroutines and stored delegates stop at their next check. The
    // clean-up is then called directly, since the guard in `_cancelAndUnsubscribe` would now skip
    // it.
    EndLifetime();
    CancelAndUnsubscribe();
    // The framework's events outlive the controller: it leaves them here.
    if (_linkedToCore) {
        Core::InitializationSucceeded().Remove(_onCoreInitialized);
        Core::Deinitialized().Remove(_cancelAndUnsubscribe);
    }
    // Goes through all providers, because choosing another provider does not detach the listener
    // from the one before.
    for (const auto& provider : providers)
        provider->SetStateChanged(AdStateCallback::Remove(provider->StateChanged(), _forwardingListener));
}

void BannerController::OnCoreInitialized() {
    IEngineHostService* host = RunningHost();
    if (!host) return;
    host->ApplicationQuit().Add(_cancelAndUnsubscribe);
    if (destroyBannersOnFocusLost) host->ApplicationFocus().Add(_onApplicationFocus);
}

void BannerController::CancelAndUnsubscribe() {
    if (IEngineHostService* host = RunningHost()) {
        host->ApplicationQuit().Remove(_cancelAndUnsubscribe);
        host->ApplicationFocus().Remove(_onApplicationFocus);
    }
    CancelCycle();
}

void BannerController::CancelCycle() {
    if (!cts) return;
    // The coroutine holds its own copy of the token, which must learn of the cancellation before
    // the source is dropped. The empty `cts` makes a second call do nothing.
    cts->Cancel();
    cts.reset();
}

std::shared_ptr<IBannerAdResult> BannerController::GetDefaultResult() {
    return std::make_shared<BannerAdResult>(currentPlacement);
}

void BannerController::Prepare(const std::string& placement) {
    currentPlacement = placement;
}

void BannerController::ShowInternal(const std::string& placement) {
    // Both flags are set before the full-screen test, so a show refused here is remembered: when
    // the full-screen ad ends, `wasBannerShown` is true and the cycle starts then.
    isCurrentlyShowing = true;
    wasBannerShown = true;
    if (isFullscrenAdShown) {
        Log::Info("[Advertisements:BannerController:ShowInternal] Not showing banner because "
                  "isFullscreenAdShown is true");
        return;
    }
    // Without this cancellation the old loop would go on showing banners beside the new one.
    if (cts) cts->Cancel();
    cts.emplace();
    StartShowBannerTask(placement, cts->Token());
}

void BannerController::StartShowBannerTask(std::string placement, Engine::CancellationToken token) {
    Engine::Forget(SwapTimer(std::move(placement), token), "[Advertisements:BannerController:SwapTimer]");
}

// Placement and token are taken by value, since the loop outlives the call that starts it. The
// wait counts from the end of a step: with 25000 ms, a step of 3 s puts 28 s between two starts. A
// cycle cancelled 5 s into its wait lingers 20 s more before it ends, while a newer one may
// already run.
Engine::Awaitable<void> BannerController::SwapTimer(std::string placement, Engine::CancellationToken token) {
    const Engine::CancellationToken alive = AliveToken();
    while (!alive.IsCancellationRequested()) {
        if (token.IsCancellationRequested()) {
            Log::InfoFormat("{0} {1} Swap timer cancelled", LogPreamble, "SwapTimer");
            co_return;
        }
        std::string error;
        try {
            Log::InfoFormat("{0} {1} Calling {2}", LogPreamble, "SwapTimer", "ShowBannerAsync");
            co_await ShowBannerAsync(placement, token);
            if (alive.IsCancellationRequested()) co_return;
            // Also reached when the step found no selector or provider, as these cases return
            // normally.
            StateChangedHandler(AdState::Finished);
        } catch (const std::exception& e) {
            error = ExceptionText(e);
        } catch (...) {
            error = "unknown error";
        }
        if (alive.IsCancellationRequested()) co_return;
        if (!error.empty())
            Log::ErrorFormat("{0} Exception while performing {1} in {2}: {3}", LogPreamble, "ShowInternal",
                             "SwapTimer", error);
        Log::InfoFormat("{0} {1} Starting delay of {2} ms", LogPreamble, "SwapTimer", refreshTime);
        // Not ended by the cycle's token: a cycle stopped meanwhile notices it when the wait has ended.
        // The controller's end does end it, so no wait outlives the controller (at the application's quit).
        co_await Engine::Delay(refreshTime, alive);
    }
}

Engine::Awaitable<void> BannerController::ShowBannerAsync(std::string placement,
                                                          Engine::CancellationToken token) {
    const Engine::CancellationToken alive = AliveToken();
    // The local copy keeps this selector alive across the awaits, even if `currentSelector` is
    // replaced meanwhile.
    const std::shared_ptr<ISelector<IBannerAdResult>> selector = currentSelector;
    if (!selector) {
        Log::InfoFormat("[{0}:{1}] Current selector is nul ", Advertisements, "ShowBannerAsync");
        co_return;
    }
    const std::string selectorName = ClassNameOf(*selector);
    const ProviderPtr<IBannerAdResult> provider =
        co_await selector->SelectProvider(providers, placement, false, token);
    if (alive.IsCancellationRequested()) co_return;
    if (!provider) {
        Log::InfoFormat("[{0}:{1}] Current provider is null (returned from selector {2}), cannot show.",
                        Advertisements, "ShowBannerAsync", selectorName);
        co_return;
    }
    // The outcome of the preparation is not tested: Show follows even if the provider is still not
    // ready. LevelPlayBannerProvider, for one, queues such a show until its load arrives.
    if (!provider->IsReady()) {
        co_await AdvertisementsExtensions::PrepareAsync<IBannerAdResult>(provider, placement, token);
        if (alive.IsCancellationRequested()) co_return;
    }
    const std::string providerName = ClassNameOf(*provider);
    Log::InfoFormat("[{0}:{1}] Selector {2} returned {3}, isReady = {4}", Advertisements, "ShowBannerAsync",
                    selectorName, providerName, provider->IsReady());
    // Provider and listener are set before Show, since a provider can report Showing from within
    // that call.
    SetCurrentProvider(provider);
    // Attached exactly once, however many steps chose this provider.
    provider->SetStateChanged(AdStateCallback::Combine(
        AdStateCallback::Remove(provider->StateChanged(), _forwardingListener), _forwardingListener));
    Log::InfoFormat("[{0}:{1}] Calling Show() using provider '{2}'.", Advertisements, "ShowBannerAsync",
                    providerName);
    try {
        provider->Show(placement);
        // Listeners run during Show and may end the controller, hence the test. When Show throws,
        // the other banners are not hidden.
        if (alive.IsCancellationRequested()) co_return;
        HideExcluding(provider.get());
    } catch (const std::exception& e) {
        if (alive.IsCancellationRequested()) co_return;
        Log::ErrorFormat("[{0}:{1}:{2}] Exception while showing {3}.", Advertisements, ClassNameOf(*this),
                         "ShowInternal", ExceptionText(e));
    }
}

// Other states, such as Ready and Hidden, are held back; the unit's Finished comes from SwapTimer.
// A queued LevelPlay banner that loads reports Ready, then Showing, and just Showing passes.
void BannerController::ForwardState(AdState state) {
    if (state == AdState::WillShow || state == AdState::Showing || state == AdState::ShowFailed ||
        state == AdState::Clicked)
        StateChangedHandler(state);
}

// A null `toExclude` matches no provider, which Hide uses to reach them all. The try block is
// inside the loop, so one failing provider does not keep the next from hiding.
void BannerController::HideExcluding(const IAdUnitProvider<IBannerAdResult>* toExclude) {
    // A copy: hiding may report states whose handling changes the list.
    const std::vector<ProviderPtr<IBannerAdResult>> list = providers;
    for (const auto& provider : list) {
        if (provider.get() == toExclude) continue;
        auto* hideable = dynamic_cast<IHideableAdProvider*>(provider.get());
        if (!hideable) continue;
        try {
            hideable->Hide();
        } catch (const std::exception& e) {
            Log::InfoFormat("[{0}] Exception while hiding {1}: {2}", LogPreamble, ClassNameOf(*provider),
                            ExceptionText(e));
        }
    }
}

// The provider's type goes into the result before the selector, the finish listeners and the
// callback receive it; the Finished state is sent last.
void BannerController::HandleFinish(std::shared_ptr<IBannerAdResult> result) {
    if (!result) result = GetDefaultResult();
    if (const ProviderPtr<IBannerAdResult> provider = CurrentProvider()) {
        result->SetProviderType(TypeOfProvider(*provider));
        provider->SetStateChanged(AdStateCallback::Remove(provider->StateChanged(), StateChangedListener()));
    }
    if (currentSelector) currentSelector->OnFinished(result);
    InvokeFinished(result);
    SendResultCallback(result);
    StateChanged().Invoke(AdState::Finished);
}

void BannerController::Hide() {
    // During a full-screen ad the wish to show survives the hide: ShowInternal sets
    // `wasBannerShown`, the shown event hides but keeps it true, and the hidden event starts a new
    // cycle.
    if (!isFullscrenAdShown) wasBannerShown = false;
    isCurrentlyShowing = false;
    HideExcluding(nullptr);
    if (auto* hideable = dynamic_cast<IHideableAdProvider*>(CurrentProvider().get())) hideable->Hide();
    CancelCycle();
}

void BannerController::Destroy() {
    const std::vector<ProviderPtr<IBannerAdResult>> list = providers;
    for (const auto& provider : list) {
        auto* destroyable = dynamic_cast<IDestroyableAdProvider*>(provider.get());
        if (!destroyable) continue;
        try {
            destroyable->Destroy();
        } catch (const std::exception& e) {
            Log::InfoFormat("[{0}] Exception while destroying {1}: {2}", LogPreamble, ClassNameOf(*provider),
                            ExceptionText(e));
        }
    }
    isCurrentlyShowing = false;
    CancelCycle();
}

void BannerController::OnAdEvent(const Events::FullscreenAdShownEvent&) {
    // Must be set before Hide, which would otherwise clear `wasBannerShown` and lose the banner.
    isFullscrenAdShown = true;
    Hide();
}

void BannerController::OnAdEvent(const Events::FullscreenAdHiddenEvent&) {
    // Cleared first, or ShowInternal would refuse the show.
    isFullscrenAdShown = false;
    if (wasBannerShown) ShowInternal(currentPlacement);
}

void BannerController::OnApplicationFocus(bool isFocused) {
    if (!isFocused) {
        Hide();
        return;
    }
    const ProviderPtr<IBannerAdResult> provider = CurrentProvider();
    // A LevelPlay banner reports Hidden after a hide and so qualifies here, while a provider in
    // ShowFailed is left alone. Show then goes straight to the provider, without a selector step.
    if (!provider || (provider->State() != AdState::Showing && provider->State() != AdState::Hidden)) return;
    Log::Info(std::string(LogPreamble) + " Showing banner again");
    provider->Show(currentPlacement);
}

} // namespace Vantrel::Advertisements::Banners
