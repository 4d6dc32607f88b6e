#pragma once
// The reward popup that reveals an opened box, until it is built: only the moment it is hidden, which
// the first-run review waits for.
#include "engine/core/Event.h"

namespace Game {

class RewardPopup {
public:
    // Raised when the popup has been hidden.
    static inline Engine::Event<> OnHidden;
};

} // namespace Game
