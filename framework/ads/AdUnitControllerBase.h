#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ads/AdvertisementsExtensions.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/AdvertisementsTypes.h"
#include "framework/ads/IAdUnitController.h"
#include "framework/ads/ISelector.h"
#include "framework/ads/configuration/AdvertisementsConfigNode.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Vantrel::Advertisements {

// The base of every ad-unit controller of kind T: its providers, its selector, its current provider
// and the state derived from it, and the prepare pipeline that asks the selector for a provider and
// makes it ready. The ads service creates one per kind with no arguments, then calls Initialize;
// Deinitialize ends what the controller started.
//
// Work that resumes later (selections, preparations, waits) holds the controller's lifetime token and
// never touches a controller that has been destroyed meanwhile.
template <class T> class AdUnitControllerBase : public virtual IAdUnitController<T> {
public:
    static constexpr const char* Advertisements = "Advertisements";
    // The placement of the preparation a unit starts by itself after Initialize.
    static constexpr const char* InitialPlacement = "initialPlacement";

    ~AdUnitControllerBase() override {
        EndLifetime();
        if (_currentProvider)
            _currentProvider->SetStateChanged(
                AdStateCallback::Remove(_currentProvider->StateChanged(), _stateChangedHandler));
        if (cancelTokenSource) cancelTokenSource->Cancel();
    }

    const std::vector<ProviderPtr<T>>& Providers() const override { return providers; }
    CombinedCallback<bool> AvailabilityChanged() const override { return _availabilityChanged; }
    void SetAvailabilityChanged(CombinedCallback<bool> value) override {
        _availabilityChanged = std::move(value);
    }
    ProviderPtr<T> CurrentProvider() const override { return _currentProvider; }
    AdStateCallback StateChanged() const override { return _stateChanged; }
    void SetStateChanged(AdStateCallback value) override { _stateChanged = std::move(value); }
    // The current provider's state; Default while there is none.
    AdState State() const override { return _currentProvider ? _currentProvider->State() : AdState::Default; }
    bool IsShowing() const override { return isCurrentlyShowing; }

    // Takes the unit's selector from the service and the ads configuration, then builds the providers.
    // Throws when the configuration has no entry for the unit, or the entry names no selector.
    void Initialize() override {
        if (_work.IsCancellationRequested()) _work = Engine::CancellationSource();
        providers.clear();
        AdvertisementsService* service = CoreSeam::GetService<AdvertisementsService>();
        currentSelector = service ? service->GetSelector<T>() : nullptr;
        configNode = CoreSeam::GetConfig().GetConfigNode<Configuration::AdvertisementsConfigNode>(
            Configuration::AdvertisementsConfigNode::ConfigKey);
        if (!currentSelector)
            Log::ErrorFormat("[{0}:{1}:{2}] Selector returned from service was null.", Advertisements,
                             ClassNameOf(*this), "Initialize");
        const auto node = configNode.lock();
        const bool useDummyProviders = node && node->useDummyProvidersOnDevice && AnyDummyProviderType();
        providers = GetProviders(useDummyProviders);
    }
    // Deinitializes the providers, drops them and cancels the running selection or preparation, the
    // pending retry and the work deferred after a show. A provider that throws is logged; the ones
    // after it are still deinitialized.
    void Deinitialize() override {
        for (const auto& provider : providers) {
            try {
                provider->Deinitialize();
            } catch (const std::exception& e) {
                Log::ErrorFormat("[{0}:{1}:{2}] Provider {3} threw an exception on deinitialize {4}.",
                                 Advertisements, ClassNameOf(*this), "Deinitialize", ClassNameOf(*provider),
                                 e.what());
            } catch (...) {
                Log::ErrorFormat("[{0}:{1}:{2}] Provider {3} threw an exception on deinitialize {4}.",
                                 Advertisements, ClassNameOf(*this), "Deinitialize", ClassNameOf(*provider),
                                 "unknown error");
            }
        }
        providers.clear();
        if (cancelTokenSource) cancelTokenSource->Cancel();
        prepareOnFinished = false;
        _work.Cancel();
    }

    const std::shared_ptr<ISelector<T>>& CurrentSelector() const { return currentSelector; }

protected:
    AdUnitControllerBase() = default;

    // A fresh result of the unit's kind for the latest placement.
    virtual std::shared_ptr<T> GetDefaultResult() = 0;
    // Every controller state: the current provider's, and the pipeline's own reports.
    virtual void StateChangedHandler(AdState newState) = 0;
    // The end of every show.
    virtual void HandleFinish(std::shared_ptr<T> result) = 0;
    virtual void HandleShowFailed(const std::string& reason) = 0;

    void SetCurrentProvider(ProviderPtr<T> provider) {
        const auto node = configNode.lock();
        if (node && node->debugProviderStateChanges && provider != _currentProvider) {
            Log::Info("[" + ClassNameOf(*this) + "] Changing current provider to " +
                      (provider ? ClassNameOf(*provider) : std::string("null")));
        }
        _currentProvider = std::move(provider);
    }

    // Calls the pending prepare callbacks once with the result, then tells AvailabilityChanged.
    void SendPrepareCallback(bool result) {
        // Taken before the calls: a callback that prepares again queues for the next outcome.
        const CombinedCallback<bool> callbacks = std::exchange(prepareResultCallback, {});
        callbacks.Invoke(result);
        _availabilityChanged.Invoke(result);
    }
    // Calls the pending result callbacks once with the result.
    void SendResultCallback(std::shared_ptr<T> result) {
        const CombinedCallback<std::shared_ptr<T>> callbacks = std::exchange(finishedCallback, {});
        callbacks.Invoke(result);
    }
    // GetDefaultResult() marked as failed with the reason.
    std::shared_ptr<T> GetFailedResult(const std::string& reason) {
        std::shared_ptr<T> result = GetDefaultResult();
        result->SetWasSuccess(false);
        result->SetErrorDescription(reason);
        return result;
    }

    // The prepare pipeline: the selector picks a provider, which is made ready; the outcome reaches
    // StateChangedHandler as Preparing, PrepareFailed or Ready. `immediate` (a show prepares) is passed
    // to the selector and leaves out the final Ready report.
    Engine::Awaitable<void> PrepareInternal(std::string placement, bool immediate);
    // Fire and forget: with `delay`, waits for the next frame first; then runs PrepareInternal.
    void DelayedPrepare(std::string placement, bool delay);

    // The listener the controller attaches to its current provider: forwards to StateChangedHandler
    // while the controller lives. One value, so that it detaches by value.
    const AdStateCallback::Handler& StateChangedListener() const { return _stateChangedHandler; }
    // Cancelled when the controller is destroyed.
    Engine::CancellationToken AliveToken() const { return _alive.Token(); }
    // Cancelled by Deinitialize and when the controller is destroyed.
    Engine::CancellationToken WorkToken() const { return _work.Token(); }
    // The controller is going away: nothing that resumes later may touch it. The most derived
    // destructor calls it first; calling it again does nothing more.
    void EndLifetime() {
        _alive.Cancel();
        _work.Cancel();
    }
    // The latest selection or preparation source is absent or not cancelled.
    bool LatestSourceLive() const {
        return !cancelTokenSource || !cancelTokenSource->IsCancellationRequested();
    }

    // The registered class of a provider, for results.
    static const Engine::TypeInfo* TypeOfProvider(const IAdUnitProvider<T>& provider) {
        return Engine::TypeRegistry::Instance().Get(std::type_index(typeid(provider)));
    }

    // The ads configuration, one per kind, taken by Initialize; held by the configuration's owner.
    static inline std::weak_ptr<Configuration::AdvertisementsConfigNode> configNode;

    std::vector<ProviderPtr<T>> providers;
    bool prepareOnFinished = false;
    std::string currentPlacement;
    CombinedCallback<std::shared_ptr<T>> finishedCallback;
    CombinedCallback<bool> prepareResultCallback;
    Engine::Awaitable<void> prepareTask;
    Engine::Awaitable<void> showTask;
    // The latest selection's or preparation's source; absent before the first.
    std::optional<Engine::CancellationSource> cancelTokenSource;
    bool isCurrentlyShowing = false;
    std::shared_ptr<ISelector<T>> currentSelector;

private:
    static bool AnyDummyProviderType() {
        const Engine::TypeInfo* dummy = Engine::TypeOf<IDummyProvider>();
        if (!dummy) return false;
        for (const Engine::TypeInfo* type : Utility::ReflectionUtility::GetInheritingTypes(*dummy)) {
            (void)type;
            return true;
        }
        return false;
    }
    static bool IsDummyProviderType(const Engine::TypeInfo* type) {
        return Utility::ReflectionUtility::InheritsOrImplements(type, Engine::TypeOf<IDummyProvider>());
    }

    // One provider of every concrete provider class of kind T, in registry order, each initialized.
    std::vector<ProviderPtr<T>> GetProviders(bool useDummyProviders);

    // The cancellation source of a new selection or preparation; cancels the one before.
    Engine::CancellationToken RenewSource() {
        if (cancelTokenSource) cancelTokenSource->Cancel();
        cancelTokenSource.emplace();
        return cancelTokenSource->Token();
    }

    Engine::CancellationSource _alive;
    Engine::CancellationSource _work;
    AdStateCallback::Handler _stateChangedHandler{[alive = _alive.Token(), this](AdState state) {
        if (!alive.IsCancellationRequested()) StateChangedHandler(state);
    }};
    CombinedCallback<bool> _availabilityChanged;
    ProviderPtr<T> _currentProvider;
    AdStateCallback _stateChanged;
};

