#pragma once
// The day's quests as cards, open ones first by progress and the claimed ones last, with a countdown
// to the next set. It refills its cards each time it opens and when a new set arrives while it shows;
// switching the main menu's pages closes it. Registered under the key "QuestsPopup".
#include "engine/core/Object.h"
#include "game/core/types/InterfaceType.h"
#include "game/menus/PopupWindow.h"

#include <vector>

namespace Engine {
class Button;
class RectTransform;
class Transform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class QuestCard;
class ScrollHelper;

class QuestsPopup final : public PopupWindow {
public:
    static constexpr const char* Key = "QuestsPopup";

    Engine::Ref<QuestCard> cardWidget;              // the card template (inactive)
    Engine::Ref<Vantrel::UI::Label> countdownLabel; // its parameter 0 is the time to the next set
    Engine::Ref<ScrollHelper> scrollHelper;
    Engine::Ref<Engine::RectTransform> content;     // the cards' parent
    Engine::Ref<Engine::Button> backdropBtn;        // a tap beside the panel closes the popup

    // The window "QuestsPopup" of the UI service, fetched once and kept; null when there is none.
    static QuestsPopup* Instance();

    // Shows it (a tap beside it closes it).
    void ShowPopup();
    // Fills a card per quest of the sorted set (quests of kinds no longer configured are left out)
    // and scrolls to the top.
    void UpdateQuests();
    // The pooled card at the index, or a new one from the template under the parent.
    QuestCard* GetCard(int index, Engine::Transform* parent);
    // The cards in use, in list order.
    std::vector<QuestCard*> ShownCards() const;

protected:
    bool ReceivesFrameCallbacks() const override { return true; }
    void Awake() override;
    void OnWillShow() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HidePopup();
    void OnPageWillShow();
    void OnQuestsRefresh();

    int _restSeconds = 0;
    std::vector<Engine::Ref<QuestCard>> _cards;
};

} // namespace Game
