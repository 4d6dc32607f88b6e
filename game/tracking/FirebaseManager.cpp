/*
 * Fills a process-wide cache of remote configuration values and sends plain events to the Firebase
 * service. Start launches a routine that polls once a frame until the remote configuration is
 * loaded, then requests a fetch whose result arrives in OnFetched or OnFetchFailed. The static
 * getters read the same cache, which belongs to no component and so survives scene changes.
 */
#include "game/tracking/FirebaseManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/remoteconfig/IFirebaseRemoteConfigService.h"

namespace Game {

ENGINE_REFLECT_BASES(FirebaseManager, "Game.FirebaseManager", BASES(Engine::Component));

namespace {

struct CacheState {
    bool isFirebaseFetched = false;
    std::function<void()> onFirebaseInitialize;
    std::map<std::string, std::string, std::less<>> remoteParameters;
};

CacheState& Cache() {
    // Created on first use and kept until the process ends.
    static CacheState state;
    return state;
}

} // namespace

bool FirebaseManager::IsFirebaseFetched() {
    return Cache().isFirebaseFetched;
}

std::function<void()>& FirebaseManager::OnFirebaseInitialize() {
    return Cache().onFirebaseInitialize;
}

std::string FirebaseManager::GetRemoteParameter(std::string_view key) {
    const CacheState& cache = Cache();
    // Until a fetch succeeds each key gives "", the same answer as for an unknown key, so callers
    // cannot tell the two apart here.
    if (!cache.isFirebaseFetched) return {};
    const auto found = cache.remoteParameters.find(key);
    return found == cache.remoteParameters.end() ? std::string() : found->second;
}

void FirebaseManager::SendEvent(std::string_view eventName) {
    if (auto* firebase = Vantrel::CoreSeam::GetService<Vantrel::Firebase::IFirebaseService>())
        firebase->LogEvent(eventName);
}

void FirebaseManager::SendEvent(std::string_view eventName,
                                const Vantrel::Firebase::FirebaseEventParameters& parameters) {
    if (auto* firebase = Vantrel::CoreSeam::GetService<Vantrel::Firebase::IFirebaseService>())
        firebase->LogEvent(eventName, parameters);
}

void FirebaseManager::ResetState() {
    // Drops the OnFirebaseInitialize callback too, not just the values.
    Cache() = CacheState();
}

void FirebaseManager::Start() {
    // May be null at this point; the routine keeps asking for it.
    _remoteConfigService = Vantrel::CoreSeam::GetService<Vantrel::Firebase::IFirebaseRemoteConfigService>();
    StartRoutine("WaitForRemoteConfig", WaitForRemoteConfig());
}

Engine::Routine FirebaseManager::WaitForRemoteConfig() {
    co_yield Engine::Wait::NextFrame();
    while (true) {
        // A start that waits for the remote configuration creates the services after the first scene.
        if (_remoteConfigService == nullptr)
            _remoteConfigService = Vantrel::CoreSeam::GetService<Vantrel::Firebase::IFirebaseRemoteConfigService>();
        if (_remoteConfigService != nullptr && _remoteConfigService->IsRemoteConfigLoaded()) break;
        co_yield Engine::Wait::NextFrame();
    }
    // An earlier component has already filled the cache. A fetch that brought no values leaves it
    // empty, so a later component would fetch again.
    if (!Cache().remoteParameters.empty()) co_return;
    // The callbacks touch only the class's cache: they may come after this component is gone.
    _remoteConfigService->FetchRemoteConfig(&FirebaseManager::OnFetched, &FirebaseManager::OnFetchFailed);
}

void FirebaseManager::OnFetched(const std::map<std::string, std::string, std::less<>>& values) {
    CacheState& cache = Cache();
    // Keys that are gone from the remote configuration must not linger from an earlier fetch.
    cache.remoteParameters.clear();
    for (const auto& [key, value] : values) {
        cache.remoteParameters[key] = value;
        Engine::Debug::Log("key " + key + " value " + value);
    }
    // Set before the callback runs: GetRemoteParameter returns "" while the flag is false, so a
    // callback reading values would get nothing.
    cache.isFirebaseFetched = true;
    if (cache.onFirebaseInitialize) cache.onFirebaseInitialize();
    Engine::Debug::Log("Remote config fetched successfully.");
}

void FirebaseManager::OnFetchFailed() {
    // The flag and the cache stay as they were, and nothing here tries again.
    Engine::Debug::Log("Failed to fetch remote config.");
}

} // namespace Game
