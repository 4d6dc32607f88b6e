// The menu's badges over a real storage file, in a menu of a UI manager, a main menu with five pages
// (Shop, Modify, Lobby, League, Settings) and a highlighter: which game events and screens turn each
// flag on and off, what is written and when, what a badge shows at start and when it turns on, and a
// highlight target that is gone.
#include "engine/ui/UITestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/PreferenceStore.h"
#include "game/core/helpers/ContentSlider.h"
#include "game/core/helpers/ContentSliderItem.h"
#include "game/core/storage/PlayerPrefsStorageProvider.h"
#include "game/core/storage/Storage.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/garage/CarSystem.h"
#include "game/garage/GarageTestSupport.h"
#include "game/garage/PartSystem.h"
#include "game/menus/BadgeManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/UIManager.h"
#include "game/progression/League.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/race/story/Highlighter.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Game::BadgeManager;
using Game::CurrencySource;
using Game::CurrencyType;
using Game::InterfaceType;
using Game::ShopSystem;
using Game::UIManager;
using Position = BadgeManager::Position;

// `Enabled()` and `StartBadges()` walk the positions by casting 0 to 6 to `Position`. A position
// added past the end of the enum stays invisible to both until this number grows with it.
constexpr int PositionCount = 7;
// `CountingStore` counts by this key and `OnDisk()` reads by it. If it no longer matched the
// storage's key, `Writes()` would stay 0 and `OnDisk()` null, and the checks that nothing was
// written would pass without proving anything.
constexpr const char* EntryKey = "Storage$$Tutorials";

// The preference file, counting what the storage writes to each entry.
class CountingStore final : public Tamsol::Storage::IStorageProvider {
public:
    explicit CountingStore(Engine::PreferenceStore& store) : _store(store) {}
    std::string Get(std::string_view key) override { return _store.Get(key); }
    // The count goes up before the value is forwarded, whether or not the value differs from the
    // stored one. That is how a needless second write of the same flags becomes visible.
    void Set(std::string_view key, std::string_view value) override {
        ++writes[std::string(key)];
        _store.Set(key, value);
    }
    void Delete(std::string_view key) override { _store.Delete(key); }
    bool Save() override { return _store.Save(); }

    // Counts are kept per key, so writes to other entries, made while a test gives keys, parts or
    // cars, do not mix with those of the badge entry.
    std::map<std::string, int> writes;

private:
    Tamsol::Storage::PlayerPrefsStorageProvider _store;
};

// The members are public because the `happen` functions of `BadgeCase` receive the fixture from
// outside the class and reach into it, for example for `test.menu`.
class Badges : public Engine::Testing::UITest {
public:
    // The order matters: storage is opened and the static state cleared first, the catalogue is
    // made active before the car and part systems start, and the menu is built last, on top of all
    // of them.
    void SetUp() override {
        screenWidth = 1920;
        screenHeight = 1080;
        UITest::SetUp();
        folder = StorageTesting::FreshTestFolder("badges");
        Engine::Debug::SetConsoleEnabled(false);
        OpenStorage();
        UIManager::ResetStaticState();
        Game::MainMenu::ResetStaticState();
        Game::Highlighter::ResetStaticState();

        config = std::make_shared<Game::DefaultGameConfiguration>();
        config->carsVersion = "1";
        config->carSystem.defaultCar = 0;
        config->carSystem.cars = {GarageTesting::Car(0, Game::CarType::Road, Game::CarRarity::Common,
                                                     {0.2f, 100, 10, 100}, {0.5f, 160, 30, 130}),
                                  GarageTesting::Car(1, Game::CarType::Sports, Game::CarRarity::Rare,
                                                     {0.4f, 120, 20, 100}, {0.7f, 190, 45, 130})};
        config->partSystem.parts = {GarageTesting::Part(10, Game::PartType::Engine, Game::PartRarity::Common),
                                    GarageTesting::Part(20, Game::PartType::Armor, Game::PartRarity::Common)};
        config->expLevels.clear();
        // Level n starts at 10 * n experience, so a test reaches it from zero with `AddExp(10 *
        // n)`. If the league opened at level 3, the entries would be 0, 10, 20, 30 and 40: the
        // loop adds one level above the league's, so that one is not the last.
        for (int level = 0; level <= Game::League::Config().unlockLevel + 1; ++level)
            config->expLevels.push_back({10 * level, {1.0f}, {1.0f}});
        Game::DefaultGameConfiguration::SetActive(config);
        Game::CarSystem::Init();
        Game::PartSystem::Init();

        canvas = MakeCanvas();
        MakeMenu();
        Step(2); // the menu settles on the lobby
    }
    // The world goes first, so that components are destroyed while the storage, the configuration
    // and the static state they may use still exist. The storage is reset before the preference
    // store its provider works on, and the folder is removed only after that store is closed.
    void TearDown() override {
        world.reset();
        Game::Highlighter::ResetStaticState();
        Game::MainMenu::ResetStaticState();
        UIManager::ResetStaticState();
        Game::DefaultGameConfiguration::SetActive(nullptr);
        Tamsol::Storage::Storage::Reset();
        preferences.reset();
        Engine::Debug::SetConsoleEnabled(true);
        std::filesystem::remove_all(folder);
        UITest::TearDown();
    }

