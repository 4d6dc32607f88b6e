#pragma once
// One finger on the screen during one frame.
#include "engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase {
    Began = 0,      // the finger touched the screen this frame
    Moved = 1,      // it moved this frame
    Stationary = 2, // it is down and did not move
    Ended = 3,      // it was lifted this frame
    Canceled = 4,   // the platform took it away (a call, a system gesture)
};

struct Touch {
    int fingerId = 0;      // stable while the finger is down; the smallest free number when it lands
    Vector2 position;      // screen pixels, origin at the bottom left
    Vector2 deltaPosition; // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

} // namespace Engine
