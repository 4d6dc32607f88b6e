#pragma once
// The card of every list of cars, parts, looks, boxes, currencies and rewards: a frame with a
// clickable panel that shows exactly one of five faces (box, car, part, look, currency), chosen by the
// card's type. Each face is made from its template under `panel` the first time the card needs it (or
// taken from an active one the card already holds) and kept; a face not in use is hidden. The frame's
// button calls OnPanelClick through its template event, which raises OnClick with the card.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/types/BoxType.h"
#include "game/core/types/CarRarity.h"
#include "game/core/types/PartRarity.h"
#include "game/garage/VisualSystem.h"
#include "game/progression/CurrencyType.h"

#include <cstdint>
#include <memory>
#include <variant>

namespace Engine {
class Prefab;
class Transform;
} // namespace Engine

namespace Game {

class AnimatedEffectButton;
class BoxCard;
class CarCard;
class CurrencyCard;
class PartCard;
class VisualCard;
struct CarModel;
struct CarPart;

class ItemCard : public Engine::Component {
public:
    enum class ItemType : std::int32_t { Box = 0, Car = 1, Part = 2, Visual = 3, Currency = 4 };
    // What a card filled from a model shows; empty for boxes, currencies and rarity placeholders.
    using Content = std::variant<std::monostate, std::shared_ptr<CarModel>, std::shared_ptr<CarPart>, VisualPart>;

    // The face templates.
    std::shared_ptr<Engine::Prefab> boxCard;
    std::shared_ptr<Engine::Prefab> carCard;
    std::shared_ptr<Engine::Prefab> partCard;
    std::shared_ptr<Engine::Prefab> visualCard;
    std::shared_ptr<Engine::Prefab> currencyCard;
    // Where a face made from its template is placed (the card itself without one).
    Engine::Ref<Engine::Transform> panel;
    Engine::Ref<AnimatedEffectButton> button;

    Engine::Event<ItemCard*> OnClick;

    void SetData(BoxType type);
    void SetData(const std::shared_ptr<CarModel>& car, bool showTips);
    void SetData(const std::shared_ptr<CarModel>& car, int oldBpAmount, int newBpAmount);
    void SetData(CarRarity rarity);
    void SetData(const std::shared_ptr<CarPart>& part);
    void SetData(PartRarity rarity);
    void SetData(const VisualPart& visualPart);
    void SetData(CurrencyType type, int amount);

    // Keeps the type and shows, of the faces made so far, only the one of that type.
    virtual void UpdateType(ItemType type);

    ItemType Type() const { return _type; }
    const Content& Object() const { return _object; }
    // The car, part or look shown; null (or empty) when the card shows something else.
    std::shared_ptr<CarModel> Car() const;
    std::shared_ptr<CarPart> Part() const;
    const VisualPart* Visual() const { return std::get_if<VisualPart>(&_object); }

    // The kept faces, each made on first use.
    BoxCard* GetBoxCard();
    CarCard* GetCarCard();
    PartCard* GetPartCard();
    VisualCard* GetVisualCard();
    CurrencyCard* GetCurrencyCard();
    // The faces made so far (null for the others), without making any.
    BoxCard* MadeBoxCard() const { return _boxCard.get(); }
    CarCard* MadeCarCard() const { return _carCard.get(); }
    PartCard* MadePartCard() const { return _partCard.get(); }
    VisualCard* MadeVisualCard() const { return _visualCard.get(); }
    CurrencyCard* MadeCurrencyCard() const { return _currencyCard.get(); }

    // The panel's click, which the template's button event calls.
    void OnPanelClick();
    void Click() { OnPanelClick(); }

    bool ReceivesFrameCallbacks() const override { return false; }

private:
    template <class T> T* Face(Engine::Ref<T>& kept, const std::shared_ptr<Engine::Prefab>& face);

    ItemType _type = ItemType::Box;
    Content _object;
    Engine::Ref<BoxCard> _boxCard;
    Engine::Ref<CarCard> _carCard;
    Engine::Ref<PartCard> _partCard;
    Engine::Ref<VisualCard> _visualCard;
    Engine::Ref<CurrencyCard> _currencyCard;
};

} // namespace Game
