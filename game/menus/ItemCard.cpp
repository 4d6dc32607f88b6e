/*
 * Shows one item of any kind by switching between specialised faces. Each SetData records the
 * object, calls UpdateType to show the matching face and hide the others, then fetches that face
 * and hands it the data. Faces are found or made on first need and kept, so a reused card switches
 * between them without building them again. Derived cards hook in through the virtual UpdateType.
 */
#include "game/menus/ItemCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/garage/CarModel.h"
#include "game/garage/PartSystem.h"
#include "game/menus/BoxCard.h"
#include "game/menus/CarCard.h"
#include "game/menus/CurrencyCard.h"
#include "game/menus/PartCard.h"
#include "game/menus/VisualCard.h"

#include <vector>

namespace Game {

ENGINE_REFLECT_BASES(ItemCard, "Game.ItemCard", BASES(Engine::Component), FIELD(boxCard), FIELD(carCard),
                     FIELD(partCard), FIELD(visualCard), FIELD(currencyCard), FIELD(panel), FIELD(button));

namespace {

// The card templates' buttons reach the card through their designer events.
[[maybe_unused]] const bool s_itemCardCommandsRegistered = [] {
    // Runs during static initialization; the flag exists only to make that happen, and nothing
    // reads it.
    Vantrel::Events::EventCommandRegistry::Instance().Register<&ItemCard::OnPanelClick>("Game.ItemCard",
                                                                                      "OnPanelClick");
    return true;
}();

void ShowFace(Engine::Component* face, bool shown) {
    if (face) face->gameObject()->SetActive(shown);
}

} // namespace

// Looks in three places in turn: the face kept earlier, an active one already among the children,
// and a new instance of the template. The result is null when none of them gives a face, so
// callers test it. A kept face is returned without being switched on, which is why UpdateType has
// to run first.
template <class T> T* ItemCard::Face(Engine::Ref<T>& kept, const std::shared_ptr<Engine::Prefab>& face) {
    if (kept) return kept.get();
    std::vector<T*> found;
    // Inactive children are searched too, as the card itself may be switched off; the test below
    // then looks at the face's own switch and ignores its parents'.
    GetComponentsInChildren<T>(found, true);
    for (T* candidate : found)
        if (candidate->gameObject()->activeSelf()) {
            kept = candidate;
            return candidate;
        }
    if (!face) return nullptr;
    // The new face goes under the panel, or directly under the card when no panel is set.
    Engine::GameObject* made = Engine::Instantiate(face, panel ? panel.get() : transform());
    if (!made) return nullptr;
    made->SetActive(true);
    kept = made->GetComponent<T>();
    return kept.get();
}

BoxCard* ItemCard::GetBoxCard() {
    return Face(_boxCard, boxCard);
}
CarCard* ItemCard::GetCarCard() {
    return Face(_carCard, carCard);
}
PartCard* ItemCard::GetPartCard() {
    return Face(_partCard, partCard);
}
VisualCard* ItemCard::GetVisualCard() {
    return Face(_visualCard, visualCard);
}
CurrencyCard* ItemCard::GetCurrencyCard() {
    return Face(_currencyCard, currencyCard);
}

// Null whenever the card holds something else, including a car face set from a rarity alone, so a
// type of Car does not guarantee a car.
std::shared_ptr<CarModel> ItemCard::Car() const {
    const auto* car = std::get_if<std::shared_ptr<CarModel>>(&_object);
    return car ? *car : nullptr;
}

std::shared_ptr<CarPart> ItemCard::Part() const {
    const auto* part = std::get_if<std::shared_ptr<CarPart>>(&_object);
    return part ? *part : nullptr;
}

// Touches only the kept faces and not the getters, which would build faces nobody asked for. For a
// box, then a car, then a box: the car hides the first box face, and the second box shows that
// same face again.
void ItemCard::UpdateType(ItemType type) {
    _type = type;
    ShowFace(_boxCard.get(), type == ItemType::Box);
    ShowFace(_carCard.get(), type == ItemType::Car);
    ShowFace(_partCard.get(), type == ItemType::Part);
    ShowFace(_visualCard.get(), type == ItemType::Visual);
    ShowFace(_currencyCard.get(), type == ItemType::Currency);
}

void ItemCard::SetData(BoxType type) {
    // Clears the object, so that Car and Part do not go on returning the previous item and the
    // card no longer keeps it alive.
    _object = std::monostate{};
    UpdateType(ItemType::Box);
    if (BoxCard* face = GetBoxCard()) face->SetData(type);
}

void ItemCard::SetData(const std::shared_ptr<CarModel>& car, bool showTips) {
    // Stored before UpdateType, so an override of it already sees the new object.
    _object = car;
    UpdateType(ItemType::Car);
    if (CarCard* face = GetCarCard()) face->SetData(car, showTips);
}

void ItemCard::SetData(const std::shared_ptr<CarModel>& car, int oldBpAmount, int newBpAmount) {
    _object = car;
    UpdateType(ItemType::Car);
    if (CarCard* face = GetCarCard()) face->SetData(car, oldBpAmount, newBpAmount);
}

// Stands for any car of a rarity: the car face is shown, but no car is held.
void ItemCard::SetData(CarRarity rarity) {
    _object = std::monostate{};
    UpdateType(ItemType::Car);
    if (CarCard* face = GetCarCard()) face->SetData(rarity);
}

void ItemCard::SetData(const std::shared_ptr<CarPart>& part) {
    _object = part;
    UpdateType(ItemType::Part);
    if (PartCard* face = GetPartCard()) face->SetData(part);
}

void ItemCard::SetData(PartRarity rarity) {
    _object = std::monostate{};
    UpdateType(ItemType::Part);
    if (PartCard* face = GetPartCard()) face->SetData(rarity);
}

void ItemCard::SetData(const VisualPart& visualPart) {
    _object = visualPart;
    UpdateType(ItemType::Visual);
    if (VisualCard* face = GetVisualCard()) face->SetData(visualPart);
}

void ItemCard::SetData(CurrencyType type, int amount) {
    _object = std::monostate{};
    UpdateType(ItemType::Currency);
    if (CurrencyCard* face = GetCurrencyCard()) face->SetData(type, amount);
}

// Passes the card itself, so one listener can serve several cards and tell which was clicked.
void ItemCard::OnPanelClick() {
    OnClick.Invoke(this);
}

} // namespace Game
