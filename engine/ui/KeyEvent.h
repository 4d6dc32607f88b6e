#pragma once
// Keyboard input for text entry and navigation, one event per key press or release, with the
// character it types (a UTF-16 unit; 0 for keys that type nothing) and the modifiers held, plus
// command events such as "SelectAll" (see KeyEventQueue).
#include "engine/input/KeyCode.h"

#include <string>

namespace Engine {

enum class EventModifiers : unsigned {
    None = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
    Command = 8,
    Numeric = 16,
    CapsLock = 32,
    FunctionKey = 64,
};
constexpr EventModifiers operator|(EventModifiers a, EventModifiers b) {
    return static_cast<EventModifiers>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasModifier(EventModifiers set, EventModifiers m) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(m)) != 0;
}

struct KeyEvent {
    enum class Type { KeyDown = 0, KeyUp = 1, ValidateCommand = 2, ExecuteCommand = 3 };
    Type type = Type::KeyDown;
    KeyCode keyCode = KeyCode::None;
    char16_t character = 0;
    EventModifiers modifiers = EventModifiers::None;
    std::string commandName;

    bool shift() const { return HasModifier(modifiers, EventModifiers::Shift); }
    bool control() const { return HasModifier(modifiers, EventModifiers::Control); }
    bool alt() const { return HasModifier(modifiers, EventModifiers::Alt); }
    bool command() const { return HasModifier(modifiers, EventModifiers::Command); }

    static KeyEvent Key(KeyCode key, char16_t character = 0, EventModifiers modifiers = EventModifiers::None) {
        return {Type::KeyDown, key, character, modifiers, {}};
    }
    static KeyEvent Command(std::string name) { return {Type::ExecuteCommand, KeyCode::None, 0, EventModifiers::None, std::move(name)}; }
};

} // namespace Engine