    // A fresh storage on the test's file, as a new process opens it.
    void OpenStorage() {
        // The storage lets go of its provider before the preference store below it is destroyed,
        // and the old store is gone before a new one opens the same file.
        Tamsol::Storage::Storage::Reset();
        preferences.reset();
        preferences = std::make_unique<Engine::PreferenceStore>(folder / "preferences.db");
        // A new counter starts empty, so `Writes()` counts from the latest `OpenStorage()`. A test
        // can mark two flags, reopen, and then expect 0 writes from the start of the badges.
        store = std::make_shared<CountingStore>(*preferences);
        Tamsol::Storage::Storage::Settings settings;
        settings.provider = store;
        Tamsol::Storage::Storage::Init(std::move(settings));
    }

    // The UI manager, the main menu with its slider and pages, and a highlighter.
    void MakeMenu() {
        Engine::RectTransform* rect = MakeRect("MainMenu", canvas->transform(), {1080, 600});
        // The object stays inactive while its components are added and connected. It is switched
        // on at the end of the method, when the slider has its content and items and the menu has
        // its slider.
        rect->gameObject()->SetActive(false);
        Engine::RectTransform* content = MakeRect("Content", rect->transform(), {900, 500});
        slider = rect->gameObject()->AddComponent<Game::ContentSlider>();
        slider->content = content;
        // The order of the names sets the page numbers the tests use: Shop 0, Modify 1, Lobby 2,
        // League 3, Settings 4. Moving one changes the meaning of every `ShowSubWindow`,
        // `CurrentIndex` and tab index below.
        for (const char* name : {"Shop", "Modify", "Lobby", "League", "Settings"})
            slider->items.emplace_back(MakeRect(name, content->transform(), {900, 500})
                                           ->gameObject()
                                           ->AddComponent<Game::ContentSliderItem>());
        menu = rect->gameObject()->AddComponent<Game::MainMenu>();
        menu->slider = slider;
        highlighter = MakeRect("Highlighter", canvas->transform(), {10, 10})
                          ->gameObject()
                          ->AddComponent<Game::Highlighter>();
        Engine::GameObject* ui = Engine::GameObject::Create("UI");
        ui->SetActive(false);
        manager = ui->AddComponent<UIManager>();
        manager->mainMenu = menu;
        manager->highlighter = highlighter;
        // The menu is activated before the UI manager that refers to it.
        rect->gameObject()->SetActive(true);
        ui->SetActive(true);
    }

