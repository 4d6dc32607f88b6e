#pragma once

namespace Game {

// The boost pads of the track, until they are built: whether one is boosting the player car now.
class Booster {
public:
    static bool Boosting() { return _boosting; }
    static void SetBoosting(bool boosting) { _boosting = boosting; }

private:
    static inline bool _boosting = false;
};

} // namespace Game
