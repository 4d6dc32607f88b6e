#pragma once
// The frame clock of the current world. During fixed steps deltaTime reads the fixed step and time
// reads the fixed-step time, as physics code expects.
namespace Engine {

struct TimeState {
    double time = 0.0;                 // scaled time at the start of this frame
    double unscaledTime = 0.0;
    double fixedTime = 0.0;            // scaled time of the last fixed step
    double realtimeSinceStartup = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f; // the longest frame the scaled clock and physics accept
    long long frameCount = 0;
    bool inFixedTimeStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float value);
    static float fixedUnscaledDeltaTime();
    static float timeScale();
    // 0 pauses scaled time, scaled waits and fixed steps; real-time waits go on.
    static void SetTimeScale(float value);
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount();
    static bool inFixedTimeStep();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float value);
};

} // namespace Engine
