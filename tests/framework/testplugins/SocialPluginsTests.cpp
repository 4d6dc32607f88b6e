// The social, notification and game-services mocks.
#include "TestPluginsFixture.h"

#include "engine/core/DateTime.h"

namespace Vantrel::TestPlugins::Testing {
namespace {

using Vantrel::Testing::LogCapture;
using Severity = FilteredLogger::Severity;

using SocialPluginsTests = TestPluginsFixture;

// An empty document makes the login fail after a delay of 0.2 to 0.5 seconds. Time is counted in
// whole frames of 0.01, so the accepted span is 0.19 to 0.52. SecondsUntil returns -1 when nothing
// fires, and the lower bound catches that too.
TEST_F(SocialPluginsTests, AFailedLoginLeavesThePlayerSignedOut) {
    Plugins::IFacebook& facebook = Start().Social().Facebook();
    int failed = 0;
    facebook.LoginFail().Add([&] { ++failed; });
    facebook.Login();
    const double after = SecondsUntil([&] { return failed > 0; });
    EXPECT_GE(after, 0.2 - kFrame);
    EXPECT_LE(after, 0.5 + 2 * kFrame);
    EXPECT_FALSE(facebook.IsLoggedIn());
}

TEST_F(SocialPluginsTests, ASuccessfulLoginSignsInWithTheConfiguredRecord) {
    // The outcome is given by its name here; the game services test below gives it as the number
    // 0, and both are read as success.
    TestPluginsService& p = Start(R"({"testPlugins": {"social": {"facebook": {"loginResult": "Success",
        "loginResultData": {"accessToken": {"tokenString": "t", "userId": "u"}}}}}})");
    Plugins::IFacebook& facebook = p.Social().Facebook();
    std::vector<std::string> tokens;
    facebook.LoginSuccess().Add([&](const std::optional<Plugins::Social::FacebookLoginResult>& result) {
        tokens.push_back(result ? result->accessToken.tokenString : "<none>");
    });
    facebook.Login({"email"});
    // 0.6 seconds is longer than the 0.5 second upper end of the login delay, so the answer is in
    // whatever delay was drawn.
    StepSeconds(0.6);
    EXPECT_EQ(tokens, (std::vector<std::string>{"t"}));
    EXPECT_TRUE(facebook.IsLoggedIn());

    int loggedOut = 0;
    facebook.LogoutSuccess().Add([&] { ++loggedOut; });
    // Unlike the login, the logout answers inside the call: the event and the cleared flag are
    // checked without stepping the world.
    facebook.Logout();
    EXPECT_EQ(loggedOut, 1);
    EXPECT_FALSE(facebook.IsLoggedIn());
}

// The handlers are attached after Start and still run. The user name is awaited alone first,
// within 0.1 to 0.2 seconds, so it is certain to be the first event before the other three
// requests go out.
TEST_F(SocialPluginsTests, RequestsAnswerLaterAndHandlersAddedAfterStartAreCalled) {
    Plugins::IFacebook& facebook = Start().Social().Facebook();
    std::vector<std::string> events;
    facebook.FacebookUserNameDownloaded().Add([&](const std::string& name) { events.push_back("name:" + name); });
    facebook.InviteFail().Add([&] { events.push_back("inviteFail"); });
    facebook.AppRequestFail().Add([&] { events.push_back("appRequestFail"); });
    int completions = 0;
    facebook.GetUserName();
    const double after = SecondsUntil([&] { return !events.empty(); });
    EXPECT_GE(after, 0.1 - kFrame);
    EXPECT_LE(after, 0.2 + 2 * kFrame);
    facebook.Invite("s", "m", "l");
    facebook.AppRequest("m", {}, "", "t", {}, 5, [&](const std::string&, const std::any&) { ++completions; });
    // The graph request's handler is called with an empty text and an any that holds nothing, so a
    // caller has to check the data before casting it.
    facebook.GraphRequest("/me", [&](const std::string& text, const std::any& data) {
        EXPECT_TRUE(text.empty());
        EXPECT_FALSE(data.has_value());
        ++completions;
    });
    StepSeconds(0.6);
    // The invite and the app request are pending together and may finish in either order. Sorting
    // starts at the second element, so the name stays first and the two failures fall into
    // alphabetical order.
    std::sort(events.begin() + 1, events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"name:FacebookUser", "appRequestFail", "inviteFail"}));
    EXPECT_EQ(completions, 1); // the graph request's; an app request never calls its handler
}

TEST_F(SocialPluginsTests, EachRatingRequestAnswersItsOwnCallback) {
    TestPluginsService& p = Start();
    Plugins::IRating& rating = p.Social().Rating();
    std::vector<std::string> answers;
    int opened = 0, succeeded = 0;
    rating.RatingPageOpened().Add([&] { ++opened; });
    rating.RatingSuccess().Add([&] { ++succeeded; });
    // Both requests are pending at the same time, each with its own callback. If the second
    // replaced the first, "first:yes" would be missing or "second:yes" would appear twice. The
    // answers are sorted because the order in which they arrive is not part of the check.
    rating.OpenRatePage([&](bool rated) { answers.push_back(std::string("first:") + (rated ? "yes" : "no")); });
    rating.OpenRatePage([&](bool rated) { answers.push_back(std::string("second:") + (rated ? "yes" : "no")); });
    StepSeconds(0.6);
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{"first:yes", "second:yes"}));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(succeeded, 2);

    // The result is changed on the live node after the service has started, and the next request
    // follows it, so the outcome is not fixed at initialization. The new answer is appended after
    // the sorted ones, which is why back() finds it.
    p.ConfigNode()->social.rating.ratingResult = TestConfig::ActionResult::Fail;
    rating.OpenRatePage([&](bool rated) { answers.push_back(std::string("third:") + (rated ? "yes" : "no")); });
    StepSeconds(0.6);
    EXPECT_EQ(answers.back(), "third:no");
}

