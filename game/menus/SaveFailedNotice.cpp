/*
 * Shows a failed save to the player once, then counts unscaled time and hides itself, so it also
 * goes away while the game is paused.
 */
#include "game/menus/SaveFailedNotice.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/core/storage/Storage.h"

namespace Game {

ENGINE_REFLECT_BASES(SaveFailedNotice, "Game.SaveFailedNotice", BASES(Vantrel::UI::HudWindow),
                     FIELD(messageLabel), FIELD(showSeconds));

SaveFailedNotice* SaveFailedNotice::Instance() {
    return FindWindow<SaveFailedNotice>(WindowKey);
}

void SaveFailedNotice::ShowIfSaveFailed() {
    if (s_shown || !Tamsol::Storage::Storage::SaveFailed()) return;
    SaveFailedNotice* notice = Instance();
    if (notice == nullptr) return;
    // Marked only once a window was found; until then each call tries again.
    s_shown = true;
    notice->Show();
}

void SaveFailedNotice::OnWillShow() {
    HudWindow::OnWillShow();
    // Each showing starts a full count.
    _shownFor = 0.0f;
    _timing = true;
    if (messageLabel) messageLabel->SetText(std::string(TextKey));
}

void SaveFailedNotice::Update() {
    HudWindow::Update();
    if (!_timing) return;
    _shownFor += Engine::Time::unscaledDeltaTime();
    if (_shownFor < showSeconds) return;
    // Cleared before hiding, so Hide is called once per showing.
    _timing = false;
    Hide();
}

} // namespace Game
