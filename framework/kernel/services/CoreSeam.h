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

// The few parts of the running framework that the kernel utilities use: the configuration document,
// the services by contract, the engine host's routines and the shutdown flag. They are reached
// through this one place, which the framework's start-up wires and tests set directly. Main thread only.
class CoreSeam {
public:
    using ConfigSource = std::function<std::shared_ptr<Config::Config>()>;
    using RoutineStarter = std::function<::Engine::Routine(::Engine::Routine)>;

    // The framework configuration; by default the packaged document, loaded once and kept.
    static std::shared_ptr<Config::Config> Config();
    // Null restores the default.
    static void SetConfigSource(ConfigSource source);

    // The service registered for contract T; null when none is.
    template <class T> static T* GetService() { return static_cast<T*>(FindService(typeid(T))); }
    // Registers (or with null removes) the service that answers for contract T.
    template <class T> static void SetService(T* service) { StoreService(typeid(T), service); }
    static void ClearServices();

    // Starts a routine on the engine host; an invalid routine when no host is wired (the routine
    // then never runs).
    static ::Engine::Routine StartRoutine(::Engine::Routine routine);
    static void StopRoutine(const ::Engine::Routine& routine);
    static void SetRoutineHost(RoutineStarter start, std::function<void(const ::Engine::Routine&)> stop);

    // True while the framework deinitializes its services.
    static bool IsDeinitializing();
    static void SetIsDeinitializing(bool value);

private:
    static void* FindService(const std::type_info& contract);
    static void StoreService(const std::type_info& contract, void* service);
};

} // namespace Vantrel
