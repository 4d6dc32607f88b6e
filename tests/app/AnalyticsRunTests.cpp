// The product-analytics stream of the real executable, started headless and uploading to the loopback
// receiver over HTTPS.
#include "app/GameRun.h"
#include "tools/servers/AnalyticsCollector.h"
#include "tools/servers/HttpServer.h"
#include "tools/servers/TestCertificate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;
using Json = nlohmann::ordered_json;

// Seconds since 1970 of a "yyyy-MM-dd HH:mm:ss.fff" text, read as UTC.
double ParseTime(const std::string& text) {
    std::tm parts{};
    int milliseconds = 0;
    // All seven fields must be read. A text in another form gives -1, which the callers' check for
    // a time above 0 then reports.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d.%d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &milliseconds) != 7)
        return -1;
    // std::tm counts years from 1900 and months from 0, so 2024-03-05 becomes 124, 2 and 5.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    // timegm takes the fields as UTC whatever the machine's time zone is; mktime would shift the
    // result by the local offset.
    return static_cast<double>(timegm(&parts)) + milliseconds / 1000.0;
}

// What a record is, for comparing sequences: the event name of a track, else its kind and its
// property names.
std::string Describe(const Json& record) {
    // A track gives just its event name, while a user_set holding app_version gives "user_set
    // app_version". The ordered JSON type keeps properties in the order received, so a record with
    // several names has one predictable text.
    if (record["#type"] == "track") return record["#event_name"].get<std::string>();
    std::string text = record["#type"].get<std::string>();
    for (const auto& [name, value] : record["properties"].items()) text += " " + name;
    return text;
}

std::vector<std::string> Describe(const std::vector<Json>& records) {
    std::vector<std::string> out;
    for (const auto& record : records) out.push_back(Describe(record));
    return out;
}

// The launch events, the main menu's screen and its lobby page once the menu scenes are loaded, and the
// quit.
const std::vector<std::string> FirstStart = {"first_active",   "app_launch",     "user_set app_version",
                                             "app_start",      "user_set ab_versions", "interface_show",
                                             "interface_show", "app_end",        "app_quit"};
// The first start's sequence without first_active: eight records instead of nine.
const std::vector<std::string> LaterStart = {"app_launch",     "user_set app_version", "app_start",
                                             "user_set ab_versions", "interface_show", "interface_show",
                                             "app_end",        "app_quit"};

// Gives each test its own receiver, collector and data root. The data root outlives a single Start
// call, so a second Start in the same test is a later start of the same install, with whatever the
// first one left on disk.
class AnalyticsRun : public ::testing::Test {
protected:
    AnalyticsRun()
        : _certificate(std::make_shared<const Servers::TestCertificate>(Servers::TestCertificate::Generate())),
          _server(Servers::HttpServer::Options{.certificate = _certificate}) {
        // Start passes this file as --ca-file, so it has to exist before the first game run. The
        // collector is added before the server begins to listen.
        _certificate->WriteCertificate(_root / "ca.pem");
        _collector.AddTo(_server);
        _server.Start();
    }
    // The server stops before any member is destroyed. The collector is declared after the server
    // and so is destroyed first, while the server it was added to still exists.
    ~AnalyticsRun() override { _server.Stop(); }

    // One start on the test's data root, uploading to `route` of the receiver.
    GameRun Start(const std::string& route, const AppTesting::RunOptions& options = {}, int expectedExit = 0,
                  std::vector<std::string> run = {"--frames", "20"}) {
        // Rewritten at each start, so one test can switch from a refusing route to an accepting
        // one on the same stored data. The temporary stream is closed at the end of its statement,
        // which puts the settings on disk before the game reads them.
        const auto settings = _root / "settings.json";
        // The receiver answers at once: the quit may wait for it as long as a loaded machine needs.
        std::ofstream(settings) << nlohmann::json{{"productAnalytics",
                                                   {{"receiverUrl", _server.BaseUrl() + route}, {"quitUploadSeconds", 30}}}}
                                       .dump();
        std::vector<std::string> args = {"--headless",    "--data-root", (_root / "data").string(),
                                          "--sdk-settings", settings.string(), "--ca-file",
                                          (_root / "ca.pem").string()};
        // The run arguments replace the default of 20 frames as a whole; a race passes its own
        // limit in seconds instead.
        args.insert(args.end(), run.begin(), run.end());
        GameRun game = AppTesting::RunGame(args, options);
        // An EXPECT, since the ASSERT macros can't be used in a function that returns a value. The
        // caller gets the run's output even when the exit code is wrong.
        EXPECT_EQ(game.exitCode, expectedExit) << game.All();
        return game;
    }

