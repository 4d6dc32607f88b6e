/*
 * One process-wide state object holds the service slots, the lifecycle events and the initializer,
 * and the static accessors read from it after making sure that the one-time setup has run.
 * Starting and stopping are asynchronous: the work goes to the initializer, and its callback
 * raises the events, calls the caller back and then runs whatever was queued meanwhile. Requests
 * made during a stop are queued, not refused. The flags and the queue have no lock, so the order
 * of the steps is what keeps them consistent.
 */
#include "framework/kernel/Core.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "framework/data/IDataService.h"
#include "framework/kernel/activity/IActivityService.h"
#include "framework/kernel/assets/IAssetsService.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/initialization/CoreInitializer.h"
#include "framework/kernel/initialization/IRemoteConfigHandler.h"
#include "framework/kernel/input/IInputService.h"
#include "framework/kernel/logger/ILoggerConfiguratorService.h"
#include "framework/kernel/services/IAdvertsService.h"
#include "framework/kernel/services/IAudioService.h"
#include "framework/kernel/services/IStateService.h"
#include "framework/kernel/services/IStoreService.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/testplugins/IPluginsService.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/IUIService.h"

#include <deque>
#include <vector>

namespace Vantrel {
namespace {

struct CoreState {
    // Declared first so that they are destroyed last: services that were never deinitialized leave
    // these events when the process ends and destroys them.
    ::Engine::Event<> willInitialize;
    ::Engine::Event<> initializationSucceeded;
    ::Engine::Event<> initializationFailed;
    ::Engine::Event<> willDeinitialize;
    ::Engine::Event<> deinitialized;

    // The slots own the services together with whoever else holds a shared pointer; the accessors
    // hand out plain pointers from them.
    std::shared_ptr<Config::Config> config;
    std::shared_ptr<Data::IDataService> data;
    std::shared_ptr<IEngineHostService> engineHost;
    std::shared_ptr<IActivityService> activity;
    std::shared_ptr<States::IStateService> states;
    std::shared_ptr<Input::IInputService> input;
    std::shared_ptr<Assets::IAssetsService> assets;
    std::shared_ptr<Advertisements::IAdvertsService> adverts;
    std::shared_ptr<Audio::IAudioService> audio;
    std::shared_ptr<Localization::ILocalizationService> localization;
    std::shared_ptr<Plugins::IPluginsService> plugins;
    std::shared_ptr<Store::IStoreService> store;
    std::shared_ptr<UI::IUIService> ui;
    std::shared_ptr<FilteredLoggerConfigurator::ILoggerConfiguratorService> loggerConfigurator;
    std::shared_ptr<Initialization::IRemoteConfigHandler> remoteConfigHandler;

    // True from just after willDeinitialize is raised until just before deinitialized is raised,
    // for both kinds of stop. While it is set, new requests go to the pending queue.
    bool isDeinitializing = false;
    // Set by ShutDown() and not by Deinitialize(), so listeners can tell the two apart while the
    // stop runs.
    bool isShuttingDown = false;
    // Starts and stops asked for while a deinitialization runs; they run after it, in order.
    std::deque<std::function<void()>> pending;
    ::Engine::Scene scene;
    // Null before the first use of Core and again while the state is being destroyed, which is why
    // the status queries test it.
    std::unique_ptr<Initialization::CoreInitializer> initializer;
    bool staticInitializationStarted = false;