    // The badge manager with one badge object (shown to begin with) for each of the first `count`
    // positions, started.
    BadgeManager* StartBadges(int count = PositionCount, std::map<Position, int> pages = {}) {
        Engine::GameObject* go = Engine::GameObject::Create("Badges");
        // The list of badges must be complete before the manager starts, because stored flags show
        // their badges and move the menu at that moment. The object is therefore activated only
        // after the loop.
        go->SetActive(false);
        badges = go->AddComponent<BadgeManager>();
        for (int i = 0; i < count; ++i) {
            BadgeManager::Badge badge;
            // The place in the list is the position's number: badge 2 belongs to `ChooseCarTip`.
            // `Shown()` turns the index back into a `Position` on the same assumption.
            badge.badge = MakeRect("Badge" + std::to_string(i), canvas->transform(), {20, 20})->gameObject();
            // Positions missing from `pages` keep the default tab index of `Badge`.
            if (auto page = pages.find(static_cast<Position>(i)); page != pages.end())
                badge.mainTabIndex = page->second;
            badges->badges.push_back(badge);
        }
        go->SetActive(true);
        Step();
        return badges;
    }

    // The flags that are on.
    static std::set<Position> Enabled() {
        // This asks the static flags and needs no manager, so it also works before `StartBadges()`
        // and after the manager is destroyed. `Shown()` looks at the objects instead, and
        // comparing the two tells whether the scene follows the flags.
        std::set<Position> on;
        for (int i = 0; i < PositionCount; ++i)
            if (BadgeManager::IsEnabled(static_cast<Position>(i))) on.insert(static_cast<Position>(i));
        return on;
    }
    // The badge objects that are shown.
    std::set<Position> Shown() const {
        // `StartBadges()` must have run, since `badges` is null before it. `activeSelf` reads the
        // badge's own switch, so a hidden parent would not make a badge count as hidden.
        std::set<Position> shown;
        for (std::size_t i = 0; i < badges->badges.size(); ++i)
            if (badges->badges[i].badge->activeSelf()) shown.insert(static_cast<Position>(i));
        return shown;
    }
    // The stored map as another process reads it from the file; null when absent.
    nlohmann::json OnDisk() const {
        // A second store opened on the same file sees only what really reached it, not what the
        // first one merely holds in memory.
        Engine::PreferenceStore reader(folder / "preferences.db");
        // A missing entry yields the text "null", which parses to a JSON null. With exceptions
        // turned off, broken text gives a discarded value instead of throwing. Neither is an
        // object, so both end in the null returned below.
        const auto entry = nlohmann::json::parse(reader.GetString(EntryKey, "null"), nullptr, false);
        if (!entry.is_object() || !entry.contains("BadgeStatus")) return nullptr;
        // The map is stored as text inside the entry, so it takes a second parse: {"BadgeStatus":
        // "{\"ShopBoxTip\":false}"} gives {"ShopBoxTip": false}.
        return nlohmann::json::parse(entry["BadgeStatus"].get<std::string>(), nullptr, false);
    }
    int Writes() const {
        // A key that was never written has no element in the map and counts as 0. `find` is used
        // because looking must not insert one.
        const auto found = store->writes.find(EntryKey);
        return found == store->writes.end() ? 0 : found->second;
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::PreferenceStore> preferences;
    // Shared with the storage's settings; the fixture keeps its own pointer to read the counts.
    std::shared_ptr<CountingStore> store;
    std::shared_ptr<Game::DefaultGameConfiguration> config;
    // The raw pointers from here on refer to objects living in the world. They are not owned, and
    // must not be followed once `TearDown()` has reset it.
    Engine::Canvas* canvas = nullptr;
    Game::ContentSlider* slider = nullptr;
    Game::MainMenu* menu = nullptr;
    Game::Highlighter* highlighter = nullptr;
    UIManager* manager = nullptr;
    BadgeManager* badges = nullptr;
};

// ---- which events and screens switch which flags ----

struct BadgeCase {
    // This also becomes the last part of the test's name, so it must be unique and made only of
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    InterfaceType screen; // the current screen while it happens
    // Turned on by `MarkEnabled` directly, without the game event that would normally do so. A
    // case may thus have `PartAvailableTip` on while no part was ever given.
    std::set<Position> before;
    std::function<void(Badges&)> happen;
    // The complete set of flags expected afterwards, not just the changed ones, so a flag switched
    // by accident fails the case too.
    std::set<Position> after;
};
// GoogleTest finds this by the argument's type and prints the case's name in messages instead of
// the raw bytes of the struct. It has to stay in the same namespace as `BadgeCase`.
void PrintTo(const BadgeCase& badgeCase, std::ostream* os) {
    *os << badgeCase.name;
}

class BadgeSwitches : public Badges, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgeSwitches, LeaveTheFlagsAndTheirBadges) {
    StartBadges();
    // The screen comes before the flags because showing a screen can clear some of them. The other
    // way round, a case on Cars would lose its car tips before anything happened. The assertion
    // below confirms the starting point.
    UIManager::SetInterface(GetParam().screen);
    for (Position position : GetParam().before)
        BadgeManager::MarkEnabled(position, true);
    ASSERT_EQ(Enabled(), GetParam().before);

