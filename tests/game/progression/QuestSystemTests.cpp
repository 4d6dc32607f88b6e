// The daily quests: the refresh times on an injected clock and zone, the gate of the time server, the
// draw with a seeded random source, the event-driven advances and claims, and what the stored set keeps.
#include "game/core/storage/StorageTestSupport.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TimeZone.h"
#include "engine/core/WallClock.h"
#include "engine/math/Random.h"
#include "game/core/DateTimeManager.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/garage/CarModel.h"
#include "game/progression/BattlePass.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/ShopSystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::MakeDateTime;
using Engine::TimeZone;
using Game::QuestSystem;
using Type = QuestSystem::Type;

// The configuration of every kind with the shipped targets, flags 10 each.
std::vector<QuestSystem::QuestConfig> AllKinds() {
    // Indexed by the number of the kind, so the order must follow the enum: entry 11 is
    // ConsumeCoins with 1000. A kind inserted in the middle of the enum would shift each target
    // after it.
    const float targets[] = {3, 1, 2, 500, 20, 3, 10, 10, 1, 1, 1, 1000};
    std::vector<QuestSystem::QuestConfig> kinds;
    for (int i = 0; i < 12; ++i) kinds.push_back({static_cast<Type>(i), targets[i], 10, Game::InterfaceType::Lobby});
    return kinds;
}

// The quest carries no target of its own. Completion and progress are worked out against the
// active configuration, so the same value can mean different things after another Configure.
std::shared_ptr<QuestSystem::Quest> MakeQuest(Type type, float value = 0.0f, bool claimed = false) {
    auto quest = std::make_shared<QuestSystem::Quest>();
    quest->type = type;
    quest->value = value;
    quest->claimed = claimed;
    return quest;
}

// Each test runs on a hand-moved clock, a storage file and its own configuration. Tests that need
// events to advance quests call Init first and then Store, which replaces the set Init may have
// drawn with known quests.
class Quests : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        // The server's answer is static state. One left over from another test would open the gate
        // that AnsweredServer checks, so it is cleared both before and after each test.
        Game::DateTimeManager::ResetServerTime();
        Configure(AllKinds(), 5, 86400);
        // Tests compare the gain against this starting count, so they do not depend on how many
        // flags there are at the start.
        flagsBefore = Game::BattlePass::Flags();
    }
    void TearDown() override {
        Game::DateTimeManager::ResetServerTime();
        // RefreshTimes sets other zones for the whole process; later tests must see the system's
        // zone again.
        TimeZone::SetLocal(TimeZone::System());
        Game::DefaultGameConfiguration::SetActive(std::make_shared<Game::DefaultGameConfiguration>());
        Game::ShopSystem::Init();
        StorageFile::TearDown();
    }

    // Builds a fresh configuration each time, so nothing from an earlier call remains. A test may
    // call it again after Store: the stored quests stay and are then measured against the new
    // targets.
    static void Configure(std::vector<QuestSystem::QuestConfig> kinds, int amount, int period) {
        auto config = std::make_shared<Game::DefaultGameConfiguration>();
        config->questSystem.quests = std::move(kinds);
        config->questSystem.amount = amount;
        config->questSystem.refreshPeriod = period;
        // The one box pays 200 coins, which AShopBoxAdvancesBoxOpensOnceWhateverItPays uses to
        // show that a box's payout is not counted as spending.
        config->boxes = {Game::BoxConfig{}};
        config->boxes[0].type = Game::BoxType::Normal;
        config->boxes[0].coins = 200;
        Game::DefaultGameConfiguration::SetActive(config);
        // The shop is initialised again after each change of configuration, so it has to follow
        // SetActive.
        Game::ShopSystem::Init();
    }
    static void Store(std::vector<std::shared_ptr<QuestSystem::Quest>> quests) {
        QuestSystem::CurrentQuests() = std::move(quests);
    }
    static std::shared_ptr<QuestSystem::Quest> First(Type type) {
        for (const auto& quest : QuestSystem::CurrentQuests())
            if (quest->type == type) return quest;
        // Most callers use the result without a check, so a test has to store a quest of the kind
        // before asking for it.
        return nullptr;
    }
    // What another process reads from the file: the stored set.
    nlohmann::json StoredQuests() const {
        // Two parses are needed: the file is a JSON object whose CurrentQuests entry is a string
        // that holds JSON itself.
        const nlohmann::json container = nlohmann::json::parse(OnDisk("Storage$$Quests"));
        return nlohmann::json::parse(container.at("CurrentQuests").get<std::string>());
    }
    // The local wall time set on the device clock.
    void SetLocalNow(int year, unsigned month, unsigned day, int hour, int minute) {
        // The conversion uses the local zone in force at the call, so TimeZone::SetLocal has to
        // come first.
        clock.Set(MakeDateTime(year, month, day, hour, minute, 0, 0, DateTimeKind::Local).ToUniversalTime());
    }

    Engine::ManualWallClock clock{MakeDateTime(2025, 6, 1, 8, 0, 0, 0, DateTimeKind::Utc)};
    // Declared after `clock` on purpose: members are destroyed in reverse order, so the override
    // ends before the clock it refers to.
    Engine::WallClockOverride useClock{clock};
    int flagsBefore = 0;
};

