/*
 * Drives Core through start, stop and back requests and compares the recorded events and callbacks
 * with the expected order. Core is global, so each fixture shuts it down before and after a test
 * and uses the service type filter to decide which services a start may create. Tests with a
 * replacement service name it in a packaged config, and static fields on that service let the test
 * steer it. The last part holds a stop open halfway to see how a second request is queued behind
 * it.
 */
#include "framework/kernel/Core.h"

#include "framework/kernel/LogCapture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "framework/kernel/KernelTestFolder.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/enginehost/EngineHostService.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/initialization/CoreInitializer.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/kernel/services/IStateService.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/IUIService.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::Tests {
void RegisterCycle();

// A window that records what was asked of it; it takes back requests only when told to.
class RecordingWindow : public virtual UI::IWindow {
public:
    // Not owned, and null until the fixture sets it. BackHandlingWindow writes through it without
    // a check, so it must be set before a back request reaches that window.
    std::vector<std::string>* calls = nullptr;
    void Show() override {}
    void Hide() override {}
    void Show(Callback, Callback) override {}
    void Hide(Callback, Callback) override {}
    void ShowWithoutTransition() override {}
    void HideWithoutTransition() override {}
    void ShowWithoutTransition(Callback, Callback) override {}
    void HideWithoutTransition(Callback, Callback) override {}
    bool IsVisible() const override { return true; }
    bool IsHidden() const override { return false; }
    bool IsShowing() const override { return false; }
    bool IsHiding() const override { return false; }
    bool IsRegisteredInShowQueue() const override { return false; }
    bool IsRegisteredInHideQueue() const override { return false; }
    bool IsEnabled() const override { return true; }
    const std::string& Key() const override { return key; }
    const std::string& SourceScene() const override { return key; }
    int RenderLayer() const override { return 0; }
    int RenderOffset() const override { return 0; }
    const std::string& Group() const override { return key; }
    void Drop(std::function<void()>) override {}
    ::Engine::Event<const std::string&, const std::string&>& KeyChanged() override { return keyChanged; }

private:
    // Key, SourceScene and Group all return references to this one string, so they are valid only
    // as long as the window lives.
    std::string key;
    ::Engine::Event<const std::string&, const std::string&> keyChanged;
};
// Differs from RecordingWindow only by the handler interface, so the choice of focused window
// decides which route a back request takes.
class BackHandlingWindow final : public RecordingWindow, public UI::IBackRequestHandler {
public:
    void ProcessBackRequest() override { calls->push_back("window.ProcessBackRequest"); }
};

// Core creates this service from the type name in the config. The fields are static so that a test
// can set them before the instance exists.
class BackRoutingUIService final : public CoreService, public UI::IUIService {
public:
    // Points at a window owned by the fixture and must be cleared before that window is destroyed.
    static inline UI::IWindow* focused = nullptr;
    static inline std::vector<std::string>* calls = nullptr;
    UI::IWindow* GetCurrentFocusedWindow() override { return focused; }
    void HideCurrentFocusedWindow() override { calls->push_back("ui.HideCurrentFocusedWindow"); }
    UI::IWindow* GetWindow(std::string_view) override { return nullptr; }
    UI::IWindow* GetWindow(const ::Engine::TypeInfo&) override { return nullptr; }

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};
// The name registered here is the one BackRequests::Start writes into the config; the two have to
// match for the service to be found.
ENGINE_REFLECT_BASES(BackRoutingUIService, "Vantrel.Tests.BackRoutingUIService",
                     BASES(CoreService, UI::IUIService), ATTR(RequiredServicesAttribute()));
