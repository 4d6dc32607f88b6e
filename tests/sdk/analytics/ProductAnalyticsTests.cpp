#include "sdk/analytics/ProductAnalytics.h"

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/io/TestFolder.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetTestSupport.h"
#include "sdk/common/StandInSettings.h"
#include "tools/servers/AnalyticsCollector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace Sdk::Analytics {
namespace {

using Engine::Testing::LogCapture;

// Records without an event name are listed by their type, so a UserSet call shows up as
// "user_set". The fallback is evaluated for named records too, so "#type" has to be a string in
// every record.
std::vector<std::string> EventNames(const std::vector<nlohmann::ordered_json>& records) {
    std::vector<std::string> names;
    for (const auto& record : records) names.push_back(record.value("#event_name", record["#type"].get<std::string>()));
    return names;
}

class ProductAnalyticsSdk : public EngineTests::TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        // The collector answers on the TLS peer whose base URL Make puts into the settings, so the
        // route given to Make decides the reply.
        _collector.AddTo(_peers.Tls());
        Engine::HttpClient::SetExtraCaFile(_peers.CaFile());
    }
    void TearDown() override {
        // The CA file and the settings are static state and would carry over into the next test if
        // they were not cleared here.
        Engine::HttpClient::SetExtraCaFile({});
        StandInSettings::Reset();
        TestFolder::TearDown();
    }

    // With the defaults nothing goes out by itself: a test records far fewer than 50 events and
    // ends long before 3600 seconds. A test that wants an upload lowers the batch size, sets the
    // interval to 0 or calls Flush.
    std::unique_ptr<ProductAnalytics> Make(const std::string& route, int batchSize = 50, int spoolLimit = 10000,
                                           SdkMode mode = SdkMode::NORMAL, double interval = 3600) {
        // The settings are loaded before the client is built. Their receiver URL wins over the
        // address passed to the constructor, since the records reach the loopback collector.
        StandInSettings::Load(nlohmann::json{{"productAnalytics",
                                              {{"receiverUrl", _peers.Tls().BaseUrl() + route},
                                               {"uploadIntervalSeconds", interval},
                                               {"batchSize", batchSize},
                                               {"spoolLimit", spoolLimit}}}}
                                  .dump());
        // The two hours are the zone offset, which comes back in each record as "#zone_offset"
        // 2.0.
        auto sdk = std::make_unique<ProductAnalytics>("app", "https://analytics.racer.example/collect", mode,
                                                      std::chrono::hours(2));
        sdk->Init();
        return sdk;
    }

    std::filesystem::path SpoolFile() const { return ProductAnalytics::Folder() / "app.spool.json"; }

    NetTest::LoopbackPeers _peers;
    Servers::AnalyticsCollector _collector;
};

TEST_F(ProductAnalyticsSdk, AFullBatchIsUploadedAndLeavesTheSpoolEmpty) {
    auto sdk = Make("/collect", 3);
    sdk->SetSuperProperties({{"channel", std::string("test")}});
    // Starts the timer for "b" only, so "b" gets a "#duration" and "a" does not.
    sdk->TimeEvent("b");
    // One property per number type, each with a value that shows a wrong conversion: 4000000000
    // read as a signed 32-bit number would be -294967296, and 0.1f widened to double would print
    // as 0.10000000149011612.
    sdk->Track("a", {{"n", std::int32_t{1}}, {"f", 0.1f}, {"u", std::uint32_t{4000000000u}}, {"l", std::int64_t{-5}}});
    sdk->Track("b", {});
    EXPECT_FALSE(sdk->Uploading()) << "two records are no batch yet";
    // A user record counts towards the batch like an event: this is the third of three, so the
    // upload may start.
    sdk->UserSet({{"level", std::int32_t{2}}});
    // Both conditions are needed. The collector has the records before the client has dealt with
    // the reply, and until then the client may still list them as pending.
    ASSERT_TRUE(NetTest::PumpUntil([&] {
        sdk->Update();
        return _collector.Records().size() == 3 && !sdk->Uploading();
    }));
    const auto records = _collector.Records();
    EXPECT_EQ(EventNames(records), (std::vector<std::string>{"a", "b", "user_set"}));
    EXPECT_EQ(_collector.Batches().front()["#app_id"], "app");
    EXPECT_EQ(records[0]["properties"]["n"], 1);
    EXPECT_EQ(records[0]["properties"]["f"].dump(), "0.1") << "a float goes out as its shortest text";
    EXPECT_EQ(records[0]["properties"]["u"], 4000000000u);
    EXPECT_EQ(records[0]["properties"]["l"], -5);
    EXPECT_EQ(records[0]["properties"]["channel"], "test");
    EXPECT_EQ(records[0]["#zone_offset"], 2.0);
    EXPECT_TRUE(records[1]["properties"].contains("#duration")) << "the timed event carries its duration";
    EXPECT_FALSE(records[0]["properties"].contains("#duration"));
    // Compares the whole object, which shows that the super property "channel" is added to events
    // but not to user records.
    EXPECT_EQ(records[2]["properties"], nlohmann::ordered_json({{"level", 2}}));
    EXPECT_TRUE(sdk->Pending().empty());
    // Read from disk rather than from the client: after a full upload the file still exists and
    // holds an empty array.
    std::ifstream spool(SpoolFile());
    EXPECT_EQ(nlohmann::json::parse(spool), nlohmann::json::array());
}

