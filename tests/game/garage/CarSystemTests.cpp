// The player's cars against a real storage file: completing the collection from the catalogue,
// blueprints, upgrades, the car in use, potentials, sorting, and what a catalogue change leaves stored.
#include "GarageTestSupport.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Game::CarModel;
using Game::CarRarity;
using Game::CarStatusSource;
using Game::CarSystem;
using Game::CarType;
using GarageTesting::Garage;

// Keeps the order of the list, so the tests can use it to check sorting as well as which cars are
// present.
std::vector<int> Ids(const std::vector<std::shared_ptr<CarModel>>& cars) {
    std::vector<int> ids;
    for (const auto& car : cars) ids.push_back(car->configId);
    return ids;
}

TEST_F(Garage, AFirstStartStoresOneModelPerCarWithOnlyTheDefaultCarUnlocked) {
    CarSystem::Init();
    const nlohmann::json models = StoredModels();
    ASSERT_TRUE(models.is_array()) << OnDisk("Storage$$Cars");
    ASSERT_EQ(models.size(), 5u);
    for (std::size_t i = 0; i < models.size(); ++i) {
        // Whole objects are compared, so a field too many in the stored model fails just as a
        // wrong value does. Only the model at index 0 may be unlocked.
        EXPECT_EQ(models[i],
                  (nlohmann::json{{"configId", static_cast<int>(i)}, {"stars", 0}, {"bpAmount", 0},
                                  {"unlocked", i == 0}, {"newAvailable", false}}))
            << "exactly the five fields";
    }
    EXPECT_EQ(Stored("Cars", "CarsVersion"), "1");
    EXPECT_EQ(CarSystem::CurrentCarId(), 0);
    // Creating the models and unlocking the default car count as setup, not as a change of status,
    // so listeners hear nothing.
    EXPECT_TRUE(carEvents.empty());
}

TEST_F(Garage, ANewCarAndANewVersionAppendExactlyThatModelAndLeaveTheOthers) {
    CarSystem::Init();
    // Gives car 2 a star and some blueprints left over, so the comparison after the restart would
    // notice a model that had been reset to its starting values.
    CarSystem::GiveBlueprint(CarSystem::GetCarModel(2), 25, CarStatusSource::Box);
    CarSystem::UpgradeCar(CarSystem::GetCarModel(2));
    const nlohmann::json before = StoredModels();

    Restart();
    // The catalogue is changed between Restart and Activate, so the Init that follows already sees
    // the sixth car and the new version.
    config->carSystem.cars.push_back(GarageTesting::Car(9, CarType::Road, CarRarity::Rare, {0.3f}, {0.6f}));
    config->carsVersion = "2";
    Activate();
    CarSystem::Init();
    const nlohmann::json after = StoredModels();
    ASSERT_EQ(after.size(), 6u);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]);
    // The new model sits at position 5 although its id is 9. Stored models are in the order they
    // were added, so a position must not be taken for an id.
    EXPECT_EQ(after[5], (nlohmann::json{{"configId", 9}, {"stars", 0}, {"bpAmount", 0}, {"unlocked", false},
                                        {"newAvailable", false}}));
    EXPECT_EQ(Stored("Cars", "CarsVersion"), "2");
}

TEST_F(Garage, TheSameCountAndVersionChangeNothingEvenWithOtherIds) {
    CarSystem::Init();
    Restart();
    // Only an id changes, while the number of cars stays five and the version stays the same. Init
    // then adds no model, so car 44 has none and the lookup gives null.
    config->carSystem.cars[4].id = 44;
    Activate();
    CarSystem::Init();
    EXPECT_EQ(StoredModels().size(), 5u);
    EXPECT_FALSE(CarSystem::GetCarModel(44));
}

