/*
 * Holds one reward at a time, a currency amount, a car or a part, and shows it through optional
 * widgets. The popup reuses these cards, so the SetData overloads record the new type and release
 * the models of the other kinds. Visibility has two independent switches, the object's active
 * state and the canvas alpha, and the details panel is toggled apart from both.
 */
#include "game/progression/RewardPopupCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/garage/CarModel.h"
#include "game/garage/PartSystem.h"
#include "game/progression/ShopSystem.h"

#include <utility>

namespace Game {

ENGINE_REFLECT(RewardPopupCard, "Game.RewardPopupCard", FIELD(icon), FIELD(nameLabel), FIELD(amountLabel),
               FIELD(details), FIELD(canvasGroup));

// The text is stored even when there is no label to show it.
void RewardPopupCard::SetAmountText(std::string text) {
    _amountText = std::move(text);
    if (amountLabel) amountLabel->SetTextDirectly(_amountText);
}

void RewardPopupCard::SetData(CurrencyType type, int amount) {
    _type = ItemType::Currency;
    _currency = type;
    _amount = amount;
    _car.reset();
    _part.reset();
    if (nameLabel) nameLabel->SetText(ShopSystem::GetLocaleString(type));
    // Removes the picture a reused card may still carry from an earlier car or part.
    if (icon) icon->SetSprite(nullptr);
    SetAmountText(ShopSystem::FormatCurrency(amount, false));
}

void RewardPopupCard::SetData(const std::shared_ptr<CarModel>& car) {
    SetData(car, car ? car->bpAmount : 0, car ? car->bpAmount : 0);
    // The call above wrote a count such as "4/4", which says nothing when no change is shown, so
    // it is cleared.
    SetAmountText({});
}

void RewardPopupCard::SetData(const std::shared_ptr<CarModel>& car, int oldBpAmount, int newBpAmount) {
    _type = ItemType::Car;
    _car = car;
    _part.reset();
    _amount = 1;
    _oldBp = oldBpAmount;
    _newBp = newBpAmount;
    // A null car still sets the type and counts, but the widgets keep their former content.
    if (!car) return;
    if (nameLabel) nameLabel->SetText(car->NameLocaleKey());
    if (icon) icon->SetSprite(GraphicManager::GetCarImage(car->configId));
    SetAmountText(std::to_string(oldBpAmount) + "/" + std::to_string(newBpAmount));
}

void RewardPopupCard::SetData(const std::shared_ptr<CarPart>& part) {
    _type = ItemType::Part;
    _part = part;
    _car.reset();
    _amount = 1;
    if (!part) return;
    if (nameLabel) nameLabel->SetText(PartSystem::GetLocaleString(*part));
    if (icon) icon->SetSprite(GraphicManager::GetPartImage(part->Type(), part->SubType()));
    // A reused card may still show an amount or a blueprint count.
    SetAmountText({});
}

// Restores the alpha as well as the active state, so it undoes both Hide and HideByAlpha.
void RewardPopupCard::Show() {
    gameObject()->SetActive(true);
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
}

void RewardPopupCard::Hide() {
    gameObject()->SetActive(false);
}

void RewardPopupCard::ShowDetails() {
    _detailsShown = true;
    if (details) details->SetActive(true);
}

void RewardPopupCard::HideDetails() {
    _detailsShown = false;
    if (details) details->SetActive(false);
}

// Leaves the object active, unlike Hide; without a canvas group the card stays visible.
void RewardPopupCard::HideByAlpha() {
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
}

} // namespace Game
