#pragma once
// The race summary until the menus' summary screens are built: after a race's game over it shows
// whether the race was won, the player's position and time, and the coins and experience the race
// paid (they are paid and saved by then). Its OK button, or Enter, ends the race: the game goes back
// to the menu (RaceFlow::PostGameOver).
#include "engine/core/Object.h"
#include "framework/ui/HudWindow.h"

#include <string>
#include <string_view>

namespace Engine {
class Button;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class RaceSummaryWindow final : public Vantrel::UI::HudWindow {
public:
    static constexpr std::string_view WindowKey = "RaceSummary";

    Engine::Ref<Vantrel::UI::Label> resultLabel;   // won or lost
    Engine::Ref<Vantrel::UI::Label> positionLabel; // the player's place among the cars
    Engine::Ref<Vantrel::UI::Label> timeLabel;     // the race time
    Engine::Ref<Vantrel::UI::Label> coinsLabel;    // the coins paid
    Engine::Ref<Vantrel::UI::Label> expLabel;      // the experience paid
    Engine::Ref<Engine::Button> okButton;

    // What the summary shows.
    struct Result {
        bool won = false;
        bool quit = false; // the player left the race from the pause menu
        int position = 1;
        int cars = 1;
        float time = 0.0f;
        int coins = 0;
        int exp = 0;
    };

    // The window "RaceSummary" of the UI service; null when there is none.
    static RaceSummaryWindow* Instance();
    // The race that just ended, as the summary shows it.
    static Result CurrentResult();
    // What the OK button does: hides the summary and ends the race.
    static void Confirm();
    // "1:05.32": minutes, seconds and hundredths.
    static std::string FormatTime(float seconds);

    // The OK button and Enter: confirms once per showing.
    void OnOkClick();
    // The summary is up and waits for its OK.
    bool Waiting() const { return _waiting; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnWillShow() override;
    void Update() override;
    bool ReceivesFrameCallbacks() const override { return true; }

private:
    bool _waiting = false;
};

} // namespace Game
