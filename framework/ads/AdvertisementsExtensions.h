#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ads/AdvertisementsTypes.h"
#include "framework/ads/IAdUnitProvider.h"
#include "framework/kernel/logger/Log.h"

#include <exception>
#include <memory>
#include <string>

namespace Vantrel::Advertisements {

// Turns a provider's state-driven preparation into one awaitable operation with a time-out.
class AdvertisementsExtensions {
public:
    // The preparation time-out in milliseconds; every preparation past its fast paths first copies the
    // configured "timeoutPrepareAfterMs" into it.
    static inline int timeoutDelay = 10000;

    // "(time=12.34s)": the real time since start-up; every preparation log line ends with it.
    static std::string TimeSinceStartup();

    // Asks the provider to prepare (or takes it at once when it is ready) and ends with it once it is
    // ready; with null after a failed preparation, a time-out without readiness, a cancellation or an
    // error. Never throws.
    template <class T>
    static Engine::Awaitable<ProviderPtr<T>> PrepareAsync(ProviderPtr<T> provider, std::string placement,
                                                          Engine::CancellationToken cancellationToken = {});

private:
    // The configured time-out, from the ads configuration node (fetched on first need and kept).
    static int ConfiguredTimeout();
    static std::string ExceptionText(const std::exception_ptr& error);

    // The listener of one preparation: reacts once to the provider's first state other than Preparing.
    template <class T> struct PrepareListener {
        IAdUnitProvider<T>* provider = nullptr;
        Engine::CancellationToken token;
        Engine::CompletionSource<ProviderPtr<T>> tcs;
        // What a success completes with; weak, since the provider holds this listener.
        std::weak_ptr<IAdUnitProvider<T>> result;
        std::string providerName;

        AdStateCallback::Handler Handler() { return AdStateCallback::Handler(this, &PrepareListener::OnProviderStateChanged); }
        void OnProviderStateChanged(AdState state);
    };
};

template <class T> void AdvertisementsExtensions::PrepareListener<T>::OnProviderStateChanged(AdState state) {
    if (state == AdState::Preparing) return;
    // Keeps this listener alive until it has finished, though detaching drops the provider's hold.
    std::shared_ptr<const void> self;
    const AdStateCallback attached = provider->StateChanged();
    for (const auto& entry : attached.Entries()) {
        if (entry.handler == Handler()) self = entry.keepAlive;
    }
    try {
        provider->SetStateChanged(AdStateCallback::Remove(provider->StateChanged(), Handler()));
        const std::string kind = SimpleName(Engine::TypeOf<T>());
        if (token.IsCancellationRequested()) {
            Log::InfoFormat("[Advertisements:{0}] Cancellation requested {1}, provider: {2}", "OnProviderStateChanged",
                            kind, providerName);
            tcs.TrySetCancelled();
        } else if (state != AdState::Ready && !provider->IsReady()) {
            if (state == AdState::PrepareFailed)
                Log::InfoFormat("[Advertisements:{0}] Prepare FAILED for {1}, state:{2} {3}.", "PrepareAsync",
                                providerName, state, TimeSinceStartup());
            else
                Log::InfoFormat("[Advertisements:{0}] Prepare FAILED - didn't result with provider {1}  being ready, "
                                "state:{2}, returning null {3}.",
                                "PrepareAsync", providerName, state, TimeSinceStartup());
            tcs.TrySetResult(ProviderPtr<T>());
        } else {
            Log::InfoFormat("[Advertisements:{0}] Prepare SUCCESS for {1}, provider: {2} is ready {3}", "PrepareAsync",
                            kind, providerName, TimeSinceStartup());
            tcs.TrySetResult(result.lock());
        }
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        Log::Error("[AdvertisementsExtensions:OnProviderStateChanged] Exception in OnProviderStateChanged: " +
                   ExceptionText(error) + ". StackTrace: ");
        tcs.TrySetException(error);
    }
}

template <class T>
Engine::Awaitable<ProviderPtr<T>> AdvertisementsExtensions::PrepareAsync(ProviderPtr<T> provider, std::string placement,
                                                                         Engine::CancellationToken cancellationToken) {
    if (!provider) co_return nullptr;
    if (provider->IsReady()) co_return provider;
    timeoutDelay = ConfiguredTimeout();
    auto listener = std::make_shared<PrepareListener<T>>();
    listener->provider = provider.get();
    listener->token = cancellationToken;
    listener->result = provider;
    listener->providerName = ClassNameOf(*provider);
    const std::string kind = SimpleName(Engine::TypeOf<T>());
    Log::InfoFormat("[Advertisements:{0}] Calling Prepare on {1} {2}", "PrepareAsync", listener->providerName,
                    TimeSinceStartup());
    std::exception_ptr error;
    try {
        // The provider holds the listener while it is attached; the listener holds no provider once it
        // has reacted, so neither keeps the other alive for good.
        provider->SetStateChanged(AdStateCallback::Combine(provider->StateChanged(), listener->Handler(), listener));
        provider->Prepare(placement);
        Engine::Awaitable<void> timeout = Engine::Delay(timeoutDelay, cancellationToken);
        const Engine::Awaitable<ProviderPtr<T>> prepared = listener->tcs.Task();
        co_await Engine::WhenAny(prepared, timeout);
        if (cancellationToken.IsCancellationRequested()) {
            Log::InfoFormat("[Advertisements:{0}] Cancellation requested  {1}, provider: {2} {3}", "PrepareAsync", kind,
                            listener->providerName, TimeSinceStartup());
            co_return nullptr;
        }
        if (!timeout.IsCompleted()) co_return prepared.Result();
        if (provider->IsReady()) co_return provider;
        Log::InfoFormat("[Advertisements:{0}] Prepare TIMEOUT after {4} for {1}, provider: {2} {3}", "PrepareAsync", kind,
                        listener->providerName, TimeSinceStartup(), timeoutDelay);
        co_return nullptr;
    } catch (...) {
        error = std::current_exception();
    }
    Log::Error("[Advertisements:PrepareAsync] Exception in PrepareAsync: " + ExceptionText(error) + ". StackTrace: ");
    listener->tcs.TrySetException(error);
    co_return nullptr;
}

} // namespace Vantrel::Advertisements
