/*
 * Fills one player card for three cases: still searching, the local player, or an opponent's
 * ghost. SetMatching, SetPlayer and SetData each write the labels and end in ShowCar, which sets
 * the picture, the rarity colour and the stars. Filling and showing are separate: ShowData and
 * HideData switch the data parts on and off, while Show and Hide switch the whole card.
 */
#include "game/menus/MatchPlayerCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "game/core/helpers/GraphicManager.h"
#include "framework/ui/Label.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"

namespace Game {

ENGINE_REFLECT_BASES(MatchPlayerCard, "Game.MatchPlayerCard", BASES(Engine::Component), FIELD(playerCar),
                     FIELD(playerLabel), FIELD(potentialLabel), FIELD(carLabel), FIELD(carImage), FIELD(starImages),
                     FIELD(frameImage), FIELD(bgImage), FIELD(highlightImage), FIELD(showAnimation));

namespace {
void SetCardPartActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
template <class T> void SetCardPartActive(const Engine::Ref<T>& component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}
} // namespace

void MatchPlayerCard::SetMatching() {
    _matching = true;
    _playerName.clear();
    if (playerLabel) playerLabel->SetText("MATCHING");
    if (carLabel) carLabel->SetText("MATCHING");
    SetCardPartActive(playerLabel, true);
    SetCardPartActive(potentialLabel, false);
    // No car yet: id -1, the common rarity colour and no star lit. The car group itself isn't
    // touched; ShowData and HideData decide on it.
    ShowCar(-1, static_cast<int>(CarRarity::Common), 0);
}

void MatchPlayerCard::ShowCar(int carId, int rarity, int stars) {
    if (carImage) carImage->SetSprite(GraphicManager::GetCarImage(carId));
    const Engine::Color colour = GraphicManager::GetRarityColor(rarity);
    for (const auto* image : {&highlightImage, &bgImage, &frameImage})
        if (*image) (*image)->SetColor(colour);
    // With stars at 3, images 0 to 2 are enabled and the rest disabled, so stars left over from an
    // earlier car go out.
    for (std::size_t i = 0; i < starImages.size(); ++i)
        if (starImages[i]) starImages[i]->SetEnabled(static_cast<int>(i) < stars);
}

void MatchPlayerCard::SetPlayer() {
    _matching = false;
    _playerName = MatchSystem::User().username;
    // A username is set directly, since SetText is the call used for locale keys such as MATCHING.
    if (playerLabel) playerLabel->SetTextDirectly(_playerName);
    const std::shared_ptr<CarModel> car = CarSystem::CurrentCarModel();
    if (carLabel) carLabel->SetText(car ? car->NameLocaleKey() : std::string());
    if (potentialLabel) potentialLabel->SetTextDirectly(std::to_string(car ? car->Potential() : 0));
    if (car)
        ShowCar(car->configId, static_cast<int>(car->Rarity()), car->stars);
    else
        ShowCar(-1, static_cast<int>(CarRarity::Common), 0);
}

void MatchPlayerCard::SetData(const RaceGhost& ghost) {
    _matching = false;
    _playerName = ghost.Username();
    if (playerLabel) playerLabel->SetTextDirectly(_playerName);
    const std::shared_ptr<CarModel> car = CarSystem::GetCarModel(ghost.CarId());
    if (carLabel) carLabel->SetText(car ? car->NameLocaleKey() : std::string("UNKNOWN"));
    if (potentialLabel) potentialLabel->SetTextDirectly(std::to_string(ghost.potential));
    // Stars and potential come from the ghost; the car model found here supplies just the name
    // key, picture id and rarity. An unknown car falls back to id -1 and the common colour but
    // keeps the ghost's stars.
    ShowCar(car ? car->configId : -1, static_cast<int>(car ? car->Rarity() : CarRarity::Common), ghost.stars);
}

void MatchPlayerCard::Show() {
    gameObject()->SetActive(true);
}

void MatchPlayerCard::Hide() {
    gameObject()->SetActive(false);
}

void MatchPlayerCard::ShowData(bool animate) {
    _dataShown = true;
    SetCardPartActive(playerCar, true);
    SetCardPartActive(playerLabel, true);
    SetCardPartActive(potentialLabel, true);
    if (animate && showAnimation) showAnimation->Play();
}

void MatchPlayerCard::HideData() {
    _dataShown = false;
    SetCardPartActive(playerCar, false);
    SetCardPartActive(playerLabel, false);
    SetCardPartActive(potentialLabel, false);
}

} // namespace Game
