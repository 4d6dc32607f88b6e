// The device answers of the real executable, started headless: the advertising identifier and its
// consent, the launch notification, and the crash report a crash left.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::GameRun;
using AppTesting::RunGame;

// Each test gets its own fixture and so its own root folder, which holds the settings file, the
// call log and the game's data side by side. Start writes the settings and runs the game; the
// tests then read the log and the data folder.
class DeviceAnswersRun : public ::testing::Test {
protected:
    // The AppTesting:: qualifier is needed: the bare name would find this member, which takes no
    // argument. Tests that look for log lines in run.errors pass this folder as --content.
    std::filesystem::path VerboseContent() { return AppTesting::VerboseContent(_root.Path()); }

    // The extra arguments follow the common ones. A wrong exit code is recorded but does not stop
    // the test, so this suits only starts that should succeed.
    GameRun Start(const nlohmann::json& settings, std::vector<std::string> extra = {}) {
        const auto file = _root / "settings.json";
        // The temporary stream is destroyed at the end of the statement, which closes the file
        // before the game reads it.
        std::ofstream(file) << settings.dump();
        std::vector<std::string> args{"--headless", "--frames", "20", "--data-root", Data().string(), "--sdk-settings",
                                      file.string(), "--sdk-log", Log().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        GameRun run = RunGame(args);
        EXPECT_EQ(run.exitCode, 0) << run.All();
        return run;
    }
    std::filesystem::path Data() const { return _root / "data"; }
    std::filesystem::path Log() const { return _root / "calls.jsonl"; }
    // Picks out one SDK's calls in the order they were logged, so comparing the result with a list
    // also fails on an additional or repeated call.
    static std::vector<std::string> Calls(const std::vector<nlohmann::json>& log, const std::string& sdk) {
        std::vector<std::string> calls;
        for (const auto& line : log)
            if (line["sdk"] == sdk) calls.push_back(line["call"].get<std::string>());
        return calls;
    }

    AppTesting::DataRoot _root;
};

TEST_F(DeviceAnswersRun, TheAdvertisingIdentifierIsAskedAfterTheLegalAnswerAndNeverWritten) {
    const auto content = VerboseContent();
    GameRun run = Start({{"usercentrics", {{"firstLayerAnswer", "acceptAll"}}}, {"advertisingId", {{"limitAdTracking", false}}}},
                        {"--content", content.string()});
    const auto log = AppTesting::ReadJsonLines(Log());
    // Calls handles a single SDK, but here the order between two of them matters, so both go into
    // one sequence.
    std::vector<std::string> order;
    for (const auto& line : log)
        if (line["sdk"] == "usercentrics" || line["sdk"] == "advertisingId") order.push_back(line["call"].get<std::string>());
    // The consent view asks first; the campaign source asks again later, never before the legal answer.
    ASSERT_GE(order.size(), 4u);
    // The size check before this has to be an ASSERT, because begin() + 4 on a shorter vector is
    // undefined.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
              (std::vector<std::string>{"showFirstLayerIfNeeded", "ResponseReceived", "fetchAdvertisingIdInfo",
                                        "AdvertisingIdInfoReceived"}))
        << ::testing::PrintToString(order);
    // After the first four, only further identifier requests and their answers may follow; a
    // second legal question fails here.
    for (std::size_t i = 4; i < order.size(); ++i)
        EXPECT_TRUE(order[i] == "fetchAdvertisingIdInfo" || order[i] == "AdvertisingIdInfoReceived") << order[i];
    for (const auto& line : log)
        if (line["call"] == "AdvertisingIdInfoReceived") {
            // The log carries the placeholder "<id set>" where the identifier would stand. The
            // order check has already shown that there is at least one such line.
            EXPECT_EQ(line["args"], nlohmann::json({false, "<id set>", ""}));
        }
    // The consent the view answered: one advertising-identifier consent, granted.
    EXPECT_EQ(Count(run.errors, "ConsentService AskForConsentAsync for type AdvertisingIdentifier using view "
                                "AdvertisingIdentifierConsentView. Result is \nAdvertisingIdentifier :  : Granted\n"),
              1)
        << run.errors;

    // The real identifier is read from the file in the data folder to search for it. Its trailing
    // newline must go, or an occurrence in the middle of a line would be missed.
    std::string id = AppTesting::ReadText(Data() / "persistent" / "sdk-standins" / "advertising-id.txt");
    while (!id.empty() && id.back() == '\n') id.pop_back();
    // Stops at a wrong length, since an empty string would be found at position 0 of any text and
    // blur the searches that follow.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(run.All().find(id), std::string::npos);
    EXPECT_EQ(AppTesting::ReadText(Log()).find(id), std::string::npos);
    // The counterpart to the two searches: the identifier was logged, but as the placeholder.
    EXPECT_NE(run.errors.find("id: <id set>"), std::string::npos);
}

