/*
 * Exercises permission requests, messages to scene objects and the fatal error path. Permission
 * answers arrive on another thread, so Outcomes gathers them under a mutex and lets the test wait
 * for a given count. Messages are queued by Send and handed to the named object's receiver when
 * the world steps. The fatal error tests end a child process and match what it wrote to stderr.
 */
#include "engine/core/Component.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/device/Device.h"
#include "engine/device/FatalError.h"
#include "engine/device/Permissions.h"
#include "engine/device/SceneMessages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

using namespace Engine;

namespace {

// The outcomes a request reported, with the thread they came on.
struct Outcomes {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> seen;
    // Holds the thread of the latest outcome and is written under the mutex together with seen.
    std::thread::id thread;

    // The callbacks capture a raw pointer to this object, so it must outlive each request made
    // with them. One recorder builds all three, tagging the name with its kind, as in "denied
    // P.denied".
    std::shared_ptr<PermissionCallbacks> Callbacks() {
        auto callbacks = std::make_shared<PermissionCallbacks>();
        auto record = [this](const char* kind) {
            return [this, kind](const std::string& name) {
                std::lock_guard lock(mutex);
                seen.push_back(std::string(kind) + " " + name);
                thread = std::this_thread::get_id();
                // Notifying with the lock still held means a waiter cannot leave WaitFor, and so
                // cannot destroy this object, before the call is done.
                changed.notify_all();
            };
        };
        callbacks->PermissionGranted = record("granted");
        callbacks->PermissionDenied = record("denied");
        callbacks->PermissionDeniedAndDontAskAgain = record("dontAskAgain");
        return callbacks;
    }
    // Waits until at least count outcomes are in, or for ten seconds. On a timeout it returns what
    // has arrived, so a lost callback shows up as a failed comparison and not as a hang. The copy
    // is made under the lock.
    std::vector<std::string> WaitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return seen.size() >= count; });
        return seen;
    }
};

class PermissionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Permissions::Reset();
        Device::ClearHistory();
    }
    void TearDown() override {
        Permissions::Reset();
        Device::ClearHistory();
    }
};

TEST_F(PermissionsTest, EachAnswerReachesItsCallbackFromAWorkerAndTheRequestIsInTheHistory) {
    Permissions::SetAnswer("P.denied", PermissionAnswer::Denied);
    Permissions::SetAnswer("P.never", PermissionAnswer::DeniedAndDontAskAgain);
    Outcomes outcomes;
    Permissions::RequestUserPermission("P.unlisted", outcomes.Callbacks());
    EXPECT_EQ(outcomes.WaitFor(1), std::vector<std::string>{"granted P.unlisted"});
    // Reading without the lock works here because the one request made so far has reported, and
    // WaitFor took the same mutex after that write.
    EXPECT_NE(outcomes.thread, std::this_thread::get_id());
    Permissions::RequestUserPermission("P.denied", outcomes.Callbacks());
    // Waiting before the next request fixes the order of the outcomes, which two requests in
    // flight would not guarantee.
    outcomes.WaitFor(2);
    Permissions::RequestUserPermission("P.never", outcomes.Callbacks());
    EXPECT_EQ(outcomes.WaitFor(3),
              (std::vector<std::string>{"granted P.unlisted", "denied P.denied", "dontAskAgain P.never"}));
    EXPECT_EQ(Device::history(), (std::vector<DeviceCall>{{"RequestPermission", {"P.unlisted"}},
                                                          {"RequestPermission", {"P.denied"}},
                                                          {"RequestPermission", {"P.never"}}}));
}

TEST_F(PermissionsTest, OnlyAGrantedOrUnlistedPermissionIsAuthorized) {
    Permissions::SetAnswer("P.denied", PermissionAnswer::Denied);
    Permissions::SetAnswer("P.never", PermissionAnswer::DeniedAndDontAskAgain);
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission("P.unlisted"));
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission("P.denied"));
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission("P.never"));
    // Starts at a different value, so the comparison below proves that ParseAnswer wrote its
    // result.
    PermissionAnswer answer = PermissionAnswer::Granted;
    EXPECT_TRUE(Permissions::ParseAnswer("deniedDontAskAgain", answer));
    EXPECT_EQ(answer, PermissionAnswer::DeniedAndDontAskAgain);
    // Answer names are matched with their case: the capitalised spelling is refused.
    EXPECT_FALSE(Permissions::ParseAnswer("Granted", answer));
}

class Receiver final : public Component, public ISceneMessageReceiver {
public:
    std::vector<std::string> received;
    // The return value says whether the message was handled. Returning false for a name other than
    // OnText leads to the "No receiver" error tested below.
    bool ReceiveMessage(std::string_view method, const std::string& text) override {
        if (method != "OnText") return false;
        received.push_back(text);
        return true;
    }
};

TEST(SceneMessages, AMessageFromAnyThreadReachesTheNamedObjectAtTheNextFrame) {
    Testing::TestWorld world;
    auto* receiver = GameObject::Create("Receiver")->AddComponent<Receiver>();
    // Joining first puts "hello" in the queue before "second", so the expected order is certain.
    std::thread([] { SceneMessages::Send("Receiver", "OnText", "hello"); }).join();
    SceneMessages::Send("Receiver", "OnText", "second");
    // Send delivers nothing by itself, even when called on the test's own thread; the step does.
    EXPECT_TRUE(receiver->received.empty());
    world.Step();
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"hello", "second"}));
}

TEST(SceneMessages, AnUnknownObjectOrMethodIsALoggedError) {
    Testing::TestWorld world;
    auto* receiver = GameObject::Create("Receiver")->AddComponent<Receiver>();
    Testing::LogCapture logs;
    SceneMessages::Send("Nobody", "OnText", "x");
    SceneMessages::Send("Receiver", "OnOther", "x");
    world.Step();
    EXPECT_TRUE(receiver->received.empty());
    EXPECT_EQ(logs.Errors(), (std::vector<std::string>{"Message 'OnText' for an object that does not exist: 'Nobody'",
                                                       "No receiver of message 'OnOther' on object 'Receiver'"}));
}

// The child starts afresh (the process has worker threads); the suite's style is restored after.
class ThreadsafeDeathTests {
public:
    // The old style is read in the initializer list, before the body changes the flag. An instance
    // must therefore stay in scope until the death check has finished.
    ThreadsafeDeathTests() : _style(GTEST_FLAG_GET(death_test_style)) { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    ~ThreadsafeDeathTests() { GTEST_FLAG_SET(death_test_style, _style); }

private:
    std::string _style;
};

TEST(FatalErrorDeathTest, TheHandlersRunBeforeTheProcessEnds) {
    ThreadsafeDeathTests style;
    // The block runs in the child process, so its handler is never added in the parent. The
    // pattern spans two lines, which also checks that the fatal message is printed before the
    // handler runs.
    EXPECT_DEATH(
        {
            FatalError::AddHandler([](const std::string& message) { std::fprintf(stderr, "handler saw <%s>\n", message.c_str()); });
            FatalError::Raise("boom");
        },
        "Fatal error: boom\nhandler saw <boom>");
}

TEST(FatalErrorDeathTest, TerminateTakesTheSamePath) {
    ThreadsafeDeathTests style;
    // No exception is in flight when terminate is called, hence the text about a missing active
    // exception. The handler is added after the terminate hook and still runs.
    EXPECT_DEATH(
        {
            FatalError::InstallTerminateHandler();
            FatalError::AddHandler([](const std::string&) { std::fputs("reported\n", stderr); });
            std::terminate();
        },
        "Fatal error: terminate called without an active exception\nreported");
}

} // namespace
