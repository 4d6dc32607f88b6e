#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/initialization/IRemoteConfigHandler.h"
#include "framework/remoteconfig/RemoteConfigValues.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class World;
}

namespace Vantrel::Firebase {

class IFirebase;
class IFirebaseRemoteConfig;

// The framework's remote-configuration handler for Firebase: once per framework start it fetches the
// remote values through the shared bridge and hands the text under `coreDiffKey` to the framework's
// patch operation as a permanent patch. In waiting mode ("waitForRemoteConfig" of "servicesFacade") it
// starts Firebase and the bridge itself, before any service exists, and continues the start once the
// patch is applied or the fetch has failed, at the latest after "serviceInitializationTimeout" seconds;
// in background mode (and whenever fetches wait for consent) it fetches after the framework has started.
// Main thread.
class FirebaseRemoteConfigHandler final : public Initialization::IRemoteConfigHandler {
public:
    static constexpr std::string_view EmptyKeyMessage =
        "Core remote config key is empty in Firebase Remote Config Config Node. Cannot download remote diff.";
    static constexpr std::string_view FailedMessage = "Downloading Firebase Remote Config failed.";

    FirebaseRemoteConfigHandler();
    ~FirebaseRemoteConfigHandler() override;
    FirebaseRemoteConfigHandler(const FirebaseRemoteConfigHandler&) = delete;
    FirebaseRemoteConfigHandler& operator=(const FirebaseRemoteConfigHandler&) = delete;

    bool IsAwaitable() const override { return true; }
    // "delayFetchUntilConsent" of "core_firebaseRemoteConfig", read anew each time.
    bool FetchDelayedUntilConsentObtained() const;
    // A fetch that waits for consent cannot hold the start: consent comes from services it would hold.
    bool AllowsForWaitingForRemoteConfigDuringInitialization() const {
        return !FetchDelayedUntilConsentObtained();
    }

    // Throws Exception(EmptyKeyMessage) in waiting mode when the key is empty.
    void Initialize(std::function<void()> configDownloadedCallback) override;
    // Leaves every event it waits on; a fetch already asked for finishes without effect.
    void Deinitialize(std::function<void()> callback) override;

    const std::string& CoreDiffKey() const { return coreDiffKey; }

private:
    void StartRemoteConfig();
    void Fetch();
    void OnFetchSucceeded(const RemoteConfigValues& values);
    void OnFetchFailed();
    void OnTimedOut();
    // Runs the framework's continuation, once.
    void Continue();
    void StartTimer(double timeoutSeconds);
    void StopTimer();
    void Unsubscribe();

    std::string coreDiffKey;
    std::function<void()> coreConfigPatchingCompletedCallback;
    IFirebase* firebase = nullptr;
    IFirebaseRemoteConfig* firebaseRemoteConfig = nullptr;

    bool _continued = false;
    bool _deinitialized = false;
    // Core's event this handler subscribed to; kept so that leaving it needs no call into Core.
    Engine::Event<>* _coreInitializedEvent = nullptr;
    bool _waitingForBridge = false;
    Engine::World* _timerWorld = nullptr;
    int _timerHook = 0;
    // Fetch callbacks may come after the handler is gone: they hold this weakly.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
    Engine::Event<>::Handler _onReady{this, &FirebaseRemoteConfigHandler::Fetch};
};

} // namespace Vantrel::Firebase
