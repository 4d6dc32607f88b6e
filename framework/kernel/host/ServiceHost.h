#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>

namespace Vantrel::Config {
class Config;
}

namespace Vantrel {

// What the assets and server-time services take from the running engine and from the framework's
// start-up: the configuration document, main-thread dispatch, routines, the per-frame and pause
// events and the real-time clock. One place, so the services do not depend on how the engine is
// hosted. The routines and events live on a hidden game object of the current world, made on first
// use and made again when the world changes. Main thread only, except ExecuteOnMainThread.
class ServiceHost {
public:
    // The configuration document the services read; an empty one until SetConfig.
    static Config::Config& GetConfig();
    static void SetConfig(std::shared_ptr<Config::Config> config);

    // Runs the call at once on the main thread; from any other thread it is queued for the next frame.
    static void ExecuteOnMainThread(std::function<void()> call);

    static ::Engine::Routine StartRoutine(::Engine::Routine routine);
    // Stops a routine started here; an invalid or finished one is ignored.
    static void StopRoutine(const ::Engine::Routine& routine);

    // Raised once a frame, in the components' Update.
    static ::Engine::Event<>& Update();
    // Raised with true when the application goes to the background and false when it returns.
    static ::Engine::Event<bool>& ApplicationPause();

    // The engine's real time since start-up, in seconds.
    static double RealtimeSinceStartup();

    // True while the framework is being stopped; loads in progress end early.
    static bool IsDeinitializing();
    static void SetDeinitializing(bool value);
};

} // namespace Vantrel
