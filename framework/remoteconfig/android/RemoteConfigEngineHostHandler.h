#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::Firebase {

// The module's own host for callbacks posted before the framework's engine host runs: it runs them on
// the next frame, in the order posted.
class RemoteConfigEngineHost final : public Engine::Component {
public:
    struct Pending {
        std::string name; // written to the console before the callback runs
        std::function<void()> callback;
    };

    void Post(Pending pending);
    // Takes every callback posted so far, leaving none.
    std::vector<Pending> TakeAll();

protected:
    void Update() override;

private:
    std::mutex _mutex;
    std::vector<Pending> callback;
};

// Runs remote-configuration callbacks on the main thread: through the engine-host service once it is
// initialized, through the module's own host before that. Any thread; every callback runs once.
class RemoteConfigEngineHostHandler {
public:
    static void InvokeOnMainThread(std::function<void()> callback, std::string name = {});
    // Whether the fallback host exists (for tests).
    static bool HasHost();

private:
    static void CreateHost();
    static void DestroyHost();
};

} // namespace Vantrel::Firebase
