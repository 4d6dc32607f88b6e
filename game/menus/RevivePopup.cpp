/*
 * Runs a timed offer that ends in exactly one of two ways, a revive or a lost race. ShowPopup
 * pauses the game and starts the countdown, and Update, the accept button or the cancel button
 * finishes it. The offering flag is the shared gate: each of them does nothing unless an offer is
 * open.
 */
#include "game/menus/RevivePopup.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/RaceFlow.h"
#include "game/core/GameMode.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/ShopSystem.h"

#include <cmath>
#include <string>

namespace Game {

ENGINE_REFLECT_BASES(RevivePopup, "Game.RevivePopup", BASES(Vantrel::UI::ModalWindow), FIELD(secondsLabel),
                     FIELD(priceLabel), FIELD(okButton), FIELD(cancelButton));

namespace {

constexpr std::string_view WindowKey = "RevivePopup";

Vantrel::UI::IUIService* UI() {
    return Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
}

void EndRaceAsLost() {
    RaceFlow::EndRace(false, 0.0f, CameraType::Static);
}

} // namespace

RevivePopup* RevivePopup::Instance() {
    static Engine::Ref<RevivePopup> instance;
    // An empty result is not kept: a call made before the window exists looks it up again next
    // time.
    if (!instance)
        if (Vantrel::UI::IUIService* ui = UI()) instance = dynamic_cast<RevivePopup*>(ui->GetWindow(WindowKey));
    return instance.get();
}

int RevivePopup::Price() {
    return ChapterSystem::LatestChapter()->id < 1 ? 0 : ChapterSystem::Config().reviveGems;
}

void RevivePopup::Awake() {
    ModalWindow::Awake();
    if (okButton) okButton->onClick.Add(Engine::Delegate<void()>(this, &RevivePopup::OnOkClick));
    if (cancelButton) cancelButton->onClick.Add(Engine::Delegate<void()>(this, &RevivePopup::OnCancelClick));
}

void RevivePopup::ShowDelayed(float delay) {
    // A second call replaces the pending one, so the delay starts over and only one offer comes.
    CancelInvoke("Show");
    Invoke("Show", [this] { ShowPopup(); }, delay);
}

void RevivePopup::ShowPopup() {
    const int price = Price();
    // This exit lies before the pause, so no time scale has to be restored.
    if (!ShopSystem::HaveEnough(CurrencyType::Gem, static_cast<float>(price))) {
        EndRaceAsLost();
        return;
    }
    RaceFlow::SetTimeScalePaused(true, 0.0f);
    if (priceLabel) ShopSystem::FormatCurrency(*priceLabel, price, false, true);
    lastSeconds = 0;
    restSeconds = OfferSeconds;
    _offering = true;
    if (Vantrel::UI::IUIService* ui = UI()) ui->ShowWindow(key);
}

void RevivePopup::Update() {
    if (!_offering) return;
    // Scaled time stands still during the pause, so the countdown needs the unscaled one.
    restSeconds -= Engine::Time::unscaledDeltaTime();
    if (restSeconds <= 0.0f) {
        OnCancelClick();
        return;
    }
    // Rounded down: 5.9 s left shows 5, and the last second shows 0. The label is rewritten only
    // when this number changes.
    const int seconds = std::max(0, static_cast<int>(std::floor(restSeconds)));
    if (seconds == lastSeconds) return;
    if (secondsLabel) secondsLabel->SetTextDirectly(std::to_string(seconds));
    lastSeconds = seconds;
}

void RevivePopup::OnOkClick() {
    if (!_offering) return;
    // Closing first clears the flag, so a second press cannot pay twice, and lifts the pause
    // before the race goes on or ends.
    Close();
    const int price = Price();
    // The revive is granted only once it has been paid for.
    if (price > 0 && !ShopSystem::TakeCurrency(CurrencyType::Gem, price, GameMode::Chapter)) {
        EndRaceAsLost();
        return;
    }
    RaceFlow::Revive();
}

void RevivePopup::OnCancelClick() {
    if (!_offering) return;
    Close();
    EndRaceAsLost();
}

void RevivePopup::Close() {
    _offering = false;
    if (Vantrel::UI::IUIService* ui = UI()) ui->HideWindow(key);
    RaceFlow::SetTimeScalePaused(false, 0.0f);
}

} // namespace Game
