/*
 * Fills the garage's car list from a pool of cards, tracks the selected car and compares its
 * numbers with those on the panel. Showing the window selects the car in use, writes its numbers,
 * sorts the window's own car list and lets UpdateCars deal the cards out to the sections. A card
 * click moves the selection in _currentCar, which the use button then acts on. The order of _cars
 * decides the order of the cards, so a sort shows only after the UpdateCars that follows it.
 * Hiding undoes the stage setup made on showing.
 */
#include "game/showroom/CarsWindow.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/core/helpers/GraphicManager.h"
#include "engine/ui/Text.h"
#include "game/menus/NumberAnimator.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/garage/CarConfig.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PerfSystem.h"
#include "game/menus/BadgeManager.h"
#include "game/menus/CardPopup.h"
#include "game/menus/CarCard.h"
#include "game/menus/ItemCard.h"
#include "game/menus/MainMenu.h"
#include "game/menus/TabHighlighter.h"
#include "game/menus/UIManager.h"
#include "game/progression/ShopWindow.h"
#include "game/race/sound/SoundManager.h"
#include "game/showroom/CarPreview.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game {

namespace {

// The delayed reset is scheduled and cancelled under this one name, which is how a new click
// replaces the timer of the click before.
constexpr const char* ResetPerfInvoke = "ResetPerfStatus";

void PlaySound(SoundManager::Sound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound, 1.0f, 1.0f, 0.0f);
}

} // namespace

// The MainMenu events are static and can outlive this window, so each subscription made here has
// its matching Remove in OnDestroy; a new one needs its pair there too.
void CarsWindow::Awake() {
    StandardWindow::Awake();
    s_instance = this;
    if (tab) tab->OnChange.Add(Engine::Delegate<void(int)>(this, &CarsWindow::OnTabChange));
    MainMenu::OnDragStart.Add(Engine::Delegate<void()>(this, &CarsWindow::OnMainMenuDragStart));
    MainMenu::OnDragEnd.Add(Engine::Delegate<void()>(this, &CarsWindow::OnMainMenuDragEnd));
    if (sortButton) sortButton->onClick.Add(Engine::Delegate<void()>(this, &CarsWindow::OnSortTypeClick));
    if (useButton) useButton->onClick.Add(Engine::Delegate<void()>(this, &CarsWindow::OnUseClick));
    if (cardWidget) cardWidget->gameObject()->SetActive(false);
}

void CarsWindow::OnDestroy() {
    if (tab) tab->OnChange.Remove(Engine::Delegate<void(int)>(this, &CarsWindow::OnTabChange));
    MainMenu::OnDragStart.Remove(Engine::Delegate<void()>(this, &CarsWindow::OnMainMenuDragStart));
    MainMenu::OnDragEnd.Remove(Engine::Delegate<void()>(this, &CarsWindow::OnMainMenuDragEnd));
    if (sortButton) sortButton->onClick.Remove(Engine::Delegate<void()>(this, &CarsWindow::OnSortTypeClick));
    if (useButton) useButton->onClick.Remove(Engine::Delegate<void()>(this, &CarsWindow::OnUseClick));
    for (auto& card : _cards)
        if (card) card->OnClick.Remove(Engine::Delegate<void(ItemCard*)>(this, &CarsWindow::OnCardClick));
    if (carPreview) carPreview->Release();
    // Cleared only while it still points here, so a newer window that has already registered
    // itself keeps its place.
    if (s_instance.get() == this) s_instance.Reset();
    StandardWindow::OnDestroy();
}

void CarsWindow::ProcessBackRequest() {
    UIManager::Back();
}

void CarsWindow::OnWillShow() {
    StandardWindow::OnWillShow();
    // Taken over on the first show only. Later shows sort this same vector again, and CarSystem's
    // own order is not touched by it.
    if (!_carsCopied) {
        _cars = CarSystem::Cars();
        _carsCopied = true;
    }
    // Each show starts from the car in use; a car that was only looked at last time does not stay
    // selected.
    _currentCar = CarSystem::GetCarModel(CarSystem::CurrentCarId());
    const CarPerf perf = _currentCar ? PerfSystem::GetDisplayPerf(_currentCar->Perf()) : CarPerf{};
    if (carPreview) carPreview->Setup();
    // All four numbers of the car in use from the first show, so the first click compares with them.
    if (speedLabel) speedLabel->SetValue(perf.speed, false);
    if (hpLabel) hpLabel->SetValue(static_cast<float>(perf.hp), false);
    if (meleeLabel) meleeLabel->SetValue(static_cast<float>(perf.melee), false);
    if (rangedLabel) rangedLabel->SetValue(static_cast<float>(perf.ranged), false);
    SortCars(_sortType);
    UpdateCars();
}

