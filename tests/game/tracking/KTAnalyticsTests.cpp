/*
 * Drives the static analytics wrapper through whole starts in a test world and compares the
 * records it queues, the lines it logs and the values it leaves in the preference store. Tests on
 * the shared fixture usually prepare stored preferences first, then call AddWrapper, because the
 * install time and the A/B groups are settled during that start. After that, Names and Records
 * show what was queued, in sending order. The wrapper's state is static and outlives a world, so a
 * second process is imitated by dropping the world and calling ResetState while the stored
 * preferences stay. Two tables cover the naming rule and the group assignment, and the last test
 * starts the wrapper from the packaged prefab.
 */
#include "game/tracking/KTAnalytics.h"

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Directories.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "game/tracking/TrackingEvents.h"
#include "game/tracking/AnalyticsTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <unistd.h>
#include <locale>
#include <stdexcept>

namespace TrackingTests {
namespace {

using Engine::Testing::LogCapture;
using Properties = KTAnalytics::Properties;

// Keeps the order of the lines. The search with rfind from position 0 can match only at the very
// start, so a line that merely contains the prefix later on is left out. Tests use this to ignore
// log lines of other systems.
std::vector<std::string> Matching(const std::vector<std::string>& lines, std::string_view prefix) {
    std::vector<std::string> out;
    for (const auto& line : lines)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// A call that does not throw yields the text "nothing thrown", so a comparison with the expected
// message fails readably. Only exceptions derived from std::exception are caught here.
std::string ThrownMessage(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "nothing thrown";
}

using Wrapper = AnalyticsWorld;

TEST_F(Wrapper, AFirstStartSendsTheLaunchEventsInOrderAndALaterStartTheSameWithoutFirstActive) {
    AddWrapper();
    EXPECT_EQ(Names(), (std::vector<std::string>{"first_active", "app_launch", "user_set", "app_start", "user_set"}));
    // Index 2 is the first user_set, which carries the version alone; the group list travels in
    // the second one, at index 4.
    EXPECT_EQ(Records()[2]["properties"], nlohmann::ordered_json({{"app_version", "0.1.0"}}));
    EXPECT_EQ(Engine::PreferenceStore::Default().GetInt("first_active"), 1);
    const std::string installed = Engine::PreferenceStore::Default().GetString("first_active_time");
    EXPECT_EQ(installed, "2024-03-01 12:00:00.000") << "the install time in the wrapper's format";
    // The group is drawn, so the test reads it once and builds the expected label from it: group 1
    // would give "first_race_1".
    const int group = KTAnalytics::GetAbVersion("first_race");
    EXPECT_EQ(Records()[4]["properties"]["ab_versions"],
              nlohmann::ordered_json::array({"first_race_" + std::to_string(group)}));

    // A new process on the same data.
    world.reset();
    // The static state would otherwise survive the world and the next AddWrapper would meet an
    // already initialized wrapper. The preference store is left alone, so first_active, the
    // install time and the group are found again.
    KTAnalytics::ResetState();
    world = std::make_unique<Engine::Testing::TestWorld>();
    AddWrapper();
    EXPECT_EQ(Names(), (std::vector<std::string>{"first_active", "app_launch", "user_set", "app_start", "user_set",
                                                 "app_launch", "user_set", "app_start", "user_set"}))
        << "the records of the first process wait in the spool, then come the second's";
    EXPECT_EQ(KTAnalytics::GetAbVersion("first_race"), group);
    EXPECT_EQ(Engine::PreferenceStore::Default().GetString("first_active_time"), installed);
}

TEST_F(Wrapper, FocusLostTwiceSendsOneEndRegainedOneStartAndAQuitInTheBackgroundOnlyQuit) {
    AddWrapper();
    // Remembers how many records the launch made, so that the checks below can look only at what
    // the focus changes and the quit add.
    const std::size_t launched = Records().size();
    Engine::Application::RaiseFocus(false);
    world->Step();
    // The session has already ended here, so this second loss must add no further app_end.
    Engine::Application::RaiseFocus(false);
    world->Step();
    Engine::Application::RaiseFocus(true);
    world->Step();
    Engine::Application::RaiseFocus(false);
    world->Step();
    // The application is already in the background and app_end is sent, so quitting adds app_quit
    // without another app_end before it.
    Engine::Application::Quit();
    world->Step();
    std::vector<std::string> names = Names();
    names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(launched));
    EXPECT_EQ(names, (std::vector<std::string>{"app_end", "app_start", "app_end", "app_quit"}));
    const auto records = Records();
    EXPECT_TRUE(records[launched]["properties"].contains("#duration")) << "app_end carries the session's length";
    EXPECT_TRUE(records.back()["properties"].contains("#duration")) << "app_quit the time since the start";
}

TEST_F(Wrapper, ASecondInitWithAnotherAppIdChangesNothing) {
    AddWrapper();
    const auto before = Records();
    KTAnalytics::Init("another-app");
    EXPECT_EQ(KTAnalytics::AppId(), "test-app");
    EXPECT_EQ(KTAnalytics::Sdk()->AppId(), "test-app");
    // Comparing the whole record list shows that the second Init neither repeats the launch events
    // nor alters those waiting.
    EXPECT_EQ(Records(), before);
}

// AddWrapper is deliberately not called here. Calls that need the SDK must throw the same message,
// while the naming rule and both time calibrations must work, and calibrating must not count as
// initializing.
TEST_F(Wrapper, OperationsBeforeInitThrowButTheExemptOnesWork) {
    EXPECT_EQ(ThrownMessage([] { KTAnalytics::Track("x"); }), "KTA SDK not initialized!");
    EXPECT_EQ(ThrownMessage([] { KTAnalytics::GetAbVersion("first_race"); }), "KTA SDK not initialized!");
    EXPECT_EQ(ThrownMessage([] { KTAnalytics::UserSet("a", 1); }), "KTA SDK not initialized!");
    EXPECT_EQ(ThrownMessage([] { KTAnalytics::GetDistinctId(); }), "KTA SDK not initialized!");
    EXPECT_EQ(ThrownMessage([] { KTAnalytics::Flush(); }), "KTA SDK not initialized!");
    EXPECT_EQ(KTAnalytics::FormatField("Level1"), "level_1");
    KTAnalytics::CalibrateTime(1700000000000);
    KTAnalytics::CalibrateTimeWithNtp("time.example");
    EXPECT_FALSE(KTAnalytics::IsInitialized());
}

TEST_F(Wrapper, TrackAddsTheCommonPropertiesIntoTheCallersMapAfterLoggingIt) {
    AddWrapper();
    LogCapture log;
    // The start is at 12:00 UTC on 1 March, so 25 hours later it is 13:00 UTC on 2 March and,
    // eight hours ahead, 21:00 in Beijing. Whole days are counted: 25 / 24 gives 1.
    world->clock.Advance(std::chrono::hours(25));
    Properties properties{{"level", std::int32_t{3}}};
    // The map goes in by pointer because the wrapper writes the common properties into it. The
    // logged line shows only the level, which proves that the logging happens before they are
    // added.
    KTAnalytics::Track("level_start", &properties);
    EXPECT_EQ(Matching(log.Logs(), "KTA: Track (level_start)"),
              std::vector<std::string>{"KTA: Track (level_start)\n{\"level\":3}"});
    // One property of the caller plus the four common ones. This is an ASSERT because the lookups
    // below dereference what Find returns.
    ASSERT_EQ(properties.size(), 5u);
    EXPECT_EQ(std::get<std::int32_t>(*properties.Find("installed_days")), 1) << "one day from 24 hours after install";
    EXPECT_EQ(std::get<std::string>(*properties.Find("event_time_utc")), "2024-03-02 13:00:00.000");
    EXPECT_EQ(std::get<std::string>(*properties.Find("event_time_beijing")), "2024-03-02 21:00:00.000");
    EXPECT_EQ(std::get<std::string>(*properties.Find("guid")).size(), 36u);
    const auto sent = Records().back();
    EXPECT_EQ(sent["#event_name"], "level_start");
    EXPECT_EQ(sent["properties"]["level"], 3);
    EXPECT_EQ(sent["properties"]["installed_days"], 1);

    // Without a map the log line still ends with the line break that separates the name from the
    // properties, and nothing follows it.
    KTAnalytics::Track("empty");
    EXPECT_EQ(Matching(log.Logs(), "KTA: Track (empty)"), std::vector<std::string>{"KTA: Track (empty)\n"});
}

TEST_F(Wrapper, AMapThatHoldsACommonPropertyGetsTheWrappersValueWithAWarning) {
    AddWrapper();
    LogCapture log;
    Properties properties{{"guid", std::string("mine")}, {"score", 10}};
    KTAnalytics::Track("scored", &properties);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"KTA: the event's own \"guid\" is replaced by the common property"});
    EXPECT_EQ(std::get<std::string>(*properties.Find("guid")).size(), 36u);
    // Overwriting a name keeps its position, so guid stays ahead of score instead of moving to the
    // end with the other common properties.
    EXPECT_EQ(properties.begin()->first, "guid") << "replaced in its place";
}