// ---- refresh times -------------------------------------------------------------------------------------

struct RefreshCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char* name;
    // POSIX offsets are what is added to local time to get UTC, so their sign is the reverse of
    // the usual one: EST5 is UTC-5 and JST-9 is UTC+9.
    const char* zone; // a POSIX rule
    int year;
    unsigned month, day;
    int hour, minute; // local now
    DateTime nextUtc;
};

class RefreshTimes : public Quests, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshTimes, ComeAtThreeOClockLocal) {
    const RefreshCase& c = GetParam();
    // The zone comes before the clock, because the clock's UTC instant is worked out from a local
    // time in that zone.
    TimeZone::SetLocal(TimeZone::FromPosixRule(c.zone).value());
    SetLocalNow(c.year, c.month, c.day, c.hour, c.minute);
    QuestSystem::Refresh();
    EXPECT_EQ(QuestSystem::RefreshTime(), c.nextUtc) << Engine::ToRoundTripString(QuestSystem::RefreshTime());
    // Checks the rule itself, apart from the table: whatever the offset on that day, the refresh
    // falls in the hour of 03:00 on the local clock.
    EXPECT_EQ(QuestSystem::RefreshTime().ToLocalTime().Hour(), 3);
    EXPECT_EQ(QuestSystem::RefreshTime().Kind(), DateTimeKind::Utc);
}

// With EST5, 02:30 on 10 June is before three, so the refresh is 03:00 that day, or 08:00 UTC; at
// 03:10 it moves to the 11th. With JST-9, 23:59 on 31 December leads to 03:00 on 1 January, which
// in UTC is still 18:00 on 31 December. The three CET cases show that a refresh cannot be found by
// adding 24 hours or by keeping today's offset.
INSTANTIATE_TEST_SUITE_P(
    , RefreshTimes,
    ::testing::Values(
        RefreshCase{"BeforeThreeTheSameDay", "EST5", 2025, 6, 10, 2, 30, MakeDateTime(2025, 6, 10, 8, 0, 0, 0, DateTimeKind::Utc)},
        RefreshCase{"AfterThreeTheNextDay", "EST5", 2025, 6, 10, 3, 10, MakeDateTime(2025, 6, 11, 8, 0, 0, 0, DateTimeKind::Utc)},
        RefreshCase{"LateInTheDayTheNextDay", "JST-9", 2025, 12, 31, 23, 59, MakeDateTime(2025, 12, 31, 18, 0, 0, 0, DateTimeKind::Utc)},
        // Clocks go forward at 02:00 on 26 March: 03:00 is then 01:00 UTC, not 02:00.
        RefreshCase{"TheNightTheClocksGoForward", "CET-1CEST,M3.5.0,M10.5.0/3", 2023, 3, 25, 3, 10,
                    MakeDateTime(2023, 3, 26, 1, 0, 0, 0, DateTimeKind::Utc)},
        // Clocks go back at 03:00 on 29 October: a refresh at 02:30 summer time waits for 03:00 winter time.
        RefreshCase{"TheNightTheClocksGoBack", "CET-1CEST,M3.5.0,M10.5.0/3", 2023, 10, 29, 2, 30,
                    MakeDateTime(2023, 10, 29, 2, 0, 0, 0, DateTimeKind::Utc)},
        RefreshCase{"TheDayBeforeTheClocksGoBack", "CET-1CEST,M3.5.0,M10.5.0/3", 2023, 10, 28, 3, 10,
                    MakeDateTime(2023, 10, 29, 2, 0, 0, 0, DateTimeKind::Utc)}),
    [](const ::testing::TestParamInfo<RefreshCase>& param) { return std::string(param.param.name); });

