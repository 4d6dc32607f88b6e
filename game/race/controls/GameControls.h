#pragma once

namespace Game {

// The race controls window, as the nitro reaches it until the window is built: the countdown's start
// button, hidden once the start has been judged.
class GameControls {
public:
    static void HideStartButton() { _startButtonHidden = true; }
    static void ShowStartButton() { _startButtonHidden = false; }
    static bool StartButtonHidden() { return _startButtonHidden; }

private:
    static inline bool _startButtonHidden = false;
};

} // namespace Game
