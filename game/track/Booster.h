#pragma once

namespace Game {

// The boost pads of the track, until they are built: whether one is boosting the player car now.
class Booster {
public:
    static bool Boosting() { return _boosting; }
    static void SetBoosting(bool boosting) { _boosting = boosting; }
    // A booster has redirected the car: it slides, without the slide's torque, until the boost ends.
    static bool ForceBoosting() { return _forceBoosting; }
    static void SetForceBoosting(bool force) { _forceBoosting = force; }

private:
    static inline bool _boosting = false;
    static inline bool _forceBoosting = false;
};

} // namespace Game