    // The JSON text of the first ab_versions value set on the user, for example ["first_race_0"],
    // or an empty text when no record sets one.
    static std::string Group(const std::vector<Json>& records) {
        for (const auto& record : records)
            if (record["#type"] == "user_set" && record["properties"].contains("ab_versions"))
                return record["properties"]["ab_versions"].dump();
        return {};
    }

    AppTesting::DataRoot _root;
    // Declared above the server because the constructor hands it to the server's options, and
    // members are initialized in declaration order.
    std::shared_ptr<const Servers::TestCertificate> _certificate;
    Servers::HttpServer _server;
    Servers::AnalyticsCollector _collector;
};

TEST_F(AnalyticsRun, AFirstStartSendsTheLaunchEventsWithTheCommonPropertiesAndALaterStartTheSameWithoutFirstActive) {
    const GameRun first = Start("/collect");
    const std::vector<Json> sent = _collector.Records();
    ASSERT_EQ(Describe(sent), FirstStart) << first.All();

    const std::string group = Group(sent);
    EXPECT_TRUE(group == R"(["first_race_0"])" || group == R"(["first_race_1"])") << group;
    std::set<std::string> guids;
    for (const auto& record : sent) {
        if (record["#type"] != "track") continue;
        const Json& properties = record["properties"];
        EXPECT_EQ(properties["installed_days"], 0) << record.dump();
        const double utc = ParseTime(properties["event_time_utc"].get<std::string>());
        const double beijing = ParseTime(properties["event_time_beijing"].get<std::string>());
        EXPECT_GT(utc, 0) << record.dump();
        // Both texts are parsed as if they were UTC, so their difference is the zone offset
        // itself: 8 hours, or 28800 seconds.
        EXPECT_DOUBLE_EQ(beijing - utc, 8 * 3600.0) << record.dump();
        ASSERT_TRUE(properties["guid"].is_string());
        EXPECT_EQ(properties["guid"].get<std::string>().size(), 36u) << record.dump();
        guids.insert(properties["guid"].get<std::string>());
    }
    // Nine records less the two user_set ones leave seven tracks; a repeated guid would make the
    // set smaller.
    EXPECT_EQ(guids.size(), 7u) << "every event has a guid of its own";
    EXPECT_GT(sent.back()["properties"]["#duration"].get<double>(), 0) << "app_quit carries the time since the start";

    // Without clearing, the second start's records would be appended to the first's and the
    // comparison with LaterStart would fail.
    _collector.Clear();
    const GameRun second = Start("/collect");
    const std::vector<Json> again = _collector.Records();
    EXPECT_EQ(Describe(again), LaterStart) << second.All();
    EXPECT_EQ(Group(again), group) << "the group is kept";
    EXPECT_EQ(again.front()["#distinct_id"], sent.front()["#distinct_id"]) << "the distinct id is kept";
}

TEST_F(AnalyticsRun, RecordsARefusingReceiverDidNotTakeAreDeliveredOnceInOrderAtTheNextStart) {
    const GameRun refused = Start("/collect/fail");
    EXPECT_TRUE(_collector.Records().empty());
    // The collector keeps no refused records but counts the requests, which shows that the game
    // did try to upload. The nine records in the message are the whole first start.
    EXPECT_GT(_collector.RequestCount(), 0) << refused.All();
    EXPECT_NE(refused.errors.find("Analytics: upload of 9 records failed (status 503)"), std::string::npos)
        << refused.All();

    const GameRun accepted = Start("/collect");
    // The nine spooled records come first, then the eight of this start, 17 in all. Comparing the
    // full sequence also catches a lost, repeated or reordered record.
    std::vector<std::string> expected = FirstStart;
    expected.insert(expected.end(), LaterStart.begin(), LaterStart.end());
    const std::vector<Json> sent = _collector.Records();
    EXPECT_EQ(Describe(sent), expected) << accepted.All();
    std::set<std::string> uuids;
    for (const auto& record : sent) uuids.insert(record["#uuid"].get<std::string>());
    EXPECT_EQ(uuids.size(), sent.size()) << "each record arrives once";
}

