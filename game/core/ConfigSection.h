#pragma once
// A game system's section of the game's configuration asset. The asset (read at the top of the game)
// fills Find for each section it holds; a system reads its section with Active(), which gives a
// default-constructed section while none is filled.
#include "game/core/Hook.h"

namespace Game {

template <class Section>
class ConfigSection {
public:
    static inline constinit Hook<const Section*()> Find;

    static const Section& Active() {
        if (const Section* section = Find()) return *section;
        static const Section defaults{};
        return defaults;
    }
};

} // namespace Game
