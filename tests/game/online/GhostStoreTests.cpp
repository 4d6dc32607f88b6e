// The local best ghosts: one per mode, rule, map and track in the "Ghosts"/"RaceGhosts" map, kept in a
// real preference file, and the runs stored the older way taken over on the first read.
#include "game/online/RaceGhost.h"
#include "game/online/CatalogueTestSupport.h"

#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/net/NetTestSupport.h"
#include "game/core/RaceFlow.h"
#include "game/core/RecordPath.h"
#include "game/core/ReplayState.h"
#include "game/core/storage/PlayerPrefsStorageProvider.h"
#include "game/core/storage/Storage.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchSystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::GameMode;
using Game::GameRule;
using Game::RaceGhost;
using Game::RecordEntry;
using Tamsol::Storage::Storage;

// Derives from RaceFlow to reach its static state `s`, so a test can pretend that a given race is
// on without starting one.
struct RaceNow : Game::RaceFlow {
    static void Set(GameMode mode, GameRule rule, int map, int track) {
        s.currentMode = mode;
        s.currentRule = rule;
        s.currentMap = map;
        s.currentTrack = track;
    }
};

class GhostStore : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<NetTest::TemporaryFolder>();
        // Storage is opened before anything that may read it.
        Open();
        world = std::make_unique<Engine::World>();
        // The record for id 0 has to exist before the car with that configId is handed over, or
        // the car would be skipped.
        OnlineTesting::ActivateCatalogue({0});
        auto car = std::make_shared<Game::CarModel>();
        car->configId = 0;
        car->stars = 3;
        Game::CarSystem::SetCars({car}, 0);
        RaceNow::Set(GameMode::Qualifying, GameRule::Standard, 3, 2);
        // The three hooks stand in for the recorder and the race result. They capture `this` and
        // read the members at each call, so a test only changes those members between saves.
        Game::RaceRecording::Records = [this] { return &samples; };
        RaceGhost::LastRaceTime = [this] { return raceTime; };
        RaceGhost::NewBestTime = [this] { return newBest; };
    }
    void TearDown() override {
        // The hooks are static and would otherwise keep pointing into a destroyed fixture.
        Game::RaceRecording::Records = saved.records;
        RaceGhost::LastRaceTime = saved.lastTime;
        RaceGhost::NewBestTime = saved.newBest;
        Game::ReplayState::SetPlayback(false);
        RaceNow::Set(GameMode::None, GameRule::Standard, 0, 0);
        Game::CarSystem::SetCars({}, 0);
        Game::DefaultGameConfiguration::SetActive(nullptr);
        world.reset();
        // Writes and closes the preference file while its folder still exists.
        Close();
        folder.reset();
    }

    // The game storage on the test's own preference file, as a new process opens it.
    void Open() {
        // The provider is built on this store, so the store must exist first and must outlast the
        // storage's use of it.
        store = std::make_unique<Engine::PreferenceStore>(folder->Path() / "preferences.db");
        Storage::Reset();
        Storage::Settings settings;
        settings.provider = std::make_shared<Tamsol::Storage::PlayerPrefsStorageProvider>(*store);
        Storage::Init(std::move(settings));
    }
    void Close() {
        // The storage lets go of its provider before the store beneath it is saved and destroyed.
        Storage::Reset();
        if (store) store->Save();
        store.reset();
    }
    // Afterwards nothing comes from memory: what a test reads must have reached the file.
    void Restart() {
        Close();
        Open();
    }

    // Makes a run of two samples, at 0 and at `time`. `startX` marks the run: Drive(25, 7) begins
    // at x 7 and ends at x 107, so a loaded ghost shows which run it came from.
    void Drive(float time, float startX) {
        raceTime = time;
        samples = {{0.0f, startX, 0.0f, 0.0f, 0.0f, 90.0f, 0.0f, false, false},
                   {time, startX + 100.0f, 0.5f, 1.25f, 0.0f, 91.0f, 0.0f, true, true}};
    }

    // The initialisers copy the hooks when the fixture is constructed, which is before SetUp
    // replaces them.
    struct Saved {
        decltype(Game::RaceRecording::Records) records = Game::RaceRecording::Records;
        decltype(RaceGhost::LastRaceTime) lastTime = RaceGhost::LastRaceTime;
        decltype(RaceGhost::NewBestTime) newBest = RaceGhost::NewBestTime;
    } saved;
    std::unique_ptr<NetTest::TemporaryFolder> folder;
    std::unique_ptr<Engine::PreferenceStore> store;
    std::unique_ptr<Engine::World> world;
    std::vector<RecordEntry> samples;
    float raceTime = 0.0f;
    bool newBest = true;
};

