/*
 * Fills a fixed row of cards with cars and keeps the marks on them in step with the chosen one.
 * ShowCars fills or hides the cards and ends in UseCar for the first; a tap reaches the same
 * UseCar through OnCardClick. Cards are addressed by their index throughout, and CarAt turns an
 * index back into the car its item card holds.
 */
#include "game/showroom/CarSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/menus/CarCard.h"
#include "game/menus/ItemCard.h"
#include "game/race/sound/SoundManager.h"
#include "game/showroom/ModifyWindow.h"

namespace Game {

ENGINE_REFLECT(CarSelection::CarCard, "Game.CarSelection+CarCard", FIELD(itemCard), FIELD(currentIcon),
               FIELD(upgradeBtn), FIELD(modifyButton));

void CarSelection::Awake() {
    for (size_t i = 0; i < carCards.size(); ++i) {
        const int index = static_cast<int>(i);
        // The delegates wrap lambdas, so OnDestroy cannot build equal ones again and needs these
        // stored copies to remove them. Both lists grow even for a card without an item card or
        // button, which keeps their indices equal to those of carCards.
        _clicks.emplace_back([this, index](ItemCard*) { OnCardClick(index); });
        _modifies.emplace_back([this, index] { OnModifyClick(index); });
        if (carCards[i].itemCard) carCards[i].itemCard->OnClick.Add(_clicks.back());
        if (carCards[i].modifyButton) carCards[i].modifyButton->onClick.Add(_modifies.back());
    }
}

void CarSelection::OnDestroy() {
    for (size_t i = 0; i < carCards.size() && i < _clicks.size(); ++i) {
        if (carCards[i].itemCard) carCards[i].itemCard->OnClick.Remove(_clicks[i]);
        if (carCards[i].modifyButton) carCards[i].modifyButton->onClick.Remove(_modifies[i]);
    }
}

void CarSelection::Fill(CarCard& card, const std::shared_ptr<CarModel>& car) {
    if (!card.itemCard) return;
    card.itemCard->SetData(car, true);
    // The qualified name is needed: inside this class a plain CarCard means the nested struct.
    if (Game::CarCard* face = card.itemCard->GetCarCard()) {
        face->ShowProgress(false);
        if (face->cover) face->cover->SetEnabled(false);
    }
}

std::shared_ptr<CarModel> CarSelection::CarAt(int index) const {
    if (index < 0 || index >= static_cast<int>(carCards.size()) || !carCards[index].itemCard) return nullptr;
    return carCards[index].itemCard->Car();
}

void CarSelection::ShowCars(const std::vector<std::shared_ptr<CarModel>>& cars) {
    size_t i = 0;
    // Cars beyond the number of cards are left out. With 3 cars and 5 cards, cards 0 to 2 are
    // filled and cards 3 and 4 are hidden below; with 6 cars the second loop does not run.
    for (; i < cars.size() && i < carCards.size(); ++i) {
        Fill(carCards[i], cars[i]);
        if (carCards[i].itemCard) carCards[i].itemCard->gameObject()->SetActive(true);
    }
    for (size_t j = cars.size(); j < carCards.size(); ++j) {
        if (carCards[j].itemCard) carCards[j].itemCard->gameObject()->SetActive(false);
        if (carCards[j].currentIcon) carCards[j].currentIcon->SetActive(false, false);
    }
    // Showing the strip also puts its first car into use, so the order of the list given matters.
    if (!cars.empty() && !carCards.empty()) UseCar(0);
}

void CarSelection::UseCar(int index) {
    const std::shared_ptr<CarModel> car = CarAt(index);
    if (!car) return;
    if (carName) carName->SetText(car->NameLocaleKey());
    // Only a real change goes to CarSystem. The marks below are set in either case, because
    // ShowCars relies on this call to mark a car that was in use already.
    if (car->configId != CarSystem::CurrentCarId()) {
        CarSystem::UseCar(car);
        Fill(carCards[index], car);
    }
    for (size_t i = 0; i < carCards.size(); ++i) {
        CarCard& card = carCards[i];
        const bool selected = static_cast<int>(i) == index;
        if (card.currentIcon) card.currentIcon->SetActive(selected, false);
        if (card.upgradeBtn) card.upgradeBtn->SetActive(selected && showUpgrades);
        // Only the chosen card is scrolled to, so a card picked by code comes into view as well.
        if (selected && scrollHelper && card.itemCard)
            if (auto* rect = card.itemCard->GetComponent<Engine::RectTransform>())
                scrollHelper->JumpToItemIfOutside(rect, true);
    }
}

void CarSelection::OnCardClick(int index) {
    UseCar(index);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Install, 1.0f, 1.0f, 0.0f);
}

void CarSelection::OnModifyClick(int index) {
    ModifyWindow::ShowCar(CarAt(index));
}

ENGINE_REFLECT_BASES(CarSelection, "Game.CarSelection", BASES(Engine::Component), FIELD(carName), FIELD(header),
                     FIELD(featureEffects), FIELD(scrollHelper), FIELD(carCards), FIELD(showUpgrades));

} // namespace Game