    GetParam().happen(*this);

    EXPECT_EQ(Enabled(), GetParam().after);
    // The badge objects have to end up like the flags, which holds only because `StartBadges()`
    // made one for each position.
    EXPECT_EQ(Shown(), GetParam().after);
}

// The new part is returned so that a caller can install it. The configuration is dereferenced
// without a check, so the id must be in the catalogue of `SetUp()`: 10 for the engine, 20 for the
// armor.
std::shared_ptr<Game::CarPart> GivePart(int configId) {
    return Game::PartSystem::GivePart(*Game::PartSystem::GetPartConfig(configId),
                                      Game::PartStatusSource::Box);
}

// A single blueprint is enough to unlock car 1. The unnamed parameter is there only to fit the
// signature of `happen`.
void UnlockCar(Badges&) {
    Game::CarSystem::GiveBlueprint(Game::CarSystem::GetCarModel(1), 1, Game::CarStatusSource::Box);
}

// The arrow is expected on the change back to `None`. The case about a popup that opens performs
// only the first of these two steps and expects no arrow.
void CloseAPopup(Badges&) {
    UIManager::SetCurrentPopup(Game::PopupType::Reward);
    UIManager::SetCurrentPopup(Game::PopupType::None);
}

const std::set<Position> All = {Position::ShopBoxTip,       Position::NewCarTip,
                                Position::ChooseCarTip,     Position::PartTutorialArrow,
                                Position::PartAvailableTip, Position::LeagueUnlockedTip,
                                Position::LeagueEndsTip};

