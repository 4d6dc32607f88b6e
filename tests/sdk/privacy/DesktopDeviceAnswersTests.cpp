#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/SceneMessages.h"
#include "engine/io/Directories.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/firebase/DesktopFirebaseMessaging.h"
#include "sdk/privacy/DesktopAdvertisingId.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace Sdk {
namespace {

// A listener that keeps the answers it gets and the threads they come on.
class RecordingListener final : public Engine::JavaProxy {
public:
    explicit RecordingListener(std::string interfaceName) : JavaProxy(std::move(interfaceName)) {
        On("AdvertisingIdInfoReceived", [this](const Engine::JavaArgs& args) -> Engine::JavaValue {
            // The answer comes on a thread other than the test's, so the list and the thread id
            // are written under the lock.
            std::lock_guard lock(mutex);
            answers.push_back(args);
            thread = std::this_thread::get_id();
            changed.notify_all();
            return {};
        });
    }
    // Returns the latest answer once the given number has arrived in total. A second request must
    // therefore wait for 2, or the first answer would satisfy it at once. After 10 seconds it
    // returns what there is, or nothing, so a missing answer fails the test instead of hanging it.
    Engine::JavaArgs WaitForAnswer(std::size_t count = 1) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return answers.size() >= count; });
        return answers.empty() ? Engine::JavaArgs{} : answers.back();
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Engine::JavaArgs> answers;
    std::thread::id thread;
};

class DesktopDeviceAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = std::filesystem::temp_directory_path() /
                ("device-answers-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder name is the same in each run, so an id or token left by a run that broke off
        // would be taken for a kept one.
        std::filesystem::remove_all(_root);
        // The root is static state; it is saved here before it is replaced, and TearDown puts it
        // back.
        _previousRoot = Engine::Directories::Root();
        Engine::Directories::SetRoot(_root);
        Engine::JavaBridge::Reset();
        CallLog::Reset();
        Privacy::DesktopAdvertisingId::Register();
        Firebase::DesktopFirebaseMessaging::Register();
    }
    void TearDown() override {
        Engine::JavaBridge::Reset();
        StandInSettings::Reset();
        CallLog::Reset();
        Engine::Directories::SetRoot(_previousRoot);
        std::error_code ignored;
        // With an error code this overload reports a failed removal there and does not throw out
        // of TearDown.
        std::filesystem::remove_all(_root, ignored);
    }
    // An exception from the bridge passes straight through, which the "throw" fault relies on.
    Engine::JavaValue Fetch(const std::shared_ptr<RecordingListener>& listener) {
        return Engine::JavaBridge::CallStatic(Privacy::DesktopAdvertisingId::ClassName, "fetchAdvertisingIdInfo",
                                              Engine::JavaArgsOf(listener));
    }
    static std::string ReadLine(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        return line;
    }

    std::filesystem::path _root;
    std::filesystem::path _previousRoot;
};

TEST_F(DesktopDeviceAnswersTest, TrackingIsLimitedByDefaultAndTheIdIsKeptButNeverLogged) {
    // The section is empty, so the answer shows the defaults: tracking limited and no error
    // message.
    StandInSettings::Load(R"({"advertisingId": {}})");
    auto listener = std::make_shared<RecordingListener>("com.vantrel.gaid.engineproxy.EngineProxyListener");
    Fetch(listener);
    Engine::JavaArgs answer = listener->WaitForAnswer();
    ASSERT_EQ(answer.size(), 3u);
    EXPECT_EQ(answer[0], Engine::JavaValue(true));
    const std::string id = answer[1].As<std::string>();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(answer[2], Engine::JavaValue(""));
    EXPECT_NE(listener->thread, std::this_thread::get_id()) << "answered where the platform answers";
    EXPECT_EQ(ReadLine(Privacy::DesktopAdvertisingId::IdFile()), id);

    // Loading replaces the settings but not the id file, so the flag and the message change while
    // the id stays the same.
    StandInSettings::Load(R"({"advertisingId": {"limitAdTracking": false, "errorMessage": "slow"}})");
    Fetch(listener);
    answer = listener->WaitForAnswer(2);
    EXPECT_EQ(answer, Engine::JavaArgsOf(false, id, "slow")) << "the same id at the next ask";
    std::string logged;
    for (const auto& entry : CallLog::Entries("advertisingId")) logged += entry.call + entry.args.dump() + "\n";
    // The log says that an id was given but shows a placeholder for it; the other arguments appear
    // as they were sent.
    EXPECT_EQ(logged, "fetchAdvertisingIdInfo[]\nAdvertisingIdInfoReceived[true,\"<id set>\",\"\"]\n"
                      "fetchAdvertisingIdInfo[]\nAdvertisingIdInfoReceived[false,\"<id set>\",\"slow\"]\n");
}

