/*
 * Shows the result of a league cycle in a timed sequence and flies the rewards to the counters
 * when it closes. League reaches it through a hook that calls Show, which stores the place and
 * reward before it asks the UI service for the window. OnWillShow hides the parts, OnShown starts
 * the Animate routine that reveals them, and OnWillHide stops that routine, starts the flights and
 * clears the stored reward. The close button stays off until the reveal has ended.
 */
#include "game/menus/LeaguePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/UIManager.h"
#include "game/race/hud/AlphaTip.h"
#include "game/race/sound/SoundManager.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(LeaguePopup, "Game.LeaguePopup", BASES(Vantrel::UI::ModalWindow), FIELD(title), FIELD(rewards),
                     FIELD(coinsReward), FIELD(gemsReward), FIELD(normalKeyReward), FIELD(superKeyReward),
                     FIELD(position), FIELD(tier), FIELD(tierTip), FIELD(coinsIcon), FIELD(gemsIcon),
                     FIELD(normalKeyIcon), FIELD(superKeyIcon), FIELD(coinsAmount), FIELD(gemsAmount),
                     FIELD(closeBtn));

namespace {

// Text joined stepwise: GCC 12 at -O3 misreads a literal added to a temporary string as an overlap.
std::string JoinedOnPopup(std::string head, const std::string& tail) {
    head += tail;
    return head;
}

Vantrel::UI::IUIService* LeaguePopupUI() {
    return Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
}

void PlayLeagueSound(SoundManager::Sound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound);
}

// Filled during static initialisation, so League can open the popup through the hook without
// knowing this window. When the popup cannot be found the call is dropped.
[[maybe_unused]] const bool kLeaguePopupHooksFilled = [] {
    League::ShowLeaguePopup = [](int place, const League::Reward& reward) {
        if (LeaguePopup* popup = LeaguePopup::Instance()) popup->Show(place, reward);
    };
    return true;
}();

} // namespace

LeaguePopup* LeaguePopup::Instance() {
    static Engine::Ref<LeaguePopup> instance;
    // A failed lookup is not kept: the next call asks the service again. A window of another type
    // under this key counts as none.
    if (!instance)
        if (Vantrel::UI::IUIService* ui = LeaguePopupUI()) instance = dynamic_cast<LeaguePopup*>(ui->GetWindow(Key));
    return instance.get();
}

void LeaguePopup::Awake() {
    ModalWindow::Awake();
    if (closeBtn) closeBtn->onClick.Add(Engine::Delegate<void()>(this, &LeaguePopup::OnCloseClick));
}

void LeaguePopup::Show(int place, const League::Reward& reward) {
    // Stored before ShowWindow, because the reveal and the closing read them from the members.
    _reward = reward;
    _position = place;
    if (tierTip) {
        // Tiers count from zero: with five tiers, tier 4 is the top, since 4 + 1 equals
        // tiersCount.
        const League& config = League::Config();
        // The promotion is already applied: the top tier reached says so, not that it promoted.
        const char* outcome = League::CurrentTier() + 1 == config.tiersCount ? "LEAGUE_REACHED_TOP"
                              : reward.promote                              ? "LEAGUE_PROMOTED"
                                                                            : "LEAGUE_STAY";
        tierTip->SetText(outcome);
    }
    if (Vantrel::UI::IUIService* ui = LeaguePopupUI()) ui->ShowWindow(key);
    UIManager::SetCurrentPopup(PopupType::LeagueEnds);
}

void LeaguePopup::OnCloseClick() {
    if (Vantrel::UI::IUIService* ui = LeaguePopupUI()) ui->HideWindow(key);
}

void LeaguePopup::OnWillShow() {
    ModalWindow::OnWillShow();
    // The same window instance is reused, so what an earlier reveal left visible has to be hidden
    // again.
    _revealed = false;
    for (const Engine::Ref<AlphaAnim>* part : {&title, &rewards, &coinsReward, &gemsReward, &normalKeyReward, &superKeyReward})
        if (*part) (*part)->SetActive(false, true);
    if (position) position->Hide(true);
    if (tier) tier->Hide(true);
    if (closeBtn) closeBtn->SetInteractable(false);
}