TEST_F(Quests, AShortPeriodSetsEachRefreshThatManySecondsLater) {
    // With a period of 300 s the refresh is counted from the moment of the draw instead of being
    // set to 03:00: a draw at 08:00 UTC gives 08:05, and the one made at 08:05 gives 08:10.
    Configure(AllKinds(), 5, 300);
    QuestSystem::Refresh();
    EXPECT_EQ(QuestSystem::RefreshTime(), clock.UtcNow() + std::chrono::minutes(5));
    clock.Advance(std::chrono::minutes(5));
    QuestSystem::Refresh();
    EXPECT_EQ(QuestSystem::RefreshTime(), clock.UtcNow() + std::chrono::minutes(5));
    // Exact equality works because the clock stands still between the two calls.
    EXPECT_EQ(QuestSystem::TimeToNextRefresh(), 300.0f);
}

// The trusted clock with the time server's answer in: a world with the clock component, asked once.
class AnsweredServer : public Quests {
protected:
    // Call it once per test: a second call would save the replacement as the hook to restore.
    void Answer(DateTime serverTime) {
        saved = Game::DateTimeManager::RequestServerTime;
        Game::DateTimeManager::RequestServerTime = [serverTime](std::function<void(const std::string&)> done,
                                                                std::function<void()>) {
            done(Engine::ToRoundTripString(serverTime));
        };
        Engine::GameObject::Create("Clock")->AddComponent<Game::DateTimeManager>();
        world->Step();
        ASSERT_TRUE(Game::DateTimeManager::ServerResponded());
    }
    void TearDown() override {
        Game::DateTimeManager::RequestServerTime = saved;
        // The world goes first, so its clock component is destroyed while the storage and the
        // configuration of the base fixture are still in place. Left to the member's destructor,
        // that would happen after the base TearDown.
        world.reset();
        Quests::TearDown();
    }
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    Game::Hook<void(std::function<void(const std::string&)>, std::function<void()>)> saved;
};

TEST_F(AnsweredServer, BeforeTheServerAnswersOnlyTheFirstSetIsDrawn) {
    int refreshes = 0;
    Engine::Event<>::Handler counted = [&] { ++refreshes; };
    QuestSystem::OnQuestsRefresh.Add(counted);

    QuestSystem::Init();
    EXPECT_EQ(refreshes, 1) << "no set stored: the first is drawn at once";
    ASSERT_EQ(QuestSystem::CurrentQuests().size(), 5u);
    // Copies the shared pointers, so the comparison below holds only if the very same quest
    // objects are still there; a new draw of the same kinds would fail it.
    const auto firstSet = QuestSystem::CurrentQuests();

    clock.Advance(std::chrono::hours(48)); // the device clock says the day is long over
    QuestSystem::CheckRefreshTime();
    // A second Init, as at another start of the game, must not draw either: a set is stored now,
    // and the server has not answered.
    QuestSystem::Init();
    EXPECT_EQ(refreshes, 1) << "the device clock alone moves nothing";
    EXPECT_EQ(QuestSystem::CurrentQuests(), firstSet);

    // The answer carries the advanced time, two days after the first draw, so the refresh is
    // overdue and the next check draws one new set.
    Answer(clock.UtcNow());
    QuestSystem::CheckRefreshTime();
    EXPECT_EQ(refreshes, 2);
    EXPECT_GT(QuestSystem::TimeToNextRefresh(), 0.0f);
    QuestSystem::CheckRefreshTime();
    EXPECT_EQ(refreshes, 2) << "the next set waits for the next 03:00";
    // The handler refers to a local counter, so it has to be removed before the test returns.
    QuestSystem::OnQuestsRefresh.Remove(counted);
}

