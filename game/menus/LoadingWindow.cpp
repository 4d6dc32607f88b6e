/*
 * Runs the waiting screen before a race, entered in one of two ways. ShowMatching puts up cards in
 * their matching state and lets Update poll the match system until the opponents are there;
 * ShowRaceInfo starts with opponents already known. Both use the same pooled cards and progress
 * bar and end in the same timed stage in UpdateRaceInfo. After matching, MatchedIntro fills the
 * cards one by one. OnDisable stops the intro, clears the stage flags and returns the cards.
 */
#include "game/menus/LoadingWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/pools/PrefabPool.h"
#include "game/menus/MatchPlayerCard.h"
#include "game/menus/UIProgressBar.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/sound/VibrationManager.h"

#include <algorithm>
#include <random>

namespace Game {

ENGINE_REFLECT_BASES(LoadingWindow, "Game.LoadingWindow", BASES(Vantrel::UI::HudWindow), FIELD(raceInfo),
                     FIELD(opponents), FIELD(playerCard), FIELD(matchPlayerWidget), FIELD(tipHolder),
                     FIELD(tipLabel), FIELD(tipsCount), FIELD(progressBar), FIELD(progressLabel),
                     FIELD(matchingDuration), FIELD(matchedDuration), FIELD(showingDuration));

namespace {
Vantrel::UI::IUIService* WindowService() {
    return Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
}

void SetObjectActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
} // namespace

LoadingWindow* LoadingWindow::Find() {
    auto* ui = WindowService();
    // Also null when the window under that key is of another type.
    return ui ? dynamic_cast<LoadingWindow*>(ui->GetWindow(WindowKey)) : nullptr;
}

double LoadingWindow::Now() {
    // Real time, so the stages go on even when game time is slowed or stopped.
    return Engine::Time::realtimeSinceStartupAsDouble();
}

float LoadingWindow::Progress() const {
    return progressBar ? progressBar->fillValue : 0.0f;
}

void LoadingWindow::SetProgress(std::string_view key, float progress) {
    _progressKey = key;
    if (progressBar) progressBar->UpdateFill(progress, false, 0.0f);
    if (progressLabel) progressLabel->SetText(_progressKey);
}

void LoadingWindow::Show(std::string_view progressKey, float progress) {
    Window::Show();
    if (auto* ui = WindowService()) ui->ShowWindow("MenuBg");
    SetProgress(progressKey, progress);
}

void LoadingWindow::Hide(bool success) {
    Window::Hide();
    // Only a successful end fills the bar; otherwise it stays where it was.
    if (success) SetProgress("FINISHED", 1.0f);
}

void LoadingWindow::ReleaseCards() {
    PrefabPool<MatchPlayerCard>::Release(_playerCards);
}

// Takes `count` opponents' cards from the pool, each with its data hidden and shown.
void LoadingWindow::ShowCards(std::size_t count) {
    if (playerCard) playerCard->SetPlayer();
    // Cards of an earlier showing go back before new ones are taken, because later loops pair
    // _playerCards with the opponents by index.
    ReleaseCards();
    for (std::size_t i = 0; i < count; ++i) {
        Engine::Ref<MatchPlayerCard> card =
            PrefabPool<MatchPlayerCard>::Get(matchPlayerWidget.get(), opponents.get(), &_playerCards);
        // When the pool gives no card, the window carries on with those it has.
        if (!card) break;
        card->HideData();
        card->Show();
    }
    SetObjectActive(raceInfo, true);
    // The tip is shown with up to three opponents; from four on it is hidden.
    SetObjectActive(tipHolder, count < 4);
}

void LoadingWindow::ShowMatching(int count) {
    // A call while the window is up is ignored, as it would restart the clock and replace the
    // cards in use.
    if (IsShowing() || IsVisible()) return;
    Show("MATCHING_PLAYERS", 0.2f);
    // A negative count is raised to 0 first; cast directly to size_t, -1 would become a huge
    // number of cards.
    ShowCards(static_cast<std::size_t>(std::max(count, 0)));
    for (const Engine::Ref<MatchPlayerCard>& card : _playerCards)
        card->SetMatching();
    _showingMatching = true;
    _matchingShowTime = Now();
}

void LoadingWindow::ShowRaceInfo(const std::vector<RaceGhost>& ghosts) {
    if (IsShowing() || IsVisible()) return;
    Show("LOADING", 0.4f);
    ShowCards(ghosts.size());
    // Loops over the cards, not the opponents, since the pool may have given fewer. ShowCards asks
    // for no more than ghosts.size() cards, which keeps ghosts[i] in range.
    for (std::size_t i = 0; i < _playerCards.size(); ++i)
        _playerCards[i]->SetData(ghosts[i]);
    _showingRaceInfo = true;
    _raceInfoShowTime = Now();
}

void LoadingWindow::OnEnable() {
    HudWindow::OnEnable();
    // The tips draw from their own numbers, so showing the window never moves a race's seeded ones.
    static Engine::Random::Generator tips(static_cast<int>(std::random_device{}()));
    // A tips count of 0 or less is treated as 1, giving the bounds 1 and 2; a count of 5 gives 1
    // and 6.
    const int tip = tips.Range(1, std::max(tipsCount, 1) + 1);
    if (tipLabel) tipLabel->SetText(std::string(TipsLocPrefix) + std::to_string(tip));
}

void LoadingWindow::OnDisable() {
    HudWindow::OnDisable();
    if (_intro.IsValid()) StopRoutine(_intro);
    _intro = {};
    SetObjectActive(raceInfo, false);
    // Left set, these flags would let UpdateRaceInfo go on timing a stage of the previous showing.
    _showingMatching = false;
    _showingRaceInfo = false;
    ReleaseCards();
}

void LoadingWindow::Update() {
    HudWindow::Update();
    UpdateRaceInfo();
}

void LoadingWindow::UpdateRaceInfo() {
    const double now = Now();
    // Needs both the opponents and the minimum time: with a matchingDuration of 3, a list that
    // arrives after 1 s waits until 3 s have passed, and one that arrives after 5 s is taken at
    // the next update.
    if (_showingMatching && MatchSystem::CurrentGhosts() && now - _matchingShowTime > matchingDuration) {
        if (_intro.IsValid()) StopRoutine(_intro);
        _intro = StartRoutine(MatchedIntro());
        // Swapping the flags makes this branch run once per matching and hands over to the timed
        // stage, whose clock starts at this moment.
        _showingMatching = false;
        _showingRaceInfo = true;
        SetObjectActive(raceInfo, true);
        SetProgress("MATCHED", 0.4f);
        _raceInfoShowTime = now;
        VibrationManager::Haptic(VibrationManager::HapticTypes::Success);
        if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::StartRace);
        return;
    }
    if (!_showingRaceInfo) return;
    if (now - _raceInfoShowTime < matchedDuration) {
        // The check keeps a bar already at 0.8 or beyond from being set again each frame or pulled
        // back. Between matchedDuration and showingDuration nothing changes, and after that only
        // the timing ends; the window stays up until it is hidden.
        if (Progress() < 0.8f) SetProgress("LOADING_TRACK", 0.8f);
    } else if (now - _raceInfoShowTime > showingDuration) {
        _showingRaceInfo = false;
    }
}

