#pragma once
// The upgrade screen of one part: the player picks other parts of its type (of no higher rarity) to feed
// into it and sees the coin price, the experience bar towards the next stage and the perf of the stage
// the selection reaches. An upgrade is charged only for the parts it consumes: feeding stops at the
// part's maximum experience, and the parts selected after that stay owned and unpaid.
#include "engine/core/Object.h"
#include "game/menus/PopupWindow.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Image;
class Transform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class ItemCard;
class NumberAnimator;
class PartCard;
class UIProgressBar;
struct CarPart;

class PartPopup final : public PopupWindow {
public:
    static constexpr std::string_view Key = "PartPopup";

    // ---- the parts that can be fed in ----
    Engine::Ref<ItemCard> cardWidget;
    Engine::Ref<Engine::Transform> content;
    Engine::Ref<Engine::GameObject> emptyTip;
    // ---- the part being upgraded ----
    Engine::Ref<Vantrel::UI::Label> titleLabel;
    Engine::Ref<PartCard> partCard;
    Engine::Ref<Engine::GameObject> comboTip;
    Engine::Ref<Engine::GameObject> comboWrongIcon;
    Engine::Ref<Engine::GameObject> comboCheckIcon;
    Engine::Ref<Vantrel::UI::Label> comboLabel;
    Engine::Ref<Vantrel::UI::Label> stageLabel;
    Engine::Ref<Vantrel::UI::Label> newStageLabel;
    Engine::Ref<Engine::GameObject> stageArrow;
    Engine::Ref<Engine::Image> rarityBadge;
    Engine::Ref<Vantrel::UI::Label> rarityLabel;
    // ---- perf: panel, current value, preview value, arrow and combo label per field ----
    Engine::Ref<Engine::GameObject> speedPanel;
    Engine::Ref<NumberAnimator> speedLabel;
    Engine::Ref<NumberAnimator> newSpeedLabel;
    Engine::Ref<Engine::GameObject> speedArrow;
    Engine::Ref<Vantrel::UI::Label> speedComboLabel;
    Engine::Ref<Engine::GameObject> hpPanel;
    Engine::Ref<NumberAnimator> hpLabel;
    Engine::Ref<NumberAnimator> newHpLabel;
    Engine::Ref<Engine::GameObject> hpArrow;
    Engine::Ref<Vantrel::UI::Label> hpComboLabel;
    Engine::Ref<Engine::GameObject> meleePanel;
    Engine::Ref<NumberAnimator> meleeLabel;
    Engine::Ref<NumberAnimator> newMeleeLabel;
    Engine::Ref<Engine::GameObject> meleeArrow;
    Engine::Ref<Vantrel::UI::Label> meleeComboLabel;
    Engine::Ref<Engine::GameObject> rangedPanel;
    Engine::Ref<NumberAnimator> rangedLabel;
    Engine::Ref<NumberAnimator> newRangedLabel;
    Engine::Ref<Engine::GameObject> rangedArrow;
    Engine::Ref<Vantrel::UI::Label> rangedComboLabel;
    // ---- experience and price ----
    Engine::Ref<UIProgressBar> progressBar;
    Engine::Ref<Vantrel::UI::Label> progressLabel;
    Engine::Ref<Engine::GameObject> progressIcon;
    Engine::Ref<Engine::GameObject> progressFullIcon;
    Engine::Ref<Vantrel::UI::Label> priceLabel;
    Engine::Ref<Engine::Button> closeBtn;    // cancels
    Engine::Ref<Engine::Button> backdropBtn; // the click beside the panel

    // The window "PartPopup" of the UI service, fetched on first use and kept while it exists.
    static PartPopup* Instance();

    void Show(const std::shared_ptr<CarPart>& part);
    void UpdateInfo(bool animate);
    void UpdateCombo();
    void UpdateParts();
    void UpdatePrice();
    void UpdateProgress(bool animate);
    // Card `index`: the existing one, or a new one made from the template under `parent`.
    ItemCard* GetCard(int index, Engine::Transform* parent);
    void OnCardClick(ItemCard* card);
    void OnDetailClick();
    void OnAutoSelectClick();
    void OnUpgradeClick();

    // The coins an upgrade with the selection takes: for the parts it consumes only.
    int Price() const;
    // The selected parts an upgrade would feed in and remove, in order.
    std::vector<std::shared_ptr<CarPart>> ConsumedParts() const;
    const std::shared_ptr<CarPart>& Part() const { return _part; }
    const std::vector<std::shared_ptr<CarPart>>& SelectedParts() const { return _selectedParts; }
    const std::vector<Engine::Ref<ItemCard>>& Cards() const { return _cards; }

    using PopupWindow::Show;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<CarPart> _part;
    std::vector<Engine::Ref<ItemCard>> _cards;
    std::vector<std::shared_ptr<CarPart>> _selectedParts;
    std::string _newStageText; // the stage the preview shows; empty without a preview
};

} // namespace Game
