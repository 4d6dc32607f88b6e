/*
 * Adds up octaves of Perlin noise into a weighted average for each axis, then scales it by the
 * burst and the amplitude. No state is kept, so equal arguments give equal offsets and the caller
 * has to advance time.
 */
#include "game/race/camera/NoiseGen.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Game {

using Engine::Mathf;

Engine::Vector2 NoiseGen::Shake2D(float amplitude, float frequency, int octaves, float persistance,
                                  float lacunarity, float burstFrequency, int burstContrast, float time) {
    if (octaves < 1 || burstFrequency == 1.0f) return {0.0f, 0.0f};
    const float burstTime = time / (1.0f - burstFrequency);
    const float burst = Mathf::Pow(Mathf::PerlinNoise(burstTime, burstTime), static_cast<float>(burstContrast));
    float sx = 0.0f, sy = 0.0f, total = 0.0f;
    float w = 1.0f, f = frequency;
    for (int k = 0; k < octaves; ++k) {
        // An octave whose rate reaches 1 has no position along the noise: it is left out.
        if (f != 1.0f) {
            // With a rate of 0.5, time 10 gives u = 2; rates closer to 1 run faster.
            const float u = time / (1.0f - f) / 10.0f;
            sx += w * (2.0f * (Mathf::PerlinNoise(u, 0.5f) + 0.0352f) - 1.0f);
            // Swapping the arguments reads a different line of the noise, so y doesn't simply
            // follow x.
            sy += w * (2.0f * (Mathf::PerlinNoise(0.5f, u) + 0.0345f) - 1.0f);
            total += w;
        }
        w *= persistance;
        f *= lacunarity;
    }
    // The total is 0 when every octave was skipped, and not finite when the weights overflow.
    if (!(total != 0.0f) || !std::isfinite(total)) return {0.0f, 0.0f};
    return {burst * sx / total * amplitude, burst * sy / total * amplitude};
}

} // namespace Game