TEST_F(Wrapper, AnUnreadableInstallTimeRestartsTheCountNowAndIsWrittenBack) {
    // The flag marks this as a later start, so the wrapper relies on the stored install time
    // instead of recording a fresh one. With the flag unset the unreadable text would not be what
    // is tested.
    Engine::PreferenceStore::Default().SetInt("first_active", 1);
    Engine::PreferenceStore::Default().SetString("first_active_time", "not a time");
    LogCapture log;
    AddWrapper();
    EXPECT_EQ(Matching(log.Warnings(), "KTA:"),
              std::vector<std::string>{"KTA: the stored install time is unreadable; it is now from now on"});
    EXPECT_EQ(Engine::PreferenceStore::Default().GetString("first_active_time"), "2024-03-01 12:00:00.000");
    EXPECT_EQ(Names().front(), "app_launch") << "no second first_active";
    EXPECT_EQ(Records().front()["properties"]["installed_days"], 0);
    // A second store built on the same file sees only what was written to disk, so this fails if
    // the new time was merely set in memory.
    Engine::PreferenceStore reader(Engine::PreferenceStore::Default().File());
    EXPECT_EQ(reader.GetString("first_active_time"), "2024-03-01 12:00:00.000") << "saved";
}

TEST_F(Wrapper, PassThroughOperationsLogTheirActionAndReachTheSdk) {
    AddWrapper();
    LogCapture log;
    KTAnalytics::SetSuperProperties({{"channel", std::string("desktop")}});
    KTAnalytics::UserAdd("coins", 5);
    KTAnalytics::UserUnset("nickname");
    // While tracking is off, Track still logs its action but queues no record. The log comparison
    // below therefore lists "dropped", and the record checks do not.
    KTAnalytics::EnableTracking(false);
    KTAnalytics::Track("dropped");
    KTAnalytics::EnableTracking(true);
    KTAnalytics::Login("account-1");
    KTAnalytics::Track("kept");
    EXPECT_EQ(Matching(log.Logs(), "KTA:"),
              (std::vector<std::string>{"KTA: SetSuperProperties\n{\"channel\":\"desktop\"}", "KTA: UserAdd\n{\"coins\":5}",
                                        "KTA: UserUnset\n[\"nickname\"]", "KTA: EnableTracking\nFalse",
                                        "KTA: Track (dropped)\n", "KTA: EnableTracking\nTrue", "KTA: Login\naccount-1",
                                        "KTA: Track (kept)\n"}));
    const auto records = Records();
    // Counting from the end also proves absence: if the dropped event, Login or EnableTracking had
    // queued a record, it would lie between user_unset and kept and shift these positions.
    EXPECT_EQ(records[records.size() - 3]["#type"], "user_add");
    EXPECT_EQ(records[records.size() - 2]["#type"], "user_unset");
    EXPECT_EQ(records.back()["#event_name"], "kept");
    EXPECT_EQ(records.back()["properties"]["channel"], "desktop");
    EXPECT_EQ(records.back()["#account_id"], "account-1");
    EXPECT_EQ(KTAnalytics::GetDistinctId().size(), 36u);
    EXPECT_NE(KTAnalytics::GetDistinctId(), KTAnalytics::GetDeviceId());
}

