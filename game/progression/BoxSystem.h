#pragma once

#include "engine/core/Event.h"
#include "game/progression/BoxType.h"

#include <string>

namespace Game {

// The reward boxes. For now only its set-up once the menus are loaded and the event the analytics
// listen to.
class BoxSystem {
public:
    static void Init() {}

    // A box was given to the player and opened: its type and its source text (a BoxSource name, or
    // the stored source of a saved box).
    static inline Engine::Event<BoxType, const std::string&> OnBoxOpen;
};

} // namespace Game