template <class T> std::vector<ProviderPtr<T>> AdUnitControllerBase<T>::GetProviders(bool useDummyProviders) {
    std::vector<ProviderPtr<T>> result;
    const Engine::TypeInfo* contract = Engine::TypeOf<IAdUnitProvider<T>>();
    const std::vector<const Engine::TypeInfo*> types =
        contract ? Utility::ReflectionUtility::GetInheritingTypes(*contract).ToVector()
                 : std::vector<const Engine::TypeInfo*>();
    const auto node = configNode.lock();
    prepareOnFinished = node ? node->template GetConfigForAdUnit<T>().autoPrepare
                             : Configuration::AdvertisementsAdUnitConfiguration().autoPrepare;
    for (const Engine::TypeInfo* type : types) {
        if (!useDummyProviders && IsDummyProviderType(type)) continue;
        try {
            std::unique_ptr<IAdUnitProvider<T>> created = type->CreateAs<IAdUnitProvider<T>>();
            if (!created) {
                Log::ErrorFormat("[{0}:{1}]: Failed to create instance of {2} (Possibly not implementing "
                                 "IAdsProviderAsync<{3}>).",
                                 Advertisements, "AdUnitController", type->FullName(),
                                 FullName(Engine::TypeOf<T>()));
                continue;
            }
            ProviderPtr<T> provider(std::move(created));
            provider->Initialize();
            result.push_back(std::move(provider));
        } catch (...) {
            // A provider that cannot be made or started is left out; the others still serve the unit.
        }
    }
    if (prepareOnFinished) DelayedPrepare(InitialPlacement, true);
    return result;
}

