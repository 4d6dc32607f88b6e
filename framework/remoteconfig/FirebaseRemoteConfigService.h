#pragma once

#include "framework/kernel/services/CoreService.h"
#include "framework/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/remoteconfig/IFirebaseRemoteConfigService.h"

namespace Vantrel::Firebase {

// The framework service over the one shared remote-configuration bridge: it starts and stops the bridge
// with the service and forwards every member to it, keeping nothing of its own. Starts after the
// Firebase analytics service and the engine-host service.
class FirebaseRemoteConfigService final : public CoreService, public IFirebaseRemoteConfigService {
public:
    Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() override;
    Engine::Event<const RemoteConfigValues&>& RemoteConfigLoadingSucceeded() override;
    Engine::Event<>& RemoteConfigLoadingFailed() override;
    Engine::Event<const RemoteConfigValues&, const std::vector<std::string>&>& RemoteConfigUpdated() override;

    bool IsRemoteConfigInitialized() const override;
    bool IsRemoteConfigLoaded() const override;
    bool IsFetching() const override;
    const RemoteConfigValues& RemoteConfig() const override;

    void FetchRemoteConfig() override;
    void FetchRemoteConfig(SuccessCallback successCallback, FailCallback failCallback) override;
    Engine::Awaitable<std::shared_ptr<const RemoteConfigValues>> FetchRemoteConfigAsync() override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    // The shared bridge (FirebaseRemoteConfigWrapper).
    static IFirebaseRemoteConfig& FirebaseRemoteConfig();
};

} // namespace Vantrel::Firebase
