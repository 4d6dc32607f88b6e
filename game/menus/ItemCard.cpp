#include "game/menus/ItemCard.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "game/menus/CarCard.h"

namespace Game {

void ItemCard::Awake() {
    if (!carCard) carCard = GetComponentInChildren<CarCard>(true);
    if (button) button->onClick.Add(Engine::Delegate<void()>(this, &ItemCard::Click));
}

void ItemCard::OnDestroy() {
    if (button) button->onClick.Remove(Engine::Delegate<void()>(this, &ItemCard::Click));
}

void ItemCard::SetData(const std::shared_ptr<CarModel>& car, bool showTips) {
    _car = car;
    if (!carCard) carCard = GetComponentInChildren<CarCard>(true);
    if (carCard) carCard->SetData(car, showTips);
}

ENGINE_REFLECT_BASES(ItemCard, "Game.ItemCard", BASES(Engine::Component), FIELD(carCard), FIELD(button));

} // namespace Game
