#include "framework/remoteconfig/FirebaseRemoteConfigHandler.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/analytics/firebase/FirebaseWrapper.h"
#include "framework/analytics/firebase/IFirebase.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/initialization/ServicesFacadeConfigNode.h"
#include "framework/kernel/logger/Log.h"
#include "framework/remoteconfig/FirebaseRemoteConfigConfigNode.h"
#include "framework/remoteconfig/FirebaseRemoteConfigWrapper.h"
#include "framework/remoteconfig/IFirebaseRemoteConfig.h"

namespace Vantrel::Firebase {

ENGINE_REFLECT_BASES(FirebaseRemoteConfigHandler, "Vantrel.Firebase.FirebaseRemoteConfigHandler",
                     BASES(Initialization::IRemoteConfigHandler));

namespace {

std::shared_ptr<FirebaseRemoteConfigConfigNode> RemoteConfigNode() {
    std::shared_ptr<FirebaseRemoteConfigConfigNode> node;
    if (Config::Config* config = Core::Config())
        node = config->GetDeserializedPropertyTree<FirebaseRemoteConfigConfigNode>(
            FirebaseRemoteConfigConfigNode::ConfigKey);
    return node ? node : std::make_shared<FirebaseRemoteConfigConfigNode>();
}

std::shared_ptr<Initialization::ServicesFacadeConfigNode> ServicesFacadeNode() {
    std::shared_ptr<Initialization::ServicesFacadeConfigNode> node;
    if (Config::Config* config = Core::Config())
        node = config->GetDeserializedPropertyTree<Initialization::ServicesFacadeConfigNode>(
            Initialization::ServicesFacadeConfigNode::ConfigKey);
    return node ? node : std::make_shared<Initialization::ServicesFacadeConfigNode>();
}

} // namespace

FirebaseRemoteConfigHandler::FirebaseRemoteConfigHandler()
    : firebase(&FirebaseWrapper::Firebase()), firebaseRemoteConfig(&FirebaseRemoteConfigWrapper::FirebaseRemoteConfig()) {}

FirebaseRemoteConfigHandler::~FirebaseRemoteConfigHandler() {
    Unsubscribe();
    StopTimer();
}

bool FirebaseRemoteConfigHandler::FetchDelayedUntilConsentObtained() const {
    return RemoteConfigNode()->delayFetchUntilConsent;
}

void FirebaseRemoteConfigHandler::Initialize(std::function<void()> configDownloadedCallback) {
    coreConfigPatchingCompletedCallback = std::move(configDownloadedCallback);
    _continued = false;
    _deinitialized = false;
    const auto node = RemoteConfigNode();
    const auto servicesFacade = ServicesFacadeNode();
    coreDiffKey = node->coreDiffKey;
    // Waiting for a fetch that itself waits for consent would hold the start for ever: such a start
    // goes on at once and fetches once the framework is up.
    const bool waiting = servicesFacade->waitForRemoteConfig && !node->delayFetchUntilConsent;

    if (coreDiffKey.empty()) {
        if (waiting) throw Exception(std::string(EmptyKeyMessage));
        Log::Warning(std::string(EmptyKeyMessage));
        Continue();
        return;
    }
    if (waiting) {
        Log::Info("Waiting for config.");
        StartTimer(servicesFacade->serviceInitializationTimeout);
        StartRemoteConfig();
        return;
    }
    Continue();
    if (Core::IsInitialized()) {
        Fetch();
        return;
    }
    if (_coreInitializedEvent == nullptr) {
        _coreInitializedEvent = &Core::InitializationSucceeded();
        _coreInitializedEvent->Add(_onReady);
    }
}

void FirebaseRemoteConfigHandler::StartRemoteConfig() {
    firebase->Initialize();
    if (!_waitingForBridge) {
        firebaseRemoteConfig->FirebaseRemoteConfigInitializedSuccessful().Add(_onReady);
        _waitingForBridge = true;
    }
    firebaseRemoteConfig->Initialize();
    // A bridge already started by an earlier framework start reports nothing new.
    if (_waitingForBridge && firebaseRemoteConfig->IsRemoteConfigInitialized()) Fetch();
}

void FirebaseRemoteConfigHandler::Fetch() {
    Unsubscribe();
    if (_deinitialized) return;
    Log::Info("Fetching remote config.");
    std::weak_ptr<int> alive = _lifetime;
    firebaseRemoteConfig->FetchRemoteConfig(
        [this, alive](const RemoteConfigValues& values) {
            if (!alive.expired()) OnFetchSucceeded(values);
        },
        [this, alive] {
            if (!alive.expired()) OnFetchFailed();
        });
}

void FirebaseRemoteConfigHandler::OnFetchSucceeded(const RemoteConfigValues& values) {
    if (_deinitialized) return;
    const auto found = values.find(coreDiffKey);
    if (found != values.end()) {
        if (!found->second.empty()) Config::ConfigTools::ApplyPatch(found->second, true);
        Log::Info("Core Config patched with remote diff from Firebase Remote Config.");
    } else {
        Log::Warning("Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: " +
                     coreDiffKey);
    }
    Continue();
}

void FirebaseRemoteConfigHandler::OnFetchFailed() {
    if (_deinitialized) return;
    Log::Error(std::string(FailedMessage));
    Continue();
}

void FirebaseRemoteConfigHandler::OnTimedOut() {
    if (_continued || _deinitialized) return;
    Log::Error(std::string(FailedMessage) + " (timed out)");
    Continue();
}

void FirebaseRemoteConfigHandler::Continue() {
    StopTimer();
    if (_continued) return;
    _continued = true;
    auto callback = std::exchange(coreConfigPatchingCompletedCallback, nullptr);
    if (!callback) return;
    // Services started after the quit has been announced would never hear of it, and would outlive
    // the framework they were started for.
    if (::Engine::Application::isQuitting()) {
        Log::Info("The application quits: the framework's services are not started.");
        return;
    }
    callback();
}

void FirebaseRemoteConfigHandler::StartTimer(double timeoutSeconds) {
    StopTimer();
    if (timeoutSeconds <= 0 || !Engine::World::HasCurrent()) return;
    Engine::World& world = Engine::World::Current();
    const double deadline = Engine::Time::realtimeSinceStartupAsDouble() + timeoutSeconds;
    _timerWorld = &world;
    _timerHook = world.AddHook(Engine::FramePhase::PlatformEvents, [this, deadline] {
        if (Engine::Time::realtimeSinceStartupAsDouble() < deadline) return;
        StopTimer();
        OnTimedOut();
    });
}

void FirebaseRemoteConfigHandler::StopTimer() {
    if (_timerHook == 0) return;
    // The world may be gone by now; only the one that holds the hook is told.
    if (Engine::World::HasCurrent() && &Engine::World::Current() == _timerWorld) _timerWorld->RemoveHook(_timerHook);
    _timerHook = 0;
    _timerWorld = nullptr;
}

void FirebaseRemoteConfigHandler::Unsubscribe() {
    if (_coreInitializedEvent != nullptr) {
        _coreInitializedEvent->Remove(_onReady);
        _coreInitializedEvent = nullptr;
    }
    if (_waitingForBridge) {
        firebaseRemoteConfig->FirebaseRemoteConfigInitializedSuccessful().Remove(_onReady);
        _waitingForBridge = false;
    }
}

void FirebaseRemoteConfigHandler::Deinitialize(std::function<void()> callback) {
    Unsubscribe();
    StopTimer();
    _deinitialized = true;
    coreConfigPatchingCompletedCallback = nullptr;
    if (callback) callback();
}

} // namespace Vantrel::Firebase
