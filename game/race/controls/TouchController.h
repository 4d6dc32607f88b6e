#pragma once

namespace Game {

// The race's touch input, as the race flow reaches it until the controls are built: the stored
// autopilot mode and the clearing of the touches.
class TouchController {
public:
    enum class Autopilot {
        Off = 0,
        Semi = 1,
        Fully = 2,
    };

    static TouchController* Instance() {
        static TouchController instance;
        return &instance;
    }

    // The stored mode ("Settings" / "AutopilotMode"), Off by default.
    static Autopilot AutopilotMode();
    // Stores and saves the mode.
    static void SetAutopilotMode(Autopilot mode);

    // Forgets all touches and zeroes the steering input.
    void ClearTouches() { ++_clears; }
    int Clears() const { return _clears; }

private:
    int _clears = 0;
};

} // namespace Game
