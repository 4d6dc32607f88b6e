#pragma once
// The race's start lights: a row of step images (three numbers and a start image) shown one after
// another, each zooming in and fading up, the last zooming out and fading away. Half a second after the
// start the Countdown sound plays and the first step shows, then a step a second; the second step plays
// the Engine sound and the last one plays Go and starts the race. The race flow gets a callback per step
// and one when the race starts. The routine runs on the game manager's object; the HUD hands over its
// step images (without them the countdown keeps its timing with four steps and shows nothing).
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <limits>
#include <vector>

namespace Engine {
class Image;
}

namespace Game {

class CountDown {
public:
    static constexpr float Delay = 0.5f;        // seconds before the first step
    static constexpr float AnimDuration = 0.2f; // seconds of a step's zoom
    static constexpr int DefaultTotal = 4;      // steps without images

    static CountDown* Instance();

    // The number of steps: the number of step images, four without any.
    static int Total();
    // Seconds from the start until the last step shows (and the race starts).
    static float Duration() { return static_cast<float>(Total() - 1) + Delay; }
    // Steps still to come after the one on screen: Total - 1 when a countdown starts, 0 at the last step.
    static int Progress() { return s_progress; }
    // Seconds until the last step: Duration less the game time since the start; negative once it has
    // shown, before any countdown and after one was stopped.
    float RestDuration() const;

    // The step images, in display order (the HUD's); all are switched off.
    void SetImages(std::vector<Engine::Ref<Engine::Image>> images);
    const std::vector<Engine::Ref<Engine::Image>>& Images() const { return _images; }

    // Keeps both callbacks and (re)starts the countdown from the beginning: `progress` runs at each
    // step, `finish` at the last one, whatever the number of steps.
    void StartCountdown(std::function<void()> progress, std::function<void()> finish);
    // Stops the countdown where it stands and switches the images off; neither callback runs again and
    // the Countdown sound stops.
    void StopCountdown();
    // Stops the steps and switches the images off.
    void Hide();
    bool IsRunning() const;

private:
    Engine::Routine Anim();
    void ShowStep(int index, float t, bool last);

    std::function<void()> _progress;
    std::function<void()> _finish;
    Engine::Routine _routine;
    std::vector<Engine::Ref<Engine::Image>> _images;
    static inline int s_progress = DefaultTotal - 1;
    float _startTime = -std::numeric_limits<float>::infinity();
};

} // namespace Game
