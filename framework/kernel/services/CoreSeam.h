#pragma once

#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Vantrel {

namespace Config {
class Config;
}

// How the kernel utilities reach the running framework: the configuration document, the services by
// contract, the engine host's routines and the shutdown flag. By default each goes to Core; a test
// (or a tool without the framework) sets its own instead, or unlinks Core altogether. Main thread only.
class CoreSeam {
public:
    using ConfigSource = std::function<std::shared_ptr<Config::Config>()>;
    using RoutineStarter = std::function<::Engine::Routine(::Engine::Routine)>;

    // The framework configuration; by default the packaged document, loaded once and kept.
    static std::shared_ptr<Config::Config> Config();
    // Null restores the default.
    static void SetConfigSource(ConfigSource source);

    // The service set for contract T, else (while linked) Core's running service for it; null when
    // there is none.
    template <class T> static T* GetService() {
        if (void* service = FindService(typeid(T))) return static_cast<T*>(service);
        return IsLinkedToCore() ? CoreService<T>() : nullptr;
    }
    // Sets (or with null removes) the service that answers for contract T.
    template <class T> static void SetService(T* service) { StoreService(typeid(T), service); }
    static void ClearServices();

    // Starts a routine on the engine host; an invalid routine when there is none (the routine then
    // never runs).
    static ::Engine::Routine StartRoutine(::Engine::Routine routine);
    static void StopRoutine(const ::Engine::Routine& routine);
    // Null functions restore the engine-host service.
    static void SetRoutineHost(RoutineStarter start, std::function<void(const ::Engine::Routine&)> stop);

    // True while the framework deinitializes its services.
    static bool IsDeinitializing();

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
