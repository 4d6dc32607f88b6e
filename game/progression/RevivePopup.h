#pragma once

namespace Game {

// The revive offer of a chapter race, as the race flow reaches it until the popup is built: it keeps
// the delay it was asked to show after.
class RevivePopup {
public:
    static RevivePopup* Instance() {
        static RevivePopup instance;
        return &instance;
    }

    // Shows the offer after `delay` seconds of game time.
    void ShowDelayed(float delay) {
        _lastDelay = delay;
        ++_shown;
    }

    int Shown() const { return _shown; }
    float LastDelay() const { return _lastDelay; }

private:
    int _shown = 0;
    float _lastDelay = 0.0f;
};

} // namespace Game
