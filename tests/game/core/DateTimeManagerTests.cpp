/*
 * Checks how durations become text and how timestamped actions are stored, reread and measured.
 * The text tests install packaged translations and call the formatter directly. The action tests
 * run on a manual clock over a storage file, so exact times can be expected and a restart can be
 * played through.
 */
#include "game/core/ActionTime.h"
#include "game/core/DateTimeManager.h"

#include "framework/kernel/FakeLocalization.h"
#include "storage/StorageTestSupport.h"

#include "engine/core/WallClock.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

using Game::ActionTime;
using Game::DateTimeManager;
using Json = nlohmann::json;

// The packaged translations of one language, as the game's localization service.
class PackagedTexts final : public Vantrel::Testing::FakeLocalization {
public:
    // Copies one language's table out of the packaged configuration, so the duration tests compare
    // against the shipped words and a changed translation can fail them. An entry that is not a
    // string makes get throw.
    explicit PackagedTexts(const std::string& language) {
        const auto text = Engine::Files::ReadText(std::filesystem::path(Engine::Resources::ContentRoot()) /
                                                  "Core/config.json");
        const Json config = Json::parse(text.value_or("{}"));
        const Json& table = config["localization"]["languageTranslationsCollection"][language];
        for (const auto& [key, value] : table.items())
            translations[key] = value.get<std::string>();
    }
};

struct DurationCase {
    int seconds;
    const char* text;
};
class WholeSeconds : public ::testing::TestWithParam<DurationCase> {};

TEST_P(WholeSeconds, FormatAsMinutesHoursOrDays) {
    PackagedTexts english("english");
    EXPECT_EQ(DateTimeManager::GetTimeString(GetParam().seconds), GetParam().text);
}

// The cases sit on both sides of each change of form. 3725 is 1 x 3600 + 2 x 60 + 5, giving
// 01:02:05. Hours run past 24, so 90000 is 25:00:00, and days begin only at 172800, which is 48
// hours. Part days are dropped: 700000 / 86400 is about 8.1, shown as 8 days.
INSTANTIATE_TEST_SUITE_P(, WholeSeconds,
                         ::testing::Values(DurationCase{0, "00:00"}, DurationCase{59, "00:59"},
                                           DurationCase{3599, "59:59"}, DurationCase{3600, "01:00:00"},
                                           DurationCase{3725, "01:02:05"}, DurationCase{90000, "25:00:00"},
                                           DurationCase{172799, "47:59:59"}, DurationCase{172800, "2 days"},
                                           DurationCase{700000, "8 days"}));

// The float form adds three decimals below the day limit: 65.4321 is one minute and 5.432 seconds.
// From two days on the fraction vanishes, as 200000 / 86400 is about 2.3. The short form leaves 62
// seconds as 62.000 instead of splitting off a minute.
TEST(DurationTexts, FractionsShowMillisecondsAndTheShortFormHasNoLeadingZeros) {
    PackagedTexts english("english");
    EXPECT_EQ(DateTimeManager::GetTimeString(65.4321f), "01:05.432");
    EXPECT_EQ(DateTimeManager::GetTimeString(3723.5f), "01:02:03.500");
    EXPECT_EQ(DateTimeManager::GetTimeString(200000.0f), "2 days");
    EXPECT_EQ(DateTimeManager::GetTimeStringShort(7.25f), "7.250");
    EXPECT_EQ(DateTimeManager::GetTimeStringShort(62.0f), "62.000");
}

TEST(DurationTexts, TheDaysTextIsTranslatedInEveryLanguage) {
    for (const char* language : {"english", "arabic", "japanese"}) {
        PackagedTexts texts(language);
        ASSERT_TRUE(texts.translations.contains("DAYS")) << language;
        const std::string days = DateTimeManager::GetTimeString(172800);
        // 172800 seconds is exactly two days, so the digit must appear in each language, and a
        // result equal to the key would mean that no translation was applied.
        EXPECT_NE(days.find('2'), std::string::npos) << language << ": " << days;
        EXPECT_NE(days, "DAYS") << language;
    }
}

// Server time is static state of DateTimeManager, so it is reset before and after each test,
// inside the lifetime of the base fixture's storage. Without that, a time left by another test
// would replace the manual clock.
class TimeActions : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        DateTimeManager::ResetServerTime();
    }
    void TearDown() override {
        DateTimeManager::ResetServerTime();
        StorageFile::TearDown();
    }
    // The clock must be declared before the override that uses it: members are built in this order
    // and destroyed in reverse, so the override ends first.
    Engine::ManualWallClock clock{
        Engine::MakeDateTime(2025, 6, 1, 8, 30, 15, 250, Engine::DateTimeKind::Utc)};
    Engine::WallClockOverride useClock{clock};
};