// ---- the draw ------------------------------------------------------------------------------------------

TEST_F(Quests, TheDrawGivesDifferentKindsAndNoFirstPlacesWhileTheLeagueIsLocked) {
    // One draw could miss the locked kind by luck. If it were eligible, an even draw of 5 out of
    // 12 would contain it about 5 times in 12, so forty seeds make a miss practically impossible.
    for (int seed = 1; seed <= 40; ++seed) {
        Engine::Random::InitState(seed);
        QuestSystem::Refresh();
        std::set<Type> types;
        for (const auto& quest : QuestSystem::CurrentQuests()) {
            types.insert(quest->type);
            EXPECT_EQ(quest->value, 0.0f);
            EXPECT_FALSE(quest->claimed);
        }
        EXPECT_EQ(QuestSystem::CurrentQuests().size(), 5u) << "seed " << seed;
        // Five quests and five distinct kinds together mean that no kind was drawn twice.
        EXPECT_EQ(types.size(), 5u) << "seed " << seed;
        EXPECT_FALSE(types.contains(Type::FirstPlaceTimes)) << "seed " << seed;
    }
}

TEST_F(Quests, FewerEligibleKindsThanTheAmountGiveASmallerSetAndOneWarning) {
    // Four kinds, one of them waiting for the league: three can be drawn for a set of five.
    Configure({{Type::RaceTimes, 3, 10}, {Type::FirstPlaceTimes, 1, 20}, {Type::DriftMeters, 500, 15},
               {Type::BoxOpenTimes, 1, 10}},
              5, 86400);
    // The expected result does not hang on the seed: with three eligible kinds for five places,
    // all three are taken and the warning reports 5 - 3 = 2 short.
    Engine::Random::InitState(7);
    Engine::Testing::LogCapture log;
    QuestSystem::Refresh();
    std::set<Type> types;
    for (const auto& quest : QuestSystem::CurrentQuests()) types.insert(quest->type);
    EXPECT_EQ(types, (std::set<Type>{Type::RaceTimes, Type::DriftMeters, Type::BoxOpenTimes}));
    EXPECT_EQ(QuestSystem::CurrentQuests().size(), 3u);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("2 short"), std::string::npos) << log.Warnings()[0];
}

TEST_F(Quests, KindsWithoutATargetAreLeftOutAtLoad) {
    Engine::Testing::LogCapture log;
    // Both a zero and a negative target drop the entry, with one warning each, and loading goes on
    // to the valid third entry.
    const auto config = Game::DefaultGameConfiguration::Parse(R"({"questSystem": {"amount": 2, "quests": [
        {"type": "RaceTimes", "target": 0, "flags": 10, "window": "Lobby"},
        {"type": "DriftMeters", "target": -5, "flags": 10, "window": "Lobby"},
        {"type": "BoxOpenTimes", "target": 1, "flags": 10, "window": "Shop"}]}})");
    ASSERT_EQ(config->questSystem.quests.size(), 1u);
    EXPECT_EQ(config->questSystem.quests[0].type, Type::BoxOpenTimes);
    EXPECT_EQ(config->questSystem.quests[0].window, Game::InterfaceType::Shop);
    EXPECT_EQ(log.Warnings().size(), 2u);
}