// ----- FormatField

struct FieldCase {
    const char* text;
    const char* expected;
};

class FormatField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FormatField, WritesLowerSnakeCase) {
    EXPECT_EQ(KTAnalytics::FormatField(GetParam().text), GetParam().expected) << GetParam().text;
}

// The rows fix these rules: a capital after a lower-case letter and a digit after a non-digit get
// an underscore before them, so "Level1" becomes "level_1" and "{0}" becomes "{_0}". A run of
// capitals is not split ("ABTest"), and neither is a run of digits ("12"). Spaces count as
// underscores, repeated ones shrink to one and leading ones vanish, so "__a  _b" becomes "a_b".
INSTANTIATE_TEST_SUITE_P(, FormatField,
                         ::testing::Values(FieldCase{"FirstRace_0", "first_race_0"}, FieldCase{"Level1", "level_1"},
                                           FieldCase{"ABTest", "abtest"}, FieldCase{"Hello World", "hello_world"},
                                           FieldCase{"MainMenu", "main_menu"}, FieldCase{"__a  _b", "a_b"},
                                           FieldCase{"chapter_{0}", "chapter_{_0}"}, FieldCase{"", ""},
                                           FieldCase{"12", "12"}, FieldCase{"Color Test_0", "color_test_0"}));

TEST(FormatFieldUnderATurkishLocale, LowerCasesByAsciiRules) {
    const std::locale saved = std::locale::global(std::locale::classic());
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    try {
        std::locale::global(std::locale("tr_TR.UTF-8"));
    } catch (const std::runtime_error&) {
        // Without the Turkish locale installed the rule still has to hold under the classic one.
    }
    // When the locale is not installed, setlocale returns null and changes nothing, so the checks
    // below still run.
    std::setlocale(LC_ALL, "tr_TR.UTF-8");
    EXPECT_EQ(KTAnalytics::FormatField("ID"), "id");
    EXPECT_EQ(KTAnalytics::FormatField("UI Interface"), "ui_interface");
    std::locale::global(saved);
    std::setlocale(LC_ALL, savedC.c_str());
}