// The save path of a text and a timestamp, through a real preference file and a restart.
TEST_F(TimeActions, ATextAndAnActionSurviveARestartAsJsonStrings) {
    auto source = Tamsol::Storage::Storage::GetProperty<std::string>("SavedBoxSource", "");
    // The quote and the backslash both need escaping in JSON, so a value written raw would not
    // come back equal.
    source->SetValue("q\"b\\s");
    source->Save();
    const auto first = DateTimeManager::CreateAction("FirstLaunchTime", "General");
    EXPECT_FALSE(first->online);
    EXPECT_EQ(first->localTime, clock.UtcNow());

    // The container is an object whose values are all strings. An action is therefore JSON text
    // inside a JSON string and has to be parsed a second time.
    const Json entry = Json::parse(OnDisk("Storage$$General"));
    ASSERT_TRUE(entry.is_object());
    for (const auto& [key, value] : entry.items())
        EXPECT_TRUE(value.is_string()) << key;
    const Json action = Json::parse(entry["FirstLaunchTime"].get<std::string>());
    // The 250 milliseconds are written with seven fractional digits, and the Z marks UTC, which
    // the reread value must keep as its kind.
    EXPECT_EQ(action["localTime"], "2025-06-01T08:30:15.2500000Z");
    EXPECT_EQ(action["online"], false);

    Restart();
    EXPECT_EQ(Tamsol::Storage::Storage::GetProperty<std::string>("SavedBoxSource", "")->Value(), "q\"b\\s");
    ASSERT_TRUE(DateTimeManager::HasAction("FirstLaunchTime", "General"));
    const auto reread = DateTimeManager::GetAction("FirstLaunchTime", "General");
    EXPECT_EQ(reread->localTime, first->localTime);
    EXPECT_EQ(reread->localTime.Kind(), Engine::DateTimeKind::Utc);
    EXPECT_EQ(reread->serverTime, first->serverTime);
    EXPECT_EQ(reread->online, first->online);
}

TEST_F(TimeActions, AMissingActionIsCreatedSavedAndReturned) {
    EXPECT_FALSE(DateTimeManager::HasAction("PURCHASE_TIME_7", DateTimeManager::TimeActionsContainer));
    const auto action = DateTimeManager::GetAction("PURCHASE_TIME_7", DateTimeManager::TimeActionsContainer);
    EXPECT_EQ(action->localTime, clock.UtcNow());
    // The test makes no save call, so finding the key on disk shows that GetAction itself stored
    // the new action.
    EXPECT_NE(OnDisk("Storage$$TimeActions").find("PURCHASE_TIME_7"), std::string::npos);
    EXPECT_EQ(DateTimeManager::GetAction("PURCHASE_TIME_7", DateTimeManager::TimeActionsContainer), action);

    DateTimeManager::DeleteAction("PURCHASE_TIME_7", DateTimeManager::TimeActionsContainer);
    EXPECT_FALSE(DateTimeManager::HasAction("PURCHASE_TIME_7", DateTimeManager::TimeActionsContainer));
    // A second action gives ResetData something to remove; afterwards the container's whole entry
    // is gone, not merely emptied.
    DateTimeManager::GetAction("PURCHASE_TIME_8", DateTimeManager::TimeActionsContainer);
    DateTimeManager::ResetData();
    EXPECT_EQ(OnDisk("Storage$$TimeActions"), "<absent>");
}

TEST_F(TimeActions, OfflineTheCurrentTimeIsTheDeviceClockAndActionsMeasureFromIt) {
    EXPECT_FALSE(DateTimeManager::ServerResponded());
    EXPECT_EQ(DateTimeManager::CurrentTime(), clock.UtcNow());
    // The action takes its time from the clock when constructed, so advancing the clock by 90
    // seconds gives exactly that as the elapsed time.
    ActionTime action;
    clock.Advance(std::chrono::seconds(90));
    EXPECT_EQ(action.TimeSince(), std::chrono::seconds(90));
    EXPECT_EQ(action.GetTime(), action.localTime);
    EXPECT_FALSE(action.online);

    // Only the kind is checked, since the converted hour depends on the time zone of the machine.
    const ActionTime local(Engine::MakeDateTime(2025, 6, 1, 10, 0, 0, 0, Engine::DateTimeKind::Local));
    EXPECT_EQ(local.localTime.Kind(), Engine::DateTimeKind::Utc);
}

} // namespace
