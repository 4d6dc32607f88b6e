#pragma once
// One input happening as the platform reports it: what the window's events are turned into, what a
// recording stores and what a replay feeds back. Positions are screen pixels from the bottom left.
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

enum class InputEventType {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseDown,
    MouseUp,
    MouseMove,
    KeyDown,
    KeyUp,
};

std::string_view InputEventTypeName(InputEventType type);
std::optional<InputEventType> InputEventTypeFromName(std::string_view name);

struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    // Touches: the platform's finger; mouse: the button (0 left, 1 right, 2 middle, 3 and 4 extra).
    std::int64_t pointer = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;

    static InputEvent Touch(InputEventType type, std::int64_t finger, Vector2 position) {
        return {type, finger, position, KeyCode::None};
    }
    static InputEvent Mouse(InputEventType type, int button, Vector2 position) {
        return {type, button, position, KeyCode::None};
    }
    static InputEvent Key(InputEventType type, KeyCode key) { return {type, 0, {}, key}; }

    bool IsTouch() const { return type <= InputEventType::TouchCancel; }
    bool IsMouse() const { return type >= InputEventType::MouseDown && type <= InputEventType::MouseMove; }
    bool IsKey() const { return type >= InputEventType::KeyDown; }

    friend bool operator==(const InputEvent& a, const InputEvent& b) {
        return a.type == b.type && a.pointer == b.pointer && a.key == b.key && a.position.x == b.position.x &&
               a.position.y == b.position.y;
    }
};

} // namespace Engine