// ----- A/B groups

struct AbCase {
    const char* name;
    const char* stored;  // "ab_versions" before the start; null: none
    std::vector<AbTest> tests;
    std::vector<int> allowed;  // the groups the first test may get; empty: it gets none
    const char* storedAfter;   // exact text after the start; null: not checked
    // True expects exactly one warning of the wrapper during the start, false expects none.
    bool warns;
};

// The parameter comes through WithParamInterface because the world fixture already brings the test
// base class.
class AbAssignment : public AnalyticsWorld, public ::testing::WithParamInterface<AbCase> {};

TEST_P(AbAssignment, DrawsKeepsAndStoresGroups) {
    const AbCase& c = GetParam();
    // Must come before AddWrapper, since the start is what reads, corrects and stores the groups.
    // A null leaves the key unset, which differs from storing an empty text.
    if (c.stored) Engine::PreferenceStore::Default().SetString("ab_versions", c.stored);
    LogCapture log;
    AddWrapper(c.tests);
    const std::string first = c.tests.front().name;
    if (c.allowed.empty()) {
        // A test without a group is reported by an exception, not by a special number, so callers
        // cannot mistake it for group 0.
        EXPECT_EQ(ThrownMessage([&] { KTAnalytics::GetAbVersion(first); }), "AB test `" + first + "` does not exists.");
    } else {
        const int group = KTAnalytics::GetAbVersion(first);
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), group), c.allowed.end()) << group;
        const auto stored = nlohmann::json::parse(Engine::PreferenceStore::Default().GetString("ab_versions"));
        EXPECT_EQ(stored[first], group) << "the group is stored";
    }
    if (c.storedAfter) {
        EXPECT_EQ(Engine::PreferenceStore::Default().GetString("ab_versions"), c.storedAfter);
    }
    EXPECT_EQ(Matching(log.Warnings(), "KTA:").size(), c.warns ? 1u : 0u);
}

// A stored group g is kept only if 0 <= g < amount: with amount 2, group 1 stays while 2 is
// redrawn as 0 or 1. Stored text of the wrong shape is discarded with a warning, whereas a number
// out of range is redrawn silently. Rows with an amount of 1 can name the exact stored text
// because only group 0 is possible; where the draw is open, storedAfter is null.
INSTANTIATE_TEST_SUITE_P(
    , AbAssignment,
    ::testing::Values(
        AbCase{"StoredGroupKept", R"({"first_race":1})", {{"first_race", 2}}, {1}, R"({"first_race":1})", false},
        AbCase{"GroupEqualToAmountRedrawn", R"({"first_race":2})", {{"first_race", 2}}, {0, 1}, nullptr, false},
        AbCase{"NegativeGroupRedrawn", R"({"first_race":-1})", {{"first_race", 3}}, {0, 1, 2}, nullptr, false},
        AbCase{"AmountZeroGetsNoGroup", nullptr, {{"first_race", 0}}, {}, "{}", false},
        AbCase{"NotAnObjectRedrawnWithAWarning", "[1,2]", {{"first_race", 2}}, {0, 1}, nullptr, true},
        AbCase{"NotWholeNumbersRedrawnWithAWarning", R"({"first_race":"one"})", {{"first_race", 1}}, {0},
               R"({"first_race":0})", true},
        AbCase{"RetiredTestsStay", R"({"old":4})", {{"first_race", 1}}, {0}, R"({"old":4,"first_race":0})", false}),
    [](const ::testing::TestParamInfo<AbCase>& param) { return std::string(param.param.name); });

