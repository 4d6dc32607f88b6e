#pragma once
// The performance numbers of cars and parts and the physics they translate into: a speed rating with
// three combat ratings (`CarPerf`), an acceleration and a top speed (`PhysicPerf`), and everything a
// car races with (`PerfParams`).
#include <array>
#include <span>

namespace Game {

struct CarPerf {
    // 0 drives with the slowest physics of the configuration, 1 with the fastest; outside 0..1 it
    // extrapolates.
    float speed = 0.0f;
    int hp = 0;
    int melee = 0;
    int ranged = 0;

    friend CarPerf operator+(const CarPerf& a, const CarPerf& b) {
        return {a.speed + b.speed, a.hp + b.hp, a.melee + b.melee, a.ranged + b.ranged};
    }
    // Speed scaled; the ratings scaled in single precision and rounded, halves to even.
    friend CarPerf operator*(const CarPerf& a, float factor);
    friend bool operator==(const CarPerf&, const CarPerf&) = default;
    // Speed by t unclamped; the ratings rounded, halves to even.
    static CarPerf LerpUnclamped(const CarPerf& a, const CarPerf& b, float t);
    std::array<float, 4> ToArray() const { return {speed, static_cast<float>(hp), static_cast<float>(melee),
                                                   static_cast<float>(ranged)}; }
    // Speed, hp, melee and ranged from the first four elements, the ratings rounded halves to even; a
    // missing element counts as 0.
    static CarPerf FromArray(std::span<const float> values);
};

struct PhysicPerf {
    float accel = 0.0f;    // km/h gained per physics step
    float topSpeed = 0.0f; // km/h

    friend PhysicPerf operator-(const PhysicPerf& a, const PhysicPerf& b) {
        return {a.accel - b.accel, a.topSpeed - b.topSpeed};
    }
    static PhysicPerf LerpUnclamped(const PhysicPerf& a, const PhysicPerf& b, float t) {
        return {a.accel + (b.accel - a.accel) * t, a.topSpeed + (b.topSpeed - a.topSpeed) * t};
    }
    static PhysicPerf Min(const PhysicPerf& a, const PhysicPerf& b) {
        return {a.accel < b.accel ? a.accel : b.accel, a.topSpeed < b.topSpeed ? a.topSpeed : b.topSpeed};
    }
    static PhysicPerf Max(const PhysicPerf& a, const PhysicPerf& b) {
        return {a.accel > b.accel ? a.accel : b.accel, a.topSpeed > b.topSpeed ? a.topSpeed : b.topSpeed};
    }
};

struct PerfParams {
    PhysicPerf straight; // driving normally
    PhysicPerf drift;    // while drifting or sliding
    int hp = 0;
    int melee = 0;
    int ranged = 0;
    float launchSpeed = 0.0f;   // speed growth of a nitro used at the start
    float nitroDuration = 0.0f; // seconds a nitro lasts
};

} // namespace Game
