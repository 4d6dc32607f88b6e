#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/Event.h"
#include "engine/core/ThreadPool.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/consent/IConsentConsumer.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/remoteconfig/FirebaseAsyncFetchOperation.h"
#include "framework/remoteconfig/FirebaseRemoteConfigConfigNode.h"
#include "framework/remoteconfig/IFirebaseFetchCallbacksHandler.h"
#include "framework/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/remoteconfig/INativeProxy.h"

#include <atomic>
#include <chrono>
#include <concepts>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Vantrel::Firebase {

// The platform-independent remote-configuration bridge. A platform layer says how its SDK starts
// (OnInitialize), how a fetch is asked for (NativeFetchCall) and how a fetch result becomes values
// (ParseDataFromResult); its listener reports through the IFirebaseFetchCallbacksHandler operations on
// the main thread. Requests run FetchRemoteConfigAsync on the shared thread pool; every request made
// while a fetch runs waits for that fetch, and fetches can wait for Firebase analytics consent.
template <class TFetchData, class TProxy>
requires std::derived_from<TProxy, INativeProxy<TFetchData>> && std::default_initializable<TProxy>
class NativeFirebaseRemoteConfig : public IFirebaseRemoteConfig, public IFirebaseFetchCallbacksHandler<TFetchData> {
public:
    using Result = FirebaseAsyncFetchOperation::Result;

    NativeFirebaseRemoteConfig() = default;
    ~NativeFirebaseRemoteConfig() override { StopPendingWork(); }
    NativeFirebaseRemoteConfig(const NativeFirebaseRemoteConfig&) = delete;
    NativeFirebaseRemoteConfig& operator=(const NativeFirebaseRemoteConfig&) = delete;

    Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return _initializedSuccessful; }
    Engine::Event<const RemoteConfigValues&>& RemoteConfigLoadingSucceeded() override { return _loadingSucceeded; }
    Engine::Event<>& RemoteConfigLoadingFailed() override { return _loadingFailed; }
    Engine::Event<const RemoteConfigValues&, const std::vector<std::string>&>& RemoteConfigUpdated() override {
        return _updated;
    }

    bool IsRemoteConfigInitialized() const override { return _isRemoteConfigInitialized.load(); }
    bool IsRemoteConfigLoaded() const override { return !_remoteConfig->empty(); }
    bool IsInitialized() const override { return _isInitialized.load(); }
    bool IsFetching() const override {
        std::lock_guard lock(_mutex);
        return asyncFetchOperation && !asyncFetchOperation->IsCompleted();
    }
    const RemoteConfigValues& RemoteConfig() const override { return *_remoteConfig; }

    void Initialize() override {
        if (IsInitialized()) return;
        if (CoreIsUp()) {
            SubscribeQuit();
        } else if (!_waitingForCore) {
            _waitingForCore = true;
            Core::InitializationSucceeded().Add(_onCoreInitialized);
        }
        firebaseConsentConsumer = CoreSeam::GetService<IFirebaseService>();
        auto node = CoreSeam::GetConfig().template GetDeserializedPropertyTree<FirebaseRemoteConfigConfigNode>(
            FirebaseRemoteConfigConfigNode::ConfigKey);
        delayFetchUntilConsent = node ? node->delayFetchUntilConsent : false;
        auto proxy = std::make_shared<TProxy>();
        proxy->Build(WeakHandler());
        OnInitialize(proxy);
        // Requests still waiting for consent wait on this start's consumer.
        if (HasConsentWait() && firebaseConsentConsumer != nullptr) {
            firebaseConsentConsumer->HasConsentChanged().Add(_onConsentChanged);
            OnHasConsentChanged(true);
        }
    }

    void Deinitialize() override {
        if (auto operation = CurrentOperation(); operation && operation->IsRunning()) operation->Cancel();
        UnsubscribeQuit();
        // A consent wait stays, but not on the consumer: it stops with the framework and may be destroyed.
        if (firebaseConsentConsumer != nullptr && HasConsentWait())
            firebaseConsentConsumer->HasConsentChanged().Remove(_onConsentChanged);
        firebaseConsentConsumer = nullptr;
        _isRemoteConfigInitialized.store(false);
        _isInitialized.store(false);
        OnDeinitialize();
    }

    Engine::Awaitable<Result> FetchRemoteConfigAsync() override {
        std::shared_ptr<FirebaseAsyncFetchOperation> operation = PrepareOperation();
        if (operation->IsRunning()) co_return co_await operation->Task();
        Log::InfoFormat("{0} Called {1}.", ClassName(), "FetchRemoteConfigAsync");
        if (delayFetchUntilConsent) {
            Privacy::IConsentConsumer* consumer = firebaseConsentConsumer;
            if (consumer == nullptr) {
                // Nobody could ever grant consent: the request fails now instead of waiting on nothing.
                Log::ErrorFormat("{0} Cannot wait for consent: no consent consumer.", ClassName());
                Utility::ThreadUtility::ExecuteOnMainThread([operation] { operation->SignalFail(); });
                co_return co_await operation->Task();
            }
            if (!consumer->HasConsent()) {
                Engine::Awaitable<bool> consent;
                bool first = false;
                {
                    std::lock_guard lock(_mutex);
                    if (!consentTaskCompletionSource) {
                        consentTaskCompletionSource.emplace();
                        first = true;
                    }
                    consent = consentTaskCompletionSource->Task();
                }
                if (first) {
                    consumer->HasConsentChanged().Add(_onConsentChanged);
                    Log::WarningFormat("{0} Waiting for consent. Fetch will be started when consent is granted.",
                                       ClassName());
                    // Consent may have come between the test above and the subscription.
                    OnHasConsentChanged(true);
                }
                co_await consent;
            }
        }
        operation->Start();
        co_return co_await operation->Task();
    }

    void FetchRemoteConfig(SuccessCallback successCallback, FailCallback failCallback) override {
        Log::InfoFormat("{0} {1}.", ClassName(), "FetchRemoteConfig");
        std::shared_ptr<FirebaseAsyncFetchOperation> operation = PrepareOperation();
        if (successCallback)
            operation->Succeeded.Add(Engine::Event<const RemoteConfigValues&>::Handler(std::move(successCallback)));
        if (failCallback) operation->Failed.Add(Engine::Event<>::Handler(std::move(failCallback)));
        if (operation->IsRunning()) return;
        RunOnWorker([this] { Engine::Forget(FetchRemoteConfigAsync(), ClassName()); });
    }

    void FetchRemoteConfig() override {
        Log::InfoFormat("{0} {1}.", ClassName(), "FetchRemoteConfig");
        RunOnWorker([this] { Engine::Forget(FetchAndReportLoading(), ClassName()); });
    }

    // Platform callbacks, main thread.
    void OnInitializeSucceeded() override {
        Log::InfoFormat("{0} {1}.", ClassName(), "OnInitializeSucceeded");
        _isRemoteConfigInitialized.store(true);
        _isInitialized.store(true);
        _initializedSuccessful();
    }
    void OnFetchSucceeded(const TFetchData& fetchData) override {
        Log::InfoFormat("{0} {1}.", ClassName(), "OnFetchSucceeded");
        const bool available = ParseDataFromResult(fetchData);
        if (auto operation = CurrentOperation()) {
            if (available)
                operation->SignalSuccess(_remoteConfig);
            else
                operation->SignalFail();
        }
    }
    void OnFetchFailed(const std::string& error) override {
        Log::ErrorFormat("{0} {1}.", ClassName(), "OnFetchFailed");
        if (!error.empty()) Log::Error(error);
        if (auto operation = CurrentOperation()) operation->SignalFail();
    }
    void OnValuesUpdated(const TFetchData&) override {}

