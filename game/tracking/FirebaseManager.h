#pragma once
// The game's cache of remote values: a component of the start-up scene that waits until the framework
// has loaded its remote configuration, fetches it once more and keeps every key and value as text for
// the process. A later component finds the cache filled and fetches nothing. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "framework/analytics/firebase/FirebaseParameters.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Vantrel::Firebase {
class IFirebaseRemoteConfigService;
}

namespace Game {

class FirebaseManager final : public Engine::Component {
public:
    // Set when a fetch has filled the cache.
    static bool IsFirebaseFetched();
    // Called once the cache is filled; may be empty.
    static std::function<void()>& OnFirebaseInitialize();

    // The cached value when a fetch has filled the cache and the value is not empty; otherwise "".
    static std::string GetRemoteParameter(std::string_view key);

    // Through the Firebase analytics service, when there is one.
    static void SendEvent(std::string_view eventName);
    static void SendEvent(std::string_view eventName, const Vantrel::Firebase::FirebaseEventParameters& parameters);

    // Empties the cache and forgets the fetch (tests).
    static void ResetState();

protected:
    void Start() override;

private:
    Engine::Routine WaitForRemoteConfig();
    static void OnFetched(const std::map<std::string, std::string, std::less<>>& values);
    static void OnFetchFailed();

    Vantrel::Firebase::IFirebaseRemoteConfigService* _remoteConfigService = nullptr;
};

} // namespace Game