TEST_F(DeviceAnswersRun, TheNotificationThatOpenedTheGameIsReportedOnceWithItsPrefixedEntries) {
    const auto content = VerboseContent();
    GameRun run = Start(nlohmann::json::object(), {"--content", content.string(), "--launch-extra", "google.message_id=m1",
                                                   "--launch-extra", "orvik.reward=gems", "--launch-extra", "other=x"});
    EXPECT_EQ(Count(run.errors, "Intent extras contain new message, sending event"), 1) << run.errors;
    // The size counts all three extras, including "other", which lacks the prefix.
    EXPECT_EQ(Count(run.errors, "Intent extras size: 3"), 1);
    EXPECT_EQ(Count(run.errors, "Intent extras orvik.reward = gems"), 1);
    // The token came by named message to the receiver object, masked in the log.
    const auto log = AppTesting::ReadJsonLines(Log());
    EXPECT_EQ(Calls(log, "messaging"), (std::vector<std::string>{"fetchToken", "OnTokenFetchSucceeded"}));
    std::string token = AppTesting::ReadText(Data() / "persistent" / "sdk-standins" / "firebase-push-token.txt");
    while (!token.empty() && token.back() == '\n') token.pop_back();
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(run.All().find(token), std::string::npos);
    // The masked form is the first six characters and the length: a token "abcdefghij" would
    // appear as 'abcdef... (10 characters)'.
    EXPECT_EQ(Count(run.errors, "AndroidFirebaseMessagingComponent OnTokenFetchSucceeded '" + token.substr(0, 6) + "... (" +
                                    std::to_string(token.size()) + " characters)'."),
              1);
    // The permissions bridge was given the package name and asked for its permission.
    EXPECT_EQ(Calls(log, "permissions"), std::vector<std::string>{"requestAllPermissions"});
}

// The settings give orvik.a the value 1 and the command line gives it "2=3". The later one
// replaces the earlier, so two extras remain, not three, and only the first equals sign separates
// key from value.
TEST_F(DeviceAnswersRun, CommandLineExtrasComeAfterTheSettingsOnesAndNeedAKey) {
    const auto content = VerboseContent();
    GameRun run = Start({{"messaging", {{"launchExtras", {{"google.message_id", "m2"}, {"orvik.a", "1"}}}}}},
                        {"--content", content.string(), "--launch-extra", "orvik.a=2=3"});
    EXPECT_EQ(Count(run.errors, "Intent extras size: 2"), 1) << run.errors;
    EXPECT_EQ(Count(run.errors, "Intent extras orvik.a = 2=3"), 1);
    EXPECT_EQ(Count(run.errors, "Intent extras contain new message, sending event"), 1);
    // One has no equals sign, the other an empty key. RunGame is called directly because Start
    // expects exit code 0.
    for (const std::string bad : {"orvik.a", "=x"}) {
        GameRun refused = RunGame({"--headless", "--frames", "1", "--launch-extra", bad});
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_NE(refused.errors.find("--launch-extra needs KEY=VALUE, not '" + bad + "'"), std::string::npos) << refused.errors;
    }
}

TEST_F(DeviceAnswersRun, AReportACrashLeftIsSentAtTheNextStartAndRemoved) {
    const nlohmann::json report = {{"message", "This is a test crash, ignore."},
                                   {"keys", {{"module", "Core 1.2.0"}}},
                                   {"logLines", nlohmann::json::array()},
                                   {"userId", ""},
                                   {"exceptions", nlohmann::json::array()}};
    const auto file = Data() / "persistent" / "sdk-standins" / "crashlytics-report.json";
    // No game has run on this root yet, and ofstream does not create missing folders.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << report.dump();
    Start({{"usercentrics", {{"firstLayerAnswer", "acceptAll"}}}});
    EXPECT_FALSE(std::filesystem::exists(file));
    const auto log = AppTesting::ReadJsonLines(Log());
    std::vector<nlohmann::json> sent;
    for (const auto& line : log)
        if (line["sdk"] == "crashlytics" && line["call"] == "sendReport") sent.push_back(line["args"][0]);
    // Compares parsed JSON, so the order of the keys does not matter; the report must arrive
    // unchanged and exactly once.
    EXPECT_EQ(sent, std::vector<nlohmann::json>{report});
    // Legal consent granted crash collection in this run.
    std::vector<std::string> calls = Calls(log, "crashlytics");
    // The full list fixes the order too: the report goes out before collection is switched, and no
    // other crashlytics call is made.
    EXPECT_EQ(calls, (std::vector<std::string>{"sendReport", "setCrashlyticsCollectionEnabled"}));
}

} // namespace
