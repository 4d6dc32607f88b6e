// Window pools: an origin shown through numbered instances, the newest hidden first, idle instances
// reused under their old keys, and misuse reported through the exceptions policy.
#include "UITestSupport.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/ui/WindowPool.h"
#include "framework/ui/WindowsPools.h"

namespace Vantrel::UI::Testing {
namespace {

// Starts the service and registers one pooled origin with key X for each test. Tests that need the
// exceptions policy switch it themselves through SetThrowing().
class WindowPools : public UIServiceTest {
protected:
    void SetUp() override {
        UIServiceTest::SetUp();
        Start();
        // The last argument sets useWindowPool before the window is registered, and registration
        // is what creates the pool. The service must be running by then.
        origin = Add<TestFree>("X", true);
    }
    void TearDown() override {
        // Reset first, while the property tree handed to the policy is still owned by this
        // fixture.
        Exceptions::Initialize(nullptr);
        UIServiceTest::TearDown();
    }
    void SetThrowing(bool throwing) {
        // Held as a member because the policy receives a raw pointer and is used long after this
        // method returns.
        diagnostics = std::make_unique<PropertyTree>();
        diagnostics->AddProperty("throwExceptions", throwing ? "true" : "false");
        Exceptions::Initialize(diagnostics.get());
    }
    std::vector<std::string> VisibleKeys() const {
        std::vector<std::string> keys;
        for (Window* w : service.Hierarchy()->VisibleWindows())
            keys.push_back(w->Key());
        // Sorted so that the comparisons depend on which windows are visible and not on their
        // drawing order.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    WindowPool* Pool() { return dynamic_cast<WindowPool*>(service.WindowsPools()->GetWindowPool(origin)); }

    TestFree* origin = nullptr;
    std::unique_ptr<PropertyTree> diagnostics;
    std::vector<std::string> reported;
};

// Three calls of Show() on X give X1, X2 and X3. The first Hide() then takes X3 and the second X2,
// so X1 is left.
TEST_F(WindowPools, AnOriginShownThreeTimesGivesNumberedInstancesAndHideTakesTheNewest) {
    ASSERT_NE(Pool(), nullptr) << "binding an origin creates its pool";
    EXPECT_FALSE(origin->gameObject()->activeInHierarchy());
    for (int i = 0; i < 3; ++i) {
        origin->Show();
        // Settling in each round lets one instance finish showing before the next is requested.
        Settle();
    }
    EXPECT_EQ(VisibleKeys(), (std::vector<std::string>{"X1", "X2", "X3"}));
    for (const char* key : {"X1", "X2", "X3"}) {
        auto* instance = dynamic_cast<Window*>(service.GetWindow(key));
        ASSERT_NE(instance, nullptr) << key;
        EXPECT_TRUE(instance->IsInstance());
        EXPECT_TRUE(instance->IsVisible());
    }
    EXPECT_FALSE(origin->IsVisible()) << "the origin is never shown itself";

    origin->Hide();
    Settle();
    EXPECT_EQ(VisibleKeys(), (std::vector<std::string>{"X1", "X2"}));
    EXPECT_EQ(service.GetWindow("X3"), nullptr) << "a hidden instance goes back to its pool";
    origin->Hide();
    Settle();
    EXPECT_EQ(VisibleKeys(), (std::vector<std::string>{"X1"}));
}

// Both instances are hidden, X2 first and X1 after it. The next Show() takes the one that went
// idle last, so X1 returns and X2 stays idle.
TEST_F(WindowPools, AnIdleInstanceIsTakenAgainUnderItsOldKey) {
    origin->Show();
    origin->Show();
    Settle();
    origin->Hide();
    Settle();
    origin->Hide();
    Settle();
    EXPECT_TRUE(VisibleKeys().empty());
    origin->Show();
    Settle();
    EXPECT_EQ(VisibleKeys(), (std::vector<std::string>{"X1"})) << "the instance that went idle last";
    // The count covers idle instances as well as the one in use: X1 is visible, X2 is waiting.
    EXPECT_EQ(Pool()->Count(), 2) << "no third instance is made";
}

// The parameter tells whether the exceptions policy throws (true) or only reports (false).
class OriginWithoutInstances : public WindowPools, public ::testing::WithParamInterface<bool> {};

// Nothing was shown, so the pool has no active instance for Hide() to act on. Depending on the
// policy, the call throws or runs the fail callback once and reports the reason.
TEST_P(OriginWithoutInstances, HidingFailsTheCallThroughTheExceptionsPolicy) {
    const bool throwing = GetParam();
    SetThrowing(throwing);
    Outcome outcome;
    if (throwing) {
        EXPECT_THROW(origin->Hide(outcome.Success(), outcome.Fail()), ArgumentException);
        return;
    }
    const auto handler = Exceptions::WouldThrow +=
        [this](const std::exception& e) { reported.push_back(e.what()); };
    origin->Hide(outcome.Success(), outcome.Fail());
    Exceptions::WouldThrow -= handler;
    // Checked without a Settle(), so the fail callback has to run inside the Hide() call itself.
    EXPECT_EQ(outcome.fail, 1);
    EXPECT_EQ(outcome.success, 0);
    EXPECT_EQ(reported,
              (std::vector<std::string>{
                  "Methods of a window using pooling cannot be used while there are no active instances."}));
}

// The first argument is empty, so the test names carry no prefix; the lambda ends them in Throwing
// or Logging in place of an index.
INSTANTIATE_TEST_SUITE_P(, OriginWithoutInstances, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Throwing" : "Logging";
                         });

// Registering X in SetUp() already made its pool, so asking for another one is refused with null.
// GetOrCreateWindowPool() accepts the same origin and returns the existing pool.
TEST_F(WindowPools, ASecondPoolForOneOriginIsRefusedAndReported) {
    SetThrowing(false);
    auto* pools = dynamic_cast<UI::WindowsPools*>(service.WindowsPools());
    ASSERT_NE(pools, nullptr);
    const auto handler = Exceptions::WouldThrow +=
        [this](const std::exception& e) { reported.push_back(e.what()); };
    EXPECT_EQ(pools->RegisterPooledWindow(origin), nullptr);
    Exceptions::WouldThrow -= handler;
    ASSERT_EQ(reported.size(), 1u);
    // The message is searched for its parts because it holds more than one piece of information,
    // among them the key of the origin.
    EXPECT_NE(reported[0].find("WindowPool with the same origin window is already registered."),
              std::string::npos);
    EXPECT_NE(reported[0].find("key of origin window: X."), std::string::npos);
    EXPECT_EQ(pools->GetOrCreateWindowPool(origin), Pool()) << "the first pool stays";
}

// After one Hide() the pool holds X1 in use and X2 idle, so the removal is tried on a pool with
// both kinds of instance.
TEST_F(WindowPools, UnregisteringTheOriginRemovesItsWholePool) {
    origin->Show();
    origin->Show();
    Settle();
    origin->Hide();
    Settle();
    Engine::Ref<Engine::GameObject> originObject(origin->gameObject());
    service.UnregisterWindow(origin);
    // Lets the destruction take effect before the reference to the origin's object is tested.
    Step();
    EXPECT_EQ(service.GetWindow("X"), nullptr);
    EXPECT_EQ(service.GetWindow("X1"), nullptr) << "the instance in use is released";
    EXPECT_FALSE(originObject) << "the origin goes with its pool";
    EXPECT_TRUE(VisibleKeys().empty());
}

} // namespace
} // namespace Vantrel::UI::Testing

// Pool instances are copies made through reflection.
ENGINE_REFLECT_BASES(Vantrel::UI::Testing::TestFree, "Tests.UI.TestFree", BASES(Vantrel::UI::FreeWindow));