protected:
    // The name the log lines give the bridge.
    virtual std::string ClassName() const { return "NativeFirebaseRemoteConfig"; }
    // Starts the platform SDK; the base reports success at once.
    virtual void OnInitialize(std::shared_ptr<TProxy>) { OnInitializeSucceeded(); }
    virtual void OnDeinitialize() {}
    // Writes the result into the values; whether values are available.
    virtual bool ParseDataFromResult(const TFetchData& fetchData) = 0;
    // Asks the platform for a fetch; any thread.
    virtual void NativeFetchCall() = 0;

    // Raises RemoteConfigUpdated after the platform layer applied a real-time update.
    void OnFirebaseRemoteConfigUpdate(const std::vector<std::string>& changedKeys) {
        Log::InfoFormat("{0} {1}.", ClassName(), "OnFirebaseRemoteConfigUpdate");
        _updated(*_remoteConfig, changedKeys);
    }
    // The values map, for the platform layer to refill on the main thread.
    RemoteConfigValues& Values() { return *_remoteConfig; }

    // A handle to this bridge that empties when it is destroyed.
    template <class Self> std::weak_ptr<Self> WeakSelf(Self* self) const { return std::shared_ptr<Self>(_lifetime, self); }

    // Waits for the requests still starting on worker threads and cuts this bridge from what arrives
    // later. Platform layers call it first in their destructor.
    void StopPendingWork() {
        while (_pendingWork.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!_lifetime) return;
        _lifetime.reset();
        UnsubscribeQuit();
        if (_waitingForCore) Core::InitializationSucceeded().Remove(_onCoreInitialized);
        _waitingForCore = false;
        std::optional<Engine::CompletionSource<bool>> consent;
        {
            std::lock_guard lock(_mutex);
            consent.swap(consentTaskCompletionSource);
        }
        if (consent) {
            if (firebaseConsentConsumer != nullptr) firebaseConsentConsumer->HasConsentChanged().Remove(_onConsentChanged);
            consent->TrySetCancelled();
        }
        if (auto operation = CurrentOperation(); operation && operation->IsRunning()) operation->Cancel();
    }

    std::shared_ptr<FirebaseAsyncFetchOperation> asyncFetchOperation; // guarded by _mutex
    bool delayFetchUntilConsent = false;
    Privacy::IConsentConsumer* firebaseConsentConsumer = nullptr;
    std::optional<Engine::CompletionSource<bool>> consentTaskCompletionSource; // guarded by _mutex