TEST_F(ProductAnalyticsSdk, ARefusedUploadKeepsItsRecordsAndBacksOffDoubling) {
    // An interval of 0 lets Update upload the two records although a batch would need 50.
    auto sdk = Make("/collect/fail", 50, 10000, SdkMode::NORMAL, 0);
    LogCapture log;
    sdk->Track("a", {});
    sdk->Track("b", {});
    // The second failure can only come after the announced wait of 1 s, so this loop runs for at
    // least that long and gets a limit of 10 s.
    ASSERT_TRUE(NetTest::PumpUntil([&] {
        sdk->Update();
        return log.Warnings().size() == 2;
    }, std::chrono::seconds(10)));
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Analytics: upload of 2 records failed (status 503); next try in 1 s",
                                                        "Analytics: upload of 2 records failed (status 503); next try in 2 s"}));
    EXPECT_EQ(EventNames(sdk->Pending()), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(_collector.Records().empty());
}

TEST_F(ProductAnalyticsSdk, WithoutANetworkOneWarningSaysSoAndTheRecordsWait) {
    // A name under ".invalid" never resolves: the device meets the receiver as it would offline.
    StandInSettings::Load(nlohmann::json{{"productAnalytics",
                                          {{"receiverUrl", "https://receiver.invalid/collect"},
                                           {"uploadIntervalSeconds", 0},
                                           {"batchSize", 50},
                                           {"spoolLimit", 10000}}}}
                              .dump());
    // Built by hand because Make can only point at the loopback peer.
    auto sdk = std::make_unique<ProductAnalytics>("app", "https://analytics.racer.example/collect", SdkMode::NORMAL,
                                                  std::chrono::hours(2));
    sdk->Init();
    LogCapture log;
    sdk->Track("a", {});
    int tries = 0;
    bool uploading = false;
    // Counts finished tries by the falling edge of Uploading: a run of true, true, false over
    // three passes is one try. The log cannot be used for this, since the second failure adds no
    // warning.
    ASSERT_TRUE(NetTest::PumpUntil([&] {
        sdk->Update();
        if (uploading && !sdk->Uploading()) ++tries;
        uploading = sdk->Uploading();
        return tries == 2;
    }, std::chrono::seconds(10)));
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Analytics: no network (the receiver's name does not resolve); "
                                                       "the records wait and go out once it is back"});
    EXPECT_EQ(EventNames(sdk->Pending()), std::vector<std::string>{"a"});
}