TEST_F(DesktopDeviceAnswersTest, FaultsThrowOrAnswerWithoutAnId) {
    auto listener = std::make_shared<RecordingListener>("listener");
    StandInSettings::Load(R"({"advertisingId": {"fault": "throw"}})");
    // This fault comes out of the call itself and the listener gets no answer, which is why the
    // wait further down can use the default count of 1.
    EXPECT_THROW(Fetch(listener), Engine::JavaException);
    StandInSettings::Load(R"({"advertisingId": {"fault": "noId", "limitAdTracking": false, "errorMessage": "no services"}})");
    Fetch(listener);
    EXPECT_EQ(listener->WaitForAnswer(), Engine::JavaArgsOf(false, "", "no services"));
    // Neither fault creates an id on disk.
    EXPECT_FALSE(std::filesystem::exists(Privacy::DesktopAdvertisingId::IdFile()));
}

// Answers the receiver object by name, as the Java side does.
class TokenReceiver final : public Engine::Component, public Engine::ISceneMessageReceiver {
public:
    std::vector<std::string> seen;
    bool ReceiveMessage(std::string_view method, const std::string& text) override {
        seen.push_back(std::string(method) + " " + text);
        return true;
    }
};

TEST_F(DesktopDeviceAnswersTest, TheTokenIsMadeOnceAndKeptOrTheConfiguredOneIsGiven) {
    Engine::Testing::TestWorld world;
    const std::string name =
        Engine::JavaBridge::GetStaticField(Firebase::DesktopFirebaseMessaging::ClassName, "RECEIVER_OBJECT_NAME").As<std::string>();
    EXPECT_EQ(name, "FirebaseMessagingReceiver");
    // Scene messages find their target by name, so the object must carry the name read from the
    // class's static field.
    auto* receiver = Engine::GameObject::Create(name)->AddComponent<TokenReceiver>();
    // The count is the total since the start of the test, not per request. The loop steps the
    // world up to 2000 times with a pause of 1 ms, so it gives up after a few seconds and leaves
    // the failure to the assertions.
    auto fetch = [&](std::size_t count) {
        Engine::JavaBridge::CallStatic(Firebase::DesktopFirebaseMessaging::ClassName, "fetchToken", {});
        for (int i = 0; i < 2000 && receiver->seen.size() < count; ++i) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    StandInSettings::Load(R"({"messaging": {}})");
    fetch(1);
    // The second request finds the token file written by the first, so both messages are equal.
    fetch(2);
    ASSERT_EQ(receiver->seen.size(), 2u);
    const std::string token = ReadLine(Firebase::DesktopFirebaseMessaging::TokenFile());
    EXPECT_EQ(receiver->seen[0], "OnTokenFetchSucceeded " + token);
    EXPECT_EQ(receiver->seen[1], receiver->seen[0]);
    // A token in the settings takes precedence over the one already kept on disk.
    StandInSettings::Load(R"({"messaging": {"token": "abc"}})");
    fetch(3);
    // Load replaces the whole document, so the token "abc" is gone and only the failure applies.
    StandInSettings::Load(R"({"messaging": {"tokenFails": true}})");
    fetch(4);
    ASSERT_EQ(receiver->seen.size(), 4u);
    EXPECT_EQ(receiver->seen[2], "OnTokenFetchSucceeded abc");
    EXPECT_EQ(receiver->seen[3], "OnTokenFetchFailed SERVICE_NOT_AVAILABLE");
    // Searches the arguments of each messaging entry for the generated token, which must not be
    // found in any of them.
    for (const auto& entry : CallLog::Entries("messaging")) EXPECT_EQ(entry.args.dump().find(token), std::string::npos);
}

TEST_F(DesktopDeviceAnswersTest, TheLaunchExtrasOfTheSettingsAreText) {
    StandInSettings::Load(R"({"messaging": {"launchExtras": {"google.message_id": "m1", "orvik.n": 5}}})");
    // Values that are not text are converted: the number 5 becomes "5". The result is a list of
    // pairs, so their order is compared too.
    EXPECT_EQ(Firebase::DesktopFirebaseMessaging::LaunchExtras(),
              (std::vector<std::pair<std::string, std::string>>{{"google.message_id", "m1"}, {"orvik.n", "5"}}));
}

} // namespace
} // namespace Sdk
