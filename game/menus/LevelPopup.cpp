/*
 * Prepares the popup shown before a level and puts the player in an allowed car. Show writes the
 * title and goal rows, then works out the allowed cars: several go to the selection strip,
 * otherwise one is put to use at once. Only then does the window open and take the accept
 * callback, which the button handlers inherited from PopupWindow work with.
 */
#include "game/menus/LevelPopup.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/menus/LevelGoalWidget.h"
#include "game/menus/UIManager.h"
#include "game/showroom/CarSelection.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Game {

ENGINE_REFLECT_BASES(LevelPopup, "Game.LevelPopup", BASES(Game::PopupWindow), FIELD(title), FIELD(goalWidgets),
                     FIELD(carSelection), FIELD(okButton), FIELD(closeButton), FIELD(backdropBtn));

LevelPopup* LevelPopup::Instance() {
    return FindCachedWindow<LevelPopup>(Key);
}

void LevelPopup::Awake() {
    PopupWindow::Awake();
    if (okButton) okButton->onClick.Add(Engine::Delegate<void()>(this, &LevelPopup::OnOkClick));
    if (closeButton) closeButton->onClick.Add(Engine::Delegate<void()>(this, &LevelPopup::OnCancelClick));
    if (backdropBtn) backdropBtn->onClick.Add(Engine::Delegate<void()>(this, &LevelPopup::OnOutsideClick));
}

std::vector<std::shared_ptr<CarModel>> LevelPopup::AllowedCars(const LevelSystem::Level& level) {
    // This pass only reports ids without a catalogue entry; the list itself is built below.
    for (const int id : level.cars)
        if (!CarSystem::GetCarModel(id)) {
            std::string message = "LevelPopup: level ";
            message += std::to_string(level.id);
            message += " allows car ";
            message += std::to_string(id);
            message += ", which the catalogue lacks";
            Engine::Debug::LogWarning(message);
        }
    // Walking the catalogue rather than the level's ids gives catalogue order and lists a repeated
    // id once: ids 5, 2, 5 against a catalogue of 2, 3, 5 give 2, 5.
    std::vector<std::shared_ptr<CarModel>> allowed;
    for (const std::shared_ptr<CarModel>& car : CarSystem::Cars())
        if (car && std::find(level.cars.begin(), level.cars.end(), car->configId) != level.cars.end())
            allowed.push_back(car);
    return allowed;
}

void LevelPopup::Show(const std::shared_ptr<LevelSystem::Level>& level, std::function<void()> onAccept) {
    if (!level) return;
    if (title) {
        const std::string nameKey = "LEVEL_NAME_" + std::to_string(level->id);
        // The lookup only tests whether the level has a name of its own. The label is given the
        // key, not the text found, and falls back to the key "LEVEL" when there is no such name or
        // no localization service.
        auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
        std::string text;
        title->SetText(localization && localization->TryGetString(nameKey, text) ? nameKey : std::string("LEVEL"));
    }
    // The stars come from the stored states; a goal past the end of that list counts as not
    // earned.
    const std::vector<bool>& stored = level->GoalStates();
    for (std::size_t i = 0; i < level->goals.size() && i < goalWidgets.size(); ++i) {
        if (!goalWidgets[i]) continue;
        // The texts are the goal's own, taken anew as a race start takes them.
        LevelGoal goal = level->goals[i];
        // Reset runs on a local copy, so the level's own goal object is left as it was.
        goal.Reset();
        goalWidgets[i]->SetData(goal, i < stored.size() && stored[i]);
    }

    const std::vector<std::shared_ptr<CarModel>> cars = AllowedCars(*level);
    if (cars.size() > 1) {
        if (carSelection) {
            carSelection->gameObject()->SetActive(true);
            carSelection->ShowCars(cars);
        }
    } else {
        if (carSelection) carSelection->gameObject()->SetActive(false);
        // With one allowed car that car is used; with none, the car with id 0 is tried, and a
        // failed lookup leaves the current car in place.
        if (const std::shared_ptr<CarModel> car = cars.empty() ? CarSystem::GetCarModel(0) : cars.front())
            CarSystem::UseCar(car);
    }

    Show(true);
    callback = std::move(onAccept);
    UIManager::SetCurrentPopup(PopupType::LevelDetail);
}

} // namespace Game
