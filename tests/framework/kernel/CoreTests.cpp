#include "framework/kernel/Core.h"

#include "framework/kernel/LogCapture.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/kernel/enginehost/EngineHostService.h"
#include "framework/kernel/initialization/CoreInitializer.h"
#include "framework/kernel/utility/ThreadUtility.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Tests {
void RegisterCycle();
}

namespace Vantrel {
namespace {

// Core with only the engine-host service, or with the services the filter lets through.
class CoreTests : public ::testing::Test {
protected:
    void SetUp() override {
        Utility::ThreadUtility::SetMainThreadId();
        Testing::LogCapture quiet;
        Core::ShutDown(true);
        world.StepFrame(1.0 / 60.0);
        Only({"Vantrel.Engine.IEngineHostService", "Vantrel.Engine.EngineHostService"});
        Subscribe();
    }
    void TearDown() override {
        Core::WillInitialize().Remove(_willInitialize);
        Core::InitializationSucceeded().Remove(_succeeded);
        Core::InitializationFailed().Remove(_failed);
        Core::WillDeinitialize().Remove(_willDeinitialize);
        Core::Deinitialized().Remove(_deinitialized);
        Core::ShutDown(true);
        Core::CoreInitializer().SetServiceTypeFilter({});
    }

    void Only(std::vector<std::string> names) {
        Core::CoreInitializer().SetServiceTypeFilter([names](const ::Engine::TypeInfo& type) {
            for (const std::string& name : names) {
                if (type.FullName().starts_with(name)) return true;
            }
            return false;
        });
    }

    void Subscribe() {
        _willInitialize = [this] { events.push_back("WillInitialize"); };
        _succeeded = [this] { events.push_back("InitializationSucceeded"); };
        _failed = [this] { events.push_back("InitializationFailed"); };
        _willDeinitialize = [this] { events.push_back("WillDeinitialize"); };
        _deinitialized = [this] { events.push_back("Deinitialized"); };
        Core::WillInitialize().Add(_willInitialize);
        Core::InitializationSucceeded().Add(_succeeded);
        Core::InitializationFailed().Add(_failed);
        Core::WillDeinitialize().Add(_willDeinitialize);
        Core::Deinitialized().Add(_deinitialized);
    }

    Engine::World world;
    std::vector<std::string> events;

private:
    ::Engine::Event<>::Handler _willInitialize, _succeeded, _failed, _willDeinitialize, _deinitialized;
};

TEST_F(CoreTests, ASuccessfulStartRaisesItsEventsInOrderAndASecondStartIsIgnored) {
    Core::Initialize([this](bool result) { events.push_back(result ? "callback(true)" : "callback(false)"); });
    EXPECT_EQ(events, (std::vector<std::string>{"WillInitialize", "InitializationSucceeded", "callback(true)"}));
    EXPECT_TRUE(Core::IsInitialized());
    ASSERT_NE(Core::EngineHost(), nullptr);
    EXPECT_EQ(Core::GetService<IEngineHostService>(), Core::EngineHost());
    EXPECT_EQ(Core::Locale(), Core::Localization());

    events.clear();
    bool called = false;
    Core::Initialize([&](bool) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(events.empty());
}

TEST_F(CoreTests, AFailedStartRaisesInitializationFailedAndCanBeTriedAgain) {
    Tests::RegisterCycle();
    Only({"Vantrel.Tests.Cycle"});
    Testing::LogCapture log;
    std::optional<bool> result;
    Core::Initialize([&](bool success) { result = success; });
    EXPECT_EQ(result, false);
    EXPECT_EQ(events, (std::vector<std::string>{"WillInitialize", "InitializationFailed"}));
    EXPECT_FALSE(Core::IsInitializing());

    Only({"Vantrel.Engine.IEngineHostService", "Vantrel.Engine.EngineHostService"});
    Core::Initialize([&](bool success) { result = success; });
    EXPECT_EQ(result, true);
}

TEST_F(CoreTests, DeinitializeClearsTheSlotsAndTheNextStartMakesANewHost) {
    Core::Initialize();
    auto* service = dynamic_cast<EngineHostService*>(Core::EngineHost());
    ASSERT_NE(service, nullptr);
    Engine::Ref<EngineHostComponent> oldHost(service->HostComponent());

    events.clear();
    bool done = false;
    Core::Deinitialize([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(events, (std::vector<std::string>{"WillDeinitialize", "Deinitialized"}));
    EXPECT_EQ(Core::EngineHost(), nullptr);
    EXPECT_EQ(Core::GetService<IEngineHostService>(), nullptr);
    world.StepFrame(1.0 / 60.0);
    EXPECT_FALSE(oldHost);

    Core::Initialize();
    service = dynamic_cast<EngineHostService*>(Core::EngineHost());
    ASSERT_NE(service, nullptr);
    EXPECT_NE(service->HostComponent(), nullptr);
}

TEST_F(CoreTests, ShutDownWithoutClearingKeepsTheSlotsButNotTheServiceList) {
    Core::Initialize();
    IEngineHostService* host = Core::EngineHost();
    ASSERT_NE(host, nullptr);
    Core::ShutDown(false);
    EXPECT_EQ(Core::EngineHost(), host);
    EXPECT_FALSE(host->IsInitialized());
    EXPECT_EQ(Core::GetService<IEngineHostService>(), nullptr);
}

TEST_F(CoreTests, DeinitializeDestroysTheFrameworkSceneObjectsEvenWhenRefused) {
    Engine::Ref<Engine::GameObject> placed(Engine::GameObject::Create("Placed", Core::Scene()));
    Testing::LogCapture log;
    Core::Deinitialize();
    EXPECT_TRUE(log.Contains("Cannot start deinitialization process until Core is initialized."));
    world.StepFrame(1.0 / 60.0);
    EXPECT_FALSE(placed);
}

} // namespace
} // namespace Vantrel
