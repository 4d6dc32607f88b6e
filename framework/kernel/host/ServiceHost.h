#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>

namespace Vantrel::Config {
class Config;
}

namespace Vantrel {

class IEngineHostService;

// What the kernel's network services take from the framework: the configuration document, the
// engine-host service (frame and pause events, routines) and main-thread dispatch. By default these
// are Core's; a test or a tool that runs a service on its own hands in its own. Main thread only,
// except ExecuteOnMainThread.
class ServiceHost {
public:
    // The configuration document the services read: the one set here, else Core's.
    static Config::Config& GetConfig();
    // Null returns to Core's document.
    static void SetConfig(std::shared_ptr<Config::Config> config);

    // The engine-host service: the one set here, else Core's; null when there is none.
    static IEngineHostService* EngineHost();
    static void SetEngineHost(IEngineHostService* host);

    // Runs the call at once on the main thread; from any other thread it is queued for the next frame.
    static void ExecuteOnMainThread(std::function<void()> call);

    // An empty routine when there is no engine host.
    static ::Engine::Routine StartRoutine(::Engine::Routine routine);
    // Stops a routine started here; an invalid one is ignored.
    static void StopRoutine(const ::Engine::Routine& routine);
    // The engine host's events; with no engine host, events that are never raised.
    static ::Engine::Event<>& Update();
    static ::Engine::Event<bool>& ApplicationPause();

    // The engine's real time since start-up, in seconds.
    static double RealtimeSinceStartup();
};

} // namespace Vantrel
