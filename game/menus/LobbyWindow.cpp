/*
 * Fills the menu's home page from the rank, battle-pass, quest and chapter systems, and sends its
 * buttons' clicks back to them. Start paints the page once and then subscribes, so later changes
 * repaint only the part they concern; OnDestroy undoes both this and what Awake added. After a
 * race UpdateCups compares the badge on screen with the current tier and may start the rank-up
 * show, which runs from PlayRankUp through a delayed UpdateRankBadge to a delayed shine.
 * OnRankClick or OnDisable takes the highlight down again. Template references are tested before
 * use, so a page lacking some parts still works.
 */
#include "game/menus/LobbyWindow.h"

#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/ui/Label.h"
#include "framework/ui/UIElement.h"
#include "game/core/RaceFlow.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/LocalizedText.h"
#include "game/core/storage/Storage.h"
#include "game/menus/MainMenu.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/QuestsPopup.h"
#include "game/menus/RankBadge.h"
#include "game/menus/UIManager.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/BattlePass.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/RankSystem.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/story/Highlighter.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Game {

ENGINE_REFLECT_BASES(LobbyWindow, "Game.LobbyWindow", BASES(ContentSliderItem), FIELD(rank), FIELD(rankBadge),
                     FIELD(rankName), FIELD(rankCups), FIELD(rankProgress), FIELD(rankRewardTip),
                     FIELD(rankShiny), FIELD(rankFirework), FIELD(rankButton), FIELD(promotionTip),
                     FIELD(rankUpAnimation), FIELD(rankTutorialTip), FIELD(battlePassBtn),
                     FIELD(battlePassLevel), FIELD(battlePassFlags), FIELD(battlePassProgress),
                     FIELD(battlePassBg), FIELD(battlePassHighlight), FIELD(battlePassPointer),
                     FIELD(chapterName), FIELD(chapterLevel), FIELD(chapterTheme), FIELD(chapterRewardTip),
                     FIELD(questsBg), FIELD(questsHighlight), FIELD(questsProgress), FIELD(playButton),
                     FIELD(playTutorialTip));

namespace {

// Set in Start, not in Awake, so Instance() stays null for a page that has woken but not started.
Engine::Ref<LobbyWindow> s_lobbyInstance;

// Lets callers pass optional template parts without testing each one first.
void ShowLobbyPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The races the game has counted, the same counter the game manager keeps.
unsigned LobbyRacesCounted() {
    return Tamsol::Storage::Storage::GetProperty<unsigned>(RaceFlow::RaceCounterKey, 0u,
                                                           RaceFlow::GeneralContainer)
        ->Value();
}

void PlayLobbySound(SoundManager::Sound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound);
}

// The buttons of the lobby's template reach its handlers, and the screens they open, through their
// designer events.
[[maybe_unused]] const bool s_lobbyCommandsRegistered = [] {
    // The lambda runs once during static initialization, before any page exists; the bool is there
    // only to make that happen.
    Vantrel::Events::EventCommandRegistry& registry = Vantrel::Events::EventCommandRegistry::Instance();
    registry.Register<&LobbyWindow::OnRankClick>("Game.LobbyWindow", "OnRankClick");
    registry.Register<&LobbyWindow::OnQuestsClick>("Game.LobbyWindow", "OnQuestsClick");
    registry.Register<&LobbyWindow::OnRaceClick>("Game.LobbyWindow", "OnRaceClick");
    // ShowInterface is overloaded (this file also calls it with an InterfaceType and a bool), so
    // the cast is needed to pick the one taking a name.
    registry.Register<static_cast<void (*)(const std::string&)>(&UIManager::ShowInterface)>("Game.UIManager",
                                                                                            "ShowInterface");
    return true;
}();

} // namespace

LobbyWindow* LobbyWindow::Instance() {
    return s_lobbyInstance.get();
}

Engine::Transform* LobbyWindow::PlayButton() const {
    return playButton ? playButton->transform() : nullptr;
}

void LobbyWindow::Awake() {
    // These two subscriptions are made before Start and are not covered by _subscribed, which is
    // why OnDestroy removes them outside that check.
    ContentSliderItem::OnShown.Add(Engine::Delegate<void()>(this, &LobbyWindow::OnPageShown));
    // Coming back from a race the menu window shows again on the page it was on.
    _menuWindow = GetComponentInParent<Vantrel::UI::UIElement>(true);
    if (_menuWindow) _menuWindow->Shown.Add(Engine::Delegate<void()>(this, &LobbyWindow::OnMenuShown));
}

