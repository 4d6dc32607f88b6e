/*
 * Fills the panel from ChapterSystem's summary and then reveals it step by step. ShowResult sets
 * the texts, hides the animated groups and resets the flags, then starts PlayAnimation, or leaves
 * _revealPending for OnEnable when the panel is inactive. PlayAnimation reads the summary again
 * and fades the groups in, ending with the buttons. The button handlers either leave for a
 * playback or another race, or confirm the rewards once per ShowResult.
 */
#include "game/menus/ChapterSummary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/ui/Label.h"
#include "game/core/RaceFlow.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/SummaryPanels.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/vehicles/PlayerCar.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(ChapterSummary, "Game.ChapterSummary", BASES(Engine::Component), FIELD(titleSuccess),
                     FIELD(titleFail), FIELD(damagedLabel), FIELD(timeoutLabel), FIELD(quitedLabel), FIELD(damagedTip),
                     FIELD(timeoutTip), FIELD(result), FIELD(stageLabel), FIELD(totalStageLabel), FIELD(rewards),
                     FIELD(expsReward), FIELD(coinsReward), FIELD(buttons), FIELD(expsIcon), FIELD(coinsIcon),
                     FIELD(expsAmount), FIELD(coinsAmount), FIELD(playbackBtn), FIELD(restartBtn), FIELD(okBtn));

using namespace SummaryPanels;

namespace {
constexpr const char* RevealRoutine = "PlayAnimation";
}

void ChapterSummary::Awake() {
    // The listeners are bound once even if Awake runs again; a second binding would run each
    // handler twice per click.
    if (_listening) return;
    _listening = true;
    Bind(playbackBtn, [this] { OnPlaybackClick(); });
    Bind(restartBtn, [this] { OnRestartClick(); });
    Bind(okBtn, [this] { OnOkClick(); });
}

void ChapterSummary::ShowResult() {
    const auto summary = ChapterSystem::SummaryData();
    // No summary counts as a failure, with 0 stages and no rewards.
    const bool success = summary && summary->result == GameResult::Win;
    ShowPanelPart(titleSuccess, success);
    ShowPanelPart(titleFail, !success);
    ShowAtOnce(result, false);
    bool quit = false, damaged = false, timeout = false;
    if (!success) {
        // One reason is chosen, in this order: quit, wrecked, out of time. A failed race with 0 HP
        // shows the damage texts; with 35 HP left, or no car to ask, it shows the timeout ones.
        if (RaceFlow::GameCanceledByUser()) {
            quit = true;
        } else {
            const PlayerCar* car = PlayerCar::Instance();
            damaged = car && car->CurrentHp() <= 0.0f;
            timeout = !damaged;
        }
    }
    ShowPanelPart(quitedLabel, quit);
    ShowPanelPart(damagedLabel, damaged);
    ShowPanelPart(damagedTip, damaged);
    ShowPanelPart(timeoutLabel, timeout);
    ShowPanelPart(timeoutTip, timeout);
    if (stageLabel) stageLabel->SetTextDirectly(std::to_string(summary ? summary->reachedStages : 0));
    if (totalStageLabel) totalStageLabel->SetParameters(std::to_string(summary ? summary->totalStages : 0));
    ShowAtOnce(rewards, false);
    ShowAtOnce(expsReward, false);
    ShowAtOnce(coinsReward, false);
    ShowAtOnce(buttons, false);
    // A quit race has nothing worth replaying; a new level is announced in the menu before racing on.
    ShowPanelPart(playbackBtn, !RaceFlow::GameCanceledByUser());
    ShowPanelPart(restartBtn, !ExpSystem::NewLevelReached());
    _buttonsShown = false;
    _confirmed = false;
    // A reveal still running from an earlier call would go on fading in the groups that were just
    // hidden, so it is stopped first.
    StopRoutine(RevealRoutine);
    _revealPending = !gameObject()->activeInHierarchy();
    if (!_revealPending) StartRoutine(RevealRoutine, PlayAnimation());
}

void ChapterSummary::OnEnable() {
    if (!_revealPending) return;
    _revealPending = false;
    StartRoutine(RevealRoutine, PlayAnimation());
}

Engine::Routine ChapterSummary::PlayAnimation() {
    const auto summary = ChapterSystem::SummaryData();
    const int exps = summary ? summary->rewardExps : 0;
    const int coins = summary ? summary->rewardCoins : 0;
    const bool success = summary && summary->result == GameResult::Win;
    co_yield Engine::Wait::SecondsRealtime(ResultAnimationDelay);
    FadeIn(result);
    PlayWin(success);
    co_yield Engine::Wait::SecondsRealtime(ResultAnimationDelay);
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

void ChapterSummary::OnPlaybackClick() {
    LeaveForRace();
    RaceFlow::Playback();
}

void ChapterSummary::OnRestartClick() {
    LeaveForRace();
    RaceFlow::Restart();
}

void ChapterSummary::OnOkClick() {
    // A second click would confirm the same rewards again; ShowResult clears the flag for the next
    // race.
    if (_confirmed) return;
    _confirmed = true;
    const auto summary = ChapterSystem::SummaryData();
    Confirm(summary ? summary->rewardExps : 0, summary ? summary->rewardCoins : 0, 0, expsIcon.get(),
            coinsIcon.get(), nullptr);
}

} // namespace Game
