#pragma once

namespace Vantrel::States {

// A moment of the application state service that other services can hook work to.
enum class StateEvent {
    StateChange = 0,
    SceneLoad = 1,
    StateLoad = 2,
};

} // namespace Vantrel::States