// A state service whose stop finishes only when the test says so.
class HeldStateService final : public CoreService, public States::IStateService {
public:
    // The completion callback of the stop in progress, empty when none is waiting. There is one
    // slot, so a later stop overwrites whatever is still in it.
    static inline std::function<void()> held;
    void StartUp() override {}
    // Returns at once without calling back, which leaves Core in the middle of its
    // deinitialization until the test runs the callback.
    void ShutDown(std::function<void()> callback) override { held = std::move(callback); }
    void ProcessBackRequest() override {}

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};
// The registered name has a prefix of its own instead of the C++ namespace, and the config in
// ConcurrentDeinitialization has to use it in this form.
ENGINE_REFLECT_BASES(HeldStateService, "CoreTests.HeldStateService",
                     BASES(CoreService, States::IStateService), ATTR(RequiredServicesAttribute()));
} // namespace Vantrel::Tests

namespace Vantrel {
namespace {

// Core with only the engine-host service, or with the services the filter lets through.
class CoreTests : public ::testing::Test {
protected:
    // Core is first brought to a stopped state, whatever an earlier test left behind. Subscribing
    // comes last, so events from that clean-up do not end up in the recorded list.
    void SetUp() override {
        Utility::ThreadUtility::SetMainThreadId();
        Testing::LogCapture quiet;
        Core::ShutDown(true);
        world.StepFrame(1.0 / 60.0);
        Only({"Vantrel.Engine.IEngineHostService", "Vantrel.Engine.EngineHostService"});
        Subscribe();
    }
    // The handlers capture this fixture while Core outlives it, so they are removed first.
    // Removing them before the shutdown also keeps its events out of the list.
    void TearDown() override {
        Core::WillInitialize().Remove(_willInitialize);
        Core::InitializationSucceeded().Remove(_succeeded);
        Core::InitializationFailed().Remove(_failed);
        Core::WillDeinitialize().Remove(_willDeinitialize);
        Core::Deinitialized().Remove(_deinitialized);
        Core::ShutDown(true);
        Core::CoreInitializer().SetServiceTypeFilter({});
    }

    // Lets a type through when its full name starts with one of the given names. The list is
    // captured by value because Core keeps the filter after this call returns. An empty list would
    // let nothing through.
    void Only(std::vector<std::string> names) {
        Core::CoreInitializer().SetServiceTypeFilter([names](const ::Engine::TypeInfo& type) {
            for (const std::string& name : names) {
                if (type.FullName().starts_with(name)) return true;
            }
            return false;
        });
    }

