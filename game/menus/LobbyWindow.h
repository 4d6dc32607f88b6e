#pragma once
// The lobby, the main menu's home page: the player's rank tier, cups and the way to the next rank with
// the rank-up show, the battle pass's level and flags, the quests of the day, the chapter the play
// button starts, and the first-race and rank tutorials that point at them. The page follows the
// systems' events from its start to its destruction; the last lobby started is the one others reach.
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "game/core/helpers/ContentSliderItem.h"
#include "game/progression/QuestSystem.h"

#include <string_view>

namespace Engine {
class Animation;
class GameObject;
class Image;
class ParticleSystem;
class ShineEffect;
class Transform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
class UIElement;
} // namespace Vantrel::UI

namespace Game {

class AlphaAnim;
class AnimatedEffectButton;
class NumberAnimator;
class RankBadge;
class UIProgressBar;

class LobbyWindow final : public ContentSliderItem {
public:
    // The wait from the rank-up animation's start to the new badge.
    static constexpr float RankUpDelay = 4.0f / 3.0f;
    // The wait from the new badge to its shine.
    static constexpr float ShineDelay = 0.5f;

    // ---- rank ----
    Engine::Ref<Engine::GameObject> rank; // the area the rank tutorial and the rank-up highlight
    Engine::Ref<RankBadge> rankBadge;
    Engine::Ref<Vantrel::UI::Label> rankName; // "TIER_{0}"
    Engine::Ref<NumberAnimator> rankCups;
    Engine::Ref<UIProgressBar> rankProgress;
    Engine::Ref<Engine::GameObject> rankRewardTip; // a rank reward waits to be claimed
    Engine::Ref<Engine::ShineEffect> rankShiny;
    Engine::Ref<Engine::ParticleSystem> rankFirework;
    Engine::Ref<AnimatedEffectButton> rankButton;
    Engine::Ref<AlphaAnim> promotionTip;
    Engine::Ref<Engine::Animation> rankUpAnimation;
    Engine::Ref<AlphaAnim> rankTutorialTip;
    // ---- battle pass ----
    Engine::Ref<AlphaAnim> battlePassBtn;
    Engine::Ref<Vantrel::UI::Label> battlePassLevel;
    Engine::Ref<Vantrel::UI::Label> battlePassFlags;
    Engine::Ref<UIProgressBar> battlePassProgress;
    Engine::Ref<Engine::GameObject> battlePassBg;        // nothing to claim
    Engine::Ref<Engine::GameObject> battlePassHighlight; // a level waits to be claimed
    Engine::Ref<Engine::GameObject> battlePassPointer;   // leads a new player to the first claims
    // ---- chapter ----
    Engine::Ref<Vantrel::UI::Label> chapterName;
    Engine::Ref<Vantrel::UI::Label> chapterLevel; // parameter 0: "top/count" of the stages
    Engine::Ref<Engine::Image> chapterTheme;
    Engine::Ref<Engine::GameObject> chapterRewardTip; // some chapter goal waits to be claimed
    // ---- quests ----
    Engine::Ref<Engine::GameObject> questsBg;        // no quest to claim
    Engine::Ref<Engine::GameObject> questsHighlight; // the first quest waits to be claimed
    Engine::Ref<Vantrel::UI::Label> questsProgress;  // "claimed/amount"
    // ---- play ----
    Engine::Ref<AnimatedEffectButton> playButton;
    Engine::Ref<AlphaAnim> playTutorialTip;

    // The last lobby started; null while none lives.
    static LobbyWindow* Instance();

    // The play button's transform; null without one.
    Engine::Transform* PlayButton() const;

    // The cups, the badge and the tier name at once.
    void RefreshCups();
    // The battle-pass summary at once.
    void RefreshFlags();
    void UpdateQuestsButton();
    // The latest chapter's name, stages, picture and reward tip.
    void UpdateChapter();
    void UpdateRankProgress(bool animate);
    // The cups counted to the new total after a race, then the rank tutorial, a rank-up or a demotion.
    void UpdateCups();
    // The battle-pass summary with its bar animated (after a claim or a season reset).
    void UpdateFlags();
    // The rank-up show: the new badge comes RankUpDelay later, the rank button waiting meanwhile.
    void PlayRankUp();
    void UpdateRankBadge();

    void OnRankClick();
    void OnQuestsClick();
    // Starts the latest chapter's race unless the menu is busy; false when none was started.
    bool OnRaceClick();

    // A rank-up is under way: the new badge has not come yet.
    bool RankUpPending() const { return _rankUpPending; }

protected:
    bool ReceivesFrameCallbacks() const override { return true; }
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr std::string_view RankBadgeCall = "UpdateRankBadge";
    static constexpr std::string_view ShineCall = "PlayShine";

    void SetBadge(int tier);
    void OnQuestChange(const QuestSystem::Quest& quest);
    void OnRankRewardGranted();
    // The play button becomes the keyboard's selection, so Return starts the race.
    void SelectPlayButton();
    void OnPageShown();
    void OnMenuShown();

    bool _subscribed = false;
    bool _rankUpPending = false;
    Engine::Ref<Vantrel::UI::UIElement> _menuWindow;
};

} // namespace Game