TEST_F(SocialPluginsTests, TheAutomaticGameServicesLoginComesOneSecondAfterStart) {
    TestPluginsService& p =
        Start(R"({"testPlugins": {"gameServices": {"autoLoginOnInitialization": true, "loginResult": 0}}})");
    int logins = 0;
    // Subscribing after Start is early enough, because the automatic login waits for a later
    // frame.
    p.GameServices().LoginSuccess().Add([&] { ++logins; });
    // The two steps bracket the one second mark: 95 frames reach 0.95 with no login, and 10 more
    // reach 1.05 with exactly one.
    StepSeconds(0.95);
    EXPECT_EQ(logins, 0);
    StepSeconds(0.1);
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(p.GameServices().IsLoggedIn());
    LogCapture log;
    // The login step has already run by now, so deinitializing finds no pending delegate to cancel
    // and logs this line.
    Stop();
    EXPECT_TRUE(log.Contains("Could not find delegate. Impossible to cancel invokation.")) << testing::PrintToString(log.Texts());
}

TEST_F(SocialPluginsTests, GameServicesAnswersFromTheSettings) {
    TestPluginsService& p = Start(R"({"testPlugins": {"gameServices": {
        "googlePlayGamesServerAuthCode": "code",
        "achievementStates": [{"achievementId": "a", "achievementProgress": 0.999},
                              {"achievementId": "b", "achievementProgress": 1.0},
                              {"achievementId": "b", "achievementProgress": 0.5}],
        "gameCenterUserVerificationParameters": {"publicKeyURL": "k", "signature": "s", "salt": "n", "timestamp": "1"}}}})");
    Plugins::IGameServices& services = p.GameServices();
    // Progress has to reach 1.0: 0.999 is not completed. The id "b" is listed twice, and the later
    // 0.5 does not undo the earlier 1.0. An id that is not listed counts as not completed.
    EXPECT_FALSE(services.IsAchivementCompleted("a"));
    EXPECT_TRUE(services.IsAchivementCompleted("b"));
    EXPECT_FALSE(services.IsAchivementCompleted("c"));

    std::vector<std::string> verification;
    auto record = [&](const std::string& key, const std::string& signature, const std::string&, const std::string&,
                      const std::string& error) { verification = {key, signature, error}; };
    // The callback runs during the call. While signed out it gets empty strings and an error text;
    // after the login below it gets the configured values and an empty error.
    services.FetchGameCenterVerificationSignature(record);
    EXPECT_EQ(verification, (std::vector<std::string>{"", "", "User not logged in"}));
    EXPECT_FALSE(services.GetGooglePlayGamesServerAuthCode().has_value());
    std::optional<std::string> code;
    // The plain getter gives no code while signed out, but this callback form hands out the
    // configured one regardless, and does so before it returns.
    services.GetAnotherGooglePlayGamesServerAuthCode(false, [&](const std::optional<std::string>& c) { code = c; });
    EXPECT_EQ(code, "code");

    services.LogIn();
    EXPECT_TRUE(services.IsLoggedIn());
    services.FetchGameCenterVerificationSignature(record);
    EXPECT_EQ(verification, (std::vector<std::string>{"k", "s", ""}));
    EXPECT_EQ(services.GetGooglePlayGamesServerAuthCode(), "code");
    services.LogOut();
    EXPECT_FALSE(services.IsLoggedIn());
}

TEST_F(SocialPluginsTests, NotificationsAreTheNodesOwnListAndLocalOnesAreOnlyLogged) {
    TestPluginsService& p = Start(R"({"testPlugins": {"pushNotification": {"pushToken": "tok",
        "notifications": [{"text": "hello", "additionalData": "", "when": "", "type": "t"}]}}})");
    // The reference matters: with a copy, the push_back below would not reach the node's list and
    // its size would stay 1.
    auto& notifications = p.PushNotification().Notifications();
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].text, "hello");
    notifications.push_back({"second", "", "", ""});
    EXPECT_EQ(p.ConfigNode()->pushNotification.notifications.size(), 2u);
    EXPECT_EQ(p.PushNotificationMock().PushToken(), "tok");

    LogCapture log(Severity::Info);
    const auto date = ::Engine::MakeDateTime(2026, 12, 29, 8, 5, 3);
    // Absent parameters are logged as 0, the same count an empty map would have. The date is
    // written with padded fields, so 8, 5, 3 becomes 08:05:03.
    p.LocalNotification().ScheduleNotification("m", date, std::nullopt);
    p.LocalNotification().ScheduleNotification("m", date, Plugins::ILocalNotification::Parameters{{"a", "1"}});
    p.PushNotification().SetNotificationAlert(true);
    EXPECT_TRUE(log.Contains("Schedule local notification 'm' at date 2026-12-29 08:05:03 with 0 parameters"));
    EXPECT_TRUE(log.Contains("Schedule local notification 'm' at date 2026-12-29 08:05:03 with 1 parameters"));
    EXPECT_TRUE(log.Contains("Push notification state enabled = True"));
}

} // namespace
} // namespace Vantrel::TestPlugins::Testing
