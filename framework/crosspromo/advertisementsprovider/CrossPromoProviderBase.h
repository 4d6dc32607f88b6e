/*
 * Drives one ad at a time from availability to its end, publishing each step as a state. Prepare
 * takes an ad at once or leaves a coroutine polling for one, and both paths go through TakeAd,
 * which swaps the ad and its event subscriptions together. ShowAd takes an ad again, so the one
 * shown need not be the one Prepare found. While the ad runs, its events fill in the current
 * result first and set the state afterwards. Event handlers and the coroutine hold raw pointers to
 * the provider, so the destructor has to detach them.
 */
#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "framework/ads/AdvertisementsTypes.h"
#include "framework/ads/IAdUnitProvider.h"
#include "framework/ads/StateEventBase.h"
#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/IAd.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::CrossPromo::AdvertisementsProvider {

// A cross-promotion format offered to the ads service as one of its providers of kind T. Preparing asks
// the cross-promotion service for an ad and, while none is available, waits for one on the main thread
// (20 ms steps until the framework has started, then every retryDelay); showing takes a fresh ad, hands
// it the tracking parameters added since the last show, and turns its events into provider states.
//
// The wait ends when the framework deinitializes or the application quits; the next wait starts on a
// new token, so a framework started again prepares again.
template <class T>
class CrossPromoProviderBase : public Advertisements::StateEventBase,
                               public Advertisements::IAdUnitProvider<T>,
                               public Advertisements::ICrossPromoProvider {
public:
    ~CrossPromoProviderBase() override {
        // Must come first: cancelling the token below may resume the wait, which checks this
        // marker before it touches the provider.
        _life.reset();
        Unsubscribe();
        // Only a provider that subscribed touches Core: its first use would start the framework.
        if (_cancelToken && _linkedToCore) Core::Deinitialized().Remove(_cancelToken);
        // The stored host pointer is used only while it is still the current host; a host that has
        // been replaced may no longer exist.
        if (_host && CoreSeam::EngineHost() == _host) _host->ApplicationQuit().Remove(_cancelToken);
        if (token) token->Cancel();
    }

    // Created on first use and then kept, so the event handlers of one show write to the same
    // object. ShowAd and OnFailedToShow drop it, and the next call creates a new one for the
    // placement current by then.
    std::shared_ptr<T> CurrentResult() const override {
        if (!currentResult) {
            Log::InfoFormat("[{0}] Creating result", LogPrefix());
            currentResult = CreateResult(currentPlacement);
        }
        return currentResult;
    }
    void Initialize() override {}
    void Deinitialize() override {}

    bool IsReady() const override {
        CrossPromoService* service = Service();
        if (!service) {
            Log::Error("[Advertisements:CrossPromoProvider] No Cross-Promotion service found.");
            return false;
        }
        // An empty placement means an ad for any placement of this format will do.
        return currentPlacement.empty() ? service->IsAdAvailable(AdUnit())
                                        : service->IsAdAvailable(AdUnit(), currentPlacement);
    }
    double ExpectedRevenue() const override { return 0; }

    void Prepare(const std::string& placement) override;
    void Show(const std::string& placement) override { ShowAd(placement); }

    // Kept until the next show that finds an ad, which carries them; a later value replaces an earlier.
    void AddTrackingParameter(const std::string& key, const std::string& value) override {
        // A plain search is enough for a short list, and it keeps the order in which the names
        // were first added.
        for (auto& [name, kept] : trackingParams) {
            if (name == key) {
                kept = value;
                return;
            }
        }
        trackingParams.emplace_back(key, value);
    }

    static CrossPromoService* Service() { return CoreSeam::GetService<CrossPromoService>(); }
    // Whether a wait for an ad is running.
    bool IsWaiting() const { return waitTask.IsValid() && !waitTask.IsCompleted(); }
    const std::shared_ptr<IAd>& CurrentAd() const { return currentAd; }

    // The wait between two availability checks, in milliseconds.
    int retryDelay = 500;

protected:
    CrossPromoProviderBase() = default;

    // Supplied by the concrete format. The destructor calls neither of these, as the derived part
    // is already gone by then.
    virtual CrossPromo::AdUnit AdUnit() const = 0;
    virtual std::shared_ptr<T> CreateResult(const std::string& placement) const = 0;
    virtual void OnHiddenHandler();
    virtual void OnAdShownHandler();

    // The base show; true when it went ahead with an ad.
    bool ShowAd(const std::string& placement);
    std::string LogPrefix() const { return Advertisements::ClassNameOf(*this); }
    std::string ClassName() const { return Advertisements::ClassNameOf(*this); }

    std::vector<std::pair<std::string, std::string>> trackingParams;
    std::shared_ptr<IAd> currentAd;
    mutable std::shared_ptr<T> currentResult;
    // Read again at each availability check, so a running wait follows a change of placement.
    std::string currentPlacement;

private:
    // One flag per provider kind: whether this kind has asked the service to prepare its queues.
    static inline bool downloadStarted = false;

    void TakeAd();
    void Unsubscribe();
    // The ad's events are bound to these fixed methods, which forward to the virtual handlers, so
    // a derived class can override the reaction without subscribing itself.
    void OnShown() { OnAdShownHandler(); }
    void OnHidden() { OnHiddenHandler(); }
    void OnClicked();
    void OnFailedToShow();
    void EnsureToken();
    void StartWaitTask();
    static Engine::Awaitable<void> WaitForAdReady(CrossPromoProviderBase* self, std::weak_ptr<int> life,
                                                  std::shared_ptr<Engine::CancellationSource> source);

    Engine::Awaitable<void> waitTask;
    // Shared with the running wait, which keeps its own reference; replacing it here does not pull
    // the source away from an older wait.
    std::shared_ptr<Engine::CancellationSource> token;
    // Kept as a member because the same delegate is needed again to remove it from both events.
    Engine::Delegate<void()> _cancelToken;
    IEngineHostService* _host = nullptr;
    bool _linkedToCore = false;
    // The number is irrelevant. Only the lifetime counts: weak references to it expire when the
    // provider is destroyed.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

// Ends in one of three ways: Ready with an ad taken, PrepareFailed when an ad was reported but
// could not be taken, or a wait left running that sets the state later.
template <class T> void CrossPromoProviderBase<T>::Prepare(const std::string& placement) {
    CrossPromoService* service = Service();
    if (!service) {
        Log::Error("[" + LogPrefix() + ":Prepare] No cross promo service sound, aborting");
        return;
    }
    if (!downloadStarted) {
        // Set before the call, so a nested Prepare does not start the queues a second time.
        // Providers with the same T share the flag.
        downloadStarted = true;
        service->PrepareQueues();
    }
    // Only the very first state is changed here; after a finished show the old state stays until
    // an ad is taken or the wait sets Preparing.
    if (State() == Advertisements::AdState::PreInitialization) SetState(Advertisements::AdState::Preparing);
    Log::Info("[" + LogPrefix() + ":Prepare] placement : " + placement);
    if (!currentPlacement.empty() && currentPlacement != placement)
        Log::InfoFormat("[{0}:{1}] CrossPromo Placement changed", ClassName(), std::string("Prepare"));
    currentPlacement = placement;
    if (IsReady()) {
        TakeAd();
        SetState(currentAd ? Advertisements::AdState::Ready : Advertisements::AdState::PrepareFailed);
        return;
    }
    // Has to precede StartWaitTask, which hands the token to the coroutine, where it is
    // dereferenced at once.
    EnsureToken();
    // At most one wait runs per provider. A second Prepare has still updated the placement, and
    // the running wait picks it up at its next check.
    if (!IsWaiting()) {
        StartWaitTask();
    } else {
        Log::Info("[" + LogPrefix() + ":" + ClassName() + ":Prepare] Wait for Ad task was not null (still waiting).");
    }
}

template <class T> void CrossPromoProviderBase<T>::EnsureToken() {
    // A token ended by a deinitialization or a quit gives way to a new one.
    if (token && !token->IsCancellationRequested()) return;
    token = std::make_shared<Engine::CancellationSource>();
    // Subscribed once for the provider's lifetime. The delegate reads the token member when it
    // fires, so it cancels whichever source is current, including ones created later.
    if (!_cancelToken) {
        _cancelToken = [life = std::weak_ptr<int>(_life), this] {
            if (!life.expired() && token) token->Cancel();
        };
        _linkedToCore = CoreSeam::IsLinkedToCore();
        if (_linkedToCore) Core::Deinitialized().Add(_cancelToken);
    }
    IEngineHostService* host = CoreSeam::EngineHost();
    // Comparing with the stored host avoids subscribing twice to the same one when a new token is
    // made.
    if (host && host != _host) {
        host->ApplicationQuit().Add(_cancelToken);
        _host = host;
    }
}

template <class T> void CrossPromoProviderBase<T>::StartWaitTask() {
    Log::Info("[" + LogPrefix() + ":" + ClassName() + ":StartWaitTask] Starting task.");
    waitTask = WaitForAdReady(this, _life, token);
}

// Static, with the provider as a raw pointer, because the provider may be destroyed during a
// delay. After each co_await, life must be tested before self is used again; a new suspension
// point needs the same test.
template <class T>
Engine::Awaitable<void> CrossPromoProviderBase<T>::WaitForAdReady(CrossPromoProviderBase* self, std::weak_ptr<int> life,
                                                                  std::shared_ptr<Engine::CancellationSource> source) {
    const Engine::CancellationToken cancel = source->Token();
    const std::string prefix = self->LogPrefix();
    std::exception_ptr failure;
    // The handlers only record the outcome, and the decisions follow after the try block, where
    // the life check covers normal and exceptional exits alike.
    try {
        // A framework without Core (tools, tests) counts as started.
        while (CoreSeam::IsLinkedToCore() && !Core::IsInitialized() && !cancel.IsCancellationRequested()) {
            co_await Engine::Delay(20, cancel);
            if (life.expired()) co_return;
        }
        if (!cancel.IsCancellationRequested()) {
            Log::InfoFormat("[{0}:{1}] Starting wait for ad, state is {2}, isReady={3}", prefix,
                            std::string("WaitForAdReady"), Advertisements::ToString(self->State()), self->IsReady());
            self->SetState(Advertisements::AdState::Preparing);
            // The check comes before the delay, so an ad that is already there is taken without
            // waiting. With retryDelay at 500 the message appears after about 1 and 2 seconds and
            // then no more, which keeps a long wait from filling the log.
            for (int pause = 1; !self->IsReady() && !cancel.IsCancellationRequested(); ++pause) {
                co_await Engine::Delay(self->retryDelay, cancel);
                if (life.expired()) co_return;
                if (pause == 2 || pause == 4) Log::Info("[" + prefix + ":WaitForAdReady] Waiting for ad.");
            }
        }
    } catch (const Engine::OperationCanceled&) {
        // Ended by the token: the state stays where it is.
    } catch (...) {
        failure = std::current_exception();
    }
    // A cancelled delay arrives here without passing the checks in the loops, and the cancellation
    // may have come from the destructor.
    if (life.expired()) co_return;
    if (failure) {
        std::string text = "unknown error";
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            text = e.what();
        } catch (...) {
        }
        Log::ErrorFormat("[{0}:{1}] exception: {2}", prefix, std::string("StartWaitTask"), text);
        co_return;
    }
    // Covers a loop that ended because of the token without an exception; no ad is taken from the
    // queue then.
    if (cancel.IsCancellationRequested()) co_return;
    self->TakeAd();
    if (self->currentAd) {
        Log::InfoFormat("[{0}:{1}] WaitForAdReady completed, ad is ready. isReady= {2}", prefix, self->ClassName(),
                        self->IsReady());
        self->SetState(Advertisements::AdState::Ready);
    } else {
        self->SetState(Advertisements::AdState::PrepareFailed);
    }
}