Engine::Routine LoadingWindow::MatchedIntro() {
    // The intro keeps the list it started with, and its own handles on the cards: a card released (the
    // window hidden) meanwhile reads as gone and is never filled.
    const std::shared_ptr<const std::vector<RaceGhost>> ghosts = MatchSystem::CurrentGhosts();
    if (!ghosts) co_return;
    const std::vector<Engine::Ref<MatchPlayerCard>> cards = _playerCards;
    for (std::size_t k = 0; k < cards.size(); ++k) {
        if (!cards[k]) continue;
        // With five cards and three opponents, cards 0 to 2 are emptied and shown, and cards 3 and
        // 4 are hidden.
        if (k < ghosts->size()) {
            cards[k]->HideData();
            cards[k]->Show();
        } else {
            cards[k]->Hide();
        }
    }
    co_yield Engine::Wait::NextFrame();
    for (std::size_t i = 0; i < cards.size() && i < ghosts->size(); ++i) {
        // Checked again for each card, because the window can be switched off during the wait.
        if (!isActiveAndEnabled()) co_return;
        const Engine::Ref<MatchPlayerCard>& card = cards[i];
        // Released cards and those hidden above are skipped without a pause; each filled card is
        // followed by 0.1 real seconds, so four opponents take about 0.4 s.
        if (!card || !card->gameObject()->activeSelf()) continue;
        card->SetData((*ghosts)[i]);
        card->ShowData(true);
        co_yield Engine::Wait::SecondsRealtime(0.1);
    }
}

} // namespace Game
