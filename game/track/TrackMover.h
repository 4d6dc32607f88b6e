#pragma once
// An object driven along a spline track. For now only what an obstacle on a moving platform uses:
// the flag that stops it.
#include "engine/core/Component.h"

namespace Game {

class TrackMover final : public Engine::Component {
public:
    // The mover stands still.
    bool stopped = false;

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
