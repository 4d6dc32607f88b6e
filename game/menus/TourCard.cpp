/*
 * Draws one board slot in one of two states and starts its match. SetData stores a copy of the
 * tour and unlocks the card; SetLocked swaps the panels and leaves the stored tour as it was.
 * OnPlayClick relies on both: the flag decides whether a click counts, the copy is what gets
 * played. A card begins locked, so a click before the first SetData does nothing.
 */
#include "game/menus/TourCard.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/RaceFlow.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/garage/CarSystem.h"
#include "game/menus/UIManager.h"
#include "game/progression/LicenseSystem.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/track/MapManager.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(TourCard, "Game.TourCard", BASES(Engine::Component), FIELD(matchPanel), FIELD(lockedPanel),
                     FIELD(levelLabel), FIELD(mapImage), FIELD(themeImage), FIELD(nameLabel), FIELD(requireLabel),
                     FIELD(potentialLabel), FIELD(stars), FIELD(starAnimations), FIELD(tutorialTip),
                     FIELD(playButton));

void TourCard::Awake() {
    // The flag keeps a repeated call from adding a second listener, which would start the match
    // twice for one click.
    if (_listening || !playButton) return;
    if (auto* button = playButton->GetComponent<Engine::Button>()) {
        _listening = true;
        button->onClick.Add([this] { OnPlayClick(); });
    }
}

void TourCard::SetData(const Tournament::Tour& tour) {
    if (mapImage) mapImage->SetSprite(GraphicManager::GetMapImage(tour.map));
    if (themeImage) themeImage->SetSprite(GraphicManager::GetThemeImage(tour.map));
    if (nameLabel) nameLabel->SetText(RaceFlow::GetLocaleString(tour.rule));
    if (requireLabel) {
        // The first source that applies wins: the map's licence, then NONE for car type -1, then
        // the name of the car type. A tour on a map with licence 0 shows that licence even if it
        // names a car type too.
        const Map* map = MapManager::GetMap(tour.map);
        std::string key;
        if (map && map->license >= 0)
            key = LicenseSystem::GetLocaleString(map->license);
        else if (tour.carType == -1)
            key = "NONE";
        else if (const char* type = CarSystem::GetLocaleString(static_cast<CarType>(tour.carType)))
            key = type;
        requireLabel->SetText(key);
    }
    if (potentialLabel) potentialLabel->SetTextDirectly("{0}+", std::vector<std::string>{std::to_string(tour.potential)});
    for (std::size_t k = 0; k < stars.size(); ++k) {
        Engine::Image* star = stars[k].get();
        if (!star) continue;
        // With 2 stars, indices 0 and 1 are enabled and the rest disabled.
        star->SetEnabled(static_cast<int>(k) < tour.stars);
        star->SetColor(Engine::Color::white());
        star->transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    }
    if (matchPanel) matchPanel->SetActive(true);
    if (lockedPanel) lockedPanel->SetActive(false);
    _tour = tour;
    _locked = false;
}

void TourCard::SetLocked(int level) {
    // The level is an index from 0: 4 is shown as 5.
    if (levelLabel) levelLabel->SetTextDirectly(std::to_string(level + 1));
    if (matchPanel) matchPanel->SetActive(false);
    if (lockedPanel) lockedPanel->SetActive(true);
    _locked = true;
}

void TourCard::ShowPlayTutorial(bool highlight) {
    if (tutorialTip) tutorialTip->SetActive(true, false);
    if (highlight) UIManager::SetHighlight(gameObject(), true);
}

void TourCard::OnPlayClick() {
    if (_locked) return;
    // Until the first race is finished, playing also takes off the highlight that ShowPlayTutorial
    // may have set, and it records the step before the match starts.
    if (!TutorialSystem::CheckFinished(TutorialStep::FirstRace)) {
        UIManager::SetHighlight(gameObject(), false);
        TutorialSystem::SetTutorialStatus(TutorialStep::FirstRace, "play");
    }
    if (tutorialTip && tutorialTip->Active()) tutorialTip->SetActive(false, false);
    Tournament::StartMatch(_tour);
}

} // namespace Game
