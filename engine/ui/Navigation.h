#pragma once
// How a selectable hands the selection on when moved from: not at all, automatically to the nearest
// selectable in the direction (horizontally, vertically or both), or to explicitly set neighbours.
#include "engine/core/Object.h"

namespace Engine {

class Selectable;

struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

    Mode mode = Mode::Automatic;
    // Automatic horizontal or vertical moves past the last selectable come round to the first.
    bool wrapAround = false;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    static Navigation defaultNavigation() { return {}; }
};

} // namespace Engine