void LobbyWindow::Start() {
    s_lobbyInstance = this;
    // The first paint is immediate. It also brings the badge to the current tier, so the next
    // UpdateCups reports only a change made after this point.
    RefreshCups();
    RefreshFlags();
    UpdateQuestsButton();
    // Each Add here needs a Remove in OnDestroy built from the same object and method; a
    // subscription added to one list alone would leave a system calling a destroyed page.
    QuestSystem::OnQuestChange.Add(
        Engine::Delegate<void(const QuestSystem::Quest&)>(this, &LobbyWindow::OnQuestChange));
    QuestSystem::OnQuestsRefresh.Add(Engine::Delegate<void()>(this, &LobbyWindow::UpdateQuestsButton));
    RankSystem::OnRewardGranted.Add(Engine::Delegate<void()>(this, &LobbyWindow::OnRankRewardGranted));
    BattlePass::OnRewardGranted.Add(Engine::Delegate<void()>(this, &LobbyWindow::RefreshFlags));
    BattlePass::OnPremiumActivated.Add(Engine::Delegate<void()>(this, &LobbyWindow::RefreshFlags));
    BattlePass::OnSeasonChange.Add(Engine::Delegate<void()>(this, &LobbyWindow::RefreshFlags));
    _subscribed = true;
}

void LobbyWindow::OnDestroy() {
    // A page can be destroyed without ever having started, and then there are no system
    // subscriptions to take back.
    if (_subscribed) {
        QuestSystem::OnQuestChange.Remove(
            Engine::Delegate<void(const QuestSystem::Quest&)>(this, &LobbyWindow::OnQuestChange));
        QuestSystem::OnQuestsRefresh.Remove(Engine::Delegate<void()>(this, &LobbyWindow::UpdateQuestsButton));
        RankSystem::OnRewardGranted.Remove(Engine::Delegate<void()>(this, &LobbyWindow::OnRankRewardGranted));
        BattlePass::OnRewardGranted.Remove(Engine::Delegate<void()>(this, &LobbyWindow::RefreshFlags));
        BattlePass::OnPremiumActivated.Remove(Engine::Delegate<void()>(this, &LobbyWindow::RefreshFlags));
        BattlePass::OnSeasonChange.Remove(Engine::Delegate<void()>(this, &LobbyWindow::RefreshFlags));
        _subscribed = false;
    }
    ContentSliderItem::OnShown.Remove(Engine::Delegate<void()>(this, &LobbyWindow::OnPageShown));
    if (_menuWindow) _menuWindow->Shown.Remove(Engine::Delegate<void()>(this, &LobbyWindow::OnMenuShown));
    // Cleared only by its owner: when a newer lobby has already started, destroying the older one
    // must not unregister the newer.
    if (s_lobbyInstance.get() == this) s_lobbyInstance = {};
}

void LobbyWindow::OnEnable() {
    // The chapter has no event subscription here, so it is read anew each time the page is
    // enabled.
    UpdateChapter();
    // The play tip and highlight appear only while the first-race step is open and the tutorial
    // itself is not about to be entered.
    if (TutorialSystem::ShouldEnterTutorial() || TutorialSystem::CheckFinished(TutorialStep::FirstRace))
        return;
    if (playTutorialTip) playTutorialTip->SetActive(true, false);
    if (playButton) UIManager::SetHighlight(playButton->gameObject(), true);
    UIManager::ShowInterface(InterfaceType::Lobby, true);
}

void LobbyWindow::OnDisable() {
    // The page's highlights go with it (a race started without its play button, or the menu leaving the
    // screen), so no dimmed mask stays over what comes next; they come back with the page.
    if (playButton) UIManager::SetHighlight(playButton->gameObject(), false);
    if (rank) UIManager::SetHighlight(rank.get(), false);
    // Leaving the screen cancels the delayed badge: the rank-up ends here instead, with the new badge.
    if (_rankUpPending) {
        // PlayRankUp disabled the rank button and relied on the delayed call to enable it. With
        // that call gone, both the badge and the button have to be settled here, or the button
        // would stay dead when the page returns.
        _rankUpPending = false;
        SetBadge(RankSystem::CurrentTier());
        if (rankButton) rankButton->SetInteractable(true);
    }
}

