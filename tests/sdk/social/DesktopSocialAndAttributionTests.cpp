#include "engine/core/Component.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/device/SceneMessages.h"
#include "engine/io/Directories.h"
#include "sdk/attribution/DesktopAppsFlyer.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/social/DesktopFacebook.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace Sdk {
namespace {

class StandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so the tests here do not share one, and removing it
        // first clears what an interrupted run may have left.
        _root = std::filesystem::temp_directory_path() /
                ("social-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_root);
        // Must be read before SetRoot replaces it, because TearDown puts this value back.
        _previousRoot = Engine::Directories::Root();
        Engine::Directories::SetRoot(_root);
        CallLog::Reset();
        Social::DesktopFacebook::Reset();
        Attribution::AppsFlyer::Reset();
    }
    void TearDown() override {
        Social::DesktopFacebook::Reset();
        Attribution::AppsFlyer::Reset();
        StandInSettings::Reset();
        CallLog::Reset();
        Engine::Directories::SetRoot(_previousRoot);
        // The error_code overload keeps a failed delete from throwing and failing a test that has
        // already finished.
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    static std::vector<std::string> Calls(std::string_view sdk) {
        std::vector<std::string> calls;
        for (const auto& entry : CallLog::Entries(sdk)) calls.push_back(entry.call);
        return calls;
    }

    // Being a member, the world is built before SetUp and destroyed after TearDown, so it outlives
    // the resets there.
    Engine::Testing::TestWorld world;
    std::filesystem::path _root;
    std::string _previousRoot;
};

TEST_F(StandInTest, TheSocialStartCompletesOnTheNextFrameOrAfterItsDelay) {
    StandInSettings::Load(R"({"facebook": {}})");
    int completed = 0;
    Social::StartOptions options;
    options.appId = "42";
    options.clientToken = "client-secret";
    Social::DesktopFacebook::Init(options, nullptr, [&] { ++completed; });
    // Init only schedules the start: neither the flag nor the callback may change until a world
    // step has run.
    EXPECT_FALSE(Social::DesktopFacebook::IsInitialized());
    EXPECT_EQ(completed, 0);
    world.Step();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Social::DesktopFacebook::IsInitialized());
    const auto init = CallLog::Entries("facebook").front();
    // The client token handed to Init appears nowhere in the expected arguments, so this also pins
    // that its text stays out of the log.
    EXPECT_EQ(init.args, (nlohmann::json::array({"42", true, true, true, true, false, true, nullptr, "en_US"})));

    Social::DesktopFacebook::Reset();
    StandInSettings::Load(R"({"facebook": {"startDelaySeconds": 0.05}})");
    const auto begin = std::chrono::steady_clock::now();
    Social::DesktopFacebook::Init(options, nullptr, [&] { ++completed; });
    world.Step();
    EXPECT_EQ(completed, 1) << "not before the delay";
    // Up to 2000 steps with at least 1 ms of sleep each allow two seconds or more for a 0.05 s
    // delay, and the loop ends as soon as the callback has run.
    for (int i = 0; i < 2000 && completed < 2; ++i) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(completed, 2);
    // The clock was read before Init, so the measured time covers the whole delay and cannot fall
    // short through a slow call.
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(50));
}

