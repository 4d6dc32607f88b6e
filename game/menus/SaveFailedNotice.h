#pragma once
// A short notice over everything else that the game's progress could not be saved: it shows once, at
// the first save of the run that could not be written (or as soon as the window exists, when that save
// came first), and goes by itself after a few seconds of real time.
#include "engine/core/Object.h"
#include "framework/ui/HudWindow.h"

#include <string_view>

namespace Vantrel::UI {
class Label;
}

namespace Game {

class SaveFailedNotice final : public Vantrel::UI::HudWindow {
public:
    static constexpr std::string_view WindowKey = "SaveFailedNotice";
    static constexpr std::string_view TextKey = "SAVE_FAILED_NOTICE";

    Engine::Ref<Vantrel::UI::Label> messageLabel;
    // Real seconds the notice stays on screen.
    float showSeconds = 4.0f;

    // The window "SaveFailedNotice" of the UI service; null when there is none.
    static SaveFailedNotice* Instance();
    // Shows the notice when a save has failed and it has not been shown yet (and the window is
    // there); cheap enough for every frame.
    static void ShowIfSaveFailed();

protected:
    void OnWillShow() override;
    void Update() override;
    bool ReceivesFrameCallbacks() const override { return true; }

private:
    static inline bool s_shown = false; // once a run
    float _shownFor = 0.0f;
    bool _timing = false; // on screen and counting down
};

} // namespace Game
