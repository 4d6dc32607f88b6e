/*
 * Shows a finished level's result in two stages. ShowResult sets everything that is fixed at once,
 * hides the stars, rewards and buttons, and starts PlayAnimation, which brings them back step by
 * step. If the panel is inactive at that time, the start is left to OnEnable through a pending
 * flag. The button handlers then either leave for a race or confirm the rewards, which one showing
 * does only once.
 */
#include "game/menus/LevelSummary.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/core/RaceFlow.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/menus/LevelGoalWidget.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/SummaryPanels.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/LevelSystem.h"
#include "game/race/sound/SoundManager.h"

namespace Game {

ENGINE_REFLECT_BASES(LevelSummary, "Game.LevelSummary", BASES(Engine::Component), FIELD(titleSuccess),
                     FIELD(titleFail), FIELD(fullStarCenter), FIELD(fullStarLeft), FIELD(fullStarRight),
                     FIELD(goalWidgets), FIELD(rewards), FIELD(expsReward), FIELD(expsIcon), FIELD(expsAmount),
                     FIELD(coinsReward), FIELD(coinsIcon), FIELD(coinsAmount), FIELD(buttons), FIELD(playbackBtn),
                     FIELD(restartBtn), FIELD(okBtn));

using namespace SummaryPanels;

namespace {
constexpr const char* RevealRoutine = "PlayAnimation";

void HideStar(const Engine::Ref<Engine::Animation>& star) {
    if (star) star->gameObject()->SetActive(false);
}
void PlayStar(const Engine::Ref<Engine::Animation>& star, SoundManager::Sound sound) {
    if (star) {
        star->gameObject()->SetActive(true);
        star->Play();
    }
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound);
}
} // namespace

void LevelSummary::Awake() {
    // Guards against binding the buttons twice, which would run each handler twice per click.
    if (_listening) return;
    _listening = true;
    Bind(playbackBtn, [this] { OnPlaybackClick(); });
    Bind(restartBtn, [this] { OnRestartClick(); });
    Bind(okBtn, [this] { OnOkClick(); });
}

void LevelSummary::ShowResult() {
    const auto summary = LevelSystem::SummaryData();
    const auto level = LevelSystem::CurrentLevel();
    // A missing summary counts as a failed level, here and in PlayAnimation.
    const bool success = summary && summary->result == GameResult::Win;
    ShowPanelPart(titleSuccess, success);
    ShowPanelPart(titleFail, !success);
    ShowPanelPart(playbackBtn, !RaceFlow::GameCanceledByUser());
    ShowPanelPart(restartBtn, !ExpSystem::NewLevelReached());
    // The big stars may still be on from an earlier result, so they go off before the reveal
    // lights them again.
    HideStar(fullStarCenter);
    HideStar(fullStarLeft);
    HideStar(fullStarRight);
    for (std::size_t i = 0; i < goalWidgets.size(); ++i) {
        LevelGoalWidget* row = goalWidgets[i].get();
        if (!row) continue;
        const bool has = level && i < level->goals.size();
        row->gameObject()->SetActive(has);
        if (!has) continue;
        const LevelGoal& goal = level->goals[i];
        const std::vector<bool>& stored = level->GoalStates();
        // SetData writes the texts and a star from the stored states; the two calls after it
        // replace that star with this run's result. A goal earned in an earlier run but missed in
        // this one therefore shows the empty star, and a failed run shows no full stars at all.
        row->SetData(goal, i < stored.size() && stored[i]);
        const bool earned = success && goal.Succeeded();
        ShowPanelPart(row->star, earned);
        ShowPanelPart(row->emptyStar, !earned);
    }
    ShowAtOnce(rewards, false);
    ShowAtOnce(expsReward, false);
    ShowAtOnce(coinsReward, false);
    ShowAtOnce(buttons, false);
    _buttonsShown = false;
    _confirmed = false;
    // Stopping first keeps a repeated ShowResult from leaving two reveals running over the same
    // parts.
    StopRoutine(RevealRoutine);
    _revealPending = !gameObject()->activeInHierarchy();
    if (!_revealPending) StartRoutine(RevealRoutine, PlayAnimation());
}

void LevelSummary::OnEnable() {
    if (!_revealPending) return;
    // Cleared before the start, so switching the panel off and on again does not replay the
    // reveal.
    _revealPending = false;
    StartRoutine(RevealRoutine, PlayAnimation());
}

// Each star or reward adds its own wait, and absent ones add none. With 2 stars, 50 experience and
// no coins, the stars light at 0.4 and 0.8 s, the win plays at 1.2 s, the experience counts up a
// frame later, and the buttons come about 0.8 s after that.
Engine::Routine LevelSummary::PlayAnimation() {
    const auto summary = LevelSystem::SummaryData();
    const int stars = summary ? summary->stars : 0;
    const int exps = summary ? summary->rewardExps : 0;
    const int coins = summary ? summary->rewardCoins : 0;
    co_yield Engine::Wait::SecondsRealtime(StarAnimationDelay);
    // A failed level skips stars and rewards and goes straight to the buttons after the first
    // wait.
    if (!summary || summary->result != GameResult::Win) {
        PlayWin(false);
        FadeIn(buttons);
        _buttonsShown = true;
        co_return;
    }
    if (stars >= 1) {
        PlayStar(fullStarCenter, SoundManager::Sound::Star1);
        co_yield Engine::Wait::SecondsRealtime(StarAnimationDelay);
    }
    if (stars >= 2) {
        PlayStar(fullStarLeft, SoundManager::Sound::Star2);
        co_yield Engine::Wait::SecondsRealtime(StarAnimationDelay);
    }
    if (stars >= 3) {
        PlayStar(fullStarRight, SoundManager::Sound::Star3);
        co_yield Engine::Wait::SecondsRealtime(StarAnimationDelay);
    }
    PlayWin(true);
    // The shared rewards block must fade in for either reward, and stays hidden when both are
    // zero.
    if (exps > 0 || coins > 0) FadeIn(rewards);
    co_yield Engine::Wait::NextFrame();
    if (exps > 0) {
        FadeIn(expsReward);
        if (expsAmount) expsAmount->AnimateFromTo(0.0f, static_cast<float>(exps), 0.0f, true);
        co_yield Engine::Wait::SecondsRealtime(RewardAnimationDelay);
    }
    if (coins > 0) {
        FadeIn(coinsReward);
        if (coinsAmount) coinsAmount->AnimateFromTo(0.0f, static_cast<float>(coins), 0.0f, true);
        co_yield Engine::Wait::SecondsRealtime(RewardAnimationDelay);
    }
    FadeIn(buttons);
    _buttonsShown = true;
}

void LevelSummary::OnPlaybackClick() {
    LeaveForRace();
    RaceFlow::Playback();
}

void LevelSummary::OnRestartClick() {
    LeaveForRace();
    RaceFlow::Restart();
}

void LevelSummary::OnOkClick() {
    // A second click would confirm the same rewards again; the flag holds until the next
    // ShowResult.
    if (_confirmed) return;
    _confirmed = true;
    const auto summary = LevelSystem::SummaryData();
    Confirm(summary ? summary->rewardExps : 0, summary ? summary->rewardCoins : 0, 0, expsIcon.get(),
            coinsIcon.get(), nullptr);
}

} // namespace Game