TEST_F(Quests, TheShippedConfigurationHasEveryKindOnceWithItsScreen) {
    const auto config = Game::DefaultGameConfiguration::Load();
    const QuestSystem::Settings& quests = config->questSystem;
    EXPECT_EQ(quests.amount, 5);
    EXPECT_EQ(quests.refreshPeriod, 86400);
    // Twelve entries here and twelve distinct types below prove that each kind appears exactly
    // once. The assertion stops the test before a wrong list is examined further.
    ASSERT_EQ(quests.quests.size(), 12u);
    std::set<Type> types;
    for (const auto& kind : quests.quests) {
        types.insert(kind.type);
        EXPECT_GE(kind.flags, 10);
        EXPECT_LE(kind.flags, 20);
    }
    EXPECT_EQ(types.size(), 12u);
    const auto window = [&](Type type) {
        for (const auto& kind : quests.quests)
            if (kind.type == type) return kind.window;
        // None matches none of the screens expected below, so a kind missing from the list fails
        // its check.
        return Game::InterfaceType::None;
    };
    EXPECT_EQ(window(Type::DriftMeters), Game::InterfaceType::Lobby);
    EXPECT_EQ(window(Type::CarUpgradeTimes), Game::InterfaceType::Cars);
    EXPECT_EQ(window(Type::PartUpgradeTimes), Game::InterfaceType::Modify);
    EXPECT_EQ(window(Type::BoxOpenTimes), Game::InterfaceType::Shop);
    EXPECT_EQ(window(Type::ConsumeCoins), Game::InterfaceType::Modify);
}

// ---- advances outside races ----------------------------------------------------------------------------

TEST_F(Quests, CoinsSpentOnACarUpgradeAdvanceBothQuestsAndAPartUpgradeItsOwn) {
    // Init has to run for the events below to reach the quests; Store then replaces its set with
    // three quests at 0.
    QuestSystem::Init();
    Store({MakeQuest(Type::ConsumeCoins), MakeQuest(Type::CarUpgradeTimes), MakeQuest(Type::PartUpgradeTimes)});
    Game::ShopSystem::GiveCurrency(Game::CurrencyType::Coin, 500, "Debug");
    Game::ShopSystem::GiveCurrency(Game::CurrencyType::Gem, 50, "Debug");
    EXPECT_EQ(First(Type::ConsumeCoins)->value, 0.0f) << "gains count nothing";

    ASSERT_TRUE(Game::ShopSystem::TakeCurrency(Game::CurrencyType::Coin, 150, "Upgrade"));
    Game::CarModel car;
    // A car change counts only with Upgrade as its source, so the Use that follows adds nothing
    // and the quest stays at 1.
    Game::CarSystem::OnCarStatusChange.Invoke(car, -2, Game::CarStatusSource::Upgrade);
    Game::CarSystem::OnCarStatusChange.Invoke(car, 0, Game::CarStatusSource::Use);
    // Spending gems must leave the coin quest at 150; if currencies were mixed, it would read 170.
    ASSERT_TRUE(Game::ShopSystem::TakeCurrency(Game::CurrencyType::Gem, 20, "Upgrade"));
    EXPECT_EQ(First(Type::ConsumeCoins)->value, 150.0f);
    EXPECT_EQ(First(Type::CarUpgradeTimes)->value, 1.0f);
    EXPECT_EQ(First(Type::PartUpgradeTimes)->value, 0.0f);

    Game::CarPart part;
    // Installing a part is a status change too, but only the Upgrade after it counts.
    Game::PartSystem::OnPartStatusChange.Invoke(part, Game::PartStatusSource::Install);
    Game::PartSystem::OnPartStatusChange.Invoke(part, Game::PartStatusSource::Upgrade);
    EXPECT_EQ(First(Type::PartUpgradeTimes)->value, 1.0f);

    const nlohmann::json stored = StoredQuests();
    ASSERT_EQ(stored.size(), 3u);
    // The kind is stored by its number, 11 for ConsumeCoins, so renumbering the enum would change
    // the meaning of sets already saved. The order in the file is the order given to Store.
    EXPECT_EQ(stored[0], (nlohmann::json{{"type", 11}, {"value", 150.0}, {"claimed", false}}));
    EXPECT_EQ(stored[1]["value"], 1.0);
    EXPECT_EQ(stored[2]["value"], 1.0);
}

