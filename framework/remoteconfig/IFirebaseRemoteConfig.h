#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/Event.h"
#include "framework/remoteconfig/RemoteConfigValues.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Firebase {

// Firebase remote configuration: the current values, fetches that share one platform fetch, and
// real-time updates.
class IFirebaseRemoteConfig {
public:
    using SuccessCallback = std::function<void(const RemoteConfigValues&)>;
    using FailCallback = std::function<void()>;

    virtual ~IFirebaseRemoteConfig() = default;

    virtual Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() = 0;
    // A fetch of the no-argument FetchRemoteConfig succeeded: the values. Main thread.
    virtual Engine::Event<const RemoteConfigValues&>& RemoteConfigLoadingSucceeded() = 0;
    virtual Engine::Event<>& RemoteConfigLoadingFailed() = 0;
    // Values changed by a real-time update: the values and the changed and removed keys.
    virtual Engine::Event<const RemoteConfigValues&, const std::vector<std::string>&>& RemoteConfigUpdated() = 0;

    virtual bool IsRemoteConfigInitialized() const = 0;
    // The values hold at least one entry.
    virtual bool IsRemoteConfigLoaded() const = 0;
    virtual bool IsInitialized() const = 0;
    // A fetch waits for consent or runs.
    virtual bool IsFetching() const = 0;
    // The one values map of the bridge, refilled on the main thread.
    virtual const RemoteConfigValues& RemoteConfig() const = 0;

    virtual void FetchRemoteConfig() = 0;
    virtual void FetchRemoteConfig(SuccessCallback successCallback, FailCallback failCallback) = 0;
    // The values map after a success, null after a failure or cancellation.
    virtual Engine::Awaitable<std::shared_ptr<const RemoteConfigValues>> FetchRemoteConfigAsync() = 0;

    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

} // namespace Vantrel::Firebase
