#pragma once
// The revive offer of a chapter race: shown once per race when the player car's health first reaches
// 0, free until the first chapter has been won and otherwise for the configured gems, with 6 s of real
// time to accept while the game is held at time scale 0. Accepting pays and revives; declining or
// letting the time run out ends the race as lost.
#include "engine/core/Object.h"
#include "framework/ui/ModalWindow.h"

namespace Engine {
class Button;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class RevivePopup final : public Vantrel::UI::ModalWindow {
public:
    static constexpr float OfferSeconds = 6.0f;

    Engine::Ref<Vantrel::UI::Label> secondsLabel; // whole seconds left to accept
    Engine::Ref<Vantrel::UI::Label> priceLabel;   // the price, or the free wording
    int lastSeconds = 0;                          // the number last written to secondsLabel
    float restSeconds = 0.0f;                     // real seconds left to accept
    Engine::Ref<Engine::Button> okButton;         // accepts
    Engine::Ref<Engine::Button> cancelButton;     // declines

    // The window "RevivePopup" of the UI service, fetched once and kept; null when there is none.
    static RevivePopup* Instance();
    // The price of a revive now: 0 until the first chapter has been won, else the configured gems.
    static int Price();

    // Shows the offer after `delay` seconds of game time.
    void ShowDelayed(float delay);
    // Makes the offer when the player has the price; otherwise ends the race as lost at once.
    void ShowPopup();
    // Accept: pays, then revives; a payment that fails declines instead.
    void OnOkClick();
    // Decline or timeout: ends the race as lost.
    void OnCancelClick();
    // The offer is shown and waits for an answer.
    bool Offering() const { return _offering; }

protected:
    void Awake() override;
    void Update() override; // counts the offer's time down
    bool ReceivesFrameCallbacks() const override { return true; }

private:
    // Hides the window and lets the game run again.
    void Close();

    bool _offering = false;
};

} // namespace Game
