#include "game/menus/CarCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/garage/CarConfig.h"
#include "game/garage/CarModel.h"

namespace Game {

void CarCard::SetData(const std::shared_ptr<CarModel>& car, bool showTips) {
    _car = car;
    if (!car) return;
    if (nameLabel) nameLabel->SetText(car->NameLocaleKey());
    if (image) {
        if (auto sprite = GraphicManager::GetCarImage(car->configId)) image->SetSprite(sprite);
        if (const CarConfig* config = car->Config()) image->SetColor(GraphicManager::GetRarityColor(config->rarity));
    }
    if (cover) cover->SetEnabled(!car->unlocked);
    if (newBarge) newBarge->SetActive(showTips && car->newAvailable);
    ShowProgress(true);
}

void CarCard::ShowProgress(bool show) {
    if (progressBar) progressBar->SetActive(show);
}

ENGINE_REFLECT_BASES(CarCard, "Game.CarCard", BASES(Engine::Component), FIELD(nameLabel), FIELD(image), FIELD(cover),
                     FIELD(newBarge), FIELD(activeIcon), FIELD(progressBar));

} // namespace Game