TEST_F(GhostStore, TheKeyNamesModeRuleMapAndTrack) {
    // Mode, rule, map and track as numbers, in that order: Qualifying is 5 and Standard 0, and
    // below Chapter is 1 and Autopilot 1.
    EXPECT_EQ(RaceGhost::GetGhostKey(GameMode::Qualifying, GameRule::Standard, 3, 2), "Ghost_5_0_3_2");
    EXPECT_EQ(RaceGhost::GetGhostKey(GameMode::Chapter, GameRule::Autopilot, 10, 0), "Ghost_1_1_10_0");
}

TEST_F(GhostStore, ABetterRunReplacesTheStoredOneAndAReplayChangesNothing) {
    Drive(30.0f, 0.0f);
    RaceGhost::SaveBestGhost();
    ASSERT_NE(RaceGhost::LoadGhost(GameMode::Qualifying, GameRule::Standard, 3, 2), nullptr);

    Drive(25.0f, 7.0f);
    RaceGhost::SaveBestGhost();
    Drive(20.0f, 9.0f);
    // Each run from here on is faster than 25 s or has no time at all, so any of them would be
    // visible if it were stored by mistake.
    newBest = false;
    RaceGhost::SaveBestGhost(); // not a new best
    newBest = true;
    Game::ReplayState::SetPlayback(true);
    Drive(10.0f, 11.0f);
    RaceGhost::SaveBestGhost(); // a replay
    Game::ReplayState::SetPlayback(false);
    // The samples of the last run are still there, so the missing time is the only reason left to
    // skip this save.
    raceTime = 0.0f;
    RaceGhost::SaveBestGhost(); // no time
    Drive(5.0f, 13.0f);
    samples.clear();
    RaceGhost::SaveBestGhost(); // no frames

    Restart();
    EXPECT_EQ(RaceGhost::RaceGhosts().size(), 1u);
    const auto ghost = RaceGhost::LoadGhost(GameMode::Qualifying, GameRule::Standard, 3, 2);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->time, 25.0f);
    const auto records = ghost->GetRecords();
    ASSERT_EQ(records.size(), 2u);
    // x 7 belongs to the 25 s run, so the samples were replaced together with the time.
    EXPECT_EQ(records[0].position.x, 7.0f);
    EXPECT_EQ(records[1], (RecordEntry{25.0f, 107.0f, 0.5f, 1.25f, 0.0f, 91.0f, 0.0f, true, true}));
    EXPECT_EQ(ghost->map, 3);
    EXPECT_EQ(ghost->track, 2);
    // Same mode, map and track under another rule: the rule is part of the key, so nothing is
    // found.
    EXPECT_EQ(RaceGhost::LoadGhost(GameMode::Qualifying, GameRule::Autopilot, 3, 2), nullptr);

    // The stored form: the record's fields by name, without the flag.
    const auto text = Storage::GetContainer(RaceGhost::DataContainerKey).StoredText(RaceGhost::RaceGhostsKey);
    ASSERT_TRUE(text);
    const auto stored = nlohmann::json::parse(*text)["Ghost_5_0_3_2"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : stored.items())
        keys.push_back(key);
    // Sorted so that the comparison does not depend on the order in which the fields are stored.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"carPerf", "carType", "data", "id", "map", "partPerf", "potential",
                                              "stars", "time", "track", "user", "version", "visuals"}));

    RaceGhost::ClearLocalGhosts();
    // Reopening shows that clearing reached the file and not just the map in memory.
    Restart();
    EXPECT_TRUE(RaceGhost::RaceGhosts().empty());
}

