#pragma once

#include "engine/core/Event.h"

namespace Game {

// A realtime room. For now only what the race flow asks: whether all its players are ready.
class RealtimeMatch {
public:
    static bool ReadyToStart() { return _readyToStart; }
    // Raised once every player of the room is ready.
    static inline Engine::Event<> OnReadyToStart;

    // Sets the flag and, when it becomes set, raises OnReadyToStart.
    static void SetReadyToStart(bool ready) {
        const bool raise = ready && !_readyToStart;
        _readyToStart = ready;
        if (raise) OnReadyToStart.Invoke();
    }

private:
    static inline bool _readyToStart = false;
};

} // namespace Game
