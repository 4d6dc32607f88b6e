#pragma once
// A car's look: the car id, then the chosen index of each look type (body colour, front bumper, rear
// bumper, skirts, hood, spoiler, rims, rim colour, decal). Ghosts and match records carry it as ten
// integers in that order; the garage stores it as an object of the ten named fields.
#include "game/core/types/VisualType.h"

#include <array>
#include <memory>
#include <span>

namespace Game {

struct VisualPart;

class VisualProfile {
public:
    static constexpr int ArraySize = 10;

    int carId = 0;
    int bodyColorIndex = 0;
    int bumperFrontIndex = 0;
    int bumperRearIndex = 0;
    int skirtIndex = 0;
    int hoodIndex = 0;
    int spoilerIndex = 0;
    int rimIndex = 0;
    int rimColorIndex = 0;
    int decalIndex = 0;

    // The ten integers: the car id, then the nine indices in type order.
    std::array<int, ArraySize> ToArray() const;
    // A new profile from the first ten values; null when there are fewer than ten (a look from outside
    // that cannot dress a car).
    static std::shared_ptr<VisualProfile> FromArray(std::span<const int> values);

    // The chosen index of a look type; -1 for a value outside the nine types.
    int GetIndex(VisualType type) const;
    // Writes the index of a look type; a value outside the nine types changes nothing.
    void SetIndex(VisualType type, int index);
    std::shared_ptr<VisualProfile> Clone() const;
    // The item of that type this profile wears.
    VisualPart GetVisual(VisualType type) const;

    bool operator==(const VisualProfile&) const = default;

private:
    static int* Field(VisualProfile& profile, VisualType type);
};

} // namespace Game
