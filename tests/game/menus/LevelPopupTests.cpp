// The level popup from its packaged template: the goal rows and their stars, the car a level allows
// (one, none, several, or ids the catalogue lacks), the title's fallback, and OK starting the level.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "framework/ui/Label.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/garage/CarConfig.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/menus/ItemCard.h"
#include "game/menus/LevelGoalWidget.h"
#include "game/menus/LevelPopup.h"
#include "game/menus/UIManager.h"
#include "game/progression/LevelSystem.h"
#include "game/progression/LicenseSystem.h"
#include "game/showroom/CarSelection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::CarModel;
using Game::GoalType;
using Game::LevelPopup;
using Game::LevelSystem;
using Game::LicenseSystem;

LevelSystem::Goal G(GoalType type, float target) {
    LevelSystem::Goal goal;
    goal.type = type;
    goal.target = target;
    return goal;
}

// Levels 0 to 4 on the test map, each with the goals finish, a 60 s limit and three drifts; level 0
// allows car 2, level 1 any car (car 0), level 2 cars 3, 1 and the unknown 9, level 3 only the unknown 9.
class LevelPopupTest : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        CreateGame();
        Engine::SceneFile::RegisterLoaders();
        auto config = std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active());
        config->carSystem.cars.clear();
        for (int id = 0; id < 4; ++id) {
            Game::CarConfig car;
            car.id = id;
            config->carSystem.cars.push_back(car);
        }
        const std::vector<std::vector<int>> cars = {{2}, {}, {3, 1, 9}, {9}};
        for (int id = 0; id < 4; ++id) {
            LevelSystem::Level level;
            level.id = id;
            level.cars = cars[static_cast<std::size_t>(id)];
            level.goals = {G(GoalType::FinishRace, 1), G(GoalType::RaceTime, 60), G(GoalType::DriftsCount, 3)};
            config->licenseSystem.levels.push_back(level);
        }
        Game::DefaultGameConfiguration::SetActive(config);
        LicenseSystem::Init();
        for (int id = 0; id < 4; ++id) {
            auto car = std::make_shared<CarModel>();
            car->configId = id;
            car->unlocked = true;
            models.push_back(car);
        }
        Game::CarSystem::SetCars(models, 1);
        auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/LevelPopup");
        ASSERT_TRUE(prefab);
        popup = Engine::Instantiate(*prefab)->GetComponent<LevelPopup>();
        ASSERT_NE(popup, nullptr);
        popup->showTransitionTime = 0.0f;
        popup->hideTransitionTime = 0.0f;
        ui.windows[popup->key] = popup;
        world->Step();
    }
    void TearDown() override {
        LevelSystem::DetachEvents();
        LevelSystem::SetCurrentLevel(nullptr);
        if (popup) Engine::Object::Destroy(popup->gameObject());
        world->Step();
        ui.windows.clear();
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        Game::UIManager::ResetStaticState();
        Game::CarSystem::SetCars({}, 0);
        RaceFlow::TearDown();
    }
    void Show(int id, std::function<void()> accept = {}) {
        popup->Show(LicenseSystem::GetLevel(id), std::move(accept));
        world->Step(3);
        ASSERT_TRUE(popup->IsVisible());
    }
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }
    template <class T> static bool Shown(const Engine::Ref<T>& component) {
        return component && component->gameObject()->activeSelf();
    }
    Game::LevelGoalWidget* Row(int i) const { return popup->goalWidgets.at(static_cast<std::size_t>(i)).get(); }
    bool PickerShown() const { return popup->carSelection->gameObject()->activeSelf(); }

    std::vector<std::shared_ptr<CarModel>> models;
    LevelPopup* popup = nullptr;
};

