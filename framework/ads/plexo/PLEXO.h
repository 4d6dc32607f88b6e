#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Orvik::HyperCasual {

// The game's way into the ads stack, on a persistent object "PLEXO". Until the ads mediation is
// built, starting it announces the start and creates that object, and nothing more.
class PLEXO final : public Engine::Component {
public:
    static constexpr const char* ObjectName = "PLEXO";

    // Raised when the facade starts, before its object exists.
    static inline Engine::Event<> InitializationStartEvent;

    // Once, and only while the game runs (a world exists): raises InitializationStartEvent, then
    // creates the persistent facade object; nothing when it already runs.
    static void StartPLEXO();
    // The running facade, or null.
    static PLEXO* Instance();
};

} // namespace Orvik::HyperCasual