TEST_F(Quests, AShopBoxAdvancesBoxOpensOnceWhateverItPays) {
    QuestSystem::Init();
    Store({MakeQuest(Type::BoxOpenTimes), MakeQuest(Type::ConsumeCoins)});
    // The target for boxes is raised from 1 to 2. With a target of 1, a box counted twice would be
    // cut back to 1 and go unnoticed.
    Configure({{Type::BoxOpenTimes, 2, 10}, {Type::ConsumeCoins, 1000, 10}}, 5, 86400);
    Game::BoxSystem::GiveBox(Game::BoxType::Normal, Game::BoxSource::Shop);
    EXPECT_EQ(First(Type::BoxOpenTimes)->value, 1.0f);
    EXPECT_EQ(First(Type::ConsumeCoins)->value, 0.0f) << "the box's coins are a gain";
}

TEST_F(Quests, ACompletedQuestStopsAtItsTarget) {
    QuestSystem::Init();
    Store({MakeQuest(Type::ConsumeCoins)});
    int changes = 0;
    Engine::Event<const QuestSystem::Quest&>::Handler counted = [&](const QuestSystem::Quest&) { ++changes; };
    QuestSystem::OnQuestChange.Add(counted);
    Game::ShopSystem::GiveCurrency(Game::CurrencyType::Coin, 5000, "Debug");
    // The target is 1000: the first 800 counts in full, the second is cut from 1600 to 1000, and
    // the third finds the quest complete. That makes two change events for three purchases, and
    // the 5000 coins cover all 2400 spent.
    Game::ShopSystem::TakeCurrency(Game::CurrencyType::Coin, 800, "Upgrade");
    Game::ShopSystem::TakeCurrency(Game::CurrencyType::Coin, 800, "Upgrade");
    Game::ShopSystem::TakeCurrency(Game::CurrencyType::Coin, 800, "Upgrade");
    EXPECT_EQ(First(Type::ConsumeCoins)->value, 1000.0f);
    EXPECT_TRUE(First(Type::ConsumeCoins)->Completed());
    EXPECT_EQ(changes, 2) << "a completed quest takes no more";
    QuestSystem::OnQuestChange.Remove(counted);
}

// ---- claims and the stored set -------------------------------------------------------------------------

TEST_F(Quests, AClaimPaysItsFlagsOnceAndIsStored) {
    Configure({{Type::RaceTimes, 3, 10}, {Type::DriftMeters, 500, 15}}, 2, 86400);
    // Init is not needed here: the claim is made on the quest itself, not through an event. The
    // race quest starts at its target of 3, and the drift quest stays unfinished beside it.
    Store({MakeQuest(Type::RaceTimes, 3.0f), MakeQuest(Type::DriftMeters, 100.0f)});
    const auto quest = First(Type::RaceTimes);
    ASSERT_TRUE(quest->Completed());
    quest->GiveReward(1);
    EXPECT_EQ(Game::BattlePass::Flags() - flagsBefore, 10);
    // Once the quest is claimed, further calls pay nothing, whatever argument they are given.
    quest->GiveReward(1);
    quest->GiveReward(2);
    EXPECT_EQ(Game::BattlePass::Flags() - flagsBefore, 10) << "a quest pays its flags once";
    EXPECT_TRUE(quest->claimed);
    // A claimed quest still reports its full value and progress, so claiming does not reset it.
    EXPECT_EQ(quest->Value(), 3.0f);
    EXPECT_EQ(quest->Progress(), 1.0f);
    EXPECT_EQ(StoredQuests()[0]["claimed"], true);
}