    // The handlers are stored in members because TearDown needs the same objects to remove them
    // again.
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

// The caller's callback runs after the success event, not before it. A second start on a running
// Core is dropped entirely: it raises no events and its callback is not called.
TEST_F(CoreTests, ASuccessfulStartRaisesItsEventsInOrderAndASecondStartIsIgnored) {
    Core::Initialize(
        [this](bool result) { events.push_back(result ? "callback(true)" : "callback(false)"); });
    EXPECT_EQ(events,
              (std::vector<std::string>{"WillInitialize", "InitializationSucceeded", "callback(true)"}));
    EXPECT_TRUE(Core::IsInitialized());
    ASSERT_NE(Core::EngineHost(), nullptr);
    // The service lookup and the direct accessor have to lead to the same instance.
    EXPECT_EQ(Core::GetService<IEngineHostService>(), Core::EngineHost());
    EXPECT_EQ(Core::Locale(), Core::Localization());

    events.clear();
    bool called = false;
    Core::Initialize([&](bool) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(events.empty());
}

// The filter admits only the types registered by RegisterCycle, and that start fails. The optional
// keeps a callback that reported false apart from one that never ran.
TEST_F(CoreTests, AFailedStartRaisesInitializationFailedAndCanBeTriedAgain) {
    Tests::RegisterCycle();
    Only({"Vantrel.Tests.Cycle"});
    Testing::LogCapture log;
    std::optional<bool> result;
    Core::Initialize([&](bool success) { result = success; });
    EXPECT_EQ(result, false);
    EXPECT_EQ(events, (std::vector<std::string>{"WillInitialize", "InitializationFailed"}));
    // Had the flag stayed set after the failure, the retry below could not count as a fresh start.
    EXPECT_FALSE(Core::IsInitializing());

    // Replacing the filter removes the cause of the failure, so the same Core now starts and
    // result turns from false to true.
    Only({"Vantrel.Engine.IEngineHostService", "Vantrel.Engine.EngineHostService"});
    Core::Initialize([&](bool success) { result = success; });
    EXPECT_EQ(result, true);
}

// The Ref watches the old host component without keeping it alive, so it tests false once the
// object is gone.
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
    // Destruction is completed by the world's frame, so the reference is checked only after one
    // step.
    world.StepFrame(1.0 / 60.0);
    EXPECT_FALSE(oldHost);

    Core::Initialize();
    service = dynamic_cast<EngineHostService*>(Core::EngineHost());
    ASSERT_NE(service, nullptr);
    EXPECT_NE(service->HostComponent(), nullptr);
}

// Passing false keeps the EngineHost slot filled with the same pointer, but the service behind it
// is no longer initialized and the lookup by type finds nothing. TearDown passes true and so
// clears the slot as well.
TEST_F(CoreTests, ShutDownWithoutClearingKeepsTheSlotsButNotTheServiceList) {
    Core::Initialize();
    IEngineHostService* host = Core::EngineHost();
    ASSERT_NE(host, nullptr);
    Core::ShutDown(false);
    EXPECT_EQ(Core::EngineHost(), host);
    EXPECT_FALSE(host->IsInitialized());
    EXPECT_EQ(Core::GetService<IEngineHostService>(), nullptr);
}

// Core was never started here, so the request is refused with a log message. The objects under
// Core::Scene() are removed all the same, once a frame has passed.
TEST_F(CoreTests, DeinitializeDestroysTheFrameworkSceneObjectsEvenWhenRefused) {
    Engine::Ref<Engine::GameObject> placed(Engine::GameObject::Create("Placed", Core::Scene()));
    Testing::LogCapture log;
    Core::Deinitialize();
    EXPECT_TRUE(log.Contains("Cannot start deinitialization process until Core is initialized."));
    world.StepFrame(1.0 / 60.0);
    EXPECT_FALSE(placed);
}

// Routes back requests through a real Core whose window service is replaced by a recording one.
// The service and both windows write to the same list, so its entries show who took the request.
class BackRequests : public Testing::KernelTestFolder {
protected:
    void SetUp() override {
        KernelTestFolder::SetUp();
        Utility::ThreadUtility::SetMainThreadId();
        Testing::LogCapture quiet;
        Core::ShutDown(true);
        // Full equality lets just the interface through; the implementing type is then named by
        // the config that Start writes.
        Core::CoreInitializer().SetServiceTypeFilter(
            [](const ::Engine::TypeInfo& type) { return type.FullName() == "Vantrel.UI.IUIService"; });
        Tests::BackRoutingUIService::calls = &calls;
        window.calls = &calls;
        backWindow.calls = &calls;
    }
    void TearDown() override {
        Core::ShutDown(true);
        Core::CoreInitializer().SetServiceTypeFilter({});
        Config::ConfigTools::ResetConfigCache();
        // The static pointer may still refer to a window of this fixture, so it is reset before
        // the fixture is destroyed.
        Tests::BackRoutingUIService::focused = nullptr;
        KernelTestFolder::TearDown();
    }
    // Without UI the config names a type that does not exist. Core still has to initialize, only
    // with an empty window service slot.
    void Start(bool withUI) {
        Package(
            "Core/config.json",
            withUI
                ? R"({"servicesFacade":{"servicesConfig":{"uiModuleType":"Vantrel.Tests.BackRoutingUIService"}}})"
                : R"({"servicesFacade":{"servicesConfig":{"uiModuleType":"Vantrel.Tests.NoSuchService"}}})");
        // A config cached earlier would hide the file just written, so the cache is dropped before
        // Core reads it.
        Config::ConfigTools::ResetConfigCache();
        Testing::LogCapture quiet;
        Core::Initialize();
        ASSERT_TRUE(Core::IsInitialized());
    }