TEST_F(StandInTest, TheSocialLogInAnswersFromTheSettingsAroundItsView) {
    std::vector<bool> shown;
    Social::DesktopFacebook::Init({}, [&](bool isGameShown) { shown.push_back(isGameShown); }, nullptr);
    StandInSettings::Load(R"({"facebook": {}})");
    std::optional<Social::Answer> answer;
    Social::DesktopFacebook::LogInWithReadPermissions({"email"}, [&](const Social::Answer& a) { answer = a; });
    // No world step comes before this check: the answer has to arrive before the log-in call
    // returns. ASSERT stops the test before an empty optional is read.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->cancelled);
    // The game is reported hidden, then shown again, even for a cancelled log-in. The outer
    // parentheses keep the macro from splitting at the comma inside the braces.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    StandInSettings::Load(R"({"facebook": {"loginResult": "loggedIn"}})");
    Social::DesktopFacebook::LogInWithReadPermissions({"email"}, [&](const Social::Answer& a) { answer = a; });
    // The optional is still filled from the cancelled attempt, so the token is required as well.
    ASSERT_TRUE(answer && answer->accessToken);
    EXPECT_EQ(answer->accessToken->userId, Social::DesktopFacebook::TestUserId);
    EXPECT_TRUE(Social::DesktopFacebook::IsLoggedIn());
    // Searches the serialised arguments, nested values included, for the token text, which must
    // not reach the log.
    for (const auto& entry : CallLog::Entries("facebook"))
        EXPECT_EQ(entry.args.dump().find(answer->accessToken->tokenString), std::string::npos) << entry.call;
    Social::DesktopFacebook::LogOut();
    EXPECT_FALSE(Social::DesktopFacebook::IsLoggedIn());

    StandInSettings::Load(R"({"facebook": {"inviteResult": {"request": "r1", "to": ["a", "b"]}}})");
    Social::DesktopFacebook::AppRequest("join", [&](const Social::Answer& a) { answer = a; });
    EXPECT_EQ(answer->requestId, "r1");
    EXPECT_EQ(answer->recipients, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(answer->error.empty());
}

// Records each scene message as "method text" in order of arrival, so one string comparison covers
// both the name and the payload.
class ConversionReceiver final : public Engine::Component, public Engine::ISceneMessageReceiver {
public:
    std::vector<std::string> seen;
    bool ReceiveMessage(std::string_view method, const std::string& text) override {
        seen.push_back(std::string(method) + " " + text);
        return true;
    }
};

TEST_F(StandInTest, ConversionDataArrivesByNamedMessageAfterTheStartFirstLaunchOnlyOnce) {
    // Messages are addressed by object name, so this name has to match the last argument of
    // initSDK.
    auto* receiver = Engine::GameObject::Create("AppsFlyerListener")->AddComponent<ConversionReceiver>();
    StandInSettings::Load(R"({"appsFlyer": {"conversionData": {"af_status": "Organic"}}})");
    Attribution::AppsFlyer::initSDK("0123456789", "com.racer.game", "AppsFlyerListener");
    // The ten-character key is logged only as its length.
    EXPECT_EQ(CallLog::Entries("appsFlyer")[0].args, (nlohmann::json::array({"(10 characters)", "com.racer.game", "AppsFlyerListener"})));
    Attribution::AppsFlyer::startSDK();
    EXPECT_TRUE(receiver->seen.empty());
    world.Step();
    // A second start without a reset, which must deliver the data again but with is_first_launch
    // false.
    Attribution::AppsFlyer::startSDK();
    world.Step();
    ASSERT_EQ(receiver->seen.size(), 2u);
    EXPECT_EQ(receiver->seen[0], R"(onConversionDataSuccess {"af_status":"Organic","is_first_launch":true})");
    EXPECT_EQ(receiver->seen[1], R"(onConversionDataSuccess {"af_status":"Organic","is_first_launch":false})");

    // On failure the receiver gets the bare error text, not JSON.
    StandInSettings::Load(R"({"appsFlyer": {"conversionFails": true, "conversionError": "timeout"}})");
    Attribution::AppsFlyer::startSDK();
    world.Step();
    EXPECT_EQ(receiver->seen.back(), "onConversionDataFail timeout");
}

TEST_F(StandInTest, TheAttributionIdIsKeptAndOnlyObjectsAreReadAsConversionData) {
    const std::string id = Attribution::AppsFlyer::getAppsFlyerId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(Attribution::AppsFlyer::getAppsFlyerId(), id);
    EXPECT_TRUE(std::filesystem::exists(Attribution::AppsFlyer::IdFile()));
    EXPECT_EQ(Attribution::AppsFlyer::CallbackStringToDictionary(R"({"a": {"b": 1}})")["a"]["b"], 1);
    // The first two texts are not JSON, the last two are valid JSON but not objects. All must give
    // std::runtime_error, which the JSON library's own parse error does not derive from.
    for (const char* text : {"", "not json", "[1]", "\"text\""})
        EXPECT_THROW(Attribution::AppsFlyer::CallbackStringToDictionary(text), std::runtime_error) << text;
}

} // namespace
} // namespace Sdk