TEST_F(Quests, TheSortedListPutsOpenQuestsByProgressFirstAndClaimedOnesLast) {
    // Open quests are ordered by their share of the target, not by raw value: nitro at 15 of 20 is
    // 0.75 and comes before drift at 100 of 500, which is 0.2, although 100 is the larger number.
    Store({MakeQuest(Type::RaceTimes, 3.0f, true), MakeQuest(Type::DriftMeters, 100.0f),
           MakeQuest(Type::NitroDuration, 15.0f), MakeQuest(Type::BoxOpenTimes, 1.0f, true),
           MakeQuest(Type::ConsumeCoins, 0.0f)});
    std::vector<Type> order;
    for (const auto& quest : QuestSystem::GetSortedQuests()) order.push_back(quest->type);
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(std::vector<Type>(order.begin(), order.begin() + 3),
              (std::vector<Type>{Type::NitroDuration, Type::DriftMeters, Type::ConsumeCoins}));
    // Compared as a set, because the order of the claimed quests among themselves is left open.
    EXPECT_EQ(std::set<Type>(order.begin() + 3, order.end()), (std::set<Type>{Type::RaceTimes, Type::BoxOpenTimes}));
}

TEST_F(Quests, AStoredQuestOfAKindNoLongerConfiguredIsKeptSkippedAndReplacedByTheNextSet) {
    // Written by an older game: a kind this configuration does not have.
    Configure({{Type::ConsumeCoins, 1000, 10}, {Type::BoxOpenTimes, 1, 10}}, 2, 86400);
    // Here Store comes before Init, the reverse of the other tests, because the point is what Init
    // does with a set that is already stored.
    Store({MakeQuest(Type::CarUpgradeTimes, 20.0f), MakeQuest(Type::ConsumeCoins)});
    QuestSystem::Init();
    ASSERT_EQ(QuestSystem::CurrentQuests().size(), 2u) << "a stored set is kept";
    Game::CarModel car;
    Game::CarSystem::OnCarStatusChange.Invoke(car, -1, Game::CarStatusSource::Upgrade);
    const auto orphan = QuestSystem::CurrentQuests().front();
    EXPECT_EQ(orphan->value, 20.0f) << "no configuration: no advance";
    // With no configuration there is no target to reach, so even a value of 20 is neither complete
    // nor any progress. The text key still works, since it is built from the kind's number, 8.
    EXPECT_FALSE(orphan->Completed());
    EXPECT_EQ(orphan->Progress(), 0.0f);
    EXPECT_EQ(orphan->LocaleStringKey(), "QUEST_8");

    QuestSystem::Refresh();
    // A new draw takes its kinds from the active configuration, so the quest without one is gone
    // after it.
    for (const auto& quest : QuestSystem::CurrentQuests()) EXPECT_NE(quest->Config(), nullptr);
}

TEST_F(Quests, TheSetAndItsRefreshTimeSurviveARestart) {
    QuestSystem::Init();
    Store({MakeQuest(Type::BoxOpenTimes)});
    // Raising the event directly advances the quest to 1 without paying out a box, so there is a
    // changed value to find again after the restart.
    Game::BoxSystem::OnBoxOpen.Invoke(Game::BoxType::Normal, "Shop");
    // Read before Restart, so that the time loaded from storage is compared with the one in use
    // before it.
    const DateTime refresh = QuestSystem::RefreshTime();
    Restart();
    ASSERT_EQ(QuestSystem::CurrentQuests().size(), 1u);
    EXPECT_EQ(QuestSystem::CurrentQuests()[0]->type, Type::BoxOpenTimes);
    EXPECT_EQ(QuestSystem::CurrentQuests()[0]->value, 1.0f);
    EXPECT_EQ(QuestSystem::RefreshTime(), refresh);
}

} // namespace
