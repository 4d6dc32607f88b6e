#pragma once
// The looks of every car, as far as the ghosts ask yet: a car's look and how many entries each of its
// look lists offers. Until the looks are stored every car wears its factory look (its id, then the
// first entry of every list) and each list offers the eight entries a random body colour draws from.
#include "game/core/types/VisualType.h"
#include "game/garage/VisualProfile.h"

#include <array>

namespace Game {

class VisualSystem {
public:
    static constexpr int ListLength = 8;

    static VisualProfile GetProfile(int carId) {
        VisualProfile profile;
        profile.carId = carId;
        return profile;
    }
    // The entries of a car's list of that look type; 0 for a value outside the nine types.
    static int Count(int /*carId*/, VisualType type) {
        const int i = static_cast<int>(type);
        return i >= 0 && i < 9 ? ListLength : 0;
    }
    // The ten-integer form: the car id, then the nine indices.
    static std::array<int, 10> ToArray(const VisualProfile& profile) {
        std::array<int, 10> values{};
        values[0] = profile.carId;
        for (int i = 0; i < 9; ++i)
            values[static_cast<std::size_t>(i) + 1] = profile.indices[static_cast<std::size_t>(i)];
        return values;
    }
};

} // namespace Game