void CarsWindow::OnShown() {
    StandardWindow::OnShown();
    const CarModel* target = _currentCar.get();
    // While this tip is on, the list goes to the first newly available car in the present sort
    // order instead of the car in use. With no such car it does not scroll at all.
    if (BadgeManager::IsEnabled(BadgeManager::Position::ChooseCarTip)) {
        auto found = std::find_if(_cars.begin(), _cars.end(), [](const auto& car) { return car->newAvailable; });
        if (found == _cars.end()) return;
        target = found->get();
    }
    ItemCard* card = CardOf(target);
    if (card && scrollHelper)
        if (auto* rect = card->GetComponent<Engine::RectTransform>()) scrollHelper->JumpToItem(rect, true);
}

void CarsWindow::OnHidden() {
    StandardWindow::OnHidden();
    if (carPreview) carPreview->Release();
    // Card clicks put the viewed cars' bodies on the player car, so leaving without using one
    // needs this call.
    if (PlayerCar* car = PlayerCar::Instance()) car->SetCurrentBody();
}

void CarsWindow::OnTabChange(int /*index*/) {
    UpdateCars();
    if (scrollHelper) scrollHelper->JumpToTop(true);
}

void CarsWindow::OnMainMenuDragStart() {
    if (scrollHelper) scrollHelper->SetScrollable(false);
}

void CarsWindow::OnMainMenuDragEnd() {
    if (scrollHelper) scrollHelper->SetScrollable(true);
}

// The sort is stable: cars that compare equal keep the order of the sort before, so equal stars
// stay in rarity order after a switch from Rarity to Stage. A value other than these two leaves
// the list as it is and is still stored.
void CarsWindow::SortCars(SortType sortType) {
    if (sortType == SortType::Rarity)
        std::stable_sort(_cars.begin(), _cars.end(),
                         [](const auto& a, const auto& b) { return CarSystem::CompareByRarity(a.get(), b.get()) < 0; });
    else if (sortType == SortType::Stage)
        std::stable_sort(_cars.begin(), _cars.end(),
                         [](const auto& a, const auto& b) { return CarSystem::CompareByStars(a.get(), b.get()) < 0; });
    _sortType = sortType;
}

// Null can mean a class without a section or a section that is not assigned, so callers test the
// result before use. The report to the log is made in UpdateCars.
CardCategory* CarsWindow::GetCategory(CarType type) {
    switch (type) {
    case CarType::Road: return roadCategory.get();
    case CarType::Sports: return sportsCategory.get();
    case CarType::Super: return superCategory.get();
    case CarType::Industry: return industryCategory.get();
    default: return nullptr;
    }
}