TEST_F(Wrapper, TheUserPropertyListsEveryStoredGroupInStoredOrder) {
    // Both stored groups lie within their amounts (1 of 2 and 0 of 3), so nothing is redrawn and
    // the list is predictable. The labels pass through the naming rule, which turns "Color Test"
    // into "color_test".
    Engine::PreferenceStore::Default().SetString("ab_versions", R"({"first_race":1,"Color Test":0})");
    AddWrapper({{"first_race", 2}, {"Color Test", 3}});
    EXPECT_EQ(Records().back()["properties"]["ab_versions"], nlohmann::ordered_json::array({"first_race_1", "color_test_0"}));
}

TEST_F(Wrapper, ResettingDrawsEveryConfiguredTestAgain) {
    Engine::PreferenceStore::Default().SetString("ab_versions", R"({"first_race":1,"old":4})");
    // With an amount of 1 the only valid group is 0, so the stored 1 is out of range and the
    // result of each draw is certain.
    AddWrapper({{"first_race", 1}});
    EXPECT_EQ(KTAnalytics::GetAbVersion("first_race"), 0) << "a stored group no longer covered is redrawn";
    KTAnalytics::ResetAbTests();
    EXPECT_EQ(KTAnalytics::GetAbVersion("first_race"), 0);
    // The text comparison depends on order: first_race was stored ahead of old and now follows it,
    // while old, which is not configured, keeps its group.
    EXPECT_EQ(Engine::PreferenceStore::Default().GetString("ab_versions"), R"({"old":4,"first_race":0})");
}

// The packaged analytics object, as the executable makes it (RACER_CONTENT).
TEST(PackagedAnalytics, ConfiguresTheFirstRaceTestAndOneAppIdForBothStarts) {
    const auto text = Engine::Resources::LoadText("Prefabs/Analytics");
    ASSERT_TRUE(text.has_value());
    const std::string previousRoot = Engine::Directories::Root();
    const auto root = std::filesystem::temp_directory_path() /
                      ("racer-analytics-content-" + std::to_string(::getpid()));
    // The process id in the folder name keeps test processes that run at the same time from
    // sharing stored data.
    Engine::Directories::SetRoot(root);
    KTAnalytics::ResetState();
    Sdk::StandInSettings::Load(R"({"productAnalytics": {"receiverUrl": "http://127.0.0.1:9/kept"}})");
    {
        // The inner block ends the world before the static state, the settings and the data root
        // are put back below.
        Engine::Testing::TestWorld world;
        std::string error;
        LogCapture log;
        Engine::GameObject* object =
            Engine::SceneFile::ReadObject(nlohmann::json::parse(*text), nullptr, Engine::SceneManager::GetActiveScene(), error);
        ASSERT_NE(object, nullptr) << error;
        const auto* wrapper = object->GetComponent<KTAnalytics>();
        const auto* events = object->GetComponent<Tracking::TrackingEvents>();
        ASSERT_NE(wrapper, nullptr);
        ASSERT_NE(events, nullptr);
        EXPECT_EQ(wrapper->debugAppId, events->androidAppId) << "whoever starts the wrapper, one app id";
        EXPECT_EQ(wrapper->serverUrl, "https://analytics.racer.example/collect");
        EXPECT_EQ(wrapper->networkType, KTAnalytics::NetworkType::ALL);
        EXPECT_EQ(wrapper->mode, KTAnalytics::SdkMode::NORMAL);
        EXPECT_EQ(wrapper->autoTrackEvents, KTAnalytics::AutoTrackEventType::All);
        EXPECT_TRUE(wrapper->autoInit);
        ASSERT_EQ(wrapper->abTests.size(), 1u);
        EXPECT_EQ(wrapper->abTests[0].name, "first_race");
        EXPECT_EQ(wrapper->abTests[0].amount, 2);
        // No step of the world has run yet, so this call, which throws before initialization, also
        // proves that reading the object already started the wrapper.
        const int group = KTAnalytics::GetAbVersion("first_race");
        EXPECT_TRUE(group == 0 || group == 1) << group;
        EXPECT_EQ(KTAnalytics::AppId(), "racer-desktop");
    }
    KTAnalytics::ResetState();
    Sdk::StandInSettings::Reset();
    Engine::Directories::SetRoot(previousRoot);
    // The overload with an error code keeps a failed clean-up from throwing out of the test.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

} // namespace
} // namespace TrackingTests
