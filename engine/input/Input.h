#pragma once
// What the player is doing this frame, read from the current world's input system: touches, keys
// (Escape is the back key), mouse buttons and the pointer position.
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

#include <span>

namespace Engine {

class InputSystem;

class Input {
public:
    static int touchCount();
    // Throws std::out_of_range for an index outside 0 .. touchCount() - 1.
    static Touch GetTouch(int index);
    static std::span<const Touch> touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();

    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool value);
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);

    // The current world's input system.
    static InputSystem& system();
};

} // namespace Engine
