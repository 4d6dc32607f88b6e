#pragma once

#include "engine/core/Routine.h"

#include <functional>
#include <limits>

namespace Game {

// The race countdown until the HUD draws it: a step a second ("3", "2", "1", "GO"), then the start half a
// second after the last step. It runs on the game manager's object.
class CountDown {
public:
    // Steps of the countdown.
    static constexpr int Total = 4;

    // The countdown's length in seconds: the last step comes Total - 1 seconds after the first, the
    // start half a second later.
    static float Duration() { return static_cast<float>(Total - 1) + 0.5f; }

    static CountDown* Instance();

    // Steps still to come after the one on screen: Total - 1 when a countdown starts, 0 at the last step.
    static int Progress() { return s_progress; }
    // Seconds until the start: the countdown's length less the game time since it was started;
    // negative once the start has passed, before any countdown and after one was stopped.
    float RestDuration() const;

    // Keeps both callbacks and (re)starts the countdown: from the next frame on `progress` runs at each
    // step, `finish` at the end.
    void StartCountdown(std::function<void()> progress, std::function<void()> finish);
    // Stops the countdown where it stands; neither callback runs again.
    void StopCountdown();
    bool IsRunning() const;

private:
    Engine::Routine Run();

    std::function<void()> _progress;
    std::function<void()> _finish;
    Engine::Routine _routine;
    static inline int s_progress = Total - 1;
    float _startTime = -std::numeric_limits<float>::infinity();
};

} // namespace Game