// ---- rank ------------------------------------------------------------------------------------------

void LobbyWindow::SetBadge(int tier) {
    if (rankBadge) rankBadge->SetTier(tier);
    // The tier number completes a text key: tier 3 gives "TIER_3".
    if (rankName) rankName->SetText("TIER_" + std::to_string(tier));
}

void LobbyWindow::RefreshCups() {
    UpdateRankProgress(false);
    SetBadge(RankSystem::CurrentTier());
    if (rankCups) rankCups->SetValue(static_cast<float>(RankSystem::Cups()));
}

void LobbyWindow::UpdateRankProgress(bool animate) {
    // Ids start at 0, so only a negative one means that nothing can be claimed.
    const bool claimable = RankSystem::GetFirstAvailableId() >= 0;
    const float progress = RankSystem::Progress();
    // A reward waiting holds the bar just short of the rank it was earned at.
    const float value = claimable ? std::floor(progress) - 0.001f : progress;
    // With a reward waiting, a progress of 3.4 is shown as 3 - 0.001 = 2.999; once it is claimed
    // the same progress shows as 3.4.
    if (rankProgress) rankProgress->UpdateFill(value, animate, 0.0f);
    if (rankCups) {
        // The cups move to one end or the other of their parent's children, so their order against
        // their siblings flips with the waiting reward.
        if (claimable)
            rankCups->transform()->SetAsFirstSibling();
        else
            rankCups->transform()->SetAsLastSibling();
    }
    ShowLobbyPart(rankRewardTip, claimable);
}

void LobbyWindow::OnRankRewardGranted() {
    UpdateRankProgress(false);
}

void LobbyWindow::UpdateCups() {
    const int cups = RankSystem::Cups();
    const int tier = RankSystem::CurrentTier();
    UpdateRankProgress(true);
    if (rankCups) {
        // Read before SetValue replaces it, to tell a gain from a loss: from 120 to 150 the last
        // argument is true, from 150 to 120 it is false.
        const float shown = rankCups->Value();
        rankCups->SetValue(static_cast<float>(cups), true, 0.0f, static_cast<float>(cups) > shown);
    }
    // The badge itself remembers the last tier shown. Without a badge both tiers are equal, so
    // neither a rank-up nor a demotion follows.
    const int badgeTier = rankBadge ? rankBadge->Tier() : tier;
    // The open rank tutorial goes before the rank-up show. The badge is left on its old tier in
    // that case, so a later call can still find the difference.
    if (cups > 0 && !TutorialSystem::CheckFinished(TutorialStep::Rank) &&
        RankSystem::GetFirstAvailableId() >= 0) {
        if (rankTutorialTip) rankTutorialTip->SetActive(true, false);
        if (rank) UIManager::SetHighlight(rank.get(), true);
        UIManager::ShowInterface(InterfaceType::Lobby, true);
    } else if (badgeTier < tier) {
        // Badge 2 with tier 3 plays the show; badge 3 with tier 2 just swaps the badge below.
        PlayRankUp();
    } else if (badgeTier > tier) {
        SetBadge(tier);
    }
}

void LobbyWindow::PlayRankUp() {
    // Only one highlight show runs at a time. Returning here leaves the old badge in place, so a
    // later UpdateCups can try again.
    if (Highlighter::Highlighting()) return;
    if (rankUpAnimation) rankUpAnimation->Play();
    if (promotionTip) promotionTip->SetActive(true, false);
    _rankUpPending = true;
    const auto newBadge = [this] { UpdateRankBadge(); };
    // Scheduled under a name so that UpdateRankBadge can cancel it; the delay is 4/3, about 1.33
    // seconds.
    Invoke(RankBadgeCall, newBadge, RankUpDelay);
    PlayLobbySound(SoundManager::Sound::Achievement);
    if (rank) UIManager::SetHighlight(rank.get(), true);
    UIManager::ShowInterface(InterfaceType::Lobby, true);
    // Stays off until UpdateRankBadge or OnDisable turns it on again, so a click cannot dismiss
    // the show before the new badge is in.
    if (rankButton) rankButton->SetInteractable(false);
}