TEST_F(Garage, AModelWhoseCarLeftTheCatalogueStaysStoredButIsListedNowhere) {
    CarSystem::Init();
    // Seven blueprints make the stored model differ from a fresh one, so a model that was dropped
    // and created again would be noticed.
    CarSystem::GiveBlueprint(CarSystem::GetCarModel(3), 7, CarStatusSource::Box);
    const nlohmann::json gone = StoredModels()[3];

    Restart();
    // In this catalogue the position equals the id, so this removes car 3.
    config->carSystem.cars.erase(config->carSystem.cars.begin() + 3);
    config->carsVersion = "2";
    Activate();
    CarSystem::Init();
    EXPECT_EQ(Ids(CarSystem::Cars()), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_FALSE(CarSystem::GetCarModel(3));
    // Car 3 was unlocked by its blueprints and has a potential of 150. If it still counted, the
    // answer would be 150. Without it no car of the class is unlocked, and the fallback gives the
    // 180 of car 4.
    EXPECT_EQ(CarSystem::GetTopPotential(CarType::Industry), 180) << "only car 4 is left of its class";
    // Car 3 was the only Industry car of Limited rarity, so there is no candidate left and the
    // result is null.
    EXPECT_FALSE(CarSystem::GiveRandomBlueprint(CarType::Industry, CarRarity::Limited, CarStatusSource::Box));
    // The reset and the gift after it both write the collection, and neither may touch or drop the
    // model without a car.
    CarSystem::ResetData();
    CarSystem::GiveBlueprint(CarSystem::GetCarModel(1), 1, CarStatusSource::Box);
    const nlohmann::json models = StoredModels();
    ASSERT_EQ(models.size(), 5u);
    EXPECT_EQ(models[3], gone) << "kept as it was through a start and several saves";
}

TEST_F(Garage, AStoredCarInUseThatNamesNoModelGivesWayToTheDefaultCar) {
    // No car has the id 77, so the stored choice points nowhere when the next start reads it.
    CarSystem::SetCurrentCarId(77);
    Restart();
    CarSystem::Init();
    EXPECT_EQ(CarSystem::CurrentCarId(), 0);
    // The correction is written back to storage and not only held in memory, so the next start
    // finds a valid id.
    EXPECT_EQ(Stored("Cars", "CurrentCarId"), 0) << "saved";
    ASSERT_TRUE(CarSystem::CurrentCarModel());
}

TEST_F(Garage, BlueprintsForALockedCarUnlockItBeforeTheSaveAndReportTheGiftAfterIt) {
    CarSystem::Init();
    std::vector<bool> unlockedOnDisk;
    // Reads the file at the moment of each event, which shows whether the save had already
    // happened when the event was raised.
    const auto handler = CarSystem::OnCarStatusChange += [&](const CarModel&, int, CarStatusSource) {
        unlockedOnDisk.push_back(StoredModels()[1]["unlocked"].get<bool>());
    };
    const auto car = CarSystem::GiveBlueprint(CarSystem::GetCarModel(1), 5, CarStatusSource::Box);
    // The handler refers to a local vector, so it has to be removed before this test returns.
    // Otherwise a later event would write to a vector that no longer exists.
    CarSystem::OnCarStatusChange -= handler;
    ASSERT_TRUE(car);
    // Unlocking is reported first and with amount 0, and the gift follows with its 5 blueprints.
    // Together with the check below, the first event comes before the save and the second after
    // it.
    EXPECT_EQ(carEvents, (std::vector<CarEvent>{{1, 0, CarStatusSource::Unlock}, {1, 5, CarStatusSource::Box}}));
    EXPECT_EQ(unlockedOnDisk, (std::vector<bool>{false, true}));
    EXPECT_TRUE(car->unlocked);
    EXPECT_TRUE(car->newAvailable);
    EXPECT_EQ(StoredModels()[1]["bpAmount"], 5);

    carEvents.clear();
    CarSystem::GiveBlueprint(car, 3, CarStatusSource::CdKey);
    EXPECT_EQ(carEvents, (std::vector<CarEvent>{{1, 3, CarStatusSource::CdKey}})) << "unlocked cars raise one";
    // A null model is accepted and gives null back, so the result of a failed lookup can be passed
    // on without a check.
    EXPECT_FALSE(CarSystem::GiveBlueprint(nullptr, 3, CarStatusSource::Box));
}

TEST_F(Garage, AnUpgradeTakesTheStepsBlueprintsUpToTheMaximumStars) {
    CarSystem::Init();
    const auto car = CarSystem::GetCarModel(0);
    // The first star costs 10 blueprints, so 9 is the largest amount that must still be refused.
    CarSystem::GiveBlueprint(car, 9, CarStatusSource::Box);
    carEvents.clear();
    CarSystem::UpgradeCar(car);
    EXPECT_TRUE(carEvents.empty()) << "9 of 10 blueprints";
    EXPECT_EQ(car->stars, 0);

    // This makes 409 blueprints. The first step takes 10 of them and leaves 399, and the event
    // carries that cost as a negative amount.
    CarSystem::GiveBlueprint(car, 400, CarStatusSource::Box);
    carEvents.clear();
    CarSystem::UpgradeCar(car);
    EXPECT_EQ(carEvents, (std::vector<CarEvent>{{0, -10, CarStatusSource::Upgrade}}));
    EXPECT_EQ(car->stars, 1);
    EXPECT_EQ(car->bpAmount, 399);
    EXPECT_EQ(StoredModels()[0]["stars"], 1);
    // The costs now refer to the next step, from star 1 to star 2, and no longer to the one just
    // paid.
    EXPECT_EQ(car->BpCost(), 20);
    EXPECT_EQ(car->CoinCost(), 1000);
    EXPECT_EQ(car->GemCost(), 0);
    EXPECT_EQ(car->RestBpCost(), 20 + 40 + 80 + 160 - 399) << "negative with surplus blueprints";

    // The four remaining steps cost 20, 40, 80 and 160, together 300, so 399 blueprints shrink to
    // 99 at five stars.
    for (int i = 0; i < 4; ++i) CarSystem::UpgradeCar(car);
    EXPECT_EQ(car->stars, 5);
    EXPECT_EQ(car->bpAmount, 99);
    EXPECT_EQ(car->NetPerf().hp, 160);
    EXPECT_FLOAT_EQ(car->NetPerf().speed, 0.5f);
    // At the maximum there is no next step, and the costs become the largest 32-bit integer, so no
    // balance can exceed them. Code that adds to these values must check for the maximum first.
    EXPECT_EQ(car->BpCost(), 2147483647);
    EXPECT_EQ(car->CoinCost(), 2147483647);
    EXPECT_EQ(car->GemCost(), 2147483647);
    // No steps remain, so the cost is 0 and the 99 blueprints in hand make the result negative.
    EXPECT_EQ(car->RestBpCost(), -99);
    carEvents.clear();
    // 99 blueprints are left, so it is the star limit and not a shortage that stops this upgrade.
    CarSystem::UpgradeCar(car);
    EXPECT_EQ(car->stars, 5);
    EXPECT_TRUE(carEvents.empty());
}

TEST_F(Garage, ACarWithoutStarStepsKeepsItsBasicPerformance) {
    // The number of cost steps sets the maximum number of stars, so an empty list means a maximum
    // of 0.
    config->carSystem.cars[1].bpCosts.clear();
    Activate();
    CarSystem::Init();
    const auto car = CarSystem::GetCarModel(1);
    // The stars are set by hand to a value above that maximum, a state no upgrade could reach. The
    // performance must still come out as the basic one.
    car->stars = 2;
    EXPECT_EQ(car->MaxStars(), 0);
    EXPECT_EQ(car->NetPerf(), config->carSystem.cars[1].basicPerf);
    EXPECT_EQ(car->Potential(), 280);
}

TEST_F(Garage, UsingACarStoresItAndPutsItsBodyOnThePlayerCarButTheCarInUseRaisesNothing) {
    CarSystem::Init();
    // Car 0 is already in use after the first start, so this call asks for no change, and neither
    // an event nor a new body may follow.
    CarSystem::UseCar(CarSystem::GetCarModel(0));
    EXPECT_TRUE(carEvents.empty());
    EXPECT_EQ(bodiesShown, 0);

    // The gift is needed to unlock the car, and it also sets the new mark that using the car is
    // expected to clear.
    const auto car = CarSystem::GiveBlueprint(CarSystem::GetCarModel(2), 1, CarStatusSource::Box);
    carEvents.clear();
    CarSystem::UseCar(car);
    EXPECT_EQ(carEvents, (std::vector<CarEvent>{{2, 0, CarStatusSource::Use}}));
    EXPECT_EQ(bodiesShown, 1);
    EXPECT_EQ(Stored("Cars", "CurrentCarId"), 2);
    EXPECT_FALSE(car->newAvailable);
    EXPECT_TRUE(car->Active());
    EXPECT_EQ(StoredModels()[2]["newAvailable"], false);
}

TEST_F(Garage, TheFirstViewClearsTheNewMarkOnce) {
    CarSystem::Init();
    const auto car = CarSystem::GiveBlueprint(CarSystem::GetCarModel(4), 1, CarStatusSource::Ranks);
    carEvents.clear();
    CarSystem::CheckFirstView(car);
    // The first call clears the mark, so the second finds nothing to do and raises no further
    // event.
    CarSystem::CheckFirstView(car);
    EXPECT_EQ(carEvents, (std::vector<CarEvent>{{4, 0, CarStatusSource::FirstView}}));
    EXPECT_EQ(StoredModels()[4]["newAvailable"], false);
}

TEST_F(Garage, TopPotentialsCountUnlockedCarsAndFallBackToTheSmallestOfTheClass) {
    CarSystem::Init();
    EXPECT_EQ(CarSystem::TopCarPotential(), 230);
    EXPECT_EQ(CarSystem::GetTopPotential(CarType::Any), 230);
    EXPECT_EQ(CarSystem::GetTopPotential(CarType::Road), 230);
    // Cars 3 and 4 are both locked, with potentials of 150 and 180. With no unlocked car in the
    // class the smaller value is returned.
    EXPECT_EQ(CarSystem::GetTopPotential(CarType::Industry), 150) << "only locked cars: the smallest";
    CarSystem::GiveBlueprint(CarSystem::GetCarModel(4), 1, CarStatusSource::Box);
    // Once car 4 is unlocked its own 180 is used, and the locked car 3 no longer plays a part.
    EXPECT_EQ(CarSystem::GetTopPotential(CarType::Industry), 180);
    CarSystem::GiveBlueprint(CarSystem::GetCarModel(2), 1, CarStatusSource::Box);
    EXPECT_EQ(CarSystem::TopCarPotential(), 325);
}

TEST_F(Garage, RandomBlueprintsGoToACarOfTheClassAndRarityAndAnyMatchesNone) {
    CarSystem::Init();
    // Any covers every class when top potentials are asked for, but here it is compared like a
    // class of its own, and no car carries it.
    EXPECT_FALSE(CarSystem::GiveRandomBlueprint(CarType::Any, CarRarity::Common, CarStatusSource::Box));
    EXPECT_FALSE(CarSystem::GiveRandomBlueprint(CarType::Road, CarRarity::Epic, CarStatusSource::Box));
    EXPECT_TRUE(carEvents.empty());
    // Car 3 is the only car with this class and rarity, so the random choice has one candidate and
    // the result is certain.
    const auto car = CarSystem::GiveRandomBlueprint(CarType::Industry, CarRarity::Limited, CarStatusSource::BattlePass);
    ASSERT_TRUE(car);
    EXPECT_EQ(car->configId, 3);
    EXPECT_EQ(car->bpAmount, 1);
}

TEST_F(Garage, TheFourComparisonsSortByTheirKeys) {
    // Ties that only the later keys break: two Road Common cars of equal potential, an Industry
    // Limited car of the same potential, and a Sports Rare car.
    config->carSystem.cars = {
        GarageTesting::Car(0, CarType::Road, CarRarity::Common, {0.5f, 100}, {0.5f, 100}),
        GarageTesting::Car(1, CarType::Road, CarRarity::Common, {0.5f, 100}, {0.5f, 100}),
        GarageTesting::Car(2, CarType::Industry, CarRarity::Limited, {0.5f, 100}, {0.5f, 100}),
        GarageTesting::Car(3, CarType::Sports, CarRarity::Rare, {0.3f, 100}, {0.9f, 100}),
        GarageTesting::Car(4, CarType::Super, CarRarity::Epic, {0.1f, 100}, {0.1f, 100}),
    };
    Activate();
    CarSystem::Init();
    // The potentials in this test fit 100 times the first figure plus the second. At five stars
    // car 3 reaches its upper figures, so 0.9 and 100 give 190.
    CarSystem::GetCarModel(3)->stars = 5; // potential 190, above the 150 of cars 0 to 2
    CarSystem::GetCarModel(4)->unlocked = true;
    CarSystem::GetCarModel(4)->stars = 1; // potential 110
    CarSystem::GetCarModel(1)->stars = 1; // same potential as car 0

    using Compare = int (*)(const CarModel*, const CarModel*);
    const auto sorted = [](Compare compare) {
        std::vector<std::shared_ptr<CarModel>> cars = CarSystem::Cars();
        // The sort is stable, so cars that compare equal stay in catalogue order. Where car 1
        // comes before car 0 in the results below, a later key must have decided it.
        std::stable_sort(cars.begin(), cars.end(),
                         [compare](const auto& a, const auto& b) { return compare(a.get(), b.get()) < 0; });
        return Ids(cars);
    };
    // Cars 0, 1 and 2 tie at 150. The Limited car 2 leads them, and car 1 with its star precedes
    // car 0.
    EXPECT_EQ(sorted(&CarSystem::CompareByPotential), (std::vector<int>{3, 2, 1, 0, 4}));
    // The unlocked cars 4 and 0 come first, although the locked car 3 has five stars. Within each
    // of the two groups more stars come first.
    EXPECT_EQ(sorted(&CarSystem::CompareByStars), (std::vector<int>{4, 0, 3, 1, 2}));
    EXPECT_EQ(sorted(&CarSystem::CompareByRarity), (std::vector<int>{2, 4, 3, 1, 0}));
    // Classes run upwards here, Road, Sports, Super and then Industry, while rarities above run
    // from the highest down.
    EXPECT_EQ(sorted(&CarSystem::CompareByType), (std::vector<int>{0, 1, 3, 4, 2}));
    // A missing model counts as equal to any other instead of being read.
    EXPECT_EQ(CarSystem::CompareByType(nullptr, CarSystem::GetCarModel(0).get()), 0);
}

TEST_F(Garage, AResetGivesEveryCarItsBasicStarsAndUsesTheDefaultCar) {
    config->carSystem.cars[1].stars = 2;
    Activate();
    CarSystem::Init();
    // The gift unlocks car 1 and returns its model, which is then put to use, so the reset has an
    // unlocked car in use to undo.
    CarSystem::UseCar(CarSystem::GiveBlueprint(CarSystem::GetCarModel(1), 50, CarStatusSource::Box));
    carEvents.clear();
    CarSystem::ResetData();
    EXPECT_EQ(carEvents.size(), 6u) << "one Debug event per car, then Use";
    EXPECT_EQ(carEvents.back(), (CarEvent{0, 0, CarStatusSource::Use}));
    EXPECT_EQ(CarSystem::CurrentCarId(), 0);
    // The stars return to the 2 set in the catalogue and not to 0, while the blueprints and the
    // unlocking are lost.
    EXPECT_EQ(StoredModels()[1], (nlohmann::json{{"configId", 1}, {"stars", 2}, {"bpAmount", 0}, {"unlocked", false},
                                                 {"newAvailable", false}}));
}

TEST_F(Garage, RecordsWithAClassOrRarityOutsideTheirEnumerationAreLeftOutAtLoad) {
    Engine::Testing::LogCapture log;
    // Classes and rarities may be given by name or by number, and the numbers 7, 9 and -1 name no
    // entry. Part 2 is refused for its single stage value. Part 4 is refused for rarity 3, which
    // exists for cars but not for parts.
    const auto loaded = Game::DefaultGameConfiguration::Parse(R"({
        "carSystem": {"cars": [
            {"id": 0, "type": "Road", "rarity": "Common", "bpCosts": [1]},
            {"id": 5, "type": 7, "rarity": "Rare", "bpCosts": [1]},
            {"id": 6, "type": "Sports", "rarity": 9, "bpCosts": [1]},
            {"id": 8, "type": -1, "rarity": "Rare", "bpCosts": [1]}]},
        "partSystem": {"parts": [
            {"id": 1, "type": "Armor", "rarity": "Epic", "stageExps": [0, 10]},
            {"id": 2, "type": "Armor", "rarity": "Epic", "stageExps": [0]},
            {"id": 3, "type": 4, "rarity": "Epic", "stageExps": [0, 10]},
            {"id": 4, "type": "Melee", "rarity": 3, "stageExps": [0, 10]}]}
    })");
    ASSERT_EQ(loaded->carSystem.cars.size(), 1u);
    EXPECT_EQ(loaded->carSystem.cars[0].id, 0);
    ASSERT_EQ(loaded->partSystem.parts.size(), 1u);
    EXPECT_EQ(loaded->partSystem.parts[0].id, 1);
    std::string errors;
    for (const std::string& line : log.Errors()) errors += line + "\n";
    // The space after each number ends it, so a message about a car 50 would not pass for one
    // about car 5.
    for (const char* named : {"Car 5 ", "Car 6 ", "Car 8 ", "Part 2 ", "Part 3 ", "Part 4 "})
        EXPECT_NE(errors.find(named), std::string::npos) << named << " in\n" << errors;
}

} // namespace
