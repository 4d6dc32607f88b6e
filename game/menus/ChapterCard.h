#pragma once
// One page of the chapters window: a chapter's name, its map's theme picture, the top stage of the
// stage count, and a scrolling list of its goal rows (only while the chapter is unlocked; a locked one
// shows its tip instead). The last page is the coming-soon card with the rating and community buttons.
// The details fade in while the card is the page on show; the goal list holds still while the slider
// is dragged.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/helpers/ContentSliderItem.h"
#include "game/progression/ChapterSystem.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class RectTransform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class AlphaAnim;
class ChapterGoalCard;
class ScrollHelper;

class ChapterCard final : public ContentSliderItem {
public:
    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Engine::Image> theme;
    Engine::Ref<Vantrel::UI::Label> stageLabel; // parameter 0: "top/count"
    Engine::Ref<AlphaAnim> details;             // faded in while the card is on show
    Engine::Ref<Engine::GameObject> goalList;   // shown only for an unlocked chapter
    Engine::Ref<ScrollHelper> scrollHelper;     // scrolls the goal list
    Engine::Ref<Engine::RectTransform> goalsContent; // parent of the goal rows
    Engine::Ref<ChapterGoalCard> goalCardWidget;     // cloned for each goal row
    Engine::Ref<Engine::GameObject> rateBtn;    // coming-soon card only
    Engine::Ref<Engine::GameObject> discordBtn; // coming-soon card only
    Engine::Ref<Engine::GameObject> lockedTip;  // shown on a locked chapter

    void SetData(std::shared_ptr<ChapterSystem::Chapter> chapter);
    void SetComingSoon();
    // The goal row at an index, made from the template when missing; null without a template.
    ChapterGoalCard* GetCard(int index);
    // Fills the card again from its chapter and then brings the first claimable row into view.
    void Refresh();
    // Brings the first claimable goal row into view, animated.
    void ScrollToClaimable();

    // The chapter shown; null on the coming-soon card.
    const std::shared_ptr<ChapterSystem::Chapter>& Chapter() const { return _chapter; }
    const std::vector<Engine::Ref<ChapterGoalCard>>& Cards() const { return _cards; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Engine::Routine ScrollWhenLaidOut();
    void OnCardWillShow();
    void OnCardWillHide();
    void OnCardDragStart();
    void OnCardDragEnd();

    std::shared_ptr<ChapterSystem::Chapter> _chapter;
    std::vector<Engine::Ref<ChapterGoalCard>> _cards;
    bool _subscribed = false;
    bool _linksBound = false;
};

} // namespace Game