// A false result means ShowFailed has been set and no ad was shown. A derived class can build its
// own show on this.
template <class T> bool CrossPromoProviderBase<T>::ShowAd(const std::string& placement) {
    if (currentPlacement != placement)
        Log::InfoFormat("[{0}:{1}] CrossPromo Placement changed : was {2} new {3}", ClassName(), std::string("Show"),
                        currentPlacement, placement);
    currentPlacement = placement;
    Log::InfoFormat("[{0}:{1}] CrossPromo showing ad", ClassName(), std::string("Show"));
    // Dropped before anything else is recorded, so the flags of the previous show do not leak into
    // this one.
    currentResult.reset();
    TakeAd();
    // Comes before the test for an ad, so a failed show also has a result carrying its placement.
    if (!placement.empty()) CurrentResult()->SetPlacement(placement);
    if (!currentAd) {
        Log::Error("[" + LogPrefix() + ":" + ClassName() + ":Show] No ad to show");
        SetState(Advertisements::AdState::ShowFailed);
        return false;
    }
    SetState(Advertisements::AdState::WillShow);
    // Taken only once an ad exists, so a failed show keeps the parameters for the next try. The
    // list is emptied before the ad is shown, so parameters added by a handler during the show go
    // to the following one.
    const auto parameters = std::exchange(trackingParams, {});
    for (const auto& [key, value] : parameters)
        currentAd->AddTrackingParam(key, value);
    // The ad's handlers may drop it while it shows.
    const std::shared_ptr<IAd> ad = currentAd;
    ad->Show();
    return true;
}

