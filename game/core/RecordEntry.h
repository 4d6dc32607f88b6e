#pragma once

#include "engine/math/Vector3.h"

namespace Game {

// One recorded sample of a run: when, where, how the car was turned, and its two driving flags.
struct RecordEntry {
    float time = 0.0f;                                      // race seconds since recording started
    Engine::Vector3 position = Engine::Vector3::zero();     // world position
    Engine::Vector3 rotation = Engine::Vector3::zero();     // Euler degrees, 0 to 360
    bool handbrake = false;
    bool nitro = false;

    RecordEntry() = default;
    RecordEntry(float time, float x, float y, float z, float rx, float ry, float rz, bool handbrake, bool nitro)
        : time(time), position{x, y, z}, rotation{rx, ry, rz}, handbrake(handbrake), nitro(nitro) {}

    friend bool operator==(const RecordEntry&, const RecordEntry&) = default;
};

} // namespace Game
