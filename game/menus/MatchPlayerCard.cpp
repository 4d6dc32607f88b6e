#include "game/menus/MatchPlayerCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/effects/Effect.h"
#include "framework/ui/Label.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"

namespace Game {

ENGINE_REFLECT_BASES(MatchPlayerCard, "Game.MatchPlayerCard", BASES(Engine::Component), FIELD(playerCar),
                     FIELD(playerLabel), FIELD(potentialLabel), FIELD(carLabel), FIELD(showAnimation));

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
}

void MatchPlayerCard::SetPlayer() {
    _matching = false;
    _playerName = MatchSystem::User().username;
    if (playerLabel) playerLabel->SetTextDirectly(_playerName);
    const std::shared_ptr<CarModel> car = CarSystem::CurrentCarModel();
    if (carLabel) carLabel->SetText(car ? car->NameLocaleKey() : std::string());
    if (potentialLabel) potentialLabel->SetTextDirectly(std::to_string(car ? car->Potential() : 0));
}

void MatchPlayerCard::SetData(const RaceGhost& ghost) {
    _matching = false;
    _playerName = ghost.Username();
    if (playerLabel) playerLabel->SetTextDirectly(_playerName);
    const std::shared_ptr<CarModel> car = CarSystem::GetCarModel(ghost.CarId());
    if (carLabel) carLabel->SetText(car ? car->NameLocaleKey() : std::string());
    if (potentialLabel) potentialLabel->SetTextDirectly(std::to_string(ghost.potential));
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
