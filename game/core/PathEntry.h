#pragma once

#include "engine/math/Vector3.h"

namespace Game {

// A pose taken from a recorded run at some time, between two of its samples.
struct PathEntry {
    Engine::Vector3 position = Engine::Vector3::zero();
    Engine::Vector3 rotation = Engine::Vector3::zero();     // Euler degrees, 0 to 360
    bool handbrake = false;
    bool nitro = false;
    // The run jumps here instead of gliding (never set in runs the recorder makes).
    bool reset = false;

    PathEntry() = default;
    PathEntry(float x, float y, float z, float rx, float ry, float rz, bool handbrake, bool nitro, bool reset)
        : position{x, y, z}, rotation{rx, ry, rz}, handbrake(handbrake), nitro(nitro), reset(reset) {}

    friend bool operator==(const PathEntry&, const PathEntry&) = default;
};

} // namespace Game
