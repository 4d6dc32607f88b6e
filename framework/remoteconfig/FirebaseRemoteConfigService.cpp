#include "framework/remoteconfig/FirebaseRemoteConfigService.h"

#include "engine/core/Reflect.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/remoteconfig/FirebaseRemoteConfigWrapper.h"

namespace Vantrel::Firebase {

ENGINE_REFLECT_INTERFACE(IFirebaseRemoteConfigService, "Vantrel.Firebase.IFirebaseRemoteConfigService",
                         BASES(ICoreService), ATTR(ServiceIdentifyingTypeAttribute()));
ENGINE_REFLECT_BASES(FirebaseRemoteConfigService, "Vantrel.Firebase.FirebaseRemoteConfigService",
                     BASES(CoreService, IFirebaseRemoteConfigService),
                     ATTR(RequiredServicesAttribute(
                         {ServiceTypeName::Of<IFirebaseService>(), ServiceTypeName::Of<IEngineHostService>()})));

IFirebaseRemoteConfig& FirebaseRemoteConfigService::FirebaseRemoteConfig() {
    return FirebaseRemoteConfigWrapper::FirebaseRemoteConfig();
}

void FirebaseRemoteConfigService::Initialize() {
    FirebaseRemoteConfig().Initialize();
}

void FirebaseRemoteConfigService::Deinitialize() {
    FirebaseRemoteConfig().Deinitialize();
}

Engine::Event<>& FirebaseRemoteConfigService::FirebaseRemoteConfigInitializedSuccessful() {
    return FirebaseRemoteConfig().FirebaseRemoteConfigInitializedSuccessful();
}

Engine::Event<const RemoteConfigValues&>& FirebaseRemoteConfigService::RemoteConfigLoadingSucceeded() {
    return FirebaseRemoteConfig().RemoteConfigLoadingSucceeded();
}

Engine::Event<>& FirebaseRemoteConfigService::RemoteConfigLoadingFailed() {
    return FirebaseRemoteConfig().RemoteConfigLoadingFailed();
}

Engine::Event<const RemoteConfigValues&, const std::vector<std::string>&>&
FirebaseRemoteConfigService::RemoteConfigUpdated() {
    return FirebaseRemoteConfig().RemoteConfigUpdated();
}

bool FirebaseRemoteConfigService::IsRemoteConfigInitialized() const {
    return FirebaseRemoteConfig().IsRemoteConfigInitialized();
}

bool FirebaseRemoteConfigService::IsRemoteConfigLoaded() const {
    return FirebaseRemoteConfig().IsRemoteConfigLoaded();
}

bool FirebaseRemoteConfigService::IsFetching() const {
    return FirebaseRemoteConfig().IsFetching();
}

const RemoteConfigValues& FirebaseRemoteConfigService::RemoteConfig() const {
    return FirebaseRemoteConfig().RemoteConfig();
}

void FirebaseRemoteConfigService::FetchRemoteConfig() {
    FirebaseRemoteConfig().FetchRemoteConfig();
}

void FirebaseRemoteConfigService::FetchRemoteConfig(SuccessCallback successCallback, FailCallback failCallback) {
    FirebaseRemoteConfig().FetchRemoteConfig(std::move(successCallback), std::move(failCallback));
}

Engine::Awaitable<std::shared_ptr<const RemoteConfigValues>> FirebaseRemoteConfigService::FetchRemoteConfigAsync() {
    return FirebaseRemoteConfig().FetchRemoteConfigAsync();
}

} // namespace Vantrel::Firebase
