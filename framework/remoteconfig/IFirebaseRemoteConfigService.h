#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/Event.h"
#include "framework/kernel/services/ICoreService.h"
#include "framework/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/remoteconfig/RemoteConfigValues.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Firebase {

// Remote values for every module: fetches that share one platform fetch, the loaded values as text by
// key, and real-time updates. Every member means what the bridge's member of the same name means.
class IFirebaseRemoteConfigService : public virtual ICoreService {
public:
    using SuccessCallback = IFirebaseRemoteConfig::SuccessCallback;
    using FailCallback = IFirebaseRemoteConfig::FailCallback;

    virtual Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() = 0;
    virtual Engine::Event<const RemoteConfigValues&>& RemoteConfigLoadingSucceeded() = 0;
    virtual Engine::Event<>& RemoteConfigLoadingFailed() = 0;
    virtual Engine::Event<const RemoteConfigValues&, const std::vector<std::string>&>& RemoteConfigUpdated() = 0;

    virtual bool IsRemoteConfigInitialized() const = 0;
    virtual bool IsRemoteConfigLoaded() const = 0;
    virtual bool IsFetching() const = 0;
    virtual const RemoteConfigValues& RemoteConfig() const = 0;

    virtual void FetchRemoteConfig() = 0;
    virtual void FetchRemoteConfig(SuccessCallback successCallback, FailCallback failCallback) = 0;
    virtual Engine::Awaitable<std::shared_ptr<const RemoteConfigValues>> FetchRemoteConfigAsync() = 0;
};

} // namespace Vantrel::Firebase
