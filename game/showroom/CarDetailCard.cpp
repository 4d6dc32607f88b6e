/*
 * Fills a car's detail card and handles its two buttons. SetData stores the car and refreshes the
 * widgets; the click handlers later pass that stored car to CarSystem or ModifyWindow. Widget
 * references are checked before use, so a card may lack some of them.
 */
#include "game/showroom/CarDetailCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/garage/CarConfig.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/menus/CarCard.h"
#include "game/menus/UIManager.h"
#include "game/race/sound/SoundManager.h"
#include "game/showroom/CarsPopup.h"
#include "game/showroom/ModifyWindow.h"

namespace Game {

void CarDetailCard::Awake() {
    if (useButton) useButton->onClick.Add(Engine::Delegate<void()>(this, &CarDetailCard::OnUseClick));
    if (upgradeButton) upgradeButton->onClick.Add(Engine::Delegate<void()>(this, &CarDetailCard::OnUpgradeClick));
}

void CarDetailCard::OnDestroy() {
    if (useButton) useButton->onClick.Remove(Engine::Delegate<void()>(this, &CarDetailCard::OnUseClick));
    if (upgradeButton) upgradeButton->onClick.Remove(Engine::Delegate<void()>(this, &CarDetailCard::OnUpgradeClick));
}

void CarDetailCard::SetData(const std::shared_ptr<CarModel>& car) {
    _car = car;
    // A null car still replaces the stored one, but the widgets keep showing what they had before.
    if (!car) return;
    if (carCard) {
        carCard->SetData(car, false);
        carCard->ShowProgress(false);
    }
    // Without a config the badge keeps its earlier colour; likewise a null locale key below leaves
    // its label's text unchanged.
    if (const CarConfig* config = car->Config()) {
        if (rarityBadge) rarityBadge->SetColor(GraphicManager::GetRarityColor(config->rarity));
    }
    if (const char* key = car->RarityLocaleKey(); rarityLabel && key) rarityLabel->SetText(key);
    if (const char* key = car->TypeLocaleKey(); typeLabel && key) typeLabel->SetText(key);
    // The comparison is made only here, so the highlighter follows a later change of the current
    // car only when SetData runs again.
    if (highlighter) highlighter->SetActive(car->configId == CarSystem::CurrentCarId());
}

void CarDetailCard::ShowUseTutorial() {
    if (useTutorialTip) useTutorialTip->SetActive(true);
    // The highlight goes on the whole card object, not just the tip. Both stay on as far as this
    // class is concerned, since neither click handler switches them off.
    UIManager::SetHighlight(gameObject(), true);
}

void CarDetailCard::OnUseClick() {
    // The car is put in use before the popup is hidden. The sound and the popup are optional: with
    // either instance absent, the car is still passed on.
    CarSystem::UseCar(_car);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Install, 1.0f, 1.0f, 0.0f);
    if (CarsPopup* popup = CarsPopup::Instance()) popup->HideWithoutTransition();
}

void CarDetailCard::OnUpgradeClick() {
    ModifyWindow::ShowCar(_car);
}

ENGINE_REFLECT_BASES(CarDetailCard, "Game.CarDetailCard", BASES(Engine::Component), FIELD(carCard),
                     FIELD(rarityBadge), FIELD(rarityLabel), FIELD(typeLabel), FIELD(highlighter),
                     FIELD(useTutorialTip), FIELD(useButton), FIELD(upgradeButton));

} // namespace Game