INSTANTIATE_TEST_SUITE_P(
    , BadgeSwitches,
    ::testing::Values(
        // cars
        BadgeCase{"UnlockingACarOnTheLobbyTurnsOnBothCarTips",
                  InterfaceType::Lobby,
                  {},
                  UnlockCar,
                  {Position::NewCarTip, Position::ChooseCarTip}},
        BadgeCase{"UnlockingACarOnModifyTurnsOnOnlyTheChooseCarTip",
                  InterfaceType::Modify,
                  {},
                  UnlockCar,
                  {Position::ChooseCarTip}},
        BadgeCase{"UnlockingACarOnCarsTurnsOnNeitherCarTip", InterfaceType::Cars, {}, UnlockCar, {}},
        BadgeCase{"BlueprintsForACarAlreadyUnlockedTurnOnNothing",
                  InterfaceType::Lobby,
                  {},
                  [](Badges&) {
                      // Car 0 is the default car in the configuration, so it is unlocked already
                      // and five more blueprints unlock nothing.
                      Game::CarSystem::GiveBlueprint(Game::CarSystem::GetCarModel(0), 5,
                                                     Game::CarStatusSource::Box);
                  },
                  {}},
        // screens
        BadgeCase{"ShowingCarsClearsBothCarTips",
                  InterfaceType::Lobby,
                  {Position::NewCarTip, Position::ChooseCarTip, Position::PartTutorialArrow},
                  [](Badges&) { UIManager::SetInterface(InterfaceType::Cars); },
                  {Position::PartTutorialArrow}},
        BadgeCase{"ShowingModifyClearsTheNewCarTipAndThePartArrow",
                  InterfaceType::Lobby,
                  {Position::NewCarTip, Position::ChooseCarTip, Position::PartTutorialArrow},
                  [](Badges&) { UIManager::SetInterface(InterfaceType::Modify); },
                  {Position::ChooseCarTip}},
        BadgeCase{"ShowingLeagueClearsBothLeagueTips",
                  InterfaceType::Lobby,
                  {Position::LeagueUnlockedTip, Position::LeagueEndsTip, Position::NewCarTip},
                  [](Badges&) { UIManager::SetInterface(InterfaceType::League); },
                  {Position::NewCarTip}},
        BadgeCase{"APageAboutToShowCountsAsShown",
                  InterfaceType::Lobby,
                  {Position::LeagueUnlockedTip, Position::LeagueEndsTip},
                  [](Badges& test) {
                      // Page 3 is the league. The current interface is still the lobby when the
                      // call returns, so the tips must have been cleared by the announcement of
                      // the page, not by its arrival.
                      test.menu->ShowSubWindow(3, true);
                      EXPECT_EQ(UIManager::CurrentInterface(), InterfaceType::Lobby)
                          << "the page is still on its way";
                  },
                  {}},
        BadgeCase{"OtherScreensClearNothing", InterfaceType::Lobby, All,
                  [](Badges&) {
                      for (InterfaceType type :
                           {InterfaceType::Shop, InterfaceType::Settings, InterfaceType::Ranks})
                          UIManager::SetInterface(type);
                  },
                  All},
        // keys
        BadgeCase{
            "ANormalKeyTurnsOnTheBoxTip",
            InterfaceType::Lobby,
            {},
            [](Badges&) { ShopSystem::GiveCurrency(CurrencyType::NormalKey, 1, CurrencySource::Debug); },
            {Position::ShopBoxTip}},
        BadgeCase{"ASuperKeyAloneTurnsOnTheBoxTip",
                  InterfaceType::Lobby,
                  {},
                  [](Badges&) { ShopSystem::GiveCurrency(CurrencyType::SuperKey, 1, CurrencySource::Debug); },
                  {Position::ShopBoxTip}},
        BadgeCase{"CoinsNeverTurnOnTheBoxTip",
                  InterfaceType::Lobby,
                  {},
                  [](Badges&) {
                      // Two keys are in hand when the coins arrive. A handler that looked at the
                      // key balance on any currency change would turn the tip on here; neither
                      // setting the balance nor gaining coins may do so.
                      ShopSystem::SetCurrency(CurrencyType::NormalKey, 2);
                      ShopSystem::GiveCurrency(CurrencyType::Coin, 100, CurrencySource::Debug);
                  },
                  {}},
        BadgeCase{"CoinsAndGemsNeverTurnOffTheBoxTip",
                  InterfaceType::Lobby,
                  {Position::ShopBoxTip},
                  [](Badges&) {
                      // No key is held here, so a handler that checked for keys on every change of
                      // currency would wrongly turn the tip off.
                      ShopSystem::GiveCurrency(CurrencyType::Coin, 100, CurrencySource::Debug);
                      ShopSystem::GiveCurrency(CurrencyType::Gem, 10, CurrencySource::Debug);
                      ShopSystem::TakeCurrency(CurrencyType::Gem, 10, CurrencySource::Debug);
                  },
                  {Position::ShopBoxTip}},
        BadgeCase{"SpendingTheLastNormalKeyWhileHoldingASuperKeyKeepsTheBoxTip",
                  InterfaceType::Shop,
                  {Position::ShopBoxTip},
                  [](Badges&) {
                      ShopSystem::SetCurrency(CurrencyType::NormalKey, 1);
                      ShopSystem::SetCurrency(CurrencyType::SuperKey, 1);
                      // A failed `ASSERT` leaves only this lambda. The test's own comparisons
                      // after `happen` still run.
                      ASSERT_TRUE(ShopSystem::TakeCurrency(CurrencyType::NormalKey, 1, CurrencySource::Box));
                  },
                  {Position::ShopBoxTip}},
        BadgeCase{"SpendingTheLastKeyTurnsOffTheBoxTip",
                  InterfaceType::Shop,
                  {Position::ShopBoxTip},
                  [](Badges&) {
                      // The normal keys are at zero, so this super key is the last key of either
                      // kind.
                      ShopSystem::SetCurrency(CurrencyType::SuperKey, 1);
                      ASSERT_TRUE(ShopSystem::TakeCurrency(CurrencyType::SuperKey, 1, CurrencySource::Box));
                  },
                  {}},
        // parts
        BadgeCase{"APartForAnEmptySlotTurnsOnThePartTip",
                  InterfaceType::Lobby,
                  {},
                  [](Badges&) { GivePart(10); },
                  {Position::PartAvailableTip}},
        BadgeCase{"InstallingTheOnlyWaitingPartTurnsThePartTipOff",
                  InterfaceType::Modify,
                  {},
                  [](Badges&) { Game::PartSystem::InstallPart(GivePart(10)); },
                  {}},
        BadgeCase{"AnotherEmptySlotWithAPartKeepsThePartTipOn",
                  InterfaceType::Modify,
                  {},
                  [](Badges&) {
                      // The armor part waits for a slot of its own, so after the engine part is
                      // installed there is still one empty slot with a part for it.
                      GivePart(20);
                      Game::PartSystem::InstallPart(GivePart(10));
                  },
                  {Position::PartAvailableTip}},
        // the part tutorial's arrow
        BadgeCase{"AClosedPopupOnAMainScreenPointsTheArrowAtAWaitingPart",
                  InterfaceType::Lobby,
                  {Position::PartAvailableTip},
                  CloseAPopup,
                  {Position::PartAvailableTip, Position::PartTutorialArrow}},
        BadgeCase{"NoArrowOnceThePartTutorialIsFinished",
                  InterfaceType::Lobby,
                  {Position::PartAvailableTip},
                  [](Badges& test) {
                      // The flag for the waiting part is on and the screen is the lobby, just as
                      // in the case before, so the finished tutorial is the only reason left for
                      // the arrow to stay away.
                      Game::TutorialSystem::FinishTutorial(Game::TutorialStep::InstallPart);
                      CloseAPopup(test);
                  },
                  {Position::PartAvailableTip}},
        BadgeCase{"NoArrowOverAScreenThatIsNoMainOne",
                  InterfaceType::Cars,
                  {Position::PartAvailableTip},
                  CloseAPopup,
                  {Position::PartAvailableTip}},
        BadgeCase{"NoArrowWithoutAWaitingPart", InterfaceType::Lobby, {}, CloseAPopup, {}},
        BadgeCase{"NoArrowWhileAPopupOpens",
                  InterfaceType::Lobby,
                  {Position::PartAvailableTip},
                  [](Badges&) { UIManager::SetCurrentPopup(Game::PopupType::Reward); },
                  {Position::PartAvailableTip}},
        // the league
        BadgeCase{"ReachingTheLeaguesLevelTurnsOnItsTip",
                  InterfaceType::Lobby,
                  {},
                  [](Badges&) { Game::ExpSystem::AddExp(10 * Game::League::Config().unlockLevel); },
                  {Position::LeagueUnlockedTip}},
        BadgeCase{"ReachingAnotherLevelDoesNot",
                  InterfaceType::Lobby,
                  {},
                  [](Badges&) { Game::ExpSystem::AddExp(10 * (Game::League::Config().unlockLevel - 1)); },
                  {}},
        BadgeCase{"ReachingTheLeaguesLevelOnTheLeagueDoesNot",
                  InterfaceType::League,
                  {},
                  [](Badges&) { Game::ExpSystem::AddExp(10 * Game::League::Config().unlockLevel); },
                  {}},
        BadgeCase{"TheMenuShownWithNoLeagueRewardsWaitingTurnsOnNothing",
                  InterfaceType::Lobby,
                  {},
                  [](Badges&) { UIManager::OnMainMenuShow.Invoke(); },
                  {}}),
    [](const ::testing::TestParamInfo<BadgeCase>& param) { return std::string(param.param.name); });

