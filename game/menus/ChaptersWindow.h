#pragma once
// The chapters window: a paged slider of one card per story chapter and a last coming-soon card. It
// opens on the last unlocked chapter, or on the first chapter with a goal waiting to be claimed; the
// play button, shown only on an unlocked chapter's page, starts that chapter's race.
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/StandardWindow.h"
#include "game/progression/ChapterSystem.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class RectTransform;
} // namespace Engine

namespace Game {

class ChapterCard;
class ContentSlider;
class ContentSliderItem;

class ChaptersWindow final : public Vantrel::UI::StandardWindow, public Vantrel::UI::IBackRequestHandler {
public:
    static constexpr std::string_view WindowKey = "Chapters";

    Engine::Ref<ContentSlider> slider;
    Engine::Ref<Engine::RectTransform> content; // parent of the cards
    Engine::Ref<ChapterCard> cardWidget;        // cloned for each card
    Engine::Ref<Engine::GameObject> playBtn;    // shown only for an unlocked chapter

    // The window "Chapters" of the UI service; null when there is none.
    static ChaptersWindow* Instance();

    // A slider page is about to show: the play button follows its chapter.
    void OnItemWillShow(ContentSliderItem* item);
    // Starts the race of the chapter on show.
    void OnPlayClick();
    // The chapter of the page on show; null on the coming-soon page.
    std::shared_ptr<ChapterSystem::Chapter> CurrentChapter() const;

    const std::vector<Engine::Ref<ChapterCard>>& Cards() const { return _cards; }

    // Escape: back one screen through the UI manager, so the history forgets this one.
    void ProcessBackRequest() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnWillShow() override;
    void OnShown() override;

private:
    void BuildCards();

    std::vector<Engine::Ref<ChapterCard>> _cards;
    bool _subscribed = false;
};

} // namespace Game
