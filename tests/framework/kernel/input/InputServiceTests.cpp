/*
 * Checks that the input service creates its event system on an object that outlives scene loads,
 * lets go of it on deinitialization, and creates none when the config forbids it. The config
 * source must be set before Initialize, so each test calls UseConfig first.
 */
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/input/InputService.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"

#include <gtest/gtest.h>

using namespace Vantrel;

namespace {

class InputServices : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetConsoleEnabled(false); }
    void TearDown() override {
        // The source installed by UseConfig captures this fixture, so it must be gone before the
        // fixture is destroyed.
        CoreSeam::SetConfigSource(nullptr);
        Engine::Debug::SetConsoleEnabled(true);
    }
    void UseConfig(const char* json) {
        config = std::make_shared<Config::Config>(*Serialization::Json::Json::GetPropertyTreeFromJson(json));
        CoreSeam::SetConfigSource([this] { return config; });
    }

    Engine::World world;
    std::shared_ptr<Config::Config> config;
    Input::InputService service;
};

TEST_F(InputServices, CreatesTheEventSystemOnAnObjectThatSurvivesSceneLoads) {
    UseConfig("{}");
    ICoreServiceBase& entry = service;
    entry.Initialize();

    Engine::EventSystem* eventSystem = service.EventSystem();
    ASSERT_NE(eventSystem, nullptr);
    Engine::GameObject* host = eventSystem->gameObject();
    EXPECT_EQ(host->name(), "Event System");
    EXPECT_NE(host->GetComponent<Engine::StandaloneInputModule>(), nullptr);
    EXPECT_EQ(host->scene(), world.dontDestroyOnLoadScene());

    entry.Deinitialize();
    // One frame is stepped between Deinitialize and the check, so the test asks only that the
    // event system be gone after that frame.
    world.StepFrame(1.0 / 60.0);
    EXPECT_EQ(service.EventSystem(), nullptr);
}

TEST_F(InputServices, CreatesNothingWhenConfiguredNotTo) {
    UseConfig(R"({"inputConfig": {"createEventSystem": false}})");
    ICoreServiceBase& entry = service;
    entry.Initialize();

    EXPECT_EQ(service.EventSystem(), nullptr);
    // The null accessor alone would not show that no host object was left in the world.
    EXPECT_EQ(Engine::GameObject::Find("Event System"), nullptr);
    entry.Deinitialize();
}

} // namespace
