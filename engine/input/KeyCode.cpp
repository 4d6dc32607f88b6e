/*
 * Converts key codes to their text names and back through one table indexed by the enum's value.
 * Both directions share that table, so a name written by one is read back by the other.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace Engine {

namespace {

// The order must match the KeyCode enum, since the position is the value. A key added to the enum
// without a name here would leave an empty string at the end and shift nothing to warn of it.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames{
    "None",      "Backspace",  "Tab",         "Return",
    "Escape",    "Space",      "Delete",      "Insert",
    "Home",      "End",        "PageUp",      "PageDown",
    "UpArrow",   "DownArrow",  "RightArrow",  "LeftArrow",
    "Alpha0",    "Alpha1",     "Alpha2",      "Alpha3",
    "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",    "Alpha9",     "A",           "B",
    "C",         "D",          "E",           "F",
    "G",         "H",          "I",           "J",
    "K",         "L",          "M",           "N",
    "O",         "P",          "Q",           "R",
    "S",         "T",          "U",           "V",
    "W",         "X",          "Y",           "Z",
    "F1",        "F2",         "F3",          "F4",
    "F5",        "F6",         "F7",          "F8",
    "F9",        "F10",        "F11",         "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",   "Minus",       "Equals",
    "Comma",     "Period",     "Slash",       "BackQuote",
};

} // namespace

// A value outside the table reads as "None"; a negative one turns into a huge index and ends there
// too.
std::string_view KeyCodeName(KeyCode key) {
    const auto index = static_cast<size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view("None");
}

// The match is exact, including case. "None" is a known name and gives KeyCode::None, while an
// unknown name gives nullopt.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

} // namespace Engine
