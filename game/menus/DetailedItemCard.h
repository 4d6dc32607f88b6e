#pragma once
// The large item card of the reward popup: the card with the item's name, class and rarity and a
// details state in which it grows to `_detailedScale` and shows its header, the new or upgrade tip and
// the item's progress (a car's blueprint bar, a currency's wallet bar).
#include "engine/core/ReflectAccess.h"
#include "engine/math/Vector3.h"
#include "game/menus/ItemCard.h"

namespace Engine {
class Animation;
class CanvasGroup;
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class DetailedItemCard final : public ItemCard {
public:
    Engine::Ref<Engine::GameObject> header;
    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Vantrel::UI::Label> rarityLabel;
    Engine::Ref<Vantrel::UI::Label> typeLabel;
    Engine::Ref<Engine::Image> rarityTag;
    Engine::Ref<Engine::Animation> cardShow;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::GameObject> newTip;
    Engine::Ref<Engine::GameObject> upgradeTip;

    using ItemCard::SetData;
    // The car with its own blueprints before and after.
    void SetData(const std::shared_ptr<CarModel>& car);
    void SetData(const std::shared_ptr<CarModel>& car, int oldBpAmount, int newBpAmount);
    void SetData(const std::shared_ptr<CarPart>& part);
    void SetData(CurrencyType type, int amount);

    // The base behaviour; both marks cleared.
    void UpdateType(ItemType type) override;

    void Show();
    void Hide();
    void HideByAlpha();
    void ShowDetails() { UpdateDetails(true); }
    void HideDetails() { UpdateDetails(false); }
    void UpdateDetails(bool show);

    bool NewAvailable() const { return _newAvailable; }
    bool UpgradeAvailable() const { return _upgradeAvailable; }
    bool DetailsShown() const { return _detailsShown; }
    const Engine::Vector3& DetailedScale() const { return _detailedScale; }

private:
    ENGINE_REFLECT_ACCESS(DetailedItemCard);

    bool _newAvailable = false;
    bool _upgradeAvailable = false;
    bool _detailsShown = false;
    Engine::Vector3 _detailedScale{1.4f, 1.4f, 0.0f};
};

} // namespace Game