// ---- storage ----

TEST_F(Badges, AFreshInstallStartsWithEveryBadgeOffAndWritesNothing) {
    StartBadges();
    EXPECT_TRUE(Enabled().empty());
    EXPECT_TRUE(Shown().empty()) << "the scene's badge objects are hidden at start";
    EXPECT_EQ(Writes(), 0);
    EXPECT_TRUE(OnDisk().is_null());
}

TEST_F(Badges, ARepeatedMarkEnabledNeitherWritesNorHighlightsAgain) {
    StartBadges();
    Engine::GameObject* target = MakeRect("Target", canvas->transform(), {20, 20})->gameObject();
    // The target is set after the manager has started, so it must be read when the badge turns on.
    badges->badges[0].highlightTarget = target;

    BadgeManager::MarkEnabled(Position::ShopBoxTip, true);
    EXPECT_EQ(Writes(), 1);
    EXPECT_TRUE(Game::Highlighter::Highlighting());
    // Cancelling ends the highlight but leaves the flag on. Without this step, a second highlight
    // from the repeated call could not be told from the first.
    highlighter->CancelHighlight(target); // the tutorial moved on

    BadgeManager::MarkEnabled(Position::ShopBoxTip, true);
    EXPECT_EQ(Writes(), 1);
    EXPECT_FALSE(Game::Highlighter::Highlighting());

    // Only the first of the two calls changes the flag, which makes two writes in all: one for on,
    // one for off. The flag then stays in the file as false and is not removed.
    BadgeManager::MarkEnabled(Position::ShopBoxTip, false);
    BadgeManager::MarkEnabled(Position::ShopBoxTip, false);
    EXPECT_EQ(Writes(), 2);
    EXPECT_EQ(OnDisk(), nlohmann::json({{"ShopBoxTip", false}}));
}

