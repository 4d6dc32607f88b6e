/*
 * Builds a three-layer setup for garage tests: a storage file from the base fixture, a hand-made
 * catalogue activated on top of it, and handlers that log car and part events. SetUp prepares
 * these in that order and TearDown undoes them, because the hooks, events, active configuration
 * and race mode are static state that outlives a test. Tests act through the static systems, then
 * compare the logged events, the live objects and the JSON on disk. A test that edits the
 * catalogue calls Activate again afterwards.
 */
#pragma once
// Test support for the garage: a real storage file behind a small catalogue of cars and parts made
// active as the game's configuration, and readers of what the "Cars" and "Parts" containers hold on
// disk.
#include "game/core/storage/StorageTestSupport.h"

#include "game/core/RaceFlow.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PartSystem.h"
#include "game/garage/PerfSystem.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GarageTesting {

// Sets the game mode the race flow reports.
struct RaceMode : Game::RaceFlow {
    // The mode outlives the test that sets it, which is why Garage::TearDown sets it back to None.
    static void Set(Game::GameMode mode) { s.currentMode = mode; }
};

// Every car gets the same cost tables, so cars differ only by what the caller passes in.
inline Game::CarConfig Car(int id, Game::CarType type, Game::CarRarity rarity, Game::CarPerf basic, Game::CarPerf top) {
    Game::CarConfig car;
    car.id = id;
    car.type = type;
    car.rarity = rarity;
    car.basicPerf = basic;
    car.topPerf = top;
    car.bpCosts = {10, 20, 40, 80, 160};
    car.coinCosts = {500, 1000, 2000, 4000, 8000};
    car.gemCosts = {0, 0, 10, 20, 40};
    return car;
}

inline Game::PartConfig Part(int id, Game::PartType type, Game::PartRarity rarity, int subType = 0) {
    Game::PartConfig part;
    part.id = id;
    part.type = type;
    part.subType = subType;
    part.rarity = rarity;
    part.basicPerf = {0.0f, 10, 0, 0};
    part.topPerf = {0.1f, 60, 0, 0};
    // A part's stage is the index of the last threshold its experience has reached: 55 is stage 1,
    // 150 is stage 2, and 1000 is stage 5, the last. Performance moves from basic to top by stage
    // / 5, so stage 2 gives hp 10 + 50 x 0.4 = 30.
    part.stageExps = {0, 50, 150, 300, 600, 1000};
    part.coinCostFactor = 2.0f;
    return part;
}