template <class T> void AdUnitControllerBase<T>::DelayedPrepare(std::string placement, bool delay) {
    auto run = [this, alive = _alive.Token(), work = _work.Token(), placement = std::move(placement)] {
        if (alive.IsCancellationRequested() || work.IsCancellationRequested()) return;
        Engine::Forget(PrepareInternal(placement, false), "[Advertisements:DelayedPrepare]");
    };
    if (!delay) {
        run();
        return;
    }
    // A plain callback, not a suspended routine: dropped unrun, it leaves nothing behind.
    Engine::MainThreadQueue::Instance().Post(std::move(run));
}

template <class T>
Engine::Awaitable<void> AdUnitControllerBase<T>::PrepareInternal(std::string placement, bool immediate) {
    const Engine::CancellationToken alive = _alive.Token();
    const std::string className = ClassNameOf(*this);
    constexpr const char* operation = "PrepareInternal";
    if (_currentProvider)
        _currentProvider->SetStateChanged(
            AdStateCallback::Remove(_currentProvider->StateChanged(), _stateChangedHandler));
    if (providers.empty()) {
        Log::InfoFormat("[{0}:{1}:{2}] No providers were found.", Advertisements, className, operation);
        StateChangedHandler(AdState::PrepareFailed);
        co_return;
    }
    const std::shared_ptr<ISelector<T>> selector = currentSelector;
    const std::string selectorName = selector ? ClassNameOf(*selector) : std::string();
    std::string selectorError;
    bool cancelled = false;
    try {
        currentPlacement = placement;
        const Engine::CancellationToken token = RenewSource();
        const AdState state = State();
        if (state == AdState::PreInitialization || state == AdState::Finished || state == AdState::Default)
            StateChangedHandler(AdState::Preparing);
        if (!selector) throw std::logic_error("The unit has no selector.");
        ProviderPtr<T> selected = co_await selector->SelectProvider(providers, placement, immediate, token);
        if (alive.IsCancellationRequested()) co_return;
        // A selection superseded by a newer one, or stopped by Deinitialize, reports nothing.
        if (token.IsCancellationRequested()) {
            cancelled = true;
        } else {
            SetCurrentProvider(std::move(selected));
        }
    } catch (const Engine::OperationCanceled&) {
        cancelled = true;
    } catch (const std::exception& e) {
        selectorError = e.what();
        if (selectorError.empty()) selectorError = "unknown error";
    } catch (...) {
        selectorError = "unknown error";
    }
    if (alive.IsCancellationRequested()) co_return;
    if (cancelled) {
        Log::InfoFormat("[{0}:{1}:{2}] Prepare was cancelled, aborting", Advertisements, className,
                        operation);
        co_return;
    }
    if (!selectorError.empty()) {
        Log::ErrorFormat("[{0}:{1}:{2}] Selector {3} threw an exception {4}.", Advertisements, className,
                         operation, selectorName, selectorError);
        StateChangedHandler(AdState::PrepareFailed);
        co_return;
    }
    const ProviderPtr<T> provider = _currentProvider;
    if (!provider) {
        Log::InfoFormat("[{0}:{1}:{2}] Selector {3} returned null.", Advertisements, className, operation,
                        selectorName);
        StateChangedHandler(AdState::PrepareFailed);
        co_return;
    }
    const std::string providerName = ClassNameOf(*provider);
    Log::InfoFormat("[{0}:{1}:{2}] Selector {3} returned {4}, it's state is {5}.", Advertisements, className,
                    operation, selectorName, providerName, provider->State());
    provider->SetStateChanged(AdStateCallback::Combine(provider->StateChanged(), _stateChangedHandler));
    if (!provider->IsReady()) {
        Log::InfoFormat("[{0}:{1}:{2}] Provider was not ready, trying to prepare async.", Advertisements,
                        className, operation);
        std::string prepareError;
        try {
            const Engine::CancellationToken token = RenewSource();
            co_await AdvertisementsExtensions::PrepareAsync<T>(provider, placement, token);
        } catch (const std::exception& e) {
            prepareError = e.what();
        } catch (...) {
            prepareError = "unknown error";
        }
        if (alive.IsCancellationRequested()) co_return;
        if (!prepareError.empty())
            Log::ErrorFormat("[{0}:{1}:{2}] Provider {3} threw an exception on prepare {4}. Stack:{5}",
                             Advertisements, className, operation, providerName, prepareError, "");
        Log::InfoFormat("[{0}:{1}:{2}] Finished awaiting prepare, state is {3}, isReady={4}", Advertisements,
                        className, operation, provider->State(), provider->IsReady());
    }
    if (!provider->IsReady()) {
        Log::InfoFormat("[{0}:{1}:{2} Provider failed to get ready.", Advertisements, className, operation);
        if (provider->State() != AdState::PrepareFailed) StateChangedHandler(AdState::PrepareFailed);
    } else if (!immediate) {
        StateChangedHandler(AdState::Ready);
    }
}

} // namespace Vantrel::Advertisements