TEST_F(Badges, APositionWithoutABadgeObjectStillStoresItsFlag) {
    // Only positions 0 and 1 get an object, so the flag set next has no badge to show.
    StartBadges(2);
    BadgeManager::MarkEnabled(Position::LeagueEndsTip, true);
    EXPECT_EQ(Enabled(), std::set<Position>{Position::LeagueEndsTip});
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(OnDisk(), nlohmann::json({{"LeagueEndsTip", true}}));

    OpenStorage();
    EXPECT_TRUE(BadgeManager::IsEnabled(Position::LeagueEndsTip)) << "read back by the next process";
}

TEST_F(Badges, FlagsAreSetWithoutAManagerInTheScene) {
    // `StartBadges()` was not called, so `badges` is null and `Shown()` cannot be used in this
    // test.
    BadgeManager::MarkEnabled(Position::ChooseCarTip, true);
    EXPECT_TRUE(BadgeManager::IsEnabled(Position::ChooseCarTip));
    EXPECT_EQ(OnDisk(), nlohmann::json({{"ChooseCarTip", true}}));
}

// ---- showing badges and the menu's page ----

TEST_F(Badges, StoredFlagsShowTheirBadgesAtStartAndSlideTheMenuToTheirPage) {
    BadgeManager::MarkEnabled(Position::NewCarTip, true);
    BadgeManager::MarkEnabled(Position::LeagueEndsTip, true);
    OpenStorage(); // a new session

    // The tip for page 0 is off and the one for page 4 is on. Ending on 4 shows that the start
    // skipped the page of the badge that is off. `NewCarTip` has no page here.
    StartBadges(PositionCount, {{Position::ShopBoxTip, 0}, {Position::LeagueEndsTip, 4}});
    EXPECT_EQ(Shown(), (std::set<Position>{Position::NewCarTip, Position::LeagueEndsTip}));
    EXPECT_EQ(slider->CurrentIndex(), 4) << "only a badge that is on moves the menu";
    // The slider's index changes at once, while the current window follows only after the slide
    // has had frames to run.
    Step(120);
    EXPECT_EQ(Game::MainMenu::CurrentWindow(), InterfaceType::Settings);
    EXPECT_EQ(Writes(), 0);
}