TEST_F(LevelPopupTest, TheRowsShowTheGoalsInOrderWithAStarWhereTheStoredStateHasOne) {
    LicenseSystem::GetLevel(0)->State().goalStates = {true, false, true};
    Show(0);
    ASSERT_EQ(popup->goalWidgets.size(), 3u);
    const auto& goals = LicenseSystem::GetLevel(0)->goals;
    for (int i = 0; i < 3; ++i) {
        Game::LevelGoal goal = goals[static_cast<std::size_t>(i)];
        goal.Reset();
        const bool wide = goal.TargetText.empty();
        EXPECT_EQ(Shown(Row(i)->fullBg), wide) << "row " << i;
        EXPECT_EQ(Shown(Row(i)->paramBg), !wide) << "row " << i;
        EXPECT_EQ(Shown(Row(i)->fullLabel), wide) << "row " << i;
        EXPECT_EQ(Shown(Row(i)->descLabel), !wide) << "row " << i;
        const auto& shown = (wide ? Row(i)->fullLabel : Row(i)->descLabel)->LabelController().NonLocalizedText();
        EXPECT_EQ(shown, goal.DescText) << "row " << i;
        if (!wide) {
            EXPECT_EQ(Row(i)->paramLabel->LabelController().NonLocalizedText(), goal.TargetText);
        }
    }
    EXPECT_TRUE(Shown(Row(0)->fullBg)) << "finishing has no target";
    EXPECT_TRUE(Shown(Row(1)->paramBg)) << "a time limit has one";
    const std::vector<bool> stars = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Shown(Row(i)->star), stars[static_cast<std::size_t>(i)]) << "row " << i;
        EXPECT_EQ(Shown(Row(i)->emptyStar), !stars[static_cast<std::size_t>(i)]) << "row " << i;
    }
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::LevelDetail);
}

struct CarCase {
    int level;
    int current;           // the car in use after the popup opened
    bool picker;           // the car strip shows
    std::vector<int> strip; // its cars, in order
    int warnings;          // ids the catalogue lacks
};
class LevelPopupCars : public LevelPopupTest, public ::testing::WithParamInterface<CarCase> {};
TEST_P(LevelPopupCars, TheLevelsCarsDecideTheCarInUseAndThePicker) {
    const CarCase& c = GetParam();
    StorageTesting::Warnings warnings;
    Show(c.level);
    EXPECT_EQ(Game::CarSystem::CurrentCarId(), c.current);
    EXPECT_EQ(PickerShown(), c.picker);
    std::vector<int> strip;
    for (int i = 0; c.picker && i < 4; ++i)
        if (auto car = popup->carSelection->CarAt(i); car && popup->carSelection->carCards[i].itemCard->gameObject()->activeSelf())
            strip.push_back(car->configId);
    EXPECT_EQ(strip, c.strip);
    int lacking = 0;
    for (const std::string& line : warnings.lines)
        if (line.find("which the catalogue lacks") != std::string::npos) ++lacking;
    EXPECT_EQ(lacking, c.warnings);
}
INSTANTIATE_TEST_SUITE_P(, LevelPopupCars,
                         ::testing::Values(CarCase{0, 2, false, {}, 0}, CarCase{1, 0, false, {}, 0},
                                           CarCase{2, 1, true, {1, 3}, 1}, CarCase{3, 0, false, {}, 1}));

TEST_F(LevelPopupTest, WithoutALevelNameTheTitleIsLevel) {
    Show(1);
    EXPECT_EQ(popup->title->LocalizedStringKey(), "LEVEL");
}

TEST_F(LevelPopupTest, OkStartsTheLevelWithRelayedGoals) {
    const auto level = LicenseSystem::GetLevel(1);
    Show(1, [level] { LicenseSystem::StartLevel(level, true); });
    popup->okButton->onClick.Invoke();
    world->Step(2);
    EXPECT_FALSE(popup->IsVisible());
    ASSERT_EQ(LevelSystem::CurrentLevel(), level);
    EXPECT_TRUE(LevelSystem::RelayGoals());
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::None);
}

} // namespace