// Hides the pooled cards, then hands them out again from the front, making new ones only when the
// pool runs out. With five cards in the pool and three cars to show, cards 0 to 2 are filled and
// cards 3 and 4 stay hidden for later.
void CarsWindow::UpdateCars() {
    for (auto& card : _cards)
        if (card) card->gameObject()->SetActive(false);
    size_t used = 0;
    for (const auto& car : _cars) {
        const CarConfig* config = car ? car->Config() : nullptr;
        // A missing car or config becomes Any, which has no section, so such an entry is skipped
        // below.
        const CarType type = config ? config->type : CarType::Any;
        CardCategory* category = GetCategory(type);
        if (!category || !category->content) {
            // Stored data may still name a class the list has no section for: the car is left out.
            if (car && _reportedTypes.insert(car->configId).second)
                Engine::Debug::LogError("The car list has no section for class " +
                                        std::to_string(static_cast<int>(type)) + " of car " +
                                        std::to_string(car->configId) + "; it is left out");
            continue;
        }
        Engine::Transform* content = category->content->transform();
        ItemCard* card = nullptr;
        if (used < _cards.size() && _cards[used]) {
            card = _cards[used].get();
            card->transform()->SetParent(content, false);
            // Cards come back in list order, so moving each one to the end rebuilds that order
            // within the section and leaves the hidden cards in front. The visibility test at the
            // end of this method relies on that.
            card->transform()->SetAsLastSibling();
            card->gameObject()->SetActive(true);
        } else if (cardWidget) {
            Engine::GameObject* made = Engine::Instantiate(cardWidget->gameObject(), content, false);
            made->SetActive(true);
            card = made->GetComponent<ItemCard>();
            if (!card) continue;
            if (card->button) card->button->SetInteractable(true);
            // Added only when a card is made; a reused card still has its handler, and adding it
            // again could run the click twice.
            card->OnClick.Add(Engine::Delegate<void(ItemCard*)>(this, &CarsWindow::OnCardClick));
            // An empty slot inside the pool is refilled in place, so the slots after it keep their
            // index.
            if (used < _cards.size()) _cards[used] = card;
            else _cards.emplace_back(card);
        } else {
            continue;
        }
        // Counts only cars that got a card, so a skipped car leaves no gap in the pool.
        ++used;
        card->SetData(car, true);
        if (CarCard* face = card->GetCarCard(); face && face->activeIcon)
            face->activeIcon->SetEnabled(car.get() == _currentCar.get());
    }
    for (CarType type : {CarType::Road, CarType::Sports, CarType::Super, CarType::Industry}) {
        CardCategory* category = GetCategory(type);
        if (!category || !category->content) continue;
        Engine::Transform* content = category->content->transform();
        const int count = content->childCount();
        // Active cards stand last, so the last child alone tells whether the section has a car. A
        // section holding just hidden cards is switched off with its heading.
        const bool shown = count > 0 && content->GetChild(count - 1)->gameObject()->activeSelf();
        category->gameObject()->SetActive(shown);
    }
}

// Hidden cards still hold the car they showed last, so only an active card counts as a match.
ItemCard* CarsWindow::CardOf(const CarModel* car) const {
    if (!car) return nullptr;
    for (const auto& card : _cards)
        if (card && card->gameObject()->activeSelf() && card->Car().get() == car) return card.get();
    return nullptr;
}

void CarsWindow::SetActiveIcon(const CarModel* car, bool active) {
    for (const auto& card : _cards) {
        if (!card || card->Car().get() != car) continue;
        if (CarCard* face = card->GetCarCard(); face && face->activeIcon) face->activeIcon->SetEnabled(active);
    }
}

