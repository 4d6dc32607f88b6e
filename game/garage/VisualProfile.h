#pragma once
// A car's look: the car id, then the chosen index of each look type (body colour, front bumper, rear
// bumper, skirt, hood, spoiler, rim, rim colour, decal).
#include "game/core/types/VisualType.h"

#include <array>
#include <span>

namespace Game {

struct VisualProfile {
    int carId = 0;
    std::array<int, 9> indices{};

    int bodyColorIndex() const { return indices[0]; }
    // The chosen index of a look type; -1 for a value outside the nine types.
    int GetIndex(VisualType type) const {
        const int i = static_cast<int>(type);
        return i >= 0 && i < 9 ? indices[static_cast<size_t>(i)] : -1;
    }
    // Ten integers: the car id and the nine indices; missing values stay 0.
    static VisualProfile FromArray(std::span<const int> values) {
        VisualProfile profile;
        if (!values.empty()) profile.carId = values[0];
        for (size_t i = 1; i < values.size() && i <= 9; ++i)
            profile.indices[i - 1] = values[i];
        return profile;
    }
};

} // namespace Game
