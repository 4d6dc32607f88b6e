#pragma once
// The menu checks of the command line: from the frame the menu is first shown (in, after its
// transition), --show runs
// UIManager::ShowInterface(NAME) and --menu-input replays a recorded input stream, ending the run 1 s
// (of unscaled time) after the recording's last event. --print-ui prints the UI manager's state
// ("UI: interface=<name> popup=<name> history=[…]") when the run ends. --league claim presses the
// league page's claim, once for each time it is given.
#include "engine/core/Component.h"
#include "engine/input/InputRecording.h"

#include <optional>
#include <string>

namespace App {

class MenuCheck final : public Engine::Component {
public:
    static constexpr float EndSeconds = 1.0f;

    std::string show;
    std::optional<Engine::InputRecording> input;
    // Claims of the ended league cycle's reward, made through the league page once the menu is in.
    int leagueClaims = 0;

    // The state line of --print-ui.
    static std::string UILine();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnMainMenuShow();
    // Shows the screen and starts the replay once the menu, asked for, is on the screen.
    void TryStart();

    bool _menuAsked = false;
    bool _shown = false;
    bool _replaying = false;
    float _sinceLastEvent = 0.0f;
};

} // namespace App
