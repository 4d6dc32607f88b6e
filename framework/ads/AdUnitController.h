#pragma once

#include "framework/ads/AdResultBase.h"
#include "framework/ads/AdUnitControllerBase.h"

#include <algorithm>
#include <utility>

namespace Vantrel::Advertisements {

// The controller of kind T with its events: the front door through which the game prepares and shows
// the unit's ads. It turns every controller state into events and callbacks, and with `autoPrepare`
// prepares again by itself after a failure (with a doubling back-off) and after every show. The
// classes derived from it for a kind are what the ads service creates.
template <class T> class AdUnitController : public AdUnitControllerBase<T> {
    using Base = AdUnitControllerBase<T>;

public:
    using typename IAdUnitController<T>::PrepareCallback;
    using typename IAdUnitController<T>::ResultCallback;
    using IAdUnitController<T>::Prepare;
    using IAdUnitController<T>::Show;

    Engine::Event<>& Ready() override { return _ready; }
    Engine::Event<>& PrepareFailed() override { return _prepareFailed; }
    Engine::Event<>& WillShow() override { return _willShow; }
    Engine::Event<>& Showing() override { return _showing; }
    Engine::Event<>& ShowFailed() override { return _showFailed; }
    Engine::Event<>& Clicked() override { return _clicked; }
    Engine::Event<std::shared_ptr<T>>& Finished() override { return _finished; }

    // Called when a preparation starts, unless an ad is on screen.
    CombinedCallback<> Preparing() const { return _preparing; }
    void SetPreparing(CombinedCallback<> value) { _preparing = std::move(value); }

    // A prepare request: starts a preparation unless one runs (which then answers for this request
    // too) or an ad is on screen (refused).
    void Prepare(const std::string& placement) override {
        Engine::Forget(PrepareRequest(placement), "[Advertisements:Prepare]");
    }
    void Prepare() override { Prepare(std::string(DefaultPlacement)); }
    // Queues the one-shot callback; answers true at once when the current provider is ready.
    void Prepare(PrepareCallback prepareCallback, const std::string& placement) override {
        this->prepareResultCallback =
            CombinedCallback<bool>::Combine(this->prepareResultCallback, std::move(prepareCallback));
        if (const ProviderPtr<T> provider = this->CurrentProvider(); provider && provider->IsReady()) {
            this->SendPrepareCallback(true);
            return;
        }
        Prepare(placement);
    }
    void Prepare(PrepareCallback prepareCallback) override {
        Prepare(std::move(prepareCallback), std::string(DefaultPlacement));
    }

    // A show request: prepares for the show (or waits for the running preparation), then hands the
    // show to the provider. A request while another is being set up waits for it and starts nothing.
    void Show(const std::string& placement) override {
        Engine::Forget(ShowRequest(placement), "[Advertisements:Show]");
    }
    void Show() override { Show(std::string(DefaultPlacement)); }
    // Queues the one-shot result callback, then shows.
    void Show(ResultCallback resultCallback, const std::string& placement) override {
        Log::InfoFormat("[{0}:{1}] Received Show with callback", Base::Advertisements, ClassNameOf(*this));
        this->finishedCallback =
            CombinedCallback<std::shared_ptr<T>>::Combine(this->finishedCallback, std::move(resultCallback));
        Show(placement);
    }
    void Show(ResultCallback resultCallback) override {
        Show(std::move(resultCallback), std::string(DefaultPlacement));
    }

    // The current provider's readiness; false (logged) without one.
    bool IsReady() const override {
        if (const ProviderPtr<T> provider = this->CurrentProvider()) return provider->IsReady();
        Log::InfoFormat(
            "[{0}] isReady returning false, as there is no provider (Selector not called? Or Prepare() not "
            "called with auto prepare off, or no providers)",
            ClassNameOf(*this));
        return false;
    }

    // The first wait of the automatic re-preparation and its ceiling, in milliseconds.
    static constexpr std::pair<int, int> retryDelayIntervalRange{500, 240000};
    // The wait before the next automatic preparation.
    int RetryDelayInterval() const { return retryDelayInterval; }

protected:
    AdUnitController() = default;

    void StateChangedHandler(AdState newState) override;
    void HandleFinish(std::shared_ptr<T> result) override;
    void HandleShowFailed(const std::string& reason) override;
    // Hands the show to the current provider.
    virtual void ShowInternal(const std::string& placement);

    void InvokeFinished(std::shared_ptr<T> result) { _finished.Invoke(std::move(result)); }
    // Prepares for a show, then ShowInternal.
    Engine::Awaitable<void> ShowAsync(std::string placement);
    // Fire and forget: the back-off wait, then Prepare(placement).
    void DelayedPrepareCall(std::string placement);
    // Fire and forget: the work deferred after a finished show.
    void RunDelayedExecutions();

    int retryDelayInterval = retryDelayIntervalRange.first;
    // Actions deferred until a show has finished: at most one deferred OnReady.
    std::vector<Engine::Delegate<void()>> executeOnFinished;

private:
    Engine::Awaitable<void> PrepareRequest(std::string placement);
    Engine::Awaitable<void> ShowRequest(std::string placement);
    Engine::Awaitable<void> RetryAfterDelay(std::string placement);
    Engine::Awaitable<void> DelayedExecutions();
    // The next frame; ends early, as cancelled, when the token is.
    static Engine::Awaitable<void> NextFrame(Engine::CancellationToken token) {
        return Engine::Delay(0, token);
    }

    void OnReady() {
        this->SendPrepareCallback(true);
        _ready.Invoke();
    }
    Engine::Delegate<void()> OnReadyAction() {
        return Engine::Delegate<void()>(this, &AdUnitController::OnReady);
    }

    Engine::Event<> _ready;
    Engine::Event<> _prepareFailed;
    Engine::Event<> _willShow;
    Engine::Event<> _showing;
    Engine::Event<> _showFailed;
    Engine::Event<> _clicked;
    Engine::Event<std::shared_ptr<T>> _finished;
    CombinedCallback<> _preparing;
};

template <class T> void AdUnitController<T>::StateChangedHandler(AdState newState) {
    this->StateChanged().Invoke(newState);
    switch (newState) {
    case AdState::Preparing:
        if (!this->isCurrentlyShowing) _preparing.Invoke();
        break;
    case AdState::PrepareFailed:
        _prepareFailed.Invoke();
        this->SendPrepareCallback(false);
        if (this->prepareOnFinished && this->LatestSourceLive() && !this->providers.empty())
            DelayedPrepareCall(this->currentPlacement);
        break;
    case AdState::Ready:
        retryDelayInterval = retryDelayIntervalRange.first;
        if (!this->isCurrentlyShowing) {
            OnReady();
        } else {
            // Deferred until the show has finished, once however often it arrives.
            const Engine::Delegate<void()> onReady = OnReadyAction();
            executeOnFinished.erase(std::remove(executeOnFinished.begin(), executeOnFinished.end(), onReady),
                                    executeOnFinished.end());
            executeOnFinished.push_back(onReady);
        }
        break;
    case AdState::Showing:
        this->isCurrentlyShowing = true;
        _showing.Invoke();
        break;
    case AdState::ShowFailed:
        HandleShowFailed("Show Failed");
        break;
    case AdState::Clicked:
        _clicked.Invoke();
        break;
    case AdState::Finished: {
        const ProviderPtr<T> provider = this->CurrentProvider();
        HandleFinish(provider ? provider->CurrentResult() : nullptr);
        break;
    }
    case AdState::PreInitialization:
    case AdState::WillShow:
    case AdState::Hidden:
    case AdState::Default:
        break;
    }
}

template <class T> void AdUnitController<T>::HandleShowFailed(const std::string& reason) {
    this->isCurrentlyShowing = false;
    _showFailed.Invoke();
    std::shared_ptr<T> result;
    if (const ProviderPtr<T> provider = this->CurrentProvider()) {
        result = provider->CurrentResult();
        // A provider that failed before making its result still ends the show with one.
        if (!result) result = this->GetDefaultResult();
        result->SetWasSuccess(false);
        result->SetErrorDescription(result->ErrorDescription() + reason +
                                    " Provider was: " + ClassNameOf(*provider));
    } else {
        Log::InfoFormat("[{0}:{1}] Show failed with reason: {2}", Base::Advertisements, ClassNameOf(*this),
                        reason);
        result = this->GetFailedResult(reason);
    }
    HandleFinish(std::move(result));
}

template <class T> void AdUnitController<T>::HandleFinish(std::shared_ptr<T> result) {
    this->isCurrentlyShowing = false;
    if (!result) result = this->GetDefaultResult();
    const ProviderPtr<T> provider = this->CurrentProvider();
    if (provider) result->SetProviderType(Base::TypeOfProvider(*provider));
    std::string text;
    if (const auto* printable = dynamic_cast<const AdResultBase*>(result.get())) text = printable->ToString();
    Log::InfoFormat("[{0}:{1}] Finished state reached with result :{2}", Base::Advertisements,
                    ClassNameOf(*this), text);
    if (provider)
        provider->SetStateChanged(
            AdStateCallback::Remove(provider->StateChanged(), this->StateChangedListener()));
    this->SetCurrentProvider(nullptr);
    if (this->currentSelector) this->currentSelector->OnFinished(result);
    _finished.Invoke(result);
    this->SendResultCallback(result);
    this->StateChanged().Invoke(AdState::Finished);
    RunDelayedExecutions();
}

template <class T> void AdUnitController<T>::ShowInternal(const std::string& placement) {
    const std::string className = ClassNameOf(*this);
    if (const ProviderPtr<T> provider = this->CurrentProvider()) {
        Log::InfoFormat("[{0}:{1}:{2}] Calling Show() using provider '{3}'.", Base::Advertisements, className,
                        "ShowInternal", ClassNameOf(*provider));
        std::string error;
        try {
            _willShow.Invoke();
            provider->Show(placement);
        } catch (const std::exception& e) {
            error = e.what();
            if (error.empty()) error = "unknown error";
        } catch (...) {
            error = "unknown error";
        }
        if (!error.empty()) {
            Log::ErrorFormat("[{0}:{1}:{2}] Exception while showing {3}. Stack {4}", Base::Advertisements,
                             className, "ShowInternal", error, "");
            // Ends the show as failed, so that no caller waits for a result that never comes.
            HandleShowFailed("Exception while showing: " + error);
        }
        return;
    }
    Log::InfoFormat("[{0}:{1}:{2}] Current provider is null (returned from selector {3}), cannot show.",
                    Base::Advertisements, "ShowInternal", className,
                    this->currentSelector ? ClassNameOf(*this->currentSelector) : std::string());
    HandleShowFailed("No provider available");
}

template <class T> Engine::Awaitable<void> AdUnitController<T>::PrepareRequest(std::string placement) {
    const Engine::CancellationToken alive = this->AliveToken();
    const std::string className = ClassNameOf(*this);
    if (this->isCurrentlyShowing) {
        Log::InfoFormat("[{0}:{1}:Prepare] Prepare was called while showing, is not allowed",
                        Base::Advertisements, className);
        co_return;
    }
    this->currentPlacement = placement;
    std::string error;
    try {
        if (!this->prepareTask.IsValid() || this->prepareTask.IsCompleted()) {
            this->prepareTask = this->PrepareInternal(placement, false);
            const Engine::Awaitable<void> running = this->prepareTask;
            co_await running;
        } else {
            Log::InfoFormat("[{0}:{1}:Prepare] Prepare() was already running, doing nothing",
                            Base::Advertisements, className);
        }
    } catch (const std::exception& e) {
        error = e.what();
        if (error.empty()) error = "unknown error";
    } catch (...) {
        error = "unknown error";
    }
    if (alive.IsCancellationRequested() || error.empty()) co_return;
    Log::ErrorFormat("[{0}:{1}]: Exception while preparing:{2}. Stack:{3}", Base::Advertisements, className,
                     error, "");
}

template <class T> Engine::Awaitable<void> AdUnitController<T>::ShowRequest(std::string placement) {
    const Engine::CancellationToken alive = this->AliveToken();
    this->currentPlacement = placement;
    if (this->showTask.IsValid() && !this->showTask.IsCompleted()) {
        // The running show answers this request's callbacks too.
        const Engine::Awaitable<void> running = this->showTask;
        while (!running.IsCompleted())
            co_await NextFrame(alive);
        co_return;
    }
    this->showTask = ShowAsync(placement);
    const Engine::Awaitable<void> running = this->showTask;
    co_await running;
}

template <class T> Engine::Awaitable<void> AdUnitController<T>::ShowAsync(std::string placement) {
    const Engine::CancellationToken alive = this->AliveToken();
    if (!this->prepareTask.IsValid() || this->prepareTask.IsCompleted()) {
        this->prepareTask = this->PrepareInternal(placement, true);
        const Engine::Awaitable<void> running = this->prepareTask;
        std::string error;
        try {
            co_await running;
        } catch (const std::exception& e) {
            error = e.what();
            if (error.empty()) error = "unknown error";
        } catch (...) {
            error = "unknown error";
        }
        if (alive.IsCancellationRequested()) co_return;
        if (!error.empty())
            Log::ErrorFormat("[{0}:{1}:{2}]: Exception while preparing {3}.", Base::Advertisements,
                             ClassNameOf(*this), "Show", error);
    } else {
        const Engine::Awaitable<void> running = this->prepareTask;
        while (!running.IsCompleted())
            co_await NextFrame(alive);
    }
    ShowInternal(placement);
}

template <class T> void AdUnitController<T>::DelayedPrepareCall(std::string placement) {
    Engine::Forget(RetryAfterDelay(std::move(placement)), "[Advertisements:DelayedPrepareCall]");
}

template <class T> Engine::Awaitable<void> AdUnitController<T>::RetryAfterDelay(std::string placement) {
    // Bound to the controller's working life: Deinitialize or destruction ends the wait as cancelled.
    const Engine::CancellationToken work = this->WorkToken();
    co_await Engine::Delay(retryDelayInterval, work);
    const std::string className = ClassNameOf(*this);
    if (retryDelayIntervalRange.second < 2 * retryDelayInterval) {
        Log::InfoFormat("[{0}:{1}] Retrying prepare after {2} ms.", Base::Advertisements, className,
                        retryDelayInterval);
    } else {
        Log::InfoFormat("[{0}:{1}] Retrying prepare after {2} ms, increasing time to {3}",
                        Base::Advertisements, className, retryDelayInterval, 2 * retryDelayInterval);
        retryDelayInterval *= 2;
    }
    Prepare(placement);
}

template <class T> void AdUnitController<T>::RunDelayedExecutions() {
    Engine::Forget(DelayedExecutions(), "[Advertisements:RunDelayedExecutions]");
}

template <class T> Engine::Awaitable<void> AdUnitController<T>::DelayedExecutions() {
    const Engine::CancellationToken work = this->WorkToken();
    std::string error;
    try {
        co_await NextFrame(work);
        // Taken before they run: an action that defers again keeps its entry for the next show.
        const std::vector<Engine::Delegate<void()>> actions = std::exchange(executeOnFinished, {});
        for (const auto& action : actions)
            action();
        co_await NextFrame(work);
        if (this->prepareOnFinished && this->LatestSourceLive()) DelayedPrepareCall(this->currentPlacement);
    } catch (const Engine::OperationCanceled&) {
        // Deinitialized or destroyed: the deferred work goes with the controller.
        co_return;
    } catch (const std::exception& e) {
        error = e.what();
        if (error.empty()) error = "unknown error";
    } catch (...) {
        error = "unknown error";
    }
    if (error.empty() || work.IsCancellationRequested()) co_return;
    Log::ErrorFormat("[{0}:{1}:{2}] Exception while executing delayed events {3}", Base::Advertisements,
                     ClassNameOf(*this), "RunDelayedExecutions", error);
}

} // namespace Vantrel::Advertisements