class Garage : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        config = std::make_shared<Game::DefaultGameConfiguration>();
        config->carsVersion = "1";
        config->carSystem.defaultCar = 0;
        using Game::CarRarity;
        using Game::CarType;
        // potentials at 0 stars: 230, 280, 325, 150, 180
        config->carSystem.cars = {
            Car(0, CarType::Road, CarRarity::Common, {0.2f, 100, 10, 100}, {0.5f, 160, 30, 130}),
            Car(1, CarType::Sports, CarRarity::Rare, {0.4f, 120, 20, 100}, {0.7f, 190, 45, 130}),
            Car(2, CarType::Super, CarRarity::Epic, {0.7f, 140, 25, 90}, {1.0f, 220, 60, 130}),
            Car(3, CarType::Industry, CarRarity::Limited, {0.1f, 100, 20, 20}, {0.4f, 200, 40, 40}),
            Car(4, CarType::Industry, CarRarity::Common, {0.2f, 120, 20, 20}, {0.5f, 220, 40, 40}),
        };
        using Game::PartRarity;
        using Game::PartType;
        // Tests lean on this list: part 30 must stay last because one test drops it with pop_back,
        // and there must be no epic armor because another expects that request to give nothing.
        config->partSystem.parts = {
            Part(10, PartType::Engine, PartRarity::Common),
            Part(11, PartType::Engine, PartRarity::Rare),
            Part(20, PartType::Armor, PartRarity::Common),
            Part(30, PartType::Melee, PartRarity::Epic, 1),
        };
        // Each level is a combo rate followed by its chance: 0.15 for rate 0.1 and 0.05 for rate
        // 0.2, which leaves 0.8 for no combo.
        config->partSystem.comboLevels = {{0.1f, 0.15f}, {0.2f, 0.05f}};
        // The pairs are acceleration, then top speed. A car's speed value blends between the
        // minimum and maximum physics.
        config->perfSystem.minPerf.straight = {0.8f, 150.0f};
        config->perfSystem.maxPerf.straight = {1.4f, 230.0f};
        config->perfSystem.minPerf.drift = {0.5f, 120.0f};
        config->perfSystem.maxPerf.drift = {0.9f, 190.0f};
        config->perfSystem.minPerf.launchSpeed = 30.0f;
        config->perfSystem.minPerf.nitroDuration = 3.0f;
        // The 99s are markers: launch speed and nitro duration come from minPerf, so a 99 in a
        // result means they were read from the wrong end.
        config->perfSystem.maxPerf.launchSpeed = 99.0f;
        config->perfSystem.maxPerf.nitroDuration = 99.0f;
        Activate();
        Game::CarSystem::ShowCurrentCar = [this] { ++bodiesShown; };
        // The handlers are kept in members because TearDown needs the same objects to remove them.
        // They capture this, so they must not stay registered after the fixture is gone.
        carHandler = [this](const Game::CarModel& car, int amount, Game::CarStatusSource source) {
            carEvents.push_back({car.configId, amount, source});
        };
        Game::CarSystem::OnCarStatusChange.Add(carHandler);
        partHandler = [this](const Game::CarPart& part, Game::PartStatusSource source) {
            partEvents.push_back({part.configId, part.exp, source});
        };
        Game::PartSystem::OnPartStatusChange.Add(partHandler);
    }
    void TearDown() override {
        Game::CarSystem::ShowCurrentCar = savedShowCurrentCar;
        Game::CarSystem::OnCarStatusChange.Remove(carHandler);
        Game::PartSystem::OnPartStatusChange.Remove(partHandler);
        Game::DefaultGameConfiguration::SetActive(nullptr);
        RaceMode::Set(Game::GameMode::None);
        StorageFile::TearDown();
    }

    // Makes `config` the game's configuration (again, after a change to it).
    void Activate() { Game::DefaultGameConfiguration::SetActive(config); }

    // A stored value of a container as another process reads it from the file; null when absent.
    nlohmann::json Stored(const std::string& container, const std::string& key) const {
        // Parsing without exceptions turns unreadable text into a discarded value, which is not an
        // object and so ends as null on the next line.
        const auto entry = nlohmann::json::parse(OnDisk("Storage$$" + container), nullptr, false);
        if (!entry.is_object() || !entry.contains(key)) return nullptr;
        // Each value is itself JSON text held in a string, hence the second parse.
        return nlohmann::json::parse(entry[key].get<std::string>(), nullptr, false);
    }
    nlohmann::json StoredModels() const { return Stored("Cars", "CarModels"); }
    nlohmann::json StoredParts() const { return Stored("Parts", "CarParts"); }

    struct CarEvent {
        int car;
        int amount;
        Game::CarStatusSource source;
        bool operator==(const CarEvent&) const = default;
    };
    struct PartEvent {
        int part;
        // Copied when the event fires, so later changes to the part do not alter the log.
        int exp;
        Game::PartStatusSource source;
        bool operator==(const PartEvent&) const = default;
    };

    std::shared_ptr<Game::DefaultGameConfiguration> config;
    std::vector<CarEvent> carEvents;
    std::vector<PartEvent> partEvents;
    Engine::Event<const Game::CarModel&, int, Game::CarStatusSource>::Handler carHandler;
    Engine::Event<const Game::CarPart&, Game::PartStatusSource>::Handler partHandler;
    int bodiesShown = 0;
    // The initializer runs when the fixture is constructed, before SetUp replaces the hook, so
    // this holds the hook as it was before the test.
    Game::Hook<void()> savedShowCurrentCar = Game::CarSystem::ShowCurrentCar;
};

} // namespace GarageTesting