void LeaguePopup::OnShown() {
    ModalWindow::OnShown();
    // Stopped first so that two reveals never run side by side.
    StopRoutine("Animate");
    StartRoutine("Animate", Animate());
}

// A reward that is not part of the band costs no wait. Coins and a normal key, for example, take
// 0.85 + 0.4 + 0.8 + 0.8 = 2.85 seconds before the popup can be closed with its button.
Engine::Routine LeaguePopup::Animate() {
    if (title) title->SetActive(true, false);
    PlayLeagueSound(SoundManager::Sound::Achievement);
    co_yield Engine::Wait::SecondsRealtime(TitleSeconds);
    if (position) position->ShowText(std::to_string(_position), 0.0f);
    if (tier) tier->Show(JoinedOnPopup("TIER_", std::to_string(League::CurrentTier())), 0.0f);
    co_yield Engine::Wait::SecondsRealtime(PositionSeconds);
    if (rewards) rewards->SetActive(true, false);
    // One copy serves the rest of the reveal; a window opened without a stored reward gets a
    // default one.
    const League::Reward reward = _reward.value_or(League::Reward{});
    if (reward.coins >= 1) {
        if (coinsReward) coinsReward->SetActive(true, false);
        if (coinsAmount) coinsAmount->AnimateFromTo(0.0f, static_cast<float>(reward.coins), 0.0f, true);
        co_yield Engine::Wait::SecondsRealtime(RewardSeconds);
    }
    if (reward.gems > 0) {
        if (gemsReward) gemsReward->SetActive(true, false);
        if (gemsAmount) gemsAmount->AnimateFromTo(0.0f, static_cast<float>(reward.gems), 0.0f, true);
        co_yield Engine::Wait::SecondsRealtime(RewardSeconds);
    }
    if (reward.normalKey) {
        if (normalKeyReward) normalKeyReward->SetActive(true, false);
        PlayLeagueSound(SoundManager::Sound::CardFly);
        co_yield Engine::Wait::SecondsRealtime(RewardSeconds);
    }
    if (reward.superKey) {
        if (superKeyReward) superKeyReward->SetActive(true, false);
        PlayLeagueSound(SoundManager::Sound::CardFly);
        co_yield Engine::Wait::SecondsRealtime(RewardSeconds);
    }
    if (closeBtn) closeBtn->SetInteractable(true);
    _revealed = true;
}

void LeaguePopup::OnWillHide() {
    ModalWindow::OnWillHide();
    // Ends a reveal that is still running when the window is hidden some other way than by its
    // button.
    StopRoutine("Animate");
    if (_reward) {
        const League::Reward reward = *_reward;
        if (reward.coins > 0) {
            PlayLeagueSound(SoundManager::Sound::Coins);
            UIRequests::FlyCounter(CounterType::Coins, reward.coins, 0.0f, coinsIcon.get(), nullptr,
                                   [] { UIRequests::UpdateCoins(); });
        }
        if (reward.gems > 0) {
            PlayLeagueSound(SoundManager::Sound::Gems);
            UIRequests::FlyCounter(CounterType::Gems, reward.gems, 0.0f, gemsIcon.get(), nullptr,
                                   [] { UIRequests::UpdateGems(); });
        }
        if (reward.normalKey) UIRequests::FlyCounter(CounterType::NormalKeys, 1, 0.0f, normalKeyIcon.get(), nullptr, nullptr);
        if (reward.superKey) UIRequests::FlyCounter(CounterType::SuperKeys, 1, 0.0f, superKeyIcon.get(), nullptr, nullptr);
    }
    UIManager::SetCurrentPopup(PopupType::None);
    // Cleared once the flights have started, so hiding the window again does not fly the same
    // reward twice.
    _reward.reset();
}

} // namespace Game