// Leaves currentAd null when there is no service or no ad; callers test it to choose the state.
template <class T> void CrossPromoProviderBase<T>::TakeAd() {
    // The old ad has to be detached while currentAd still points to it, or its later events would
    // change the state of the new one.
    Unsubscribe();
    CrossPromoService* service = Service();
    currentAd = service ? service->GetAd(AdUnit(), currentPlacement) : nullptr;
    Log::InfoFormat("[{0}] Getting and subscribing ad. New ad exists ? {1}", ClassName(), currentAd != nullptr);
    if (!currentAd) return;
    currentAd->Shown().Add(Engine::Event<>::Handler(this, &CrossPromoProviderBase::OnShown));
    currentAd->ShowFailed().Add(Engine::Event<>::Handler(this, &CrossPromoProviderBase::OnFailedToShow));
    currentAd->Clicked().Add(Engine::Event<>::Handler(this, &CrossPromoProviderBase::OnClicked));
    currentAd->Hidden().Add(Engine::Event<>::Handler(this, &CrossPromoProviderBase::OnHidden));
}

// Builds the same object and method pairs that TakeAd added, so the two lists must be kept in
// step. It leaves currentAd set.
template <class T> void CrossPromoProviderBase<T>::Unsubscribe() {
    if (!currentAd) return;
    currentAd->Shown().Remove(Engine::Event<>::Handler(this, &CrossPromoProviderBase::OnShown));
    currentAd->ShowFailed().Remove(Engine::Event<>::Handler(this, &CrossPromoProviderBase::OnFailedToShow));
    currentAd->Clicked().Remove(Engine::Event<>::Handler(this, &CrossPromoProviderBase::OnClicked));
    currentAd->Hidden().Remove(Engine::Event<>::Handler(this, &CrossPromoProviderBase::OnHidden));
}

