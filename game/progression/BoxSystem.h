#pragma once

#include "engine/core/Event.h"
#include "game/core/GameMode.h"
#include "game/core/types/BoxType.h"

#include <string>

namespace Game {

// The reward boxes. For now only its set-up once the menus are loaded, the event the analytics
// listen to, and the giving of a box, which opens it at once (its contents are not drawn yet).
class BoxSystem {
public:
    static void Init() {}

    // Gives and opens a box of `type` from `source` (a BoxSource name or a game mode's); None gives
    // nothing.
    static void GiveBox(BoxType type, const std::string& source) {
        if (type == BoxType::None) return;
        OnBoxOpen.Invoke(type, source);
    }

    // Keeps a box for the player to open later.
    static void SaveBoxType(BoxType, GameMode) {}

    // A box was given to the player and opened: its type and its source text (a BoxSource name, or
    // the stored source of a saved box).
    static inline Engine::Event<BoxType, const std::string&> OnBoxOpen;
};

} // namespace Game