private:
    static bool CoreIsUp() { return !CoreSeam::IsLinkedToCore() || Core::IsInitialized(); }

    std::weak_ptr<IFirebaseFetchCallbacksHandler<TFetchData>> WeakHandler() const {
        return std::shared_ptr<IFirebaseFetchCallbacksHandler<TFetchData>>(
            _lifetime, const_cast<NativeFirebaseRemoteConfig*>(this));
    }

    bool HasConsentWait() const {
        std::lock_guard lock(_mutex);
        return consentTaskCompletionSource.has_value();
    }

    std::shared_ptr<FirebaseAsyncFetchOperation> CurrentOperation() const {
        std::lock_guard lock(_mutex);
        return asyncFetchOperation;
    }

    // The operation a request joins: the one in place until it has completed, else a new one.
    std::shared_ptr<FirebaseAsyncFetchOperation> PrepareOperation() {
        std::lock_guard lock(_mutex);
        if (!asyncFetchOperation || asyncFetchOperation->IsCompleted())
            asyncFetchOperation = std::make_shared<FirebaseAsyncFetchOperation>([this] { NativeFetchCall(); });
        return asyncFetchOperation;
    }

    template <class Work> void RunOnWorker(Work work) {
        ++_pendingWork;
        Engine::ThreadPool::Shared().Enqueue([this, work = std::move(work)] {
            work();
            --_pendingWork;
        });
    }

    Engine::Awaitable<void> FetchAndReportLoading() {
        try {
            co_await FetchRemoteConfigAsync();
        } catch (const Engine::OperationCanceled&) {
        }
        // On the main thread, so nothing reads the values while the platform layer refills them.
        Utility::ThreadUtility::ExecuteOnMainThread([self = WeakSelf(this)] {
            if (auto bridge = self.lock()) bridge->ReportLoading();
        });
    }

    void ReportLoading() {
        auto operation = CurrentOperation();
        if (operation && operation->Status() == FetchStatus::Success) {
            Log::InfoFormat("{0} {1}.", ClassName(), "OnFirebaseRemoteConfigFetchSuccessful");
            _loadingSucceeded(*_remoteConfig);
        } else {
            Log::InfoFormat("{0} {1}.", ClassName(), "OnFirebaseRemoteConfigFetchFailed");
            _loadingFailed();
        }
    }

    void OnHasConsentChanged(bool) {
        Privacy::IConsentConsumer* consumer = firebaseConsentConsumer;
        if (consumer == nullptr || !consumer->HasConsent()) return;
        std::optional<Engine::CompletionSource<bool>> consent;
        {
            std::lock_guard lock(_mutex);
            consent.swap(consentTaskCompletionSource);
        }
        if (!consent) return;
        consumer->HasConsentChanged().Remove(_onConsentChanged);
        consent->TrySetResult(true);
    }

    void OnCoreInitialized() {
        if (_waitingForCore) Core::InitializationSucceeded().Remove(_onCoreInitialized);
        _waitingForCore = false;
        SubscribeQuit();
    }
    void SubscribeQuit() {
        IEngineHostService* host = CoreSeam::EngineHost();
        if (host == nullptr || _quitHost == host) return;
        UnsubscribeQuit();
        host->ApplicationQuit().Add(_onQuit);
        _quitHost = host;
    }
    void UnsubscribeQuit() {
        if (_quitHost != nullptr) _quitHost->ApplicationQuit().Remove(_onQuit);
        _quitHost = nullptr;
    }
    void OnApplicationQuit() {
        if (auto operation = CurrentOperation(); operation && operation->IsRunning()) operation->Cancel();
    }

    mutable std::mutex _mutex;
    Engine::Event<> _initializedSuccessful;
    Engine::Event<const RemoteConfigValues&> _loadingSucceeded;
    Engine::Event<> _loadingFailed;
    Engine::Event<const RemoteConfigValues&, const std::vector<std::string>&> _updated;
    std::atomic<bool> _isRemoteConfigInitialized{false};
    std::atomic<bool> _isInitialized{false};
    // One map for the bridge's life: cleared and refilled, never replaced.
    std::shared_ptr<RemoteConfigValues> _remoteConfig = std::make_shared<RemoteConfigValues>();
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
    std::atomic<int> _pendingWork{0};
    bool _waitingForCore = false;
    IEngineHostService* _quitHost = nullptr;
    Engine::Event<bool>::Handler _onConsentChanged{this, &NativeFirebaseRemoteConfig::OnHasConsentChanged};
    Engine::Event<>::Handler _onCoreInitialized{this, &NativeFirebaseRemoteConfig::OnCoreInitialized};
    Engine::Event<>::Handler _onQuit{this, &NativeFirebaseRemoteConfig::OnApplicationQuit};
};

} // namespace Vantrel::Firebase