void LobbyWindow::UpdateRankBadge() {
    // Cleared first, so a later OnDisable does not finish the same rank-up a second time.
    _rankUpPending = false;
    // This method is public and may be called ahead of the delay; dropping the scheduled call
    // keeps the badge, shine and firework from being played twice.
    CancelInvoke(RankBadgeCall);
    SetBadge(RankSystem::CurrentTier());
    const auto shine = [this] {
        // Tested again because this runs half a second after it was scheduled.
        if (rankShiny) rankShiny->Play();
    };
    if (rankShiny) Invoke(ShineCall, shine, ShineDelay);
    if (rankFirework) rankFirework->Play();
    if (rankButton) rankButton->SetInteractable(true);
}

void LobbyWindow::OnRankClick() {
    // Clicks are ignored until the rank-up animation has ended.
    if (rankUpAnimation && rankUpAnimation->isPlaying()) return;
    if (Highlighter::Highlighting()) {
        // A click within ShineDelay of the new badge would otherwise stop the shine first and have
        // it start afterwards, over the ranks screen.
        CancelInvoke(ShineCall);
        if (rankShiny) rankShiny->Stop(true);
        if (rankFirework) rankFirework->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        if (promotionTip) promotionTip->SetActive(false, true);
        if (rank) UIManager::SetHighlight(rank.get(), false);
        // Any click under a highlight closes the open rank step, whichever of the tutorial or the
        // rank-up show raised it.
        if (!TutorialSystem::CheckFinished(TutorialStep::Rank)) {
            if (rankTutorialTip) rankTutorialTip->SetActive(false, true);
            TutorialSystem::FinishTutorial(TutorialStep::Rank);
        }
    }
    // Reached with or without a highlight, and only after the highlight has been removed.
    UIManager::ShowInterface(InterfaceType::Ranks, true);
}

// ---- quests ----------------------------------------------------------------------------------------

void LobbyWindow::OnQuestChange(const QuestSystem::Quest&) {
    UpdateQuestsButton();
}

void LobbyWindow::UpdateQuestsButton() {
    const std::vector<std::shared_ptr<QuestSystem::Quest>> quests = QuestSystem::GetSortedQuests();
    // Only the front quest is examined, so this depends on GetSortedQuests putting a claimable
    // quest ahead of the others.
    const QuestSystem::Quest* first = quests.empty() ? nullptr : quests.front().get();
    const bool ready = first && first->Completed() && !first->claimed;
    int claimed = 0;
    for (const std::shared_ptr<QuestSystem::Quest>& quest : quests)
        if (quest && quest->claimed) ++claimed;
    // The total comes from the configuration, not from the list's length, so a short list still
    // shows the full target.
    const int amount = QuestSystem::Config().amount;
    ShowLobbyPart(questsBg, !ready);
    ShowLobbyPart(questsHighlight, ready);
    if (questsProgress) {
        questsProgress->SetTextDirectly(std::to_string(claimed) + "/" + std::to_string(amount));
        // With 2 of 3 claimed the label reads "2/3"; at 3 of 3 it is switched off.
        questsProgress->SetEnabled(claimed < amount);
    }
}

void LobbyWindow::OnQuestsClick() {
    if (QuestsPopup* popup = QuestsPopup::Instance()) popup->ShowPopup();
}

// ---- battle pass -----------------------------------------------------------------------------------

void LobbyWindow::RefreshFlags() {
    const int id = BattlePass::GetFirstAvailableId();
    const BattlePass::Reward* current = BattlePass::CurrentReward();
    const BattlePass::Reward* next = BattlePass::NextReward();
    const int flags = BattlePass::Flags();
    // Flags are counted from the current reward's threshold, or from 0 before the first reward.
    // With thresholds 100 and 250 and 180 flags, the label reads "80/150".
    const int base = current ? current->minFlags : 0;
    if (next) {
        if (battlePassLevel) battlePassLevel->SetTextDirectly(std::to_string(next->id));
        if (battlePassFlags)
            battlePassFlags->SetTextDirectly(std::to_string(flags - base) + "/" +
                                             std::to_string(next->minFlags - base));
    } else {
        // Past the last reward there is no target: the last id stays and only the flags beyond its
        // threshold are shown.
        if (battlePassLevel) battlePassLevel->SetTextDirectly(std::to_string(current ? current->id : 0));
        if (battlePassFlags) battlePassFlags->SetTextDirectly(std::to_string(flags - base));
    }
    const float progress = BattlePass::Progress();
    if (battlePassProgress) battlePassProgress->UpdateFill(progress, false, 0.0f);
    ShowLobbyPart(battlePassBg, id < 0);
    ShowLobbyPart(battlePassHighlight, id >= 0);
    // Shown only while the first claimable id is 0 or 1, and not before three races have been
    // counted.
    ShowLobbyPart(battlePassPointer, (id == 0 || id == 1) && LobbyRacesCounted() >= 3);
    if (battlePassBtn) battlePassBtn->SetActive(progress > 0.0f, false);
}