TEST_F(ProductAnalyticsSdk, TheSpoolKeepsTheNewestRecordsUpToItsLimitWithOneWarningAndOutlivesTheProcess) {
    std::string distinctId;
    {
        // The inner scope destroys this client before the second one reads the same folder, as a
        // restart would.
        auto sdk = Make("/collect/fail", 50, 3);
        LogCapture log;
        // With a limit of 3, "d" pushes out "a" and "e" pushes out "b". Two records are lost, yet
        // the warning comes once.
        for (const char* name : {"a", "b", "c", "d", "e"}) sdk->Track(name, {});
        EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Analytics: 3 records wait for the receiver; the oldest are dropped"});
        EXPECT_EQ(EventNames(sdk->Pending()), (std::vector<std::string>{"c", "d", "e"}));
        distinctId = sdk->GetDistinctId();
        // The file is whole at every moment: no temporary file is left beside it.
        for (const auto& entry : std::filesystem::directory_iterator(ProductAnalytics::Folder()))
            EXPECT_TRUE(entry.path().extension() == ".json") << entry.path();
    }
    // Nothing is tracked on this client, so its pending records and its distinct id can only come
    // from what the first one left on disk.
    auto again = Make("/collect", 50, 3);
    EXPECT_EQ(EventNames(again->Pending()), (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_EQ(again->GetDistinctId(), distinctId);
    // Three records are below the batch of 50 and the interval is an hour, so the upload has to be
    // asked for.
    again->Flush();
    ASSERT_TRUE(NetTest::PumpUntil([&] {
        again->Update();
        return !again->Uploading();
    }));
    EXPECT_EQ(EventNames(_collector.Records()), (std::vector<std::string>{"c", "d", "e"}));
}

TEST_F(ProductAnalyticsSdk, AtQuitAnUploadTheReceiverNeverAnswersIsAbandonedAtOnceAndItsRecordsGoOutAtTheNextStart) {
    {
        // "/hang" reads the request and never answers.
        auto sdk = Make("/hang");
        sdk->Track("a", {});
        sdk->Track("b", {});
        sdk->Flush();
        // The quit must meet an upload under way, otherwise the timing below would prove nothing.
        ASSERT_TRUE(sdk->Uploading());
        const auto quit = std::chrono::steady_clock::now();
        // The quit handlers run inside this call, so the time measured around it is how long they
        // hold up the quit.
        Engine::Application::quitting.Invoke();
        const double held = std::chrono::duration<double>(std::chrono::steady_clock::now() - quit).count();
        EXPECT_LT(held, 0.5) << "the quit waited on a receiver that never answers";
        EXPECT_FALSE(sdk->Uploading()) << "the upload was abandoned";
        // Records stay pending until the receiver has accepted them, so giving up the upload loses
        // none.
        EXPECT_EQ(EventNames(sdk->Pending()), (std::vector<std::string>{"a", "b"}));
    }
    auto again = Make("/collect");
    EXPECT_EQ(EventNames(again->Pending()), (std::vector<std::string>{"a", "b"})) << "the spool kept them";
    again->Flush();
    ASSERT_TRUE(NetTest::PumpUntil([&] {
        again->Update();
        return !again->Uploading();
    }));
    EXPECT_EQ(EventNames(_collector.Records()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ProductAnalyticsSdk, DebugOnlyLogsEveryRecordAndKeepsNothing) {
    // A batch size of 1 would start an upload at the first record in normal mode; that none starts
    // is due to the mode.
    auto sdk = Make("/collect", 1, 10000, SdkMode::DEBUG_ONLY);
    LogCapture log;
    sdk->Track("a", {{"k", std::string("v")}});
    ASSERT_EQ(log.Logs().size(), 1u);
    EXPECT_NE(log.Logs()[0].find("\"#event_name\":\"a\""), std::string::npos) << log.Logs()[0];
    EXPECT_TRUE(sdk->Pending().empty());
    EXPECT_FALSE(sdk->Uploading());
}

TEST_F(ProductAnalyticsSdk, OptingOutDropsWhatWaitsAndRecordsNothingUntilOptedIn) {
    auto sdk = Make("/collect/fail");
    sdk->Track("a", {});
    // Opting out clears "a", which was already waiting, and makes the next Track a no-op. Opting
    // in again brings neither back, so only "c" is left.
    sdk->OptOutTracking();
    sdk->Track("b", {});
    EXPECT_TRUE(sdk->Pending().empty());
    sdk->OptInTracking();
    sdk->Track("c", {});
    EXPECT_EQ(EventNames(sdk->Pending()), std::vector<std::string>{"c"});
}

TEST_F(ProductAnalyticsSdk, RecordTimesFollowTheCalibratedClockOrTheEventsOwnTime) {
    auto sdk = Make("/collect/fail");
    // Sets the clock for records without a time of their own; the two dated records below are not
    // affected by it.
    sdk->CalibrateTime(1700000000000); // 2023-11-14 22:13:20 UTC
    sdk->Track("calibrated", {});
    sdk->Track("dated", {}, Engine::MakeDateTime(2024, 5, 6, 7, 8, 9, 10, Engine::DateTimeKind::Utc));
    sdk->UserSet({{"a", 1}}, Engine::MakeDateTime(2024, 1, 2, 3, 4, 5, 6, Engine::DateTimeKind::Utc));
    const auto records = sdk->Pending();
    ASSERT_EQ(records.size(), 3u);
    // The 18 characters stop before the last digit of the seconds, so any time from 22:13:20 to
    // 22:13:29 passes and a slow run does no harm.
    EXPECT_EQ(records[0]["#time"].get<std::string>().substr(0, 18), "2023-11-14 22:13:2");
    // The text is in UTC and the two-hour offset is not added: 07:08:09 stays 07:08:09.
    // Milliseconds are padded to three digits, so 10 becomes "010" and the 6 below "006".
    EXPECT_EQ(records[1]["#time"], "2024-05-06 07:08:09.010");
    EXPECT_EQ(records[2]["#time"], "2024-01-02 03:04:05.006");
    EXPECT_EQ(records[2]["#type"], "user_set");
}

} // namespace
} // namespace Sdk::Analytics
