#pragma once
// The plain --screenshot run: it ends once the game's first screen is on it (the main menu with its title
// faded in and its start button, or the first-run tutorial's race under way), with neither the splash nor
// the loading window over it, so the last frame shows that screen and not the stand it comes in over.
#include "engine/core/Component.h"

namespace App {

class FirstScreen final : public Engine::Component {
public:
    // Game seconds after which the run ends anyway (a screen that never settles is still shot).
    static constexpr float TimeoutSeconds = 30.0f;
    // Frames the first screen stays on before the run ends, so that the windows' transitions of the frame
    // it came in on (the loading window going) have finished when the quit hides them.
    static constexpr int SettledFrames = 10;

    // The first screen is on screen, settled.
    static bool Shown();

protected:
    void Update() override;

private:
    bool _quitting = false;
    int _shownFrames = 0;
};

} // namespace App