// Selects the clicked car, compares it with the numbers on the panel and only then sends the panel
// to the new values.
void CarsWindow::OnCardClick(ItemCard* card) {
    if (!card || !card->Car()) return;
    std::shared_ptr<CarModel> car = card->Car();
    // A second click on the selected car goes back to the car in use. With A in use and B
    // selected, clicking B selects A; clicking A while it is both in use and selected does
    // nothing.
    if (car.get() == _currentCar.get()) {
        car = CarSystem::GetCarModel(CarSystem::CurrentCarId());
        if (!car || car.get() == _currentCar.get()) return;
    }
    // The old icon must go off before _currentCar changes, since the old car is found through it.
    SetActiveIcon(_currentCar.get(), false);
    SetActiveIcon(car.get(), true);
    _currentCar = car;
    const CarPerf next = PerfSystem::GetDisplayPerf(car->Perf());

    NumberAnimator* labels[] = {speedLabel.get(), hpLabel.get(), meleeLabel.get(), rangedLabel.get()};
    Engine::Image* arrows[] = {speedArrow.get(), hpArrow.get(), meleeArrow.get(), rangedArrow.get()};
    const float values[] = {next.speed, static_cast<float>(next.hp), static_cast<float>(next.melee),
                            static_cast<float>(next.ranged)};
    float shown[4];
    for (int i = 0; i < 4; ++i) {
        const float value = labels[i] ? labels[i]->Value() : 0.0f;
        // The fraction is dropped before comparing: a label value of 87.6 counts as 87, so a new
        // 87 is unchanged and 88 is higher. A value that is not finite counts as 0, which keeps
        // the comparison meaningful.
        shown[i] = std::isfinite(value) ? std::trunc(value) : 0.0f;
    }
    // Rows with an unchanged value are skipped below, so the colours and arrows of the click
    // before must be cleared first.
    ResetPerfStatus();
    for (int i = 0; i < 4; ++i) {
        if (values[i] == shown[i]) continue;
        const bool higher = values[i] > shown[i];
        const Engine::Color colour = higher ? GraphicManager::HealthyColor() : GraphicManager::DangerColor();
        if (labels[i])
            if (Engine::Text* text = labels[i]->Text()) text->SetColor(colour);
        if (arrows[i]) {
            arrows[i]->SetColor(colour);
            arrows[i]->SetEnabled(true);
            // One arrow picture serves both directions; a lower value turns it half round.
            arrows[i]->transform()->SetLocalRotation(higher ? Engine::Quaternion::identity()
                                                            : Engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
        }
    }
    for (int i = 0; i < 4; ++i)
        if (labels[i]) labels[i]->SetValue(values[i], true);
    // Without the cancel, clicks at 0 and 0.6 seconds would clear the second comparison at 1.0
    // instead of 1.6 seconds.
    CancelInvoke(ResetPerfInvoke);
    Invoke(ResetPerfInvoke, [this] { ResetPerfStatus(); }, PerfStatusTime);

    CarSystem::CheckFirstView(car);
    if (CarCard* face = card->GetCarCard(); face && face->newBarge) face->newBarge->SetActive(false);
    if (PlayerCar* player = PlayerCar::Instance()) player->SetBody(car->configId, true);
    PlaySound(SoundManager::Sound::Counter);
    if (scrollHelper)
        if (auto* rect = card->GetComponent<Engine::RectTransform>()) scrollHelper->JumpToItemIfOutside(rect, true);
    UIManager::ReportElementClick("car", "", std::to_string(car->configId));
}

void CarsWindow::ResetPerfStatus() {
    for (Engine::Image* arrow : {speedArrow.get(), hpArrow.get(), meleeArrow.get(), rangedArrow.get()})
        if (arrow) arrow->SetEnabled(false);
    for (NumberAnimator* label : {speedLabel.get(), hpLabel.get(), meleeLabel.get(), rangedLabel.get()})
        if (label)
            if (Engine::Text* text = label->Text()) text->SetColor(Engine::Color(1, 1, 1, 1));
}

void CarsWindow::OnSortTypeClick() {
    // The 2 is the number of sort types, so the switch runs 0, 1, 0. A further type needs a new
    // divisor here, a branch in SortCars and a text for its SORT_TYPE_ key.
    _sortType = static_cast<SortType>((static_cast<int>(_sortType) + 1) % 2);
    if (sortLabel) sortLabel->SetText("SORT_TYPE_" + std::to_string(static_cast<int>(_sortType)));
    SortCars(_sortType);
    UpdateCars();
}

// An unlocked car is put to use and the window is left; a locked one opens the popup and the list
// stays as it is. Before the first show nothing is selected and the click is ignored.
void CarsWindow::OnUseClick() {
    if (!_currentCar) return;
    if (_currentCar->unlocked) {
        CarSystem::UseCar(_currentCar);
        PlaySound(SoundManager::Sound::Install);
        UIManager::ShowLastInterface();
        return;
    }
    if (CardPopup* popup = CardPopup::Instance())
        popup->Show(*_currentCar, "CAR_LOCKED_TITLE", "CAR_LOCKED_DESC", CurrencyType::Coin, -1, "", nullptr, nullptr);
    UIManager::SetCurrentPopup(PopupType::CarLocked);
    PlaySound(SoundManager::Sound::Unavailable);
}

ENGINE_REFLECT_BASES(CarsWindow, "Game.CarsWindow", BASES(Vantrel::UI::StandardWindow), FIELD(carPreview),
                     FIELD(speedLabel), FIELD(hpLabel), FIELD(meleeLabel), FIELD(rangedLabel), FIELD(speedArrow),
                     FIELD(hpArrow), FIELD(meleeArrow), FIELD(rangedArrow), FIELD(tab), FIELD(cardWidget),
                     FIELD(roadCategory), FIELD(industryCategory), FIELD(sportsCategory), FIELD(superCategory),
                     FIELD(scrollHelper), FIELD(sortLabel), FIELD(sortButton), FIELD(useButton));

} // namespace Game