    Engine::World world;
    std::vector<std::string> calls;
    Tests::RecordingWindow window;
    Tests::BackHandlingWindow backWindow;
};

// The list holds a single entry, which also proves that the window service was not asked to hide
// the window in addition.
TEST_F(BackRequests, AFocusedWindowThatHandlesBackTakesTheRequest) {
    Start(true);
    Tests::BackRoutingUIService::focused = &backWindow;
    Core::RequestBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"window.ProcessBackRequest"}));
}

// Covers two situations, a focused window that is no handler and no focused window at all. Both
// end at the service, hence the two equal entries.
TEST_F(BackRequests, OtherwiseTheWindowServiceHidesTheFocusedWindow) {
    Start(true);
    Tests::BackRoutingUIService::focused = &window;
    Core::RequestBack();
    Tests::BackRoutingUIService::focused = nullptr;
    Core::RequestBack();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"ui.HideCurrentFocusedWindow", "ui.HideCurrentFocusedWindow"}));
}

// The request must cope with the empty UI slot, and nothing is recorded.
TEST_F(BackRequests, WithoutAWindowServiceNothingHappens) {
    Start(false);
    EXPECT_EQ(Core::UI(), nullptr);
    Core::RequestBack();
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace Vantrel

namespace Vantrel {
namespace {

// What is asked of Core while a deinitialization waits for the state service.
enum class SecondRequest { Deinitialize, DeinitializeAndRestart, ShutDown, Restart };

// One scenario: a first stop is held open, a second request arrives, and the callbacks are
// compared once everything has been released.
struct ConcurrentCase {
    // Also becomes part of the test's name, so it may contain only letters and digits and must be
    // unique within the list.
    const char* name;
    SecondRequest second;
    bool firstRestarts; // the first stop is a profile switch: it starts the framework again
    // The complete list of callback entries in order, so a callback that runs twice or not at all
    // fails as well.
    std::vector<std::string> expected;
    bool initializedAtEnd;
};
// GoogleTest picks this up to print the parameter by its name instead of dumping the bytes of the
// struct.
void PrintTo(const ConcurrentCase& c, std::ostream* out) {
    *out << c.name;
}

class ConcurrentDeinitialization : public Testing::KernelTestFolder,
                                   public ::testing::WithParamInterface<ConcurrentCase> {
protected:
    // Starts Core with the state service alone, so that a stop depends on nothing but the callback
    // HeldStateService keeps.
    void SetUp() override {
        KernelTestFolder::SetUp();
        Utility::ThreadUtility::SetMainThreadId();
        Testing::LogCapture quiet;
        Core::ShutDown(true);
        Core::CoreInitializer().SetServiceTypeFilter([](const ::Engine::TypeInfo& type) {
            return type.FullName() == "Vantrel.States.IStateService";
        });
        Package("Core/config.json",
                R"({"servicesFacade":{"servicesConfig":{"stateServiceType":"CoreTests.HeldStateService"}}})");
        Config::ConfigTools::ResetConfigCache();
        Core::Initialize();
        ASSERT_TRUE(Core::IsInitialized());
        ASSERT_NE(Core::States(), nullptr);
    }
    void TearDown() override {
        // A callback still waiting is dropped without being run.
        Tests::HeldStateService::held = nullptr;
        Testing::LogCapture quiet;
        Core::ShutDown(true);
        Core::CoreInitializer().SetServiceTypeFilter({});
        Config::ConfigTools::ResetConfigCache();
        KernelTestFolder::TearDown();
    }
    // Lets the state service finish the stop it is holding.
    static void Release() {
        // The slot is emptied before the callback runs. The callback can lead straight into the
        // next stop, which stores its own callback in the same slot; clearing it afterwards would
        // lose that one.
        if (auto held = std::exchange(Tests::HeldStateService::held, nullptr)) held();
    }

    Engine::World world;
    std::vector<std::string> calls;
};

// The first stop hangs in the state service while the second request is made. Releasing it lets
// Core finish the first request, including a restart made from its callback, before the second one
// gets its turn.
TEST_P(ConcurrentDeinitialization, TheSecondRequestWaitsForTheFirstAndEachCallbackRunsOnceInOrder) {
    const ConcurrentCase& c = GetParam();
    Testing::LogCapture log;
    Core::Deinitialize([this, &c] {
        calls.push_back("first stopped");
        // Started from inside the stop's own callback, so this restart goes ahead of the second
        // request that is already waiting.
        if (c.firstRestarts) Core::Initialize([this](bool ok) { calls.push_back(ok ? "first restarted" : "first failed"); });
    });
    // Confirms that the stop is really being held; otherwise the second request would not overlap
    // with it.
    ASSERT_TRUE(Core::IsDeinitializing());
    switch (c.second) {
    case SecondRequest::Deinitialize:
        Core::Deinitialize([this] { calls.push_back("second stopped"); });
        break;
    case SecondRequest::DeinitializeAndRestart:
        Core::Deinitialize([this] {
            calls.push_back("second stopped");
            Core::Initialize([this](bool ok) { calls.push_back(ok ? "second restarted" : "second failed"); });
        });
        break;
    case SecondRequest::ShutDown:
        Core::ShutDown(true, [this] { calls.push_back("second stopped"); });
        break;
    // On a running Core a start is ignored, but during a stop it has to be remembered and carried
    // out afterwards.
    case SecondRequest::Restart:
        Core::Initialize([this](bool ok) { calls.push_back(ok ? "second restarted" : "second failed"); });
        break;
    }
    // Nothing is reported while the first stop still runs.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Core::IsDeinitializing());
    // The second request is accepted and waits; it must not be turned away with this message.
    EXPECT_FALSE(log.Contains("Cannot start another deinitialization process"));

    // Every stop that reaches the state service is held there until released.
    for (int i = 0; i < 4 && Tests::HeldStateService::held; ++i)
        Release();

    EXPECT_EQ(calls, c.expected);
    EXPECT_FALSE(Core::IsDeinitializing());
    EXPECT_EQ(Core::IsInitialized(), c.initializedAtEnd);
    // Nothing is left to report later.
    Release();
    // A last release with nothing expected to wait, so the list has to stay the same.
    EXPECT_EQ(calls, c.expected);
}

// In ProfileSwitchThenStop the first stop ends, its callback restarts the framework, and only then
// does the second stop run against the new instance, so Core ends up stopped. With a restart in
// the second callback too, the list grows to four entries and Core ends up running.
INSTANTIATE_TEST_SUITE_P(
    , ConcurrentDeinitialization,
    ::testing::Values(
        ConcurrentCase{"TwoStops", SecondRequest::Deinitialize, false, {"first stopped", "second stopped"}, false},
        ConcurrentCase{"StopThenShutDown", SecondRequest::ShutDown, false, {"first stopped", "second stopped"},
                       false},
        ConcurrentCase{"StopThenRestart", SecondRequest::Restart, false, {"first stopped", "second restarted"},
                       true},
        ConcurrentCase{"ProfileSwitchThenStop",
                       SecondRequest::Deinitialize,
                       true,
                       {"first stopped", "first restarted", "second stopped"},
                       false},
        ConcurrentCase{"ProfileSwitchThenClearAndRestart",
                       SecondRequest::DeinitializeAndRestart,
                       true,
                       {"first stopped", "first restarted", "second stopped", "second restarted"},
                       true}),
    [](const ::testing::TestParamInfo<ConcurrentCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace Vantrel
