#pragma once
// The garage's car list, the screen Cars: the collection in four class sections, a sort switch, a
// performance panel comparing the selected car with the one selected before, the selected car on the
// garage stage and a use button (a locked car explains its lock instead).
#include "engine/core/Object.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/StandardWindow.h"
#include "game/garage/CarType.h"

#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class CardCategory;
class CarPreview;
class ItemCard;
class NumberAnimator;
class ScrollHelper;
class TabHighlighter;
struct CarModel;

class CarsWindow final : public Vantrel::UI::StandardWindow, public Vantrel::UI::IBackRequestHandler {
public:
    static constexpr std::string_view WindowKey = "Cars";
    enum class SortType { Stage = 0, Rarity = 1, Count = 2 };
    // How long the panel's comparison colours stay after the last click, seconds.
    static constexpr float PerfStatusTime = 1.0f;

    Engine::Ref<CarPreview> carPreview;
    Engine::Ref<NumberAnimator> speedLabel;
    Engine::Ref<NumberAnimator> hpLabel;
    Engine::Ref<NumberAnimator> meleeLabel;
    Engine::Ref<NumberAnimator> rangedLabel;
    Engine::Ref<Engine::Image> speedArrow;
    Engine::Ref<Engine::Image> hpArrow;
    Engine::Ref<Engine::Image> meleeArrow;
    Engine::Ref<Engine::Image> rangedArrow;
    Engine::Ref<TabHighlighter> tab;
    Engine::Ref<ItemCard> cardWidget;
    Engine::Ref<CardCategory> roadCategory;
    Engine::Ref<CardCategory> industryCategory;
    Engine::Ref<CardCategory> sportsCategory;
    Engine::Ref<CardCategory> superCategory;
    Engine::Ref<ScrollHelper> scrollHelper;
    Engine::Ref<Vantrel::UI::Label> sortLabel;
    Engine::Ref<Engine::Button> sortButton;
    Engine::Ref<Engine::Button> useButton;

    // The window, once created.
    static CarsWindow* Instance() { return s_instance.get(); }

    void OnTabChange(int index);
    void OnMainMenuDragStart();
    void OnMainMenuDragEnd();
    void OnCardClick(ItemCard* card);
    void OnSortTypeClick();
    void OnUseClick();
    void SortCars(SortType sortType);
    void UpdateCars();
    // The section of a class; null (with a logged error) for a class with no section.
    CardCategory* GetCategory(CarType type);
    void ResetPerfStatus();

    void ProcessBackRequest() override;

    SortType CurrentSortType() const { return _sortType; }
    const std::shared_ptr<CarModel>& SelectedCar() const { return _currentCar; }
    const std::vector<std::shared_ptr<CarModel>>& ListedCars() const { return _cars; }
    const std::vector<Engine::Ref<ItemCard>>& Cards() const { return _cards; }
    // The card showing a car; null when none does.
    ItemCard* CardOf(const CarModel* car) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnWillShow() override;
    void OnShown() override;
    void OnHidden() override;

private:
    void SetActiveIcon(const CarModel* car, bool active);

    SortType _sortType = SortType::Stage;
    std::vector<std::shared_ptr<CarModel>> _cars;
    bool _carsCopied = false;
    std::shared_ptr<CarModel> _currentCar;
    std::vector<Engine::Ref<ItemCard>> _cards;
    std::set<int> _reportedTypes; // cars already reported for a class without a section
    static inline Engine::Ref<CarsWindow> s_instance;
};

} // namespace Game
