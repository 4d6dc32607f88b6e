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

    // The drift side the handling tutorial locks: -1, 0 (none) or +1.
    static int LockedDriftDir() { return _lockedDriftDir; }
    static void SetLockedDriftDir(int dir) { _lockedDriftDir = dir; }

    // Forgets all touches and zeroes the steering input.
    void ClearTouches() { ++_clears; }
    int Clears() const { return _clears; }

private:
    int _clears = 0;
    static inline int _lockedDriftDir = 0;
};

} // namespace Game
