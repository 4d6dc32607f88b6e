#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace Engine {

// The engine's seedable random numbers: xorshift128, the same sequence for the same seed on every
// run and platform. The static functions share one global generator (main thread only; seeded
// unpredictably at start until InitState is called); deterministic subsystems own a Generator.
class Random final {
public:
    // The full generator state, to save and restore a sequence.
    struct State {
        std::uint32_t s0 = 0;
        std::uint32_t s1 = 0;
        std::uint32_t s2 = 0;
        std::uint32_t s3 = 0;
    };

    class Generator {
    public:
        explicit Generator(int seed) { InitState(seed); }

        void InitState(int seed);
        const State& state() const { return _state; }
        // An all-zero state (which would only ever give zeros) is taken as InitState(0).
        void SetState(const State& state);

        // The next raw 32-bit output.
        std::uint32_t NextUInt();
        // In [0, 1], both ends included.
        float value();
        // In [min, max], both ends included (either order).
        float Range(float min, float max);
        // In [min, max) when min < max; min when they are equal; in (max, min] when max < min.
        int Range(int min, int max);
        // A point inside or on the circle / sphere of radius 1, uniformly spread.
        Vector2 insideUnitCircle();
        Vector3 insideUnitSphere();
        // A point on the sphere of radius 1, uniformly spread.
        Vector3 onUnitSphere();
        // A uniformly random rotation.
        Quaternion rotation();
        // A random colour with hue, saturation, value and alpha each in its range (all 0..1).
        Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                       float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                       float alphaMin = 1.0f, float alphaMax = 1.0f);

    private:
        State _state;
    };

    Random() = delete;

    static void InitState(int seed) { Global().InitState(seed); }
    static State state() { return Global().state(); }
    static void SetState(const State& state) { Global().SetState(state); }

    static float value() { return Global().value(); }
    static float Range(float min, float max) { return Global().Range(min, max); }
    static int Range(int min, int max) { return Global().Range(min, max); }
    static Vector2 insideUnitCircle() { return Global().insideUnitCircle(); }
    static Vector3 insideUnitSphere() { return Global().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return Global().onUnitSphere(); }
    static Quaternion rotation() { return Global().rotation(); }
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f) {
        return Global().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin,
                                 alphaMax);
    }

private:
    static Generator& Global();
};

} // namespace Engine
