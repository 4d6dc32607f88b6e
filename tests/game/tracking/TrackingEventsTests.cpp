/*
 * Raises the game's static events and checks what the tracking component sends for them. A handler
 * of the component fills a parameter map from the event's arguments and from the static game
 * systems, then passes it to the wrapper, which appends the common properties and queues a record.
 * Tests therefore look in two places: the SDK's pending records for the event name and the
 * component's Parameters for the typed values. A table covers events with fixed expectations,
 * single tests cover missing sources, rounding and destruction, and a second fixture loads real
 * races through the game manager. Because the systems are static, their values must be set before
 * an event is raised and reset after the test.
 */
#include "game/tracking/TrackingEvents.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/io/Directories.h"
#include "game/flow/GameManager.h"
#include "game/core/RaceFlowTestSupport.h"
#include "game/racing/RaceTimeManager.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/debug/FPSCounter.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PartSystem.h"
#include "game/menus/UIManager.h"
#include "game/online/EncryptedClient.h"
#include "game/online/MatchSystem.h"
#include "game/progression/BattlePass.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/LevelSystem.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/tracking/KTAnalytics.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"
#include "game/PlayerCarTestAccess.h"
#include "sdk/common/StandInSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TrackingTests {
namespace {

using Engine::Testing::LogCapture;
using Properties = Sdk::Analytics::Properties;
using Tamsol::KTA::KTAnalytics;
using namespace Game;

// A licence level of that id and chapter whose state holds those attempts and failures.
std::shared_ptr<LevelSystem::Level> TestLevel(int id, int chapter, int attempts, int failures) {
    auto level = std::make_shared<LevelSystem::Level>();
    level->id = id;
    level->chapter = chapter;
    level->State().attempts = attempts;
    level->State().failures = failures;
    return level;
}

// The order counts, because WithoutCommon compares the end of the sent map with this list as a
// whole.
const std::vector<std::string> CommonNames = {"installed_days", "event_time_utc", "event_time_beijing", "guid"};

// The parameters of the last event sent, the common properties checked and taken off the end.
Properties WithoutCommon(const Properties& sent) {
    Properties own;
    std::vector<std::string> tail;
    std::size_t index = 0;
    for (const auto& [name, value] : sent) {
        // With six entries, indices 0 and 1 are the event's own and 2 to 5 form the tail. Adding
        // on the left instead of subtracting on the right avoids unsigned wrap-around when fewer
        // than four entries were sent; then everything lands in the tail and the check below
        // fails.
        if (index++ + CommonNames.size() < sent.size())
            own.Set(name, value);
        else
            tail.push_back(name);
    }
    // This is a non-fatal check, so the event's own parameters are still returned and the caller
    // can report them as well.
    EXPECT_EQ(tail, CommonNames) << "the four common properties come last";
    return own;
}

std::string Describe(const Properties& properties) {
    std::string text;
    // The number in brackets is the index of the variant alternative. It tells apart values that
    // print alike but have different types, for example a signed and an unsigned 0.
    for (const auto& [name, value] : properties)
        text += name + "=" + Sdk::Analytics::ToJson(value).dump() + "(" + std::to_string(value.index()) + ") ";
    return text;
}

std::int32_t GamingDays() {
    using Days = std::chrono::duration<std::int64_t, std::ratio<86400>>;
    // The cast to a duration of 86400 seconds drops the fraction, so 47 hours count as 1 day.
    return static_cast<std::int32_t>(std::chrono::duration_cast<Days>(GameManager::TimeSinceFirstLaunch()).count());
}

// The game's events on a real storage file, with the wrapper and the analytics component in the scene.
class GameEvents : public StorageTesting::StorageFile {
protected:
    // Static analytics state and settings are prepared before the world exists, so that the
    // components find them when they start.
    void SetUp() override {
        StorageFile::SetUp();
        _previousRoot = Engine::Directories::Root();
        // Keeps what the analytics stores inside this test's own folder instead of the root used
        // before.
        Engine::Directories::SetRoot(folder / "data");
        KTAnalytics::ResetState();
        Sdk::StandInSettings::Load(R"({"productAnalytics": {"receiverUrl": "http://127.0.0.1:9/kept"}})");
        world = std::make_unique<Engine::Testing::TestWorld>();
        Engine::GameObject* object = Engine::GameObject::Create("Analytics");
        // The object stays inactive while its components are added, so that the log switch and the
        // app id are set before activation brings the components to life.
        object->SetActive(false);
        object->AddComponent<KTAnalytics>()->enableLog = false;
        events = object->AddComponent<Tracking::TrackingEvents>();
        events->androidAppId = "test-app";
        object->SetActive(true);
        // After this step the wrapper must have its SDK, because Sent and the tests dereference it
        // without a check.
        world->Step();
    }
    void TearDown() override {
        // The world goes first, so the component is gone before the resets below change the
        // systems it listens to and cannot send events for them.
        world.reset();
        // These values are static and would leak into the next test. Many table rows rely on the
        // reset state, such as experience level 0, no open popup, no current match and a nitro
        // count of 0.
        UIManager::SetCurrentPopup(PopupType::None);
        ShopSystem::SetCurrency(CurrencyType::Gem, 0);
        ExpSystem::SetCurrentId(0);
        CarSystem::SetCars({}, 0);
        DefaultGameConfiguration::SetActive(nullptr);
        LevelSystem::SetCurrentLevel(nullptr);
        LevelSystem::SetSummaryData(nullptr);
        ChapterSystem::SetCurrentChapter(nullptr);
        ChapterSystem::SetSummaryData(nullptr);
        MatchSystem::SetCurrentMatch(nullptr);
        MatchSystem::SetSummaryData(nullptr);
        // A leftover estimate could be found by a later match and replace the -1 expected when
        // none is known.
        RaceTimeManager::EstimatedTimes().clear();
        NitroManager::UseCount = 0;
        KTAnalytics::ResetState();
        Sdk::StandInSettings::Reset();
        // The root is put back before the base fixture, whose folder it points into, is torn down.
        Engine::Directories::SetRoot(_previousRoot);
        StorageFile::TearDown();
    }

    // Counts every waiting record, whatever its type, so a stray user property update would also
    // be noticed. It needs an initialized wrapper.
    std::size_t Sent() const { return KTAnalytics::Sdk()->Pending().size(); }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    // Not owned: the component belongs to its object in the world, so the pointer is valid only
    // until that object is destroyed or the world is reset.
    Tracking::TrackingEvents* events = nullptr;
    std::string _previousRoot;
};

struct EventCase {
    const char* name;
    // A function and not a finished action, because the table is built before SetUp has run. The
    // body executes inside the test, when the world and the component exist.
    std::function<void()> raise;
    const char* event;                   // null: nothing is sent
    // Called after the event was raised, so values that depend on the clock, such as the gaming
    // days, are worked out at that moment. It may be null when no event is expected, since the
    // test returns before using it.
    std::function<Properties()> expected; // in order, without the common properties
};

// Adds the table parameter to a fixture that already has the test base class.
class GameEvent : public GameEvents, public ::testing::WithParamInterface<EventCase> {};

TEST_P(GameEvent, IsSentWithItsParametersInOrder) {
    const EventCase& c = GetParam();
    // Counting from here leaves out the records that the start of the wrapper queued.
    const std::size_t before = Sent();
    c.raise();
    if (!c.event) {
        EXPECT_EQ(Sent(), before) << "nothing is sent";
        return;
    }
    // Exactly one new record is allowed, so a preparation step inside raise that sends an event of
    // its own makes the case fail here.
    ASSERT_EQ(Sent(), before + 1);
    EXPECT_EQ(KTAnalytics::Sdk()->Pending().back()["#event_name"], c.event);
    // The component keeps the map it sent last, and the wrapper has written the common properties
    // into that same map, so they are taken off before the comparison.
    const Properties own = WithoutCommon(events->Parameters());
    const Properties expected = c.expected();
    EXPECT_EQ(own, expected) << "sent:     " << Describe(own) << "\nexpected: " << Describe(expected);
}

// A catalogue of a sports car whose potential is 250 at any stars, a road car and a rare melee part.
void UseTestCatalogue() {
    auto config = std::make_shared<DefaultGameConfiguration>();
    CarConfig sports;
    sports.id = 12;
    sports.type = CarType::Sports;
    sports.rarity = CarRarity::Epic;
    // Basic and top performance are equal, so the stars of a car do not change its potential and
    // the rows can expect one fixed number.
    sports.basicPerf = sports.topPerf = CarPerf{0.5f, 150, 25, 25};
    sports.bpCosts = {10, 20, 40, 80, 160};
    CarConfig road;
    road.id = 13;
    config->carSystem.cars = {sports, road};
    PartConfig melee;
    melee.id = 40;
    melee.type = PartType::Melee;
    melee.rarity = PartRarity::Rare;
    // The position in this list is the stage: 150 experience reaches the third threshold, index 2,
    // and stays below 300, so the part made by TestPart is at stage 2.
    melee.stageExps = {0, 50, 150, 300};
    config->partSystem.parts = {melee};
    // The catalogue is static and replaces the active one; TearDown removes it again.
    DefaultGameConfiguration::SetActive(config);
}

// Installs the catalogue, then makes car 12 the current one. The returned pointer is the same
// model that the car system holds, so a case can pass it to an event directly.
std::shared_ptr<CarModel> TestCar() {
    UseTestCatalogue();
    auto car = std::make_shared<CarModel>();
    car->configId = 12;
    car->stars = 3;
    car->bpAmount = 40;
    car->unlocked = true;
    auto locked = std::make_shared<CarModel>();
    // This second car is left locked. Car events are expected to report a total of 1, so they
    // count unlocked cars and not the length of the list.
    locked->configId = 13;
    CarSystem::SetCars({car, locked}, 12);
    return car;
}

// A rare melee part at stage 2.
CarPart TestPart() {
    // Installs a fresh catalogue with the same contents, so calling it after TestCar leaves the
    // selected car valid.
    UseTestCatalogue();
    CarPart part;
    part.configId = 40;
    part.exp = 150;
    return part;
}

// The interface that the rows expect while no case has set another one.
const std::string MainMenu = "main_menu";

// Each row gives the test name, the action, the expected event name and the expected parameters.
// Numbers are written with their exact types because the properties hold variants: race_count is
// unsigned, code has 64 bits, and an equal number of another type would not match.
INSTANTIATE_TEST_SUITE_P(
    , GameEvent,
    ::testing::Values(
        EventCase{"InterfaceShow", [] { UIManager::OnInterfaceShow.Invoke(InterfaceType::RaceSummary); },
                  "interface_show", [] { return Properties{{"interface", std::string("race_summary")}}; }},
        EventCase{"AnUnnamedInterfaceGoesAsDigits",
                  [] { UIManager::OnInterfaceShow.Invoke(static_cast<InterfaceType>(42)); }, "interface_show",
                  [] { return Properties{{"interface", std::string("42")}}; }},
        EventCase{"PopupShow", [] { UIManager::SetCurrentPopup(PopupType::LevelUp); }, "popup_show",
                  [] { return Properties{{"interface", MainMenu}, {"name", std::string("level_up")}}; }},
        EventCase{"APopupChangeToNoneSendsNothing", [] { UIManager::OnPopupChange.Invoke(PopupType::None); },
                  nullptr, nullptr},
        EventCase{"ElementClick", [] { UIManager::ReportElementClick("Car", "", "12"); }, "element_click",
                  [] {
                      // An empty category is still sent as an empty text and a closed popup as
                      // "none", so the set of parameters stays the same for every click.
                      return Properties{{"interface", MainMenu},
                                        {"popup", std::string("none")},
                                        {"label", std::string("car")},
                                        {"category", std::string()},
                                        {"value", std::string("12")}};
                  }},
        EventCase{"TutorialStatus", [] { TutorialSystem::SetTutorialStatus(TutorialStep::FirstRace, "play_end"); },
                  "ftux_change",
                  [] {
                      return Properties{{"interface", MainMenu},
                                        {"step", std::string("first_race")},
                                        {"status", std::string("play_end")}};
                  }},
        EventCase{"BoxOpen",
                  [] {
                      // The event carries only the box type and the source. The level is read from
                      // the experience system while the event is handled, so it has to be set
                      // first.
                      ExpSystem::SetCurrentId(4);
                      BoxSystem::OnBoxOpen.Invoke(BoxType::Epic, "LevelUp");
                  },
                  "box_open",
                  [] {
                      // Enum names and free texts alike arrive in lower snake case: "LevelUp"
                      // becomes "level_up".
                      return Properties{{"interface", MainMenu},
                                        {"exp_level", std::int32_t{4}},
                                        {"source", std::string("level_up")},
                                        {"type", std::string("epic")}};
                  }},
        EventCase{"Purchase",
                  [] {
                      ShopSystem::ShopItem item;
                      item.id = "GemPack1";
                      item.type = ShopSystem::ItemType::Gems;
                      item.payment1 = ShopSystem::PaymentType::Iap;
                      // Called once the payment kind is assigned; the row expects the item to
                      // report "iap".
                      item.UpdatePayment();
                      ShopSystem::OnPurchaseStatusChange.Invoke(item, "success");
                  },
                  "purchase",
                  [] {
                      // The naming rule puts an underscore before the inner capital and before the
                      // digit, which turns "GemPack1" into "gem_pack_1".
                      return Properties{{"interface", MainMenu},
                                        {"name", std::string("gem_pack_1")},
                                        {"type", std::string("gems")},
                                        {"payment", std::string("iap")},
                                        {"status", std::string("success")}};
                  }},
        EventCase{"SpendingGems",
                  [] {
                      // This is the balance after the purchase. The event sends it unchanged as
                      // the total: 70, not 70 - 50 = 20.
                      ShopSystem::SetCurrency(CurrencyType::Gem, 70);
                      ShopSystem::OnCurrencyChange.Invoke(CurrencyType::Gem, "Shop", -50);
                  },
                  "currency_change",
                  [] {
                      return Properties{{"interface", MainMenu},         {"exp_level", std::int32_t{0}},
                                        {"type", std::string("gem")},    {"source", std::string("shop")},
                                        {"amount", std::int32_t{-50}}, {"total", std::int32_t{70}}};
                  }},
        EventCase{"CarChange",
                  [] { CarSystem::OnCarStatusChange.Invoke(*TestCar(), 10, CarStatusSource::Upgrade); }, "car_change",
                  [] {
                      // bp_amount is the 10 passed with the event, while bp_total is the 40 held
                      // by the car. The total of 1 leaves out the locked second car.
                      return Properties{{"interface", MainMenu},
                                        {"exp_level", std::int32_t{0}},
                                        {"gaming_days", GamingDays()},
                                        {"race_count", std::uint32_t{0}},
                                        {"car_id", std::int32_t{12}},
                                        {"type", std::string("sports")},
                                        {"rarity", std::string("epic")},
                                        {"stars", std::int32_t{3}},
                                        {"potential", std::int32_t{250}},
                                        {"bp_amount", std::int32_t{10}},
                                        {"bp_total", std::int32_t{40}},
                                        {"total", std::int32_t{1}},
                                        {"source", std::string("upgrade")}};
                  }},
        EventCase{"PartChange",
                  [] {
                      // Gives the event a current car: car_id is 12 although the part event itself
                      // names no car.
                      TestCar();
                      PartSystem::OnPartStatusChange.Invoke(TestPart(), PartStatusSource::Install);
                  },
                  "part_change",
                  [] {
                      return Properties{{"interface", MainMenu},        {"exp_level", std::int32_t{0}},
                                        {"gaming_days", GamingDays()},  {"race_count", std::uint32_t{0}},
                                        {"car_id", std::int32_t{12}},   {"type", std::string("melee")},
                                        {"rarity", std::string("rare")}, {"stage", std::int32_t{2}},
                                        {"source", std::string("install")}};
                  }},
        EventCase{"ExpLevelChange", [] { ExpSystem::OnLevelChange.Invoke(); }, "exp_level_change",
                  [] {
                      // The event has no arguments, so all four parameters come from the static
                      // systems.
                      return Properties{{"interface", MainMenu},
                                        {"exp_level", std::int32_t{0}},
                                        {"gaming_days", GamingDays()},
                                        {"race_count", std::uint32_t{0}}};
                  }},
        EventCase{"AQuestClaimedBeforeItsTargetIsClaimed",
                  [] { QuestSystem::OnQuestChange.Invoke({QuestSystem::Type::ConsumeCoins, true, 1}); },
                  "quest_change",
                  [] {
                      // The claimed flag decides the status, even though the count passed with it
                      // is only 1.
                      return Properties{{"interface", MainMenu},
                                        {"exp_level", std::int32_t{0}},
                                        {"gaming_days", GamingDays()},
                                        {"race_count", std::uint32_t{0}},
                                        {"type", std::string("consume_coins")},
                                        {"status", std::string("claimed")}};
                  }},
        EventCase{"BattlePassChange",
                  [] {
                      // Level 5 of six, in the season that ends in February 2022.
                      auto config = std::make_shared<DefaultGameConfiguration>();
                      // The thresholds are 0, 10, 20, 30, 40 and 50 flags for the levels 0 to 5.
                      for (int id = 0; id < 6; ++id) config->battlePass.rewards.push_back({.id = id, .minFlags = 10 * id});
                      DefaultGameConfiguration::SetActive(config);
                      BattlePass::SetRefreshTime(Engine::MakeDateTime(2022, 2, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc));
                      // 45 flags are level 4, and the 5 added next reach 50, the threshold of
                      // level 5. Only the addition may send an event, since the test allows a
                      // single new record.
                      BattlePass::SetFlags(45);
                      BattlePass::AddFlags(5);
                  },
                  "battle_pass_change",
                  [] {
                      // The season is expected to be 2, the month of the refresh time set above.
                      return Properties{{"interface", MainMenu},        {"exp_level", std::int32_t{0}},
                                        {"gaming_days", GamingDays()},  {"race_count", std::uint32_t{0}},
                                        {"level", std::int32_t{5}},     {"season", std::int32_t{2}}};
                  }},
        EventCase{"LevelEnd",
                  [] {
                      TestCar();
                      // Level 7 of chapter 2 with 3 attempts and 1 failure; these come back as
                      // chapter, level, attempts and failures.
                      LevelSystem::SetCurrentLevel(TestLevel(7, 2, 3, 1));
                      auto summary = std::make_shared<LevelSystem::Summary>();
                      summary->result = GameResult::Win;
                      summary->stars = 3;
                      summary->goalValues = {1.5f, 2.0f, 0.0f};
                      LevelSystem::SetSummaryData(summary);
                      // The nitro count is a static counter and not part of the summary, so it is
                      // set separately.
                      NitroManager::UseCount = 4;
                      LevelSystem::OnLevelEnd.Invoke();
                  },
                  "level_end",
                  [] {
                      // Stars describe the car, while rating comes from the summary. The scene has
                      // no player car and no frame-rate counter, so the crash count and both frame
                      // rates go out as 0, and without a current match the mode is "none".
                      return Properties{{"exp_level", std::int32_t{0}},   {"race_count", std::uint32_t{0}},
                                        {"chapter", std::int32_t{2}},     {"level", std::int32_t{7}},
                                        {"mode", std::string("none")},    {"map", std::int32_t{0}},
                                        {"track", std::int32_t{0}},       {"car_id", std::int32_t{12}},
                                        {"type", std::string("sports")},  {"stars", std::int32_t{3}},
                                        {"result", std::string("win")},   {"win", true},
                                        {"duration", 0.0f},               {"crash_times", std::int32_t{0}},
                                        {"nitro_times", std::int32_t{4}}, {"goal_1", 1.5f},
                                        {"goal_2", 2.0f},                 {"goal_3", 0.0f},
                                        {"rating", std::int32_t{3}},      {"attempts", std::int32_t{3}},
                                        {"failures", std::int32_t{1}},    {"min_fps", std::int32_t{0}},
                                        {"avg_fps", std::int32_t{0}}};
                  }},
        EventCase{"MatchEndWithoutAKnownEstimate",
                  [] {
                      TestCar();
                      // The result, the ranking of 3 and the duration of 61.25 reappear in the
                      // event; the last value, 2, has no parameter.
                      MatchSystem::SetSummaryData(std::make_shared<MatchSummaryData>(
                          MatchSummaryData{GameResult::Lose, 3, 61.25f, 2}));
                      MatchSystem::OnMatchEnd.Invoke();
                  },
                  "match_end",
                  [] {
                      // An unknown estimate is sent as -1 and not as 0, so it cannot be taken for
                      // a real time.
                      return Properties{{"exp_level", std::int32_t{0}},   {"race_count", std::uint32_t{0}},
                                        {"mode", std::string("none")},    {"map", std::int32_t{0}},
                                        {"track", std::int32_t{0}},       {"type", std::string("sports")},
                                        {"stars", std::int32_t{3}},       {"potential", std::int32_t{250}},
                                        {"duration", 61.25f},             {"estimated_time", -1.0f},
                                        {"crash_times", std::int32_t{0}}, {"nitro_times", std::int32_t{0}},
                                        {"result", std::string("lose")},  {"win", false},
                                        {"ranking", std::int32_t{3}},     {"min_fps", std::int32_t{0}},
                                        {"avg_fps", std::int32_t{0}}};
                  }},
        EventCase{"RequestFinishSendsTheAddressWithoutItsQueryThroughTheTextRule",
                  [] {
                      // Passes the address both with and without its query; only the one without
                      // may appear in the event.
                      EncryptedClient::OnRequestFinish.Invoke(
                          {"POST", "/users/1?x=2", "/users/1", 200, 0.25f, 2, EncryptedClient::RequestResult::Success});
                  },
                  "request_finish",
                  [] {
                      // The path goes through the same naming rule as other texts. The digit
                      // follows a slash, which is not a digit, so "/users/1" turns into
                      // "/users/_1".
                      return Properties{{"method", std::string("post")},   {"name", std::string("/users/_1")},
                                        {"code", std::int64_t{200}},       {"result", std::string("success")},
                                        {"duration", 0.25f},               {"attempts", std::int32_t{2}}};
                  }}),
    [](const ::testing::TestParamInfo<EventCase>& param) { return std::string(param.param.name); });

TEST_F(GameEvents, ARaceEndWithoutFrameRateStatisticsSendsZeroForBothWithOneWarning) {
    // Supplies the crash count and the hit points, so that the frame-rate statistics are the only
    // source left missing.
    PlayerCar* car = Engine::GameObject::Create("Car")->AddComponent<PlayerCar>();
    car->SetCrashesCount(2);
    PlayerCarTestAccess::SetHp(*car, 100.0f, 100);
    auto chapter = std::make_shared<ChapterSystem::Chapter>();
    chapter->id = 4;
    chapter->_state = std::make_shared<ChapterSystem::ChapterState>();
    chapter->_state->attempts = 2;
    chapter->_state->failures = 1;
    ChapterSystem::SetCurrentChapter(chapter);
    auto summary = std::make_shared<ChapterSystem::Summary>();
    summary->result = GameResult::Win;
    summary->reachedStages = 3;
    ChapterSystem::SetSummaryData(summary);
    // Starts after the scene is built, so the exact comparison below sees only warnings raised by
    // the chapter's end.
    LogCapture log;
    ChapterSystem::OnChapterEnd.Invoke();
    const Properties& sent = events->Parameters();
    EXPECT_EQ(std::get<std::int32_t>(*sent.Find("min_fps")), 0);
    EXPECT_EQ(std::get<std::int32_t>(*sent.Find("avg_fps")), 0);
    EXPECT_EQ(std::get<std::int32_t>(*sent.Find("crash_times")), 2);
    EXPECT_EQ(std::get<float>(*sent.Find("hp")), 100.0f);
    EXPECT_EQ(std::get<std::int32_t>(*sent.Find("stages")), 3);
    EXPECT_EQ(std::get<std::int32_t>(*sent.Find("chapter")), 4);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{
                                  "Tracking: chapter_end without the frame-rate statistics; its values are sent as 0"});
    EXPECT_EQ(KTAnalytics::Sdk()->Pending().back()["#event_name"], "chapter_end");
}

TEST_F(GameEvents, ARaceEndWithNothingToReadStillSendsWithOneWarningPerMissingSource) {
    // Nothing is created here, neither objects nor summaries. Each missing source must give one
    // warning, not one per parameter, and must not stop the event.
    LogCapture log;
    ChapterSystem::OnChapterEnd.Invoke();
    EXPECT_EQ(log.Warnings().size(), 4u) << "player car, statistics, chapter and summary";
    EXPECT_EQ(KTAnalytics::Sdk()->Pending().back()["#event_name"], "chapter_end");
    // A missing summary leaves the result as an empty text and win as false, so both parameters
    // are still present and can be read without a null check.
    EXPECT_EQ(std::get<std::string>(*events->Parameters().Find("result")), "");
    EXPECT_FALSE(std::get<bool>(*events->Parameters().Find("win")));
}

TEST_F(GameEvents, TheFrameRateStatisticsRoundHalvesToEven) {
    auto* fps = Engine::GameObject::Create("FPS")->AddComponent<FPSCounter>();
    // Switched off so that only the samples added by hand count.
    fps->SetEnabled(false);
    for (float sample : {50.0f, 59.0f}) fps->AddSample(sample);
    Engine::GameObject::Create("Car")->AddComponent<PlayerCar>();
    MatchSystem::OnMatchEnd.Invoke();
    EXPECT_EQ(std::get<std::int32_t>(*events->Parameters().Find("min_fps")), 50);
    // The mean of 50 and 59 is 54.5. Rounding to even gives 54, where rounding halves up would
    // give 55.
    EXPECT_EQ(std::get<std::int32_t>(*events->Parameters().Find("avg_fps")), 54) << "54.5 rounds to 54";
    fps->AddSample(62.0f);
    MatchSystem::OnMatchEnd.Invoke();
    // With the third sample the mean is 171 / 3 = 57 exactly, which shows that the average runs
    // over all samples and is read anew for each event.
    EXPECT_EQ(std::get<std::int32_t>(*events->Parameters().Find("avg_fps")), 57);
}

TEST_F(GameEvents, AMatchEndCarriesTheStoredEstimateOfItsMatch) {
    auto match = std::make_shared<Match>();
    match->mode = GameMode::Qualifying;
    match->map = 2;
    match->track = 1;
    MatchSystem::SetCurrentMatch(match);
    // Stored under the key computed from this very match. The match is also the current one, so
    // the handler can arrive at the same key and find 42.5 instead of falling back to -1.
    RaceTimeManager::EstimatedTimes()[RaceTimeManager::GetTimeKey(*match)] = 42.5f;
    MatchSystem::OnMatchEnd.Invoke();
    EXPECT_EQ(std::get<float>(*events->Parameters().Find("estimated_time")), 42.5f);
}

TEST_F(GameEvents, AClickReportsTheOpenPopup) {
    // Opening the popup sends an event of its own, so the checks below look at the last record and
    // do not count new ones.
    UIManager::SetCurrentPopup(PopupType::Story);
    UIManager::ReportElementClick("sound", "", "on");
    const Properties own = WithoutCommon(events->Parameters());
    EXPECT_EQ(KTAnalytics::Sdk()->Pending().back()["#event_name"], "element_click");
    EXPECT_EQ(own, (Properties{{"interface", MainMenu},
                               {"popup", std::string("story")},
                               {"label", std::string("sound")},
                               {"category", std::string()},
                               {"value", std::string("on")}}))
        << Describe(own);
}

TEST_F(GameEvents, ADestroyedComponentSendsNothingMore) {
    const std::size_t before = Sent();
    Engine::Object::Destroy(events->gameObject());
    // The step lets the destruction take effect before the events are raised.
    world->Step();
    // Two unrelated sources are raised, because a handler left registered on either would run on a
    // destroyed component.
    ExpSystem::OnLevelChange.Invoke();
    EncryptedClient::OnRequestFinish.Invoke({});
    EXPECT_EQ(Sent(), before);
}

// ----- race loading, through the game manager

class RaceLoad : public RaceFlowTesting::RaceFlow {
protected:
    // The analytics root, state and settings are in place before the game is created, and the
    // component is added before the capturing handler, whose position in the handler order
    // matters.
    void SetUp() override {
        RaceFlow::SetUp();
        _previousRoot = Engine::Directories::Root();
        Engine::Directories::SetRoot(folder / "data");
        KTAnalytics::ResetState();
        Sdk::StandInSettings::Load(R"({"productAnalytics": {"receiverUrl": "http://127.0.0.1:9/kept"}})");
        CreateGame();
        Engine::GameObject* object = Engine::GameObject::Create("Analytics");
        object->SetActive(false);
        object->AddComponent<KTAnalytics>()->enableLog = false;
        events = object->AddComponent<Tracking::TrackingEvents>();
        object->SetActive(true);
        world->Step();
        // Runs after the analytics component's handler: what it sent for the load.
        _capture = GameManager::OnGameLoaded += [this] { loaded = events->Parameters(); };
    }
    void TearDown() override {
        // Removed first, because the handler holds a pointer to this fixture and the event is
        // static: left in place, it would be called for later loads after the fixture is gone.
        GameManager::OnGameLoaded -= _capture;
        LevelSystem::SetCurrentLevel(nullptr);
        // The base fixture, which holds the world, ends before the wrapper's state and settings
        // are reset.
        RaceFlow::TearDown();
        KTAnalytics::ResetState();
        Sdk::StandInSettings::Reset();
        Engine::Directories::SetRoot(_previousRoot);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Only records of type "track" are listed, so user property updates are not mistaken for
        // events.
        for (const auto& record : KTAnalytics::Sdk()->Pending())
            if (record["#type"] == "track") names.push_back(record["#event_name"]);
        return names;
    }
    Tracking::TrackingEvents* events = nullptr;
    // A copy taken at the moment of loading. The component's own map is refilled by the next
    // event, which may come before the test looks.
    Properties loaded;
    Engine::Event<>::Handler _capture;
    std::string _previousRoot;
};

TEST_F(RaceLoad, ALicenceRaceSendsItsLevelBesideModeMapTrackAndLoadingTime) {
    // The level must be current before the race starts, because the event reads it when loading
    // finishes.
    LevelSystem::SetCurrentLevel(TestLevel(9, 1, 0, 0));
    // The test map is map 0 with one track.
    manager->StartRace(GameMode::License, GameRule::Standard, 0, 0);
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    const Properties own = WithoutCommon(loaded);
    // The duration is compared with the manager's own loading time, which differs from run to run,
    // so no fixed number could stand here.
    EXPECT_EQ(own, (Properties{{"mode", std::string("license")},
                               {"map", std::int32_t{0}},
                               {"track", std::int32_t{0}},
                               {"level", std::int32_t{9}},
                               {"duration", GameManager::LoadingTime()}}))
        << Describe(own);
}

TEST_F(RaceLoad, AnotherModeSendsFourParametersAndAReplaySendsNothing) {
    manager->StartRace(GameMode::Chapter, GameRule::Standard, 0, 3);
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    // Mode, map, track and loading time; the level is sent only for a licence race.
    EXPECT_EQ(WithoutCommon(loaded).size(), 4u) << Describe(loaded);
    // Reads the pending records afresh at each call, so the same check works before and after the
    // replay.
    const auto loads = [this] {
        const auto names = Names();
        return std::count(names.begin(), names.end(), "game_load");
    };
    EXPECT_EQ(loads(), 1);
    // Raising the loaded event by hand with playback on reaches the same handler without loading a
    // second race. The count must stay at 1, the record of the real load.
    PlaybackSystem::SetPlayback(true);
    GameManager::OnGameLoaded.Invoke();
    EXPECT_EQ(loads(), 1);
}

} // namespace
} // namespace TrackingTests
