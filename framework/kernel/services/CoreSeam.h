#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Vantrel {

namespace Config {
class Config;
}
class IEngineHostService;

// How the kernel's services and utilities reach the running framework: the configuration document,
// the services by contract, the engine host's routines and events, main-thread dispatch and the
// shutdown flag. By default each goes to Core; a test (or a tool without the framework) sets its own
// instead, or unlinks Core altogether. Main thread only, except ExecuteOnMainThread.
class CoreSeam {
public:
    using ConfigSource = std::function<std::shared_ptr<Config::Config>()>;
    using RoutineStarter = std::function<::Engine::Routine(::Engine::Routine)>;

    // The framework configuration; by default the packaged document, loaded once and kept.
    static std::shared_ptr<Config::Config> Config();
    // Null restores the default.
    static void SetConfigSource(ConfigSource source);
    // The configuration document, never null: an empty one when the source gives none.
    static Config::Config& GetConfig();
    // Makes `config` the document; null restores the default.
    static void SetConfig(std::shared_ptr<Config::Config> config);

    // The service set for contract T, else (while linked) Core's running service for it; null when
    // there is none.
    template <class T> static T* GetService() {
        if (void* service = FindService(typeid(T))) return static_cast<T*>(service);
        return IsLinkedToCore() ? CoreService<T>() : nullptr;
    }
    // Sets (or with null removes) the service that answers for contract T.
    template <class T> static void SetService(T* service) { StoreService(typeid(T), service); }
    static void ClearServices();

    // The engine-host service: the one set for its contract, else Core's; null when there is none.
    static IEngineHostService* EngineHost();
    static void SetEngineHost(IEngineHostService* host);
    // The engine host's events; with no engine host, events that are never raised.
    static ::Engine::Event<>& Update();
    static ::Engine::Event<bool>& ApplicationPause();
    // Runs the call at once on the main thread; from any other thread it is queued for the next frame.
    static void ExecuteOnMainThread(std::function<void()> call);
    // The engine's real time since start-up, in seconds.
    static double RealtimeSinceStartup();
    // Seconds on the machine's steady clock. The engine's clock follows the frames (a headless run
    // steps them faster than real time): retry and back-off delays toward servers count on this one.
    static double WallClockSeconds();
    // Where WallClockSeconds reads from instead (a test's clock); null restores the steady clock.
    static void SetWallClockSource(std::function<double()> source);

    // Starts a routine on the routine host set here, else on the engine host; an invalid routine when
    // there is none (the routine then never runs).
    static ::Engine::Routine StartRoutine(::Engine::Routine routine);
    static void StopRoutine(const ::Engine::Routine& routine);
    // Null functions restore the engine-host service.
    static void SetRoutineHost(RoutineStarter start, std::function<void(const ::Engine::Routine&)> stop);

    // True while the framework deinitializes its services.
    static bool IsDeinitializing();
    // Where IsDeinitializing reads from instead of Core; null restores Core.
    static void SetDeinitializingSource(std::function<bool()> source);

    // Whether the defaults above reach Core (true unless a test binary says otherwise).
    static bool IsLinkedToCore();
    static void SetLinkedToCore(bool linked);

private:
    template <class T> static T* CoreService();
    static void* FindService(const std::type_info& contract);
    static void StoreService(const std::type_info& contract, void* service);
};

} // namespace Vantrel

#include "framework/kernel/Core.h"

namespace Vantrel {
template <class T> T* CoreSeam::CoreService() {
    return Core::GetService<T>();
}
} // namespace Vantrel