void LobbyWindow::UpdateFlags() {
    // Taken before RefreshFlags, which sets the bar straight to the new progress and would leave
    // nothing to animate from.
    const float from = battlePassProgress ? battlePassProgress->fillValue : 0.0f;
    const float to = BattlePass::Progress();
    RefreshFlags();
    if (battlePassProgress) battlePassProgress->AnimateFromTo(from, to, 0.0f);
    // Silent when the bar falls or stays, as after a season reset.
    if (from < to) PlayLobbySound(SoundManager::Sound::Counter);
}

// ---- chapter and play ------------------------------------------------------------------------------

void LobbyWindow::UpdateChapter() {
    const std::shared_ptr<const ChapterSystem::Chapter> chapter = ChapterSystem::LatestChapter();
    // Without a chapter the earlier name, stages and picture stay as they are.
    if (!chapter) return;
    // The text is translated here and set as plain text, unlike rankName, which is given a key.
    if (chapterName) chapterName->SetTextDirectly(LocalizedText(ChapterSystem::GetLocaleString(chapter->id)));
    if (chapterLevel)
        chapterLevel->SetParameter(0, std::to_string(chapter->TopStage()) + "/" +
                                          std::to_string(chapter->stages));
    if (chapterTheme) {
        // A map without a theme picture leaves the place empty rather than showing another map's.
        const GraphicManager::SpriteRef theme = GraphicManager::GetThemeImage(chapter->map);
        chapterTheme->SetSprite(theme);
        chapterTheme->SetEnabled(theme != nullptr);
    }
    ShowLobbyPart(chapterRewardTip, ChapterSystem::RewardsUnclaimed());
}

bool LobbyWindow::OnRaceClick() {
    // Refuses presses while a race is loading or a chapter is running, and while the level-up
    // popup is visible.
    if (!MainMenu::Idle()) return false;
    std::printf("Start pressed\n");
    // Flushed so the line appears at once even when the output is buffered.
    std::fflush(stdout);
    const std::shared_ptr<const ChapterSystem::Chapter> latest = ChapterSystem::LatestChapter();
    std::string refusal;
    // The latest chapter's race, refused (with the reason logged) where no race can start.
    if (!ChapterSystem::TryStartChapter(latest ? latest->id : 0, refusal)) {
        // With no latest chapter the id passed is 0, and TryStartChapter decides what becomes of
        // it; the page stays unchanged after a refusal.
        Engine::Debug::LogError(refusal);
        return false;
    }
    // The step is finished only once a race has really started, so a refused press keeps the tip
    // and the highlight.
    if (!TutorialSystem::CheckFinished(TutorialStep::FirstRace)) {
        if (playTutorialTip) playTutorialTip->SetActive(false, false);
        if (playButton) UIManager::SetHighlight(playButton->gameObject(), false);
        TutorialSystem::FinishTutorial(TutorialStep::FirstRace);
    }
    return true;
}

// ---- keyboard --------------------------------------------------------------------------------------

void LobbyWindow::SelectPlayButton() {
    // A hidden button is not selected, so the keyboard never points at something off the screen.
    if (!playButton || !playButton->gameObject()->activeInHierarchy()) return;
    if (Engine::EventSystem* events = Engine::EventSystem::current())
        events->SetSelectedGameObject(playButton->gameObject());
}

void LobbyWindow::OnPageShown() {
    SelectPlayButton();
}

void LobbyWindow::OnMenuShown() {
    // The menu can come back on another page, whose selection must not be taken by the lobby.
    if (MainMenu::CurrentWindow() == InterfaceType::Lobby) SelectPlayButton();
}

} // namespace Game