    // At the end of the process the handler leaves the events and services it subscribed to while they
    // still exist.
    ~CoreState() {
        initializer.reset();
        remoteConfigHandler.reset();
        // The activity service leaves the state and plugins services' events when destroyed.
        activity.reset();
    }
};

// A function-local static is built on first call, so Core can be used while other static objects
// are still being constructed.
CoreState& State() {
    static CoreState state;
    return state;
}

// Tells the initializer which slots exist and under what names. A new service needs its member in
// CoreState, an entry here and an accessor below; without the entry the initializer is not told of
// the slot.
Initialization::CoreClass DescribeCore(CoreState& state) {
    using Initialization::CoreClass;
    Initialization::CoreClass core;
    core.fullName = "Vantrel.Core";
    core.slots = {
        CoreClass::Slot("Config", state.config),
        CoreClass::Slot("Data", state.data),
        CoreClass::Slot("EngineHost", state.engineHost),
        CoreClass::Slot("Activity", state.activity),
        CoreClass::Slot("States", state.states),
        CoreClass::Slot("Input", state.input),
        CoreClass::Slot("Assets", state.assets),
        CoreClass::Slot("Adverts", state.adverts),
        CoreClass::Slot("Audio", state.audio),
        CoreClass::Slot("Localization", state.localization),
        CoreClass::Slot("Plugins", state.plugins),
        CoreClass::Slot("Store", state.store),
        CoreClass::Slot("UI", state.ui),
        CoreClass::Slot("LoggerConfigurator", state.loggerConfigurator),
        CoreClass::Slot("RemoteConfigHandler", state.remoteConfigHandler),
    };
    return core;
}

// Sends the digest mismatch of the packaged document once the services exist.
void ReportConfigHashMismatch() {
    // Without a plugins service there is nowhere to report to, and the digest check is skipped as
    // well.
    CoreState& state = State();
    if (state.plugins && !Config::ConfigTools::IsConfigFileUnchanged())
        state.plugins->Tracking().LogEvent("core_config_hash_mismatch");
}

// Runs the waiting requests once nothing starts or stops any more; each may complete at once or later.
void RunPending() {
    CoreState& state = State();
    // The condition is tested again after each request, since one may start work that finishes
    // later. With a start and then a stop queued, the loop runs the start and pauses while it is
    // initializing; the start's own callback calls RunPending() again, which goes on with the
    // stop.
    while (!state.pending.empty() && !state.isDeinitializing && state.initializer &&
           !state.initializer->IsInitializing()) {
        // Taken off the queue before it runs, because the request may complete at once and enter
        // RunPending() again, which would otherwise find the same entry at the front.
        std::function<void()> next = std::move(state.pending.front());
        state.pending.pop_front();
        next();
    }
}

} // namespace

void Core::EnsureStaticInitialization() {
    CoreState& state = State();
    if (state.staticInitializationStarted) return;
    // Set before the work, since Initialize() below comes back here through CoreInitializer() and
    // would recurse without end. The local configuration has to be loaded before the
    // automatic-start setting is read from it.
    state.staticInitializationStarted = true;
    state.initializer = std::make_unique<Initialization::CoreInitializer>(DescribeCore(state));
    state.initializer->SetServicesStartedHandler(&ReportConfigHashMismatch);
    state.initializer->InitializeLocalConfig();
    if (state.initializer->GetServicesFacadeConfigNode()->initializeCoreAutomatically) Initialize();
}

Initialization::CoreInitializer& Core::CoreInitializer() {
    EnsureStaticInitialization();
    return *State().initializer;
}

bool Core::IsInitialized() {
    EnsureStaticInitialization();
    return State().initializer && State().initializer->IsInitialized();
}

bool Core::IsInitializing() {
    EnsureStaticInitialization();
    return State().initializer && State().initializer->IsInitializing();
}

bool Core::IsDeinitializing() {
    EnsureStaticInitialization();
    return State().isDeinitializing;
}

bool Core::IsShuttingDown() {
    EnsureStaticInitialization();
    return State().isShuttingDown;
}

// The return type is taken from the slot's own pointer type. The pointer does not own the service,
// so fetch it again rather than keep it across a stop that clears the slots.
#define VANTREL_CORE_SLOT(Accessor, member)                                                                  \
    decltype(State().member.get()) Core::Accessor() {                                                        \
        EnsureStaticInitialization();                                                                        \
        return State().member.get();                                                                         \
    }

VANTREL_CORE_SLOT(Config, config)
VANTREL_CORE_SLOT(Data, data)
VANTREL_CORE_SLOT(EngineHost, engineHost)
VANTREL_CORE_SLOT(Activity, activity)
VANTREL_CORE_SLOT(States, states)
VANTREL_CORE_SLOT(Input, input)
VANTREL_CORE_SLOT(Assets, assets)
VANTREL_CORE_SLOT(Adverts, adverts)
VANTREL_CORE_SLOT(Audio, audio)
VANTREL_CORE_SLOT(Localization, localization)
VANTREL_CORE_SLOT(Plugins, plugins)
VANTREL_CORE_SLOT(Store, store)
VANTREL_CORE_SLOT(UI, ui)
VANTREL_CORE_SLOT(LoggerConfigurator, loggerConfigurator)
VANTREL_CORE_SLOT(RemoteConfigHandler, remoteConfigHandler)

#undef VANTREL_CORE_SLOT

#define VANTREL_CORE_EVENT(Accessor, member)                                                                 \
    ::Engine::Event<>& Core::Accessor() {                                                                    \
        EnsureStaticInitialization();                                                                        \
        return State().member;                                                                               \
    }

VANTREL_CORE_EVENT(WillInitialize, willInitialize)
VANTREL_CORE_EVENT(InitializationSucceeded, initializationSucceeded)
VANTREL_CORE_EVENT(InitializationFailed, initializationFailed)
VANTREL_CORE_EVENT(WillDeinitialize, willDeinitialize)
VANTREL_CORE_EVENT(Deinitialized, deinitialized)

#undef VANTREL_CORE_EVENT

void Core::Initialize(std::function<void(bool)> callback) {
    // This call may itself begin the automatic start when it is the first use of Core. The check
    // below then finds a start under way and returns without using this callback.
    Initialization::CoreInitializer& initializer = CoreInitializer();
    CoreState& state = State();
    if (state.isDeinitializing) {
        // A restart asked for while the framework stops: it starts once the stop has finished.
        state.pending.push_back([callback = std::move(callback)]() mutable { Initialize(std::move(callback)); });
        return;
    }
    if (initializer.IsInitialized() || initializer.IsInitializing()) return;
    state.willInitialize.Invoke();
    // Repeated on every start, not just at first use, so that a restart after the slots were
    // cleared does not rely on the earlier load.
    initializer.InitializeLocalConfig();
    initializer.Initialize([callback = std::move(callback)](bool result) {
        CoreState& current = State();
        if (result) {
            // The state service starts before the event, so listeners and the callback find it
            // started. Queued requests come last, after everyone has heard the result, and they
            // run after a failure too.
            if (current.states) current.states->StartUp();
            current.initializationSucceeded.Invoke();
        } else {
            current.initializationFailed.Invoke();
        }
        if (callback) callback(result);
        RunPending();
    });
}

void Core::Deinitialize(std::function<void()> callback) {
    CoreInitializer();
    CoreState& state = State();
    if (state.isDeinitializing) {
        // A second stop waits for the running one and then runs (and reports) on its own.
        state.pending.push_back([callback = std::move(callback)]() mutable { Deinitialize(std::move(callback)); });
        return;
    }
    // Listeners run before the flag is set, so IsDeinitializing() is still false for them and the
    // services have not been stopped yet.
    state.willDeinitialize.Invoke();
    state.isDeinitializing = true;
    // The second half of the stop, kept back until the state service has shut down; without a
    // state service it runs at once.
    auto rest = [callback = std::move(callback)]() mutable {
        std::vector<::Engine::GameObject*> roots;
        // Scene() may have to create the scene in the current world, so it is not called when
        // there is no world. The roots are gathered into a separate list before any of them is
        // destroyed.
        if (::Engine::World::HasCurrent()) {
            Scene().GetRootGameObjects(roots);
            for (::Engine::GameObject* root : roots)
                ::Engine::Object::Destroy(root);
        }
        CoreInitializer().Deinitialize(true, [callback = std::move(callback)] {
            // Cleared before the event and the callback, so a start requested from either goes
            // ahead directly instead of being queued.
            State().isDeinitializing = false;
            State().deinitialized.Invoke();
            if (callback) callback();
            RunPending();
        });
    };
    if (state.states) {
        state.states->ShutDown(std::move(rest));
    } else {
        rest();
    }
}

void Core::ShutDown(bool clearServiceInstances, std::function<void()> callback) {
    Initialization::CoreInitializer& initializer = CoreInitializer();
    CoreState& state = State();
    if (state.isDeinitializing) {
        // Queued before any flag changes, so a waiting ShutDown() does not make the running stop
        // look like a shutdown.
        state.pending.push_back([clearServiceInstances, callback = std::move(callback)]() mutable {
            ShutDown(clearServiceInstances, std::move(callback));
        });
        return;
    }
    state.isShuttingDown = true;
    state.willDeinitialize.Invoke();
    state.isDeinitializing = true;
    // The state service's ShutDown() is not called and the scene's objects are left alone here.
    // Both flags are down again before deinitialized is raised, so its listeners cannot tell from
    // them which kind of stop ended.
    initializer.Deinitialize(clearServiceInstances, [callback = std::move(callback)] {
        State().isDeinitializing = false;
        State().isShuttingDown = false;
        State().deinitialized.Invoke();
        if (callback) callback();
        RunPending();
    });
}

void* Core::GetService(const ::Engine::TypeInfo& type) {
    EnsureStaticInitialization();
    // At the end of the process the initializer goes before the services it holds: a service that
    // looks another up while it is destroyed (to leave its events) finds none.
    const std::unique_ptr<Initialization::CoreInitializer>& initializer = State().initializer;
    // The typed overload casts this void pointer straight to T, which adjusts nothing, so it must
    // already point at the part of the object that matches the type.
    return initializer ? initializer->GetService(type) : nullptr;
}

void Core::RequestBack() {
    UI::IUIService* ui = UI();
    if (ui != nullptr) {
        // The cast gives null both for a window that does not handle back requests and for no
        // focused window, and either way the request moves on to the state service.
        if (auto* handler = dynamic_cast<UI::IBackRequestHandler*>(ui->GetCurrentFocusedWindow())) {
            handler->ProcessBackRequest();
            return;
        }
    }
    if (States::IStateService* states = State().states.get()) {
        states->ProcessBackRequest();
        return;
    }
    if (ui != nullptr) ui->HideCurrentFocusedWindow();
}

::Engine::Scene Core::Scene() {
    EnsureStaticInitialization();
    CoreState& state = State();
    // The cached scene can have been unloaded since the last call, so it is checked on every use
    // and replaced when it is no longer usable.
    if (state.scene.IsValid() && state.scene.isLoaded()) return state.scene;
    state.scene = ::Engine::World::Current().CreateScene("Core");
    return state.scene;
}

// The answer is dropped: the call is made for the one-time setup behind it, which does nothing if
// an earlier use of Core has already run it.
void Core::RuntimeInitializeOnLoad() {
    (void)IsInitialized();
}

} // namespace Vantrel
