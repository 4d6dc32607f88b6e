/*
 * Converts event types to and from their names through one table.
 */
#include "engine/input/InputEvent.h"

#include <array>

namespace Engine {

namespace {
// In the order of InputEventType, whose value is the index. Recordings store these names, so
// renaming one makes files that use the old name fail to load.
constexpr std::array<std::string_view, 9> kNames{"TouchDown",   "TouchMove", "TouchUp",
                                                 "TouchCancel", "MouseDown", "MouseUp",
                                                 "MouseMove",   "KeyDown",   "KeyUp"};
} // namespace

std::string_view InputEventTypeName(InputEventType type) {
    const auto index = static_cast<size_t>(type);
    // A value outside the enum gives an empty view.
    return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<InputEventType> InputEventTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<InputEventType>(i);
    return std::nullopt;
}

} // namespace Engine