TEST_F(AnalyticsRun, AKilledProcessLosesNoRecordThatWasSpooled) {
    AppTesting::RunOptions kill;
    // The signal is sent once this text appears in the output. SIGKILL can't be handled, so no
    // quit code runs and only what is already on disk survives.
    kill.signalWhen = "All sub-scenes loaded";
    kill.signal = SIGKILL;
    // A process ended by a signal is reported as 128 plus the signal's number, here 128 + 9 = 137.
    // The refusing route makes the spool the only way these records can arrive later.
    Start("/collect/fail", kill, 128 + SIGKILL);
    EXPECT_TRUE(_collector.Records().empty());

    Start("/collect");
    const std::vector<std::string> sent = Describe(_collector.Records());
    // The five records from first_active to the ab_versions one. Later ones aren't required, as
    // how far the game gets before the signal lands can vary.
    const std::vector<std::string> launch(FirstStart.begin(), FirstStart.begin() + 5);
    ASSERT_GE(sent.size(), launch.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 5), launch) << "the killed start's launch";
    // Counted from the end, because the number of records the killed start adds after its launch
    // isn't fixed.
    EXPECT_EQ(std::vector<std::string>(sent.end() - static_cast<std::ptrdiff_t>(LaterStart.size()), sent.end()), LaterStart)
        << "then this start's own";
}

TEST_F(AnalyticsRun, AnAutopilotChapterRaceSendsItsLoadThePayoutAndTheChapterEndWithTheRaceTimeAndFrameRates) {
    const GameRun race = Start("/collect", {}, 0, {"--race", "chapter:0", "--autopilot", "--seconds", "600"});
    // The race time the run prints: "Race result: … time=S.mmm …".
    const std::size_t result = race.output.find("Race result:");
    ASSERT_NE(result, std::string::npos) << race.All();
    const std::size_t time = race.output.find(" time=", result);
    ASSERT_NE(time, std::string::npos) << race.All();
    // Skips the six characters of " time="; stod stops at the first character that isn't part of
    // the number, so the rest of the line does no harm.
    const double raceTime = std::stod(race.output.substr(time + 6));

    const std::vector<Json> sent = _collector.Records();
    const std::vector<std::string> names = Describe(sent);
    const auto load = std::find(names.begin(), names.end(), "game_load");
    const auto end = std::find(names.begin(), names.end(), "chapter_end");
    ASSERT_NE(load, names.end()) << race.All();
    ASSERT_NE(end, names.end()) << race.All();
    int payouts = 0;
    for (auto at = load; at != end; ++at) {
        if (*at != "currency_change") continue;
        // Describe gives one entry per record in the same order, so a position in names is also
        // the index in sent.
        const Json& properties = sent[static_cast<std::size_t>(at - names.begin())]["properties"];
        // Currency changes from other sources may occur in this span and aren't counted.
        if (properties["source"] == "chapter") ++payouts;
    }
    EXPECT_GT(payouts, 0) << "the payout comes between the load and the chapter's end";

    const Json& chapter = sent[static_cast<std::size_t>(end - names.begin())]["properties"];
    // The printed time has three decimals, so it can differ from the exact one by half a
    // millisecond: 83.4567 printed as 83.457 is off by 0.0003.
    EXPECT_NEAR(chapter["duration"].get<double>(), raceTime, 0.0005) << chapter.dump();
    const int minFps = chapter["min_fps"].get<int>();
    const int avgFps = chapter["avg_fps"].get<int>();
    EXPECT_GT(minFps, 0) << chapter.dump();
    EXPECT_LE(minFps, avgFps) << chapter.dump();
}

TEST(AnalyticsRunOffline, WithThePackagedPlaceholderReceiverTheRecordsStaySpooledAndTheGamePlaysOn) {
    AppTesting::DataRoot root;
    const GameRun run = AppTesting::RunGame({"--headless", "--frames", "20", "--data-root", root.String()});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    // A request for 20 frames is reported as 21.
    EXPECT_NE(run.output.find("Ran 21 frames"), std::string::npos) << run.All();
    std::ifstream spool(root / "persistent" / "analytics" / "racer-desktop.spool.json");
    ASSERT_TRUE(spool) << "the records wait in the spool file";
    // With exceptions off, a damaged file parses to a discarded value, which fails the array check
    // below instead of throwing.
    const auto records = nlohmann::json::parse(spool, nullptr, false);
    ASSERT_TRUE(records.is_array());
    // All nine are expected, app_quit included, so the spool must also have been written during
    // the quit.
    EXPECT_EQ(records.size(), FirstStart.size()) << "the first start's records";
}

} // namespace