TEST_F(Badges, TurningABadgeOnSlidesTheMenuToItsPageAndTurningItOffDoesNot) {
    StartBadges(PositionCount, {{Position::PartAvailableTip, 1}});
    ASSERT_EQ(slider->CurrentIndex(), 2);

    auto part = GivePart(10);
    EXPECT_EQ(slider->CurrentIndex(), 1);
    EXPECT_EQ(Game::MainMenu::WillShowWindow(), InterfaceType::Modify);
    Step(120);
    EXPECT_EQ(Game::MainMenu::CurrentWindow(), InterfaceType::Modify);

    // The menu returns to the lobby first. Had it stayed on page 1, a wrong slide to that page
    // when the tip turns off would go unnoticed.
    menu->ShowSubWindow(2, false);
    Step(2);
    Game::PartSystem::InstallPart(part);
    EXPECT_FALSE(BadgeManager::IsEnabled(Position::PartAvailableTip));
    EXPECT_EQ(slider->CurrentIndex(), 2);
}

TEST_F(Badges, ABadgeHighlightsItsTargetAndTheMenuIsNotSwipedMeanwhile) {
    StartBadges();
    Engine::GameObject* target = MakeRect("Target", canvas->transform(), {20, 20})->gameObject();
    badges->badges[2].highlightTarget = target;

    BadgeManager::MarkEnabled(Position::ChooseCarTip, true);
    EXPECT_TRUE(Game::Highlighter::Highlighting());
    EXPECT_FALSE(menu->Interactable());

    BadgeManager::MarkEnabled(Position::ChooseCarTip, false);
    EXPECT_FALSE(Game::Highlighter::Highlighting());
    EXPECT_TRUE(menu->Interactable());
}

TEST_F(Badges, ABadgeWhoseTargetIsGoneIsShownWithoutAHighlight) {
    StartBadges();
    Engine::GameObject* target = MakeRect("Target", canvas->transform(), {20, 20})->gameObject();
    badges->badges[2].highlightTarget = target;
    // The step lets the destruction take effect, so the badge holds a target that is already gone
    // when it turns on.
    Engine::Object::Destroy(target);
    Step();

    BadgeManager::MarkEnabled(Position::ChooseCarTip, true);
    EXPECT_EQ(Shown(), std::set<Position>{Position::ChooseCarTip});
    EXPECT_FALSE(Game::Highlighter::Highlighting());
    EXPECT_TRUE(menu->Interactable());

    // Turning off must also work when no highlight was ever started for the badge.
    BadgeManager::MarkEnabled(Position::ChooseCarTip, false);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(menu->Interactable());
}

TEST_F(Badges, ATargetDestroyedWhileHighlightedIsLeftAloneWhenTheBadgeTurnsOff) {
    StartBadges();
    Engine::GameObject* target = MakeRect("Target", canvas->transform(), {20, 20})->gameObject();
    badges->badges[2].highlightTarget = target;
    BadgeManager::MarkEnabled(Position::ChooseCarTip, true);
    ASSERT_TRUE(Game::Highlighter::Highlighting());
    // Here the target disappears between on and off, so turning the badge off meets a highlight
    // that did start but whose object no longer exists.
    Engine::Object::Destroy(target);
    Step();

    BadgeManager::MarkEnabled(Position::ChooseCarTip, false);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(BadgeManager::IsEnabled(Position::ChooseCarTip));
}

TEST_F(Badges, ADestroyedManagerHearsNoMoreEvents) {
    StartBadges();
    // From here on `badges` points to a destroyed component, so only the static flags may be
    // asked.
    Engine::Object::Destroy(badges->gameObject());
    Step();
    // With a manager listening, the key would turn on `ShopBoxTip` and the part
    // `PartAvailableTip`. No flag on at the end means that its handlers were removed with it.
    ShopSystem::GiveCurrency(CurrencyType::NormalKey, 1, CurrencySource::Debug);
    UIManager::SetInterface(InterfaceType::Lobby);
    GivePart(10);
    EXPECT_TRUE(Enabled().empty());
}

} // namespace
