/*
 * Dresses the item card with localized name, type and rarity, and switches it between a plain and
 * a detailed state. Each SetData first lets the base card choose and fill the face, then adds its
 * own labels and colours. UpdateDetails applies the state to the header, tips, scale and the
 * face's progress, reading the marks SetData left, so data has to be set before the details are
 * shown.
 */
#include "game/menus/DetailedItemCard.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/garage/CarModel.h"
#include "game/garage/PartSystem.h"
#include "game/menus/CarCard.h"
#include "game/menus/CurrencyCard.h"

namespace Game {

ENGINE_REFLECT_BASES(DetailedItemCard, "Game.DetailedItemCard", BASES(ItemCard), FIELD(header), FIELD(nameLabel),
                     FIELD(rarityLabel), FIELD(typeLabel), FIELD(rarityTag), FIELD(cardShow), FIELD(canvasGroup),
                     FIELD(newTip), FIELD(upgradeTip), SERIALIZED_FIELD(_detailedScale));

namespace {

void SetKey(const Engine::Ref<Vantrel::UI::Label>& label, const char* key) {
    if (label) label->SetText(key ? key : "");
}

void ShowObject(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void DetailedItemCard::SetData(const std::shared_ptr<CarModel>& car) {
    // Equal amounts before and after mean no gain to show; a null car counts as 0 blueprints.
    const int amount = car ? car->bpAmount : 0;
    SetData(car, amount, amount);
}

void DetailedItemCard::SetData(const std::shared_ptr<CarModel>& car, int oldBpAmount, int newBpAmount) {
    // Has to run first: it calls the virtual UpdateType, which clears both marks, so marks worked
    // out earlier would be lost. For a null car they simply stay cleared.
    ItemCard::SetData(car, oldBpAmount, newBpAmount);
    if (!car) return;
    if (nameLabel) nameLabel->SetText(car->NameLocaleKey());
    SetKey(typeLabel, car->TypeLocaleKey());
    SetKey(rarityLabel, car->RarityLocaleKey());
    const Engine::Color colour = GraphicManager::GetRarityColor(car->Rarity());
    if (rarityTag) rarityTag->SetColor(colour);
    if (nameLabel) nameLabel->SetColor(colour);
    // The two marks exclude each other, and new wins: a car that had 0 blueprints and is newly
    // available shows only the new tip, even when its blueprints already cover an upgrade. A car
    // at its maximum stars gets no upgrade mark.
    _newAvailable = oldBpAmount == 0 && car->newAvailable;
    _upgradeAvailable = !_newAvailable && car->stars < car->MaxStars() && car->bpAmount >= car->BpCost();
}

void DetailedItemCard::SetData(const std::shared_ptr<CarPart>& part) {
    ItemCard::SetData(part);
    if (!part) return;
    SetKey(nameLabel, part->TypeLocaleKey());
    SetKey(typeLabel, "PERFORMANCE_PART");
    SetKey(rarityLabel, part->RarityLocaleKey());
    const Engine::Color colour = GraphicManager::GetRarityColor(part->Rarity());
    if (rarityTag) rarityTag->SetColor(colour);
    if (nameLabel) nameLabel->SetColor(colour);
}

void DetailedItemCard::SetData(CurrencyType type, int amount) {
    ItemCard::SetData(type, amount);
    SetKey(nameLabel, type == CurrencyType::Coin ? "COINS" : "GEMS");
    SetKey(typeLabel, "CURRENCY");
    // The card can be reused, so the rarity colour of an earlier car or part is replaced.
    if (nameLabel) nameLabel->SetColor(Engine::Color::white());
}

// Reached from every base SetData, so no mark survives from the item shown before.
void DetailedItemCard::UpdateType(ItemType type) {
    ItemCard::UpdateType(type);
    _newAvailable = false;
    _upgradeAvailable = false;
}

void DetailedItemCard::Show() {
    // The card starts in its plain state, which also stops a currency counter left from an earlier
    // showing.
    UpdateDetails(false);
    gameObject()->SetActive(true);
    if (cardShow) cardShow->Play();
}

void DetailedItemCard::Hide() {
    if (cardShow) cardShow->Stop();
    gameObject()->SetActive(false);
}

// Makes the card invisible while its object stays active, unlike Hide, which deactivates it and so
// triggers OnDisable on its faces.
void DetailedItemCard::HideByAlpha() {
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    gameObject()->SetActive(true);
    if (cardShow) cardShow->Stop();
}

void DetailedItemCard::UpdateDetails(bool show) {
    _detailsShown = show;
    ShowObject(header, show);
    // The tag depends on the item alone, not on the details state, since only cars and parts set
    // its colour.
    if (rarityTag) rarityTag->gameObject()->SetActive(Type() == ItemType::Car || Type() == ItemType::Part);
    ShowObject(newTip, show && _newAvailable);
    ShowObject(upgradeTip, show && _upgradeAvailable);
    transform()->SetLocalScale(show ? _detailedScale : Engine::Vector3{1.0f, 1.0f, 1.0f});
    // Boxes, parts and visuals have no progress to show, so their faces are left alone.
    if (Type() == ItemType::Currency) {
        if (CurrencyCard* face = GetCurrencyCard()) face->ShowProgress(show);
    } else if (Type() == ItemType::Car) {
        if (CarCard* face = GetCarCard()) face->ShowProgress(show);
    }
}

} // namespace Game
