/*
 * Shows one goal of a chapter and pays it out on a click. SetData stores the chapter and index,
 * picks the icon through ShownReward and switches on one of three state parts. OnClaimClick uses
 * the stored pair to have the chapter system pay, then asks ShownReward again, so the reward that
 * flies is the one on display. Afterwards it switches the row to claimed by itself, without
 * another SetData.
 */
#include "game/menus/ChapterGoalCard.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/types/CounterType.h"
#include "game/menus/TopMenu.h"
#include "game/race/sound/SoundManager.h"

#include <utility>

namespace Game {

ENGINE_REFLECT(ChapterGoalCard, "Game.ChapterGoalCard", FIELD(rewardCoins), FIELD(rewardGems), FIELD(rewardNormalKey),
               FIELD(rewardSuperKey), FIELD(rewardBox), FIELD(coinsLabel), FIELD(gemsLabel), FIELD(boxIcon),
               FIELD(nameLabel), FIELD(ongoingBtn), FIELD(claimBtn), FIELD(claimedTip));

namespace {

void ShowGoalPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlayGoalSound(SoundManager::Sound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound);
}

// Gives the counter animation its starting point, or null when the icon is not set.
Engine::Transform* TransformOf(const Engine::Ref<Engine::GameObject>& object) {
    return object ? object->transform() : nullptr;
}

} // namespace

// The order of the tests is the priority, and the first match hides the rest: a goal with 50 coins
// and 2 gems shows only the coins. SetData and OnClaimClick both depend on this order.
ChapterGoalCard::Reward ChapterGoalCard::ShownReward(const ChapterSystem::Goal& goal) {
    if (goal.coins > 0) return Reward::Coins;
    if (goal.gems >= 1) return Reward::Gems;
    if (goal.normalKey) return Reward::NormalKey;
    if (goal.superKey) return Reward::SuperKey;
    if (goal.box != BoxType::None) return Reward::Box;
    return Reward::None;
}

void ChapterGoalCard::Awake() {
    // The flag prevents a second listener, which would run the claim twice per click. It is set
    // only once a Button was found, so a later Awake may still bind.
    if (_bound || !claimBtn) return;
    if (auto* button = claimBtn->GetComponent<Engine::Button>()) {
        button->onClick.Add(Engine::Delegate<void()>(this, &ChapterGoalCard::OnClaimClick));
        _bound = true;
    }
}

void ChapterGoalCard::SetData(std::shared_ptr<ChapterSystem::Chapter> chapter, int goalIndex) {
    // The pair is stored before it is checked. With a null chapter or an index out of range, the
    // row keeps its earlier look while Chapter() and GoalIndex() already return the new values.
    _chapter = std::move(chapter);
    _goalIndex = goalIndex;
    if (!_chapter || goalIndex < 0 || goalIndex >= static_cast<int>(_chapter->goals.size())) return;
    const ChapterSystem::Goal& goal = _chapter->goals[static_cast<std::size_t>(goalIndex)];
    const std::vector<ChapterSystem::GoalState>& states = _chapter->GoalStates();
    // The state list may be shorter than the goal list. With four goals and three states, goal 3
    // counts as idle and shows the ongoing button.
    const ChapterSystem::GoalState state = goalIndex < static_cast<int>(states.size())
                                               ? states[static_cast<std::size_t>(goalIndex)]
                                               : ChapterSystem::GoalState::Idle;

    // A goal without any reward leaves the icons as they are.
    const Reward reward = ShownReward(goal);
    if (reward != Reward::None) {
        ShowGoalPart(rewardCoins, reward == Reward::Coins);
        ShowGoalPart(rewardGems, reward == Reward::Gems);
        ShowGoalPart(rewardNormalKey, reward == Reward::NormalKey);
        ShowGoalPart(rewardSuperKey, reward == Reward::SuperKey);
        ShowGoalPart(rewardBox, reward == Reward::Box);
    }
    // Only the part that belongs to the shown reward is filled; the other labels may keep old
    // values, since their icons are hidden.
    if (reward == Reward::Coins && coinsLabel) coinsLabel->SetTextDirectly(Engine::Format("{0:D}", goal.coins));
    if (reward == Reward::Gems && gemsLabel) gemsLabel->SetTextDirectly(Engine::Format("{0:D}", goal.gems));
    if (reward == Reward::Box && boxIcon) boxIcon->SetSprite(GraphicManager::GetBoxImage(goal.box));

    if (nameLabel) nameLabel->SetText(ChapterSystem::GetLocaleString(goal), Engine::Format("{0:D}", goal.target));

    // The three states exclude each other, so one part is on at a time.
    // ChapterCard::ScrollToClaimable reads the claim button's active flag to find rows worth
    // scrolling to.
    ShowGoalPart(ongoingBtn, state == ChapterSystem::GoalState::Idle);
    ShowGoalPart(claimBtn, state == ChapterSystem::GoalState::Finished);
    ShowGoalPart(claimedTip, state == ChapterSystem::GoalState::Claimed);
}

void ChapterGoalCard::OnClaimClick() {
    // Paying comes first, and a false result ends the click with no sound, flight or change of
    // state. The goal lookup below has no range check of its own, so GiveGoalRewards must return
    // true only for an index within the goals.
    if (!_chapter || !ChapterSystem::GiveGoalRewards(*_chapter, _goalIndex)) return;
    const ChapterSystem::Goal& goal = _chapter->goals[static_cast<std::size_t>(_goalIndex)];
    switch (ShownReward(goal)) {
    case Reward::Coins:
        PlayGoalSound(SoundManager::Sound::Coins);
        // The callback looks the top menu up when it runs and captures nothing of this row, so
        // neither has to outlive the flight. The key cases pass an empty callback, as they refresh
        // no counter here.
        UIRequests::FlyCounter(CounterType::Coins, goal.coins, 0.0f, TransformOf(rewardCoins), nullptr, [] {
            if (TopMenu* top = TopMenu::Instance()) top->UpdateCoins();
        });
        break;
    case Reward::Gems:
        PlayGoalSound(SoundManager::Sound::Gems);
        UIRequests::FlyCounter(CounterType::Gems, goal.gems, 0.0f, TransformOf(rewardGems), nullptr, [] {
            if (TopMenu* top = TopMenu::Instance()) top->UpdateGems();
        });
        break;
    case Reward::NormalKey:
        PlayGoalSound(SoundManager::Sound::CollectCoin);
        UIRequests::FlyCounter(CounterType::NormalKeys, 1, 0.0f, TransformOf(rewardNormalKey), nullptr, {});
        break;
    case Reward::SuperKey:
        PlayGoalSound(SoundManager::Sound::CollectCoin);
        UIRequests::FlyCounter(CounterType::SuperKeys, 1, 0.0f, TransformOf(rewardSuperKey), nullptr, {});
        break;
    case Reward::Box: // the box system presents the box itself
    case Reward::None:
        break;
    }
    // The ongoing button needs no change, because SetData had already hidden it when it showed the
    // claim button.
    ShowGoalPart(claimBtn, false);
    ShowGoalPart(claimedTip, true);
}

} // namespace Game
