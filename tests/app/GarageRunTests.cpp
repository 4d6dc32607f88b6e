// The player's cars as the real game stores them from one start to the next: the collection a first
// start makes, what a changed catalogue appends, what stays stored when records leave the catalogue,
// and the car in use racing with its performance.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;
using nlohmann::json;

json PackagedConfiguration() {
    return json::parse(AppTesting::ReadText(AppTesting::PackagedContent() / "DefaultGameConfiguration.json"));
}

// The packaged content under `root`/content with the game configuration changed: every entry a link to
// the packaged one but DefaultGameConfiguration.json.
std::filesystem::path ContentWithGameConfiguration(const std::filesystem::path& root,
                                                   const std::function<void(json&)>& change) {
    // The links are made in a new folder and creating one that exists throws, so each call needs a
    // root without a content folder from an earlier call.
    const std::filesystem::path packaged = AppTesting::PackagedContent();
    const std::filesystem::path content = root / "content";
    std::filesystem::create_directories(content);
    for (const auto& entry : std::filesystem::directory_iterator(packaged)) {
        // Left out so that the changed configuration is written as a new file; writing through a
        // link would change the packaged one.
        if (entry.path().filename() == "DefaultGameConfiguration.json") continue;
        // The link target must be absolute, since a relative one would be looked up from the
        // folder that holds the link.
        const auto target = std::filesystem::canonical(entry.path());
        if (entry.is_directory())
            std::filesystem::create_directory_symlink(target, content / entry.path().filename());
        else
            std::filesystem::create_symlink(target, content / entry.path().filename());
    }
    json configuration = PackagedConfiguration();
    change(configuration);
    std::ofstream(content / "DefaultGameConfiguration.json") << configuration.dump(1);
    return content;
}

// The value that --print-storage printed for CONTAINER/KEY; null when none was printed.
json Printed(const GameRun& run, const std::string& address) {
    const std::string line = AppTesting::LineOf(run.output, address + " = ");
    if (line.empty()) return nullptr;
    // The 3 is the length of " = ": for Cars/CarsVersion, 16 characters long, the value starts at
    // index 19. Text that does not parse gives a discarded value instead of an exception, so the
    // caller's comparison fails and can show the output.
    return json::parse(line.substr(address.size() + 3), nullptr, false);
}

// A stored car model with all its fields. The tests compare whole objects, so a field added to or
// missing from the stored form fails them; the order of the keys does not matter.
json Model(int id, int stars, int bpAmount, bool unlocked, bool newAvailable) {
    return {{"configId", id}, {"stars", stars}, {"bpAmount", bpAmount}, {"unlocked", unlocked},
            {"newAvailable", newAvailable}};
}

// `root` keeps the saved data between the Game calls of one test, which is how a later start sees
// what an earlier one stored. Changed content goes under `contentRoot`, apart from that data.
class GarageRun : public ::testing::Test {
protected:
    GameRun Game(std::vector<std::string> extra, const std::string& frames = "5") const {
        std::vector<std::string> args{"--headless", "--frames", frames, "--data-root", root.String()};
        args.insert(args.end(), extra.begin(), extra.end());
        return AppTesting::RunGame(args);
    }

    AppTesting::DataRoot root;
    AppTesting::DataRoot contentRoot;
};

TEST_F(GarageRun, AFirstStartStoresEveryCatalogueCarWithOnlyTheDefaultCarUnlocked) {
    const json packaged = PackagedConfiguration();
    const json& cars = packaged["carSystem"]["cars"];
    // Guards the loop below, which would prove nothing with an empty catalogue.
    ASSERT_GE(cars.size(), 8u);
    ASSERT_EQ(Game({}, "60").exitCode, 0);

    // The models are read in a second start, so they come from what the first one saved.
    const GameRun models = Game({"--print-storage", "Cars/CarModels"});
    ASSERT_EQ(models.exitCode, 0) << models.All();
    const json stored = Printed(models, "Cars/CarModels");
    ASSERT_TRUE(stored.is_array()) << models.output;
    ASSERT_EQ(stored.size(), cars.size());
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const int id = cars[i]["id"].get<int>();
        // Stored models follow the order of the catalogue. The last comparison makes `unlocked`
        // true for the default car and false for the others.
        EXPECT_EQ(stored[i], Model(id, 0, 0, id == packaged["carSystem"]["defaultCar"].get<int>(), false)) << i;
    }
    const GameRun version = Game({"--print-storage", "Cars/CarsVersion"});
    EXPECT_EQ(Printed(version, "Cars/CarsVersion"), packaged["carsVersion"]) << version.output;
}