TEST_F(GhostStore, ALoadedGhostIsRelabelledForThePlayerButKeepsItsCar) {
    Drive(30.0f, 0.0f);
    RaceGhost::SaveLocalGhost();
    // Refers to the entry in the map, so the edits below change the stored ghost itself. They give
    // it a user, stars and potential that differ from the current ones.
    auto& ghost = RaceGhost::RaceGhosts()["Ghost_5_0_3_2"];
    ghost->user = {std::string("someone"), std::string("d0"), "Someone"};
    ghost->stars = 1;
    ghost->potential = -1;
    // The first number is the car, 2, while the current car is 0, so the check on CarId can tell
    // them apart.
    ghost->visuals = std::vector<int>{2, 5, 0, 0, 0, 0, 0, 0, 0, 0};
    Game::MatchSystem::SetUser({std::string("me"), std::string("d1"), "Nadia"});
    const auto loaded = RaceGhost::LoadGhost(GameMode::Qualifying, GameRule::Standard, 3, 2);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Username(), "Nadia");
    EXPECT_EQ(loaded->UserId(), "me");
    EXPECT_EQ(loaded->stars, 3);
    ASSERT_NE(Game::CarSystem::CurrentCarModel(), nullptr);
    // Rules out a match with the -1 set above.
    EXPECT_GT(Game::CarSystem::CurrentCarModel()->Potential(), 0);
    EXPECT_EQ(loaded->potential, Game::CarSystem::CurrentCarModel()->Potential());
    EXPECT_EQ(loaded->CarId(), 2) << "the car it was driven in";
}

TEST_F(GhostStore, ARunStoredTheOlderWayIsTakenOverOnTheFirstRead) {
    // As the game stored a run before: under its own key, the text of {"time", "visuals", "username",
    // "records"} with nine numbers a sample.
    const nlohmann::json landed = {{"time", 41.5},
                                   {"visuals", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                                   {"username", "Old"},
                                   {"records", {{0, 1.5, 2, 3, 0, 180, 0, 0, 1}, {41.5, 11.5, 2, 3, 0, 181.4, 0, 1, 0}}}};
    auto& container = Storage::GetContainer(RaceGhost::DataContainerKey);
    // Dumped twice: the inner dump makes the text of the run, the outer one stores that text as a
    // JSON string. The next line stores a valid string that holds no run.
    container.SaveText("Ghost_1_0_1_0", nlohmann::json(landed.dump()).dump());
    container.SaveText("Ghost_1_0_2_0", nlohmann::json("not a run").dump());
    Restart();

    Engine::Testing::LogCapture log;
    const auto ghost = RaceGhost::LoadGhost(GameMode::Chapter, GameRule::Standard, 1, 0);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->time, 41.5f);
    const auto records = ghost->GetRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (RecordEntry{0.0f, 1.5f, 2.0f, 3.0f, 0.0f, 180.0f, 0.0f, false, true}));
    // The last two numbers become the two flags, here 1 and 0 for true and false. The angle 181.4
    // comes back as 181, so its fraction is lost in the conversion.
    EXPECT_EQ(records[1], (RecordEntry{41.5f, 11.5f, 2.0f, 3.0f, 0.0f, 181.0f, 0.0f, true, false}));
    EXPECT_EQ(RaceGhost::LoadGhost(GameMode::Chapter, GameRule::Standard, 2, 0), nullptr) << "an unreadable run is dropped";

    Restart();
    // Fetched again because Restart has reset the storage that `container` came from.
    auto& reopened = Storage::GetContainer(RaceGhost::DataContainerKey);
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{RaceGhost::RaceGhostsKey})) << "the older keys are gone";
    ASSERT_EQ(RaceGhost::RaceGhosts().count("Ghost_1_0_1_0"), 1u);
    // The two samples of nine numbers each now take ten stored values together.
    EXPECT_EQ(RaceGhost::RaceGhosts()["Ghost_1_0_1_0"]->data->size(), 10u);
}

} // namespace
