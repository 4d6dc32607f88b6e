/*
 * Gives the summary panels null-tolerant helpers and the two ways out of the summary. LeaveForRace
 * only hides the window, while Confirm also starts the reward flights and ends the race through
 * RaceFlow. The panels hold no state here; services and windows are looked up at the moment of
 * use.
 */
#include "game/menus/SummaryPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "game/core/RaceFlow.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/menus/CounterAnimation.h"
#include "game/menus/LobbyWindow.h"
#include "game/menus/TopMenu.h"
#include "game/race/sound/SoundManager.h"

#include <cstdlib>
#include <utility>

namespace Game::SummaryPanels {

void ShowAtOnce(const Engine::Ref<AlphaAnim>& group, bool shown) {
    if (group) group->SetActiveImmediately(shown, true);
}

void FadeIn(const Engine::Ref<AlphaAnim>& group) {
    if (group) group->SetActive(true, false);
}

void ShowPanelPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Adds to the button's listeners and doesn't replace them, so binding the same button twice makes
// one click run both callbacks.
bool Bind(const Engine::Ref<Engine::GameObject>& object, std::function<void()> onClick) {
    if (!object) return false;
    auto* button = object->GetComponent<Engine::Button>();
    if (!button) return false;
    button->onClick.Add(std::move(onClick));
    return true;
}

namespace {
void Play(SoundManager::Sound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound);
}
// A missing icon becomes a null transform, which is handed on to the counter animation as it is.
Engine::Transform* TransformOf(Engine::GameObject* object) {
    return object ? object->transform() : nullptr;
}
} // namespace

void LeaveForRace() {
    if (auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>()) ui->HideWindow("RaceSummary");
}

void PlayWin(bool won) {
    Play(won ? SoundManager::Sound::Win : SoundManager::Sound::Loss);
}

// Each reward is handled on its own: Confirm(20, 0, -5) plays the experience sound and flight,
// skips the coins and flies -5 cups without a sound. The callbacks look up the top bar or the
// lobby only when they run, because either may be gone by then.
void Confirm(int exps, int coins, int cups, Engine::GameObject* expsIcon, Engine::GameObject* coinsIcon,
             Engine::GameObject* cupsIcon) {
    if (exps > 0) {
        Play(SoundManager::Sound::Exps);
        CounterAnimation::Play(CounterType::Exps, exps, TransformOf(expsIcon), [] {
            if (TopMenu* bar = TopMenu::Instance()) bar->UpdateExps();
        });
    }
    if (coins > 0) {
        Play(SoundManager::Sound::Coins);
        CounterAnimation::Play(CounterType::Coins, coins, TransformOf(coinsIcon), [] {
            if (TopMenu* bar = TopMenu::Instance()) bar->UpdateCoins();
        });
    }
    // Cups can also be lost, so negative amounts count here, unlike experience and coins.
    if (cups != 0)
        CounterAnimation::Play(CounterType::Cups, cups, TransformOf(cupsIcon), [] {
            if (LobbyWindow* lobby = LobbyWindow::Instance()) lobby->UpdateCups();
        });
    // Hiding the window and ending the race stand outside the callbacks, so neither depends on a
    // flight being finished.
    if (auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>()) ui->HideWindow("RaceSummary");
    RaceFlow::PostGameOver();
}

} // namespace Game::SummaryPanels
