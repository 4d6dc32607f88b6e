/*
 * Checks two pieces of the Android side: the utility that builds one named receiver object per
 * proxy, and the permissions service that passes requests between the bridge and the device. The
 * proxy tests read a shared start-up list to see that the initializer comes before any component's
 * start. The permission tests register a desktop requester, start the service, and then follow a
 * request from the proxy or the service to the device history and back as an outcome event.
 * Outcomes may arrive from worker threads, so they are collected under a mutex while the test
 * thread steps frames. The state behind these calls is static, so each fixture resets it around
 * every test.
 */
#include "../kernel/RoutineHost.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/device/Device.h"
#include "engine/device/JavaActivity.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/Permissions.h"
#include "framework/consent/native/NativeProxyUtility.h"
#include "framework/consent/native/permissions/AndroidNativePermissionsService.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/privacy/DesktopPermissionRequester.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace Vantrel::Native {

// Components that note, in one shared list, when their start-up runs.
struct StartOrder {
    // The list is built at first use and lives until the process ends, so its entries would run on
    // into the next test if the fixture did not clear them.
    static std::vector<std::string>& Seen() {
        static std::vector<std::string> seen;
        return seen;
    }
};
class MainProxy final : public Engine::Component {
protected:
    void Awake() override { StartOrder::Seen().push_back("main awake"); }
};
class ExtraProxy final : public Engine::Component {
protected:
    void Awake() override { StartOrder::Seen().push_back("extra awake"); }
};
ENGINE_REFLECT_BASES(MainProxy, "Vantrel.Native.Tests.MainProxy", BASES(Engine::Component));
ENGINE_REFLECT_BASES(ExtraProxy, "Vantrel.Native.Tests.ExtraProxy", BASES(Engine::Component));

namespace {

using Testing::RoutineHost;

class NativeProxyTest : public ::testing::Test {
protected:
    void SetUp() override { StartOrder::Seen().clear(); }
    // The proxy is removed by name because the utility's registry outlives the fixture; a receiver
    // left behind would be handed to the next test instead of a new one. A test that has already
    // removed it just gets false here, which is ignored.
    void TearDown() override {
        NativeProxyUtility::RemoveNativeProxy<MainProxy>("Receiver");
        StartOrder::Seen().clear();
    }
    RoutineHost host;
};

TEST_F(NativeProxyTest, TheInitializerRunsOnTheInactiveObjectBeforeTheComponentsStart) {
    std::vector<std::string> componentTypes;
    MainProxy* proxy = NativeProxyUtility::GetOrAddNativeProxy<MainProxy>(
        "Receiver",
        [&](MainProxy* main, const std::vector<Engine::Component*>& all) {
            // Reads the object's active flag at the moment of the call. An object activated too
            // early would put "initializer (active)" in the list and fail the comparison below.
            StartOrder::Seen().push_back(main->gameObject()->activeSelf() ? "initializer (active)" : "initializer");
            // Records position as well as presence: every component that is not the main proxy
            // becomes "other", so the order of the whole vector can be compared.
            for (auto* component : all) componentTypes.push_back(component == main ? "main" : "other");
        },
        {Engine::TypeOf<ExtraProxy>()});
    ASSERT_NE(proxy, nullptr);
    // The main proxy wakes before the extra one although both become active together, so an extra
    // component can count on the main one being up.
    EXPECT_EQ(StartOrder::Seen(), (std::vector<std::string>{"initializer", "main awake", "extra awake"}));
    EXPECT_EQ(componentTypes, (std::vector<std::string>{"other", "main", "other"})); // the transform first
    Engine::GameObject* host = proxy->gameObject();
    EXPECT_TRUE(host->activeSelf());
    EXPECT_EQ(host->name(), "Receiver");
    EXPECT_EQ(host->transform()->parent()->gameObject(), NativeProxyUtility::NativeProxyParent());
    EXPECT_EQ(NativeProxyUtility::NativeProxyParent()->name(), "NativeProxyParent");
    // The lookup by plain name finds the receiver although it sits below the parent object.
    EXPECT_EQ(Engine::GameObject::Find("Receiver"), host);
}

TEST_F(NativeProxyTest, OneProxyPerNameUntilItsObjectIsGone) {
    MainProxy* first = NativeProxyUtility::GetOrAddNativeProxy<MainProxy>("Receiver");
    EXPECT_EQ(NativeProxyUtility::GetOrAddNativeProxy<MainProxy>("Receiver"), first);
    EXPECT_EQ(NativeProxyUtility::GetNativeProxy<MainProxy>("Receiver"), first);
    // Destroys the object behind the utility's back, without RemoveNativeProxy. The name must then
    // count as free, or the next call would return a pointer to a destroyed component.
    Engine::Object::DestroyImmediate(first->gameObject());
    MainProxy* second = NativeProxyUtility::GetOrAddNativeProxy<MainProxy>("Receiver");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_EQ(NativeProxyUtility::GetNativeProxy<MainProxy>("Receiver"), second);
}

TEST_F(NativeProxyTest, RemovingDestroysTheObjectOnceAndAnUnknownNameIsFalse) {
    EXPECT_FALSE(NativeProxyUtility::RemoveNativeProxy<MainProxy>("Never added"));
    MainProxy* proxy = NativeProxyUtility::GetOrAddNativeProxy<MainProxy>("Receiver");
    // The reference is taken while the proxy is alive, so it can later tell that the object is
    // gone without touching a raw pointer.
    Engine::Ref<MainProxy> held(proxy);
    EXPECT_TRUE(NativeProxyUtility::RemoveNativeProxy<MainProxy>("Receiver"));
    // The first removal already dropped the name, so a repeat reports false just like a name that
    // was never added.
    EXPECT_FALSE(NativeProxyUtility::RemoveNativeProxy<MainProxy>("Receiver"));
    // The reference is read after a full frame, so a destruction that is put off to the end of the
    // frame counts too.
    host.Step();
    EXPECT_FALSE(held);
    EXPECT_EQ(NativeProxyUtility::GetNativeProxy<MainProxy>("Receiver"), nullptr);
}

} // namespace

