#pragma once
// The reward popup's card (until the popup moves up beside the item cards): the picture, the name and the
// amount (or the blueprint count before and after) of one currency, car or part, a details panel, and
// the fade the reward summary lays the cards out with.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/CurrencyType.h"

#include <memory>
#include <string>

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

struct CarModel;
struct CarPart;

class RewardPopupCard final : public Engine::Component {
public:
    enum class ItemType { Box = 0, Car = 1, Part = 2, Visual = 3, Currency = 4 };

    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Vantrel::UI::Label> amountLabel;  // the amount, or "old/new" blueprints
    Engine::Ref<Engine::GameObject> details;      // shown while the card is the one revealed
    Engine::Ref<Engine::CanvasGroup> canvasGroup; // the fade

    void SetData(CurrencyType type, int amount);
    void SetData(const std::shared_ptr<CarModel>& car);
    void SetData(const std::shared_ptr<CarModel>& car, int oldBpAmount, int newBpAmount);
    void SetData(const std::shared_ptr<CarPart>& part);

    void Show();
    void Hide();
    void ShowDetails();
    void HideDetails();
    // Fades the card out (at once: the summary shows each card again in turn).
    void HideByAlpha();

    ItemType Type() const { return _type; }
    CurrencyType Currency() const { return _currency; }
    int Amount() const { return _amount; }
    const std::shared_ptr<CarModel>& Car() const { return _car; }
    const std::shared_ptr<CarPart>& Part() const { return _part; }
    int OldBlueprints() const { return _oldBp; }
    int NewBlueprints() const { return _newBp; }
    // The text the amount label shows.
    const std::string& AmountText() const { return _amountText; }
    bool DetailsShown() const { return _detailsShown; }

private:
    void SetAmountText(std::string text);

    ItemType _type = ItemType::Currency;
    CurrencyType _currency = CurrencyType::Coin;
    int _amount = 0;
    std::shared_ptr<CarModel> _car;
    std::shared_ptr<CarPart> _part;
    int _oldBp = 0;
    int _newBp = 0;
    std::string _amountText;
    bool _detailsShown = false;
};

} // namespace Game
