/*
 * Forwards static calls to the InputSystem of the current world, so callers need no reference to
 * it; the state and settings live in that system, and nothing is kept here.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace Engine {

// Looked up anew at each call and not cached, so calls follow a change of the current world.
InputSystem& Input::system() {
    return World::Current().Extension<InputSystem>();
}

int Input::touchCount() {
    return system().touchCount();
}
Touch Input::GetTouch(int index) {
    return system().GetTouch(index);
}
// The span owns nothing; copy the touches to keep them.
std::span<const Touch> Input::touches() {
    return system().touches();
}
bool Input::GetKey(KeyCode key) {
    return system().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return system().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return system().GetKeyUp(key);
}
bool Input::GetMouseButton(int button) {
    return system().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return system().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return system().GetMouseButtonUp(button);
}
Vector3 Input::mousePosition() {
    return system().mousePosition();
}
bool Input::multiTouchEnabled() {
    return system().multiTouchEnabled();
}
void Input::SetMultiTouchEnabled(bool value) {
    system().SetMultiTouchEnabled(value);
}
bool Input::simulateMouseWithTouches() {
    return system().simulateMouseWithTouches();
}
void Input::SetSimulateMouseWithTouches(bool value) {
    system().SetSimulateMouseWithTouches(value);
}

} // namespace Engine