namespace Permissions::Android {
namespace {

// The permissions service on the desktop requester, with the device's answers from its settings.
class PermissionsServiceTest : public ::testing::Test {
protected:
    // The main thread is recorded first, because the service decides by it whether a request is
    // issued at once or queued. The bridge is emptied before the classes are registered, since a
    // reset afterwards would drop them again.
    void SetUp() override {
        Utility::ThreadUtility::SetMainThreadId();
        Engine::JavaBridge::Reset();
        Engine::JavaActivity::Register();
        Sdk::CallLog::Reset();
        Sdk::StandInSettings::Load(R"({"permissions": {"requested": [],
            "answers": {"P": "granted", "Q": "denied", "N": "deniedDontAskAgain"}}})");
        Sdk::Privacy::DesktopPermissionRequester::Register();
        Engine::Device::ClearHistory();
        // Subscribes before any test starts the service, so outcomes raised during the start are
        // recorded as well. The lock is needed because the event can be raised from a worker while
        // the test thread reads the list.
        service.PermissionRequestCompleted().Add([this](NativePermission permission) {
            std::lock_guard lock(mutex);
            outcomes.push_back(permission);
        });
    }
    // Waits for the announced outcomes before anything is reset, so no worker is still answering
    // into cleared state or a fixture that is going away. With the default of 0 the wait returns
    // at once, without a frame.
    void TearDown() override {
        WaitForOutcomes(expectedOutcomes);
        Engine::JavaBridge::Reset();
        Engine::Permissions::Reset();
        Engine::Device::ClearHistory();
        Sdk::StandInSettings::Reset();
        Sdk::CallLog::Reset();
    }
    void Start() { static_cast<ICoreServiceBase&>(service).Initialize(); }
    // One frame, with the framework's main-thread dispatch the engine host runs each frame.
    void Step() {
        host.Step();
        Utility::ThreadUtility::InvokeAwaitingCallbacks();
    }
    // Steps frames until at least count outcomes are in, for at most 2000 rounds of a frame and a
    // millisecond's sleep. On running out it returns what has arrived, so the caller's comparison
    // fails rather than the test hanging.
    std::vector<NativePermission> WaitForOutcomes(std::size_t count) {
        for (int i = 0; i < 2000; ++i) {
            {
                // The inner block releases the lock before Step. The mutex is not recursive, so an
                // outcome raised on this thread during the frame would otherwise block on it
                // forever.
                std::lock_guard lock(mutex);
                if (outcomes.size() >= count) return outcomes;
            }
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::lock_guard lock(mutex);
        return outcomes;
    }
    // Lists the permission names the device was asked for, in call order; other device calls in
    // the history are passed over.
    static std::vector<std::string> Requests() {
        std::vector<std::string> names;
        for (const auto& call : Engine::Device::history())
            if (call.name == "RequestPermission") names.push_back(call.arguments.at(0));
        return names;
    }

    RoutineHost host;
    AndroidNativePermissionsService service;
    std::mutex mutex;
    std::vector<NativePermission> outcomes;
    // Set by a test once it has requests under way, so TearDown waits for them even when an
    // assertion ends the test early.
    std::size_t expectedOutcomes = 0;
};

TEST_F(PermissionsServiceTest, StartingHandsThePackageNameAndTheProxyToTheRequesterOnce) {
    // Grants can be asked before the service is started; the answer follows the configured text
    // for each name.
    EXPECT_TRUE(service.IsPermissionGranted("P"));
    EXPECT_FALSE(service.IsPermissionGranted("Q"));
    Start();
    Start(); // a second start only warns
    EXPECT_TRUE(service.IsInitialized());
    // Counts the hand-overs rather than stopping at the first, so a second start that registered
    // the proxy again would give 2.
    int handed = 0;
    for (const auto& call : Engine::JavaBridge::history())
        if (call.method == "requestAllPermissions") {
            ++handed;
            ASSERT_EQ(call.args.size(), 2u);
            EXPECT_EQ(call.args[0], Engine::JavaValue(Engine::Application::identifier()));
            EXPECT_EQ(call.args[1].As<std::shared_ptr<Engine::JavaProxy>>()->javaInterface(),
                      "com.orvik.nativepermissions.PermissionProxy");
        }
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(Engine::Application::identifier(), "com.racer.game");
}

TEST_F(PermissionsServiceTest, ARequestFromTheBridgeThreadIsIssuedAtTheNextMainThreadDispatch) {
    Start();
    std::shared_ptr<Engine::JavaProxy> proxy;
    for (const auto& call : Engine::JavaBridge::history())
        if (call.method == "requestAllPermissions") proxy = call.args[1].As<std::shared_ptr<Engine::JavaProxy>>();
    ASSERT_TRUE(proxy);
    // The join makes sure the proxy call has returned before the history is read. The empty list
    // therefore shows that the request was queued, not that the thread was slow.
    std::thread([&] { proxy->Invoke("RequestPermission", Engine::JavaArgsOf("P")); }).join();
    EXPECT_TRUE(Requests().empty());
    Step();
    EXPECT_EQ(Requests(), std::vector<std::string>{"P"});
    expectedOutcomes = 1;
    EXPECT_EQ(WaitForOutcomes(1), (std::vector<NativePermission>{NativePermission("P", PermissionStatus::Granted)}));
    // Pins the number behind the name, so reordering the enumeration is noticed.
    EXPECT_EQ(static_cast<int>(PermissionStatus::Granted), 0);
}

// The subscription was made before Initialize, in SetUp.
TEST_F(PermissionsServiceTest, EachOutcomeReachesASubscriptionMadeBeforeTheStart) {
    Start();
    service.RequestRuntimePermission("P"); // on the main thread: issued at once
    EXPECT_EQ(Requests(), std::vector<std::string>{"P"});
    // Each answer is awaited before the next request goes out, which fixes the order of the
    // outcomes compared at the end.
    WaitForOutcomes(1);
    service.RequestRuntimePermission("Q");
    WaitForOutcomes(2);
    service.RequestRuntimePermission("N");
    expectedOutcomes = 3;
    // "N" is configured as "deniedDontAskAgain" and still arrives as plain Denied: the event does
    // not tell the two kinds of denial apart.
    EXPECT_EQ(WaitForOutcomes(3), (std::vector<NativePermission>{NativePermission("P", PermissionStatus::Granted),
                                                                 NativePermission("Q", PermissionStatus::Denied),
                                                                 NativePermission("N", PermissionStatus::Denied)}));
}

TEST_F(PermissionsServiceTest, TheBridgeAsksForItsListedPermissionsAtTheStart) {
    // Replaces the settings from SetUp before registering again, so the requester works with the
    // list of two. "P" has no answer in this text and is still expected as granted.
    Sdk::StandInSettings::Load(R"({"permissions": {"requested": ["P", "Q"], "answers": {"Q": "denied"}}})");
    Sdk::Privacy::DesktopPermissionRequester::Register();
    Start();
    expectedOutcomes = 2;
    // Each answer comes from a worker of its own: in either order.
    std::vector<NativePermission> answered = WaitForOutcomes(2);
    // Sorting by name removes the chance order of the workers, so the comparison depends only on
    // the content.
    std::sort(answered.begin(), answered.end(), [](const auto& a, const auto& b) { return a.Name() < b.Name(); });
    EXPECT_EQ(answered, (std::vector<NativePermission>{NativePermission("P", PermissionStatus::Granted),
                                                       NativePermission("Q", PermissionStatus::Denied)}));
    // Only the answers may swap places; the requests themselves follow the order of the list.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"P", "Q"}));
}

} // namespace
} // namespace Permissions::Android
} // namespace Vantrel::Native
