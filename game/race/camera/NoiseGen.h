#pragma once

#include "engine/math/Vector2.h"

namespace Game {

// Fractal two-dimensional shake offsets with bursts.
class NoiseGen {
public:
    // The offset at `time`: `octaves` layers of noise, each `persistance` times as strong and
    // `lacunarity` times as fast as the one before, scaled by a burst factor that `burstFrequency`
    // and `burstContrast` shape. Rates of 1 (which would divide by zero) and fewer than one octave
    // give no offset.
    static Engine::Vector2 Shake2D(float amplitude, float frequency, int octaves, float persistance,
                                   float lacunarity, float burstFrequency, int burstContrast, float time);
};

} // namespace Game
