#pragma once
// A test against a fresh local match service: a temporary folder for its database and the client
// settings it writes, a game storage of the test's own, a world whose scene holds the match client and a
// host component for routines, and car 0 in the catalogue and the player's collection.
#include "game/online/CatalogueTestSupport.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/net/NetTestSupport.h"
#include "game/core/storage/PlayerPrefsStorageProvider.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchClient.h"
#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace OnlineTesting {

class HostComponent final : public Engine::Component {};

class LoopbackServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<NetTest::TemporaryFolder>();
        store = std::make_unique<Engine::PreferenceStore>(folder->Path() / "preferences.db");
        Tamsol::Storage::Storage::Reset();
        Tamsol::Storage::Storage::Settings settings;
        settings.provider = std::make_shared<Tamsol::Storage::PlayerPrefsStorageProvider>(*store);
        Tamsol::Storage::Storage::Init(std::move(settings));
        StartService();
        world = std::make_unique<Engine::World>();
        Engine::GameObject::Create("MatchClient")->AddComponent<Game::MatchClient>();
        host = Engine::GameObject::Create("Host")->AddComponent<HostComponent>();
        world->StepFrame(0.02);
        auto car0 = std::make_shared<Game::CarModel>();
        car0->configId = 0;
        car0->unlocked = true;
        ActivateCatalogue({0});
        Game::CarSystem::SetCars({car0}, 0);
    }
    void TearDown() override {
        world.reset();
        Game::MatchClient::SetSettingsPath({});
        Game::CarSystem::SetCars({}, 0);
        Game::DefaultGameConfiguration::SetActive(nullptr);
        service.reset();
        Tamsol::Storage::Storage::Reset();
        store.reset();
        folder.reset();
    }

    // (Re)starts the service, refusing clients older than `minAppVersion` when one is given, and points
    // the match client at the settings it wrote.
    void StartService(const std::string& minAppVersion = {}) {
        service.reset();
        service = std::make_unique<Servers::MatchService>(Servers::MatchService::Options{
            .database = folder->Path() / "match.db", .minAppVersion = minAppVersion,
            .clientConfig = folder->Path() / "match-client.json"});
        service->Start();
        Game::MatchClient::SetSettingsPath(folder->Path() / "match-client.json");
        OnServiceStarted();
    }
    // Each start of the service, before the world (on the first) steps.
    virtual void OnServiceStarted() {}

    // Steps the world until `done` holds or the time is up; whether it holds.
    bool PlayUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            world->StepFrame(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    std::unique_ptr<NetTest::TemporaryFolder> folder;
    std::unique_ptr<Engine::PreferenceStore> store;
    std::unique_ptr<Servers::MatchService> service;
    std::unique_ptr<Engine::World> world;
    Engine::Component* host = nullptr;
};

} // namespace OnlineTesting
