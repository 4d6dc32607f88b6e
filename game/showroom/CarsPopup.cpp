/*
 * Lists the unlocked cars of one type as cards and scrolls to the one in use. Show stores the type
 * and sets the title, then UpdateCars fills the cards before the window opens. Cards are made from
 * cardWidget on demand and kept in _cards for the next filling. The scroll comes later, through a
 * timer that reads the index UpdateCars found.
 */
#include "game/showroom/CarsPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/garage/CarConfig.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/showroom/CarDetailCard.h"

#include <algorithm>

namespace Game {

CarsPopup* CarsPopup::Instance() {
    return FindCachedWindow<CarsPopup>(Key);
}

void CarsPopup::Awake() {
    PopupWindow::Awake();
    // The widget is only the pattern that GetCard copies, so it stays hidden itself.
    if (cardWidget) cardWidget->gameObject()->SetActive(false);
    if (closeBtn) closeBtn->onClick.Add(Engine::Delegate<void()>(this, &CarsPopup::OnCancelClick));
    if (backdropBtn) backdropBtn->onClick.Add(Engine::Delegate<void()>(this, &CarsPopup::OnOutsideClick));
}

void CarsPopup::OnDestroy() {
    if (closeBtn) closeBtn->onClick.Remove(Engine::Delegate<void()>(this, &CarsPopup::OnCancelClick));
    if (backdropBtn) backdropBtn->onClick.Remove(Engine::Delegate<void()>(this, &CarsPopup::OnOutsideClick));
    PopupWindow::OnDestroy();
}

void CarsPopup::Show(CarType type) {
    _type = type;
    const char* key = type == CarType::Any ? "CARS" : CarSystem::GetLocaleString(type);
    if (title) title->SetText(key ? key : "CARS");
    UpdateCars();
    Show(true);
}

void CarsPopup::UpdateCars() {
    std::vector<std::shared_ptr<CarModel>> cars;
    for (const auto& car : CarSystem::Cars()) {
        if (!car || !car->unlocked) continue;
        const CarConfig* config = car->Config();
        // A car without a config has no known type and is listed only under Any.
        if (_type != CarType::Any && (!config || config->type != _type)) continue;
        cars.push_back(car);
    }
    // Stable, so cars that compare equal keep their order from CarSystem and do not change places
    // between openings.
    std::stable_sort(cars.begin(), cars.end(),
                     [](const auto& a, const auto& b) { return CarSystem::CompareByRarity(a.get(), b.get()) < 0; });
    if (emptyTip) emptyTip->SetActive(cars.empty());
    // Stays -1 when the car in use is filtered out, and JumpToCurrent then does nothing.
    _currentIndex = -1;
    const int current = CarSystem::CurrentCarId();
    for (size_t i = 0; i < cars.size(); ++i) {
        CarDetailCard* card = GetCard(static_cast<int>(i), content.get());
        if (!card) break;
        card->SetData(cars[i]);
        card->gameObject()->SetActive(true);
        if (cars[i]->configId == current) _currentIndex = static_cast<int>(i);
    }
    // Cards left from a longer list are hidden and kept: after 8 cars, a list of 5 hides cards 5
    // to 7.
    for (size_t i = cars.size(); i < _cards.size(); ++i)
        if (_cards[i]) _cards[i]->gameObject()->SetActive(false);
    // A jump still waiting from an earlier filling is dropped, so that one jump runs, with the
    // newest index.
    CancelInvoke("JumpToCurrent");
    Invoke("JumpToCurrent", [this] { JumpToCurrent(); }, JumpDelay);
}

void CarsPopup::JumpToCurrent() {
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_cards.size()) || !scrollHelper) return;
    if (auto* rect = _cards[_currentIndex]->GetComponent<Engine::RectTransform>()) scrollHelper->JumpToItem(rect, true);
}

// Gives the card kept at the index or makes one, also for a slot whose card is gone. A new card is
// appended at the end, so indices must be asked for in rising order from 0, as UpdateCars does; a
// skipped index would put the card in the wrong slot. Null means that no card could be made.
CarDetailCard* CarsPopup::GetCard(int index, Engine::Transform* parent) {
    if (index < static_cast<int>(_cards.size()) && _cards[index]) return _cards[index].get();
    if (!cardWidget) return nullptr;
    Engine::GameObject* made = Engine::Instantiate(cardWidget->gameObject(), parent, false);
    auto* card = made->GetComponent<CarDetailCard>();
    if (!card) return nullptr;
    if (index < static_cast<int>(_cards.size())) _cards[index] = card;
    else _cards.emplace_back(card);
    return card;
}

ENGINE_REFLECT_BASES(CarsPopup, "Game.CarsPopup", BASES(PopupWindow), FIELD(title), FIELD(cardWidget),
                     FIELD(scrollHelper), FIELD(content), FIELD(emptyTip), FIELD(closeBtn), FIELD(backdropBtn));

} // namespace Game