TEST_F(GarageRun, ANewCarAndVersionAppendExactlyThatModelAndLeaveTheOthersAsTheyWere) {
    // Held by value because PackagedConfiguration() returns a temporary; a reference into it would
    // dangle after this line.
    const json cars = PackagedConfiguration()["carSystem"]["cars"];
    json earned = json::array();
    for (const json& car : cars) earned.push_back(Model(car["id"].get<int>(), 0, 0, false, false));
    earned[0]["unlocked"] = true;
    // Stars, blueprint amount and flags that differ from a new model's, so a model that was reset
    // instead of kept would show.
    earned[1] = Model(cars[1]["id"].get<int>(), 2, 13, true, true);
    ASSERT_EQ(Game({"--set-storage", "Cars/CarModels=" + earned.dump()}).exitCode, 0);

    // The new record is a copy of the first car with only its id changed to 40, and the version
    // gets a new text as well, so this start meets both a longer catalogue and another version.
    const std::filesystem::path content = ContentWithGameConfiguration(contentRoot.Path(), [](json& config) {
        json car = config["carSystem"]["cars"][0];
        car["id"] = 40;
        config["carSystem"]["cars"].push_back(car);
        config["carsVersion"] = config["carsVersion"].get<std::string>() + "-more";
    });
    const GameRun run = Game({"--content", content.string(), "--print-storage", "Cars/CarModels"});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    json expected = earned;
    // The added model is expected last and locked, although the record it was copied from belongs
    // to a car unlocked above.
    expected.push_back(Model(40, 0, 0, false, false));
    EXPECT_EQ(Printed(run, "Cars/CarModels"), expected) << run.output;
    const GameRun version = Game({"--content", content.string(), "--print-storage", "Cars/CarsVersion"});
    EXPECT_EQ(Printed(version, "Cars/CarsVersion"), PackagedConfiguration()["carsVersion"].get<std::string>() + "-more");
}

TEST_F(GarageRun, AStoredPartAndCarWhoseRecordsAreGoneStayAsTheyWere) {
    const json cars = PackagedConfiguration()["carSystem"]["cars"];
    json models = json::array();
    for (const json& car : cars) models.push_back(Model(car["id"].get<int>(), 0, 0, car["id"] == 0, false));
    // Ids 93 here and 99 below stand for records that the catalogue does not have. The car has
    // progress of its own, so dropping or resetting it would be noticed.
    const json lostCar = Model(93, 3, 7, true, true);
    models.push_back(lostCar);
    const json lostPart = {{"configId", 99}, {"exp", 120}, {"comboCar", 1}, {"comboRate", 0.15},
                           {"installed", true}, {"newAvailable", false}};
    // Models, parts and the car in use are stored by one start; the starts below only print, so
    // they show what remained after it.
    ASSERT_EQ(Game({"--set-storage", "Cars/CarModels=" + models.dump(), "--set-storage",
                    "Parts/CarParts=" + json::array({lostPart}).dump(), "--set-storage", "Cars/CurrentCarId=93"})
                  .exitCode,
              0);

    // The start completes the collection (more models than records), saving the models, and finds no
    // car in use among them: the default car takes its place, saved too.
    const GameRun stored = Game({"--print-storage", "Cars/CarModels"});
    ASSERT_EQ(stored.exitCode, 0) << stored.All();
    EXPECT_EQ(Printed(stored, "Cars/CarModels"), models) << stored.output;
    const GameRun current = Game({"--print-storage", "Cars/CurrentCarId"});
    // Car 93 is stored as unlocked, but without a record it cannot stay in use, so 0 is expected
    // while its model is kept.
    EXPECT_EQ(Printed(current, "Cars/CurrentCarId"), 0) << current.output;
    const GameRun parts = Game({"--print-storage", "Parts/CarParts"});
    EXPECT_EQ(Printed(parts, "Parts/CarParts"), json::array({lostPart})) << parts.output;
}

TEST_F(GarageRun, TheFastestCarInUseFinishesBeforeTheSlowest) {
    const json cars = PackagedConfiguration()["carSystem"]["cars"];
    const auto bySpeed = [](const json& a, const json& b) {
        return a["basicPerf"]["speed"].get<double>() < b["basicPerf"]["speed"].get<double>();
    };
    const int slowest = std::min_element(cars.begin(), cars.end(), bySpeed)->at("id").get<int>();
    const int fastest = std::max_element(cars.begin(), cars.end(), bySpeed)->at("id").get<int>();
    // With equal speeds throughout, min_element and max_element both return the first car, and
    // there would be nothing to compare.
    ASSERT_NE(slowest, fastest);

    // Races one car and returns its finish time. Map, seed and a fresh data root are the same for
    // both calls; what differs is the car in use and which cars are unlocked, so the times can be
    // compared.
    const auto finishTime = [&](int id) {
        json models = json::array();
        for (const json& car : cars) {
            const int carId = car["id"].get<int>();
            // Car 0 stays unlocked beside the car under test.
            models.push_back(Model(carId, 0, 0, carId == 0 || carId == id, false));
        }
        AppTesting::DataRoot data;
        const GameRun run = AppTesting::RunGame(
            {"--headless", "--seed", "1", "--race", "map:0", "--autopilot", "--seconds", "600", "--data-root",
             data.String(), "--set-storage", "Cars/CarModels=" + models.dump(), "--set-storage",
             "Cars/CurrentCarId=" + std::to_string(id)});
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and does not
        // compile in a lambda that returns a double.
        EXPECT_EQ(run.exitCode, 0) << run.All();
        const std::string result = AppTesting::LineOf(run.output, "Race result: ");
        EXPECT_NE(result.find(" won=1 "), std::string::npos) << run.output;
        return AppTesting::FieldOf(result, "time");
    };
    const double slow = finishTime(slowest);
    const double fast = finishTime(fastest);
    // Any comparison with NaN is false, so without these checks a missing time would be reported
    // below as a slower car.
    ASSERT_FALSE(std::isnan(slow));
    ASSERT_FALSE(std::isnan(fast));
    EXPECT_LT(fast, slow) << "car " << fastest << " against car " << slowest;
}

} // namespace