template <class T> void CrossPromoProviderBase<T>::OnAdShownHandler() {
    // The result is updated before the state, so a listener reacting to Showing already reads the
    // success.
    CurrentResult()->SetWasSuccess(true);
    Log::Info("[" + LogPrefix() + ":" + ClassName() + ":OnAdShownHandler] ");
    SetState(Advertisements::AdState::Showing);
}

// The ad stays subscribed after a click, since its Hidden event is still to come.
template <class T> void CrossPromoProviderBase<T>::OnClicked() {
    CurrentResult()->SetWasClicked(true);
    SetState(Advertisements::AdState::Clicked);
}

// Sets the success again, so an ad that is hidden without having reported Shown also counts as
// shown.
template <class T> void CrossPromoProviderBase<T>::OnHiddenHandler() {
    CurrentResult()->SetWasSuccess(true);
    Unsubscribe();
    currentAd.reset();
    // The state goes last because a listener may call Prepare from within it; a reset after this
    // point would throw away the ad just taken.
    SetState(Advertisements::AdState::Finished);
}

template <class T> void CrossPromoProviderBase<T>::OnFailedToShow() {
    Log::Info("[" + LogPrefix() + ":" + ClassName() + ":OnFailedToShowHandler] ");
    CurrentResult()->SetWasSuccess(false);
    CurrentResult()->SetErrorDescription("[" + LogPrefix() + "] Failed to show Ad");
    Unsubscribe();
    SetState(Advertisements::AdState::ShowFailed);
    // Dropped only after the state change, so listeners can still read the error description; the
    // next CurrentResult call starts a new record.
    currentResult.reset();
}

} // namespace Vantrel::CrossPromo::AdvertisementsProvider
