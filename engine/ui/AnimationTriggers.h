#pragma once
// The trigger names an animation transition sends for each of a selectable's states.
#include <string>

namespace Engine {

struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
    friend bool operator==(const AnimationTriggers&, const AnimationTriggers&) = default;
};

} // namespace Engine
