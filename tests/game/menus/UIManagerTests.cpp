// The UI manager's navigation: the screen history as SetInterface, ShowInterface and ShowLastInterface
// leave it, against a window service whose shows end when the test says; and its shared services: the
// bounce of an element, the outside links, the upgrade popup and the click reports.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "framework/kernel/FakeWindows.h"
#include "game/core/ConfigSection.h"
#include "game/core/helpers/ContentSlider.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MainMenuTestSupport.h"
#include "game/menus/UIManager.h"
#include "engine/io/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/menus/InfoPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <string>
#include <vector>

namespace {

using Game::InterfaceType;
using Game::UIManager;
using History = std::vector<InterfaceType>;

// These tests drive the static navigation of UIManager and compare the history it leaves with the
// events it raises. Windows are fakes that record their calls, and the test ends a pending show
// itself with FinishShow, so the time between asking for a screen and having it can be observed.
// The history cases run from a table through one parameterised test, and the others use the
// fixture directly. Since the history, current popup and menu state are static, the fixture resets
// them around each test. This window service looks up real popups first, then the fakes, and
// records which groups are dropped.
class UIWindows final : public Vantrel::Testing::FakeUI {
public:
    void DropWindowsFromGroup(const std::string& group) override { dropped.push_back(group); }
    // A popup registered under a key hides a fake window with the same key. Keys with no popup go
    // on to the base, which finds the fakes the fixture puts in its windows map.
    Vantrel::UI::IWindow* GetWindow(std::string_view key) override {
        if (auto found = popups.find(key); found != popups.end()) return found->second;
        return FakeUI::GetWindow(key);
    }
    // Focus is whatever the test sets, so a popup that is shown does not count as focused until
    // the test assigns it.
    Vantrel::UI::IWindow* GetCurrentFocusedWindow() override { return focused; }
    using FakeUI::GetWindow;
    std::vector<std::string> dropped;
    // The transparent comparator lets find take a string_view without building a string. The
    // pointers do not own their popups, so a test that destroys one must not look it up again.
    std::map<std::string, Vantrel::UI::IWindow*, std::less<>> popups; // real popup windows
    Vantrel::UI::IWindow* focused = nullptr;
};

// A popup window of the menus with its labels, registered with the window service under its key.
template <class T> T* MakePopup(UIWindows& ui) {
    // Builds by hand what a template would supply. The loop walks over the addresses of the three
    // label fields, so each new Label is written straight into the popup.
    Engine::GameObject* go = Engine::GameObject::Create(T::Key);
    go->AddComponent<Engine::RectTransform>();
    T* popup = go->AddComponent<T>();
    popup->key = T::Key;
    for (auto* label : {&popup->titleLabel, &popup->msgLabel, &popup->okBtnLabel}) {
        auto* child = Engine::GameObject::Create("Label");
        child->AddComponent<Engine::RectTransform>();
        child->transform()->SetParent(go->transform(), false);
        *label = child->AddComponent<Vantrel::UI::Label>();
        (*label)->Engine::Text::SetFont(Engine::Resources::Load<Engine::Font>("fonts/NotoSansCJK-Regular"));
    }
    // The popup starts inactive, as a window not shown yet, and is registered only once its labels
    // are in place.
    go->SetActive(false);
    ui.popups[T::Key] = popup;
    return popup;
}

// The members are public, not protected as is usual in a fixture, because the lambdas of the
// history table reach the fake windows through a reference to it.
class UIManagerTest : public ::testing::Test {
public:
    void SetUp() override {
        UIManager::ResetStaticState();
        menuWindow.fakeKey = "MainMenu";
        carsWindow.fakeKey = "Cars";
        ui.windows["MainMenu"] = &menuWindow;
        ui.windows["Cars"] = &carsWindow;
        Game::MainMenu::ResetStaticState();
        menu = GameTesting::MakeMainMenu({"Shop", "Lobby"});
        manager = Engine::GameObject::Create("UI")->AddComponent<UIManager>();
        // The slider starts on the lobby page, which sets the screen; each test starts from no history.
        world.Step();
        // Reset a second time because the step above lets the slider set a screen. The handler is
        // added only after this, so that start-up screen reaches neither the history nor the
        // recorded events.
        UIManager::ResetStaticState();
        shown = [this](InterfaceType type) { events.push_back(type); };
        UIManager::OnInterfaceShow.Add(shown);
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to leave the static event before the
        // fixture is destroyed. It is kept in a member because Remove needs the same handler that
        // was added.
        UIManager::OnInterfaceShow.Remove(shown);
        UIManager::ResetStaticState();
        Game::MainMenu::ResetStaticState();
    }
    // The history as it stood: each entry set in turn, then the events forgotten.
    static void Start(const History& history) {
        UIManager::ResetStaticState();
        for (InterfaceType type : history) UIManager::SetInterface(type);
        ASSERT_EQ(UIManager::InterfaceHistory(), history);
    }

    Engine::Testing::TestWorld world;
    UIWindows ui;
    Vantrel::Testing::FakeWindow menuWindow;
    Vantrel::Testing::FakeWindow carsWindow;
    Game::MainMenu* menu = nullptr;
    UIManager* manager = nullptr;
    std::vector<InterfaceType> events;
    Engine::Event<InterfaceType>::Handler shown;
};

// One row of the table: the history to start from, the call to make, and the history and events
// expected after it. The name becomes the suffix of the test's name, so it has to be unique and
// made of letters, digits or underscores.
struct HistoryCase {
    const char* name;
    History before;
    std::function<void(UIManagerTest&)> call;
    History after;
    std::vector<InterfaceType> raised;
};

class UIHistory : public UIManagerTest, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(UIHistory, LeavesTheHistoryAndRaisesTheEvents) {
    Start(GetParam().before);
    // Drops the events that Start raised, so only those of the call under test are compared.
    events.clear();
    GetParam().call(*this);
    EXPECT_EQ(UIManager::InterfaceHistory(), GetParam().after);
    EXPECT_EQ(events, GetParam().raised);
}

// The rows cover three kinds of screen. A main screen replaces the whole history, an ordinary one
// is pushed on top, and a transient one gives up its place to whatever follows: Lobby, Gameplay
// then Cars leaves Lobby, Cars. MainMenu is a case of its own: it raises its event but leaves the
// history empty.
INSTANTIATE_TEST_SUITE_P(
    , UIHistory,
    ::testing::Values(
        HistoryCase{"AMainScreenClearsTheHistory", {InterfaceType::Lobby, InterfaceType::Cars},
                    [](UIManagerTest&) { UIManager::SetInterface(InterfaceType::Shop); },
                    {InterfaceType::Shop}, {InterfaceType::Shop}},
        HistoryCase{"AScreenOverATransientOneTakesItsPlace", {InterfaceType::Lobby, InterfaceType::Gameplay},
                    [](UIManagerTest&) { UIManager::SetInterface(InterfaceType::Cars); },
                    {InterfaceType::Lobby, InterfaceType::Cars}, {InterfaceType::Cars}},
        HistoryCase{"TheScreenUnderATransientOneIsNotPushedTwice", {InterfaceType::Lobby, InterfaceType::Gameplay},
                    [](UIManagerTest&) { UIManager::SetInterface(InterfaceType::Lobby); },
                    {InterfaceType::Lobby}, {InterfaceType::Lobby}},
        HistoryCase{"TheCurrentScreenAgainRaisesNothing", {InterfaceType::Lobby, InterfaceType::Cars},
                    [](UIManagerTest&) { UIManager::SetInterface(InterfaceType::Cars); },
                    {InterfaceType::Lobby, InterfaceType::Cars}, {}},
        HistoryCase{"TheMainMenuEmptiesTheHistory", {InterfaceType::Lobby, InterfaceType::Cars},
                    [](UIManagerTest&) { UIManager::SetInterface(InterfaceType::MainMenu); }, {},
                    {InterfaceType::MainMenu}},
        HistoryCase{"ByNameAsByValue", {InterfaceType::Lobby},
                    [](UIManagerTest&) { UIManager::SetInterface(std::string("Cars")); },
                    {InterfaceType::Lobby, InterfaceType::Cars}, {InterfaceType::Cars}},
        HistoryCase{"BackGoesToTheScreenBelow", {InterfaceType::Lobby, InterfaceType::Cars},
                    [](UIManagerTest& test) {
                        // With the menu already visible the way back completes within the call, so
                        // this row needs no FinishShow.
                        test.menuWindow.visible = true; // the lobby is a page of the visible menu
                        UIManager::ShowLastInterface();
                    },
                    {InterfaceType::Lobby}, {InterfaceType::Lobby}},
        HistoryCase{"AFailedShowLeavesTheHistory", {InterfaceType::Lobby},
                    [](UIManagerTest& test) {
                        UIManager::ShowInterface(InterfaceType::Cars, true);
                        // The show ends as failed. The history is written only when a show
                        // succeeds, so Lobby stays on top and no event is raised.
                        test.carsWindow.FinishShow(false);
                    },
                    {InterfaceType::Lobby}, {}},
        HistoryCase{"ASucceededShowPushesTheScreen", {InterfaceType::Lobby},
                    [](UIManagerTest& test) {
                        UIManager::ShowInterface(InterfaceType::Cars, true);
                        // Checked between the request and its end: until the window reports
                        // success, the current screen is still the old one.
                        EXPECT_EQ(UIManager::CurrentInterface(), InterfaceType::Lobby) << "not before it is shown";
                        test.carsWindow.FinishShow(true);
                    },
                    {InterfaceType::Lobby, InterfaceType::Cars}, {InterfaceType::Cars}},
        HistoryCase{"ANameThatIsNoScreenChangesNothing", {InterfaceType::Lobby, InterfaceType::Cars},
                    [](UIManagerTest&) {
                        UIManager::ShowInterface(std::string("Nope"));
                        // Names are matched with their case, so "cars" is as unknown as "Nope",
                        // although "Cars" is a screen.
                        UIManager::SetInterface(std::string("cars"));
                    },
                    {InterfaceType::Lobby, InterfaceType::Cars}, {}}),
    [](const ::testing::TestParamInfo<HistoryCase>& param) { return std::string(param.param.name); });

// With an empty history both readings fall back to MainMenu. With one entry only the last one
// does, and with Lobby and Cars they read Cars and Lobby.
TEST_F(UIManagerTest, CurrentAndLastReadTheMainMenuBelowTwoEntries) {
    EXPECT_EQ(UIManager::CurrentInterface(), InterfaceType::MainMenu);
    EXPECT_EQ(UIManager::LastInterface(), InterfaceType::MainMenu);
    UIManager::SetInterface(InterfaceType::Lobby);
    EXPECT_EQ(UIManager::LastInterface(), InterfaceType::MainMenu);
    UIManager::SetInterface(InterfaceType::Cars);
    EXPECT_EQ(UIManager::CurrentInterface(), InterfaceType::Cars);
    EXPECT_EQ(UIManager::LastInterface(), InterfaceType::Lobby);
}

TEST_F(UIManagerTest, TheMainAndTransientScreens) {
    const std::vector<InterfaceType> main = {InterfaceType::MainMenu, InterfaceType::Lobby,  InterfaceType::Shop,
                                             InterfaceType::Club,     InterfaceType::League, InterfaceType::Settings,
                                             InterfaceType::Modify,   InterfaceType::Tournament};
    const std::vector<InterfaceType> transient = {InterfaceType::Gameplay, InterfaceType::FullCarPreview,
                                                  InterfaceType::RaceSummary, InterfaceType::BattlePass};
    // The range runs past the listed screens at both ends, so a value outside the lists has to be
    // neither main nor transient. A screen in this range that joins either kind has to be added to
    // its list here.
    for (int value = -1; value <= 20; ++value) {
        const auto type = static_cast<InterfaceType>(value);
        EXPECT_EQ(UIManager::IsMainInterface(type), std::count(main.begin(), main.end(), type) == 1) << value;
        EXPECT_EQ(UIManager::IsPeculiarInterface(type), std::count(transient.begin(), transient.end(), type) == 1)
            << value;
    }
}

// Runs the same move twice, once by asking for MainMenu without transition and once by asking for
// the menu's current page with transition, and requires both to leave the same history, events,
// dropped groups, window calls and page.
TEST_F(UIManagerTest, ShowingTheMainMenuWithoutTransitionShowsItsPageWithTransition) {
    // The menu is on its Shop page; Cars is shown over it.
    menuWindow.visible = true;
    UIManager::ShowInterface(InterfaceType::Shop, false);
    // Stops the slider so that the menu rests on Shop, which the assertion below confirms. The
    // comparison depends on the current page being known.
    menu->slider->StopMovement();
    ASSERT_EQ(Game::MainMenu::CurrentWindow(), InterfaceType::Shop);
    UIManager::ShowInterface(InterfaceType::Cars, true);
    carsWindow.FinishShow();
    // Getting here left calls, drops and events behind. They are cleared so that the first record
    // holds only the move itself.
    carsWindow.calls.clear();
    menuWindow.calls.clear();
    ui.dropped.clear();
    events.clear();

    UIManager::ShowInterface(InterfaceType::MainMenu, false);
    const auto viaMainMenu = std::make_tuple(UIManager::InterfaceHistory(), events, ui.dropped, menuWindow.calls,
                                             carsWindow.calls, Game::MainMenu::CurrentWindow());

    // Puts back the history the first run started from, with Cars over Shop. The recordings are
    // cleared again, or the second record would also contain the calls of the first.
    Start({InterfaceType::Shop, InterfaceType::Cars});
    carsWindow.calls.clear();
    menuWindow.calls.clear();
    ui.dropped.clear();
    events.clear();
    UIManager::ShowInterface(Game::MainMenu::CurrentWindow(), true);
    const auto viaPage = std::make_tuple(UIManager::InterfaceHistory(), events, ui.dropped, menuWindow.calls,
                                         carsWindow.calls, Game::MainMenu::CurrentWindow());

    EXPECT_EQ(viaMainMenu, viaPage);
    EXPECT_EQ(std::get<0>(viaPage), (History{InterfaceType::Shop}));
    EXPECT_EQ(std::get<2>(viaPage), (std::vector<std::string>{"Popups"})) << "the open popups are dropped";
}

// RaceSummary is shown through the menu's window, so the test can see both sides: Cars gets only
// the immediate hide, and the menu only the immediate show. The history still waits for FinishShow
// before RaceSummary goes on top of Cars.
TEST_F(UIManagerTest, WithoutTransitionTheCurrentScreenHidesAtOnce) {
    Start({InterfaceType::Cars});
    carsWindow.visible = true;
    UIManager::ShowInterface(InterfaceType::RaceSummary, false); // no window of its own: the menu's
    EXPECT_EQ(carsWindow.calls, (std::vector<std::string>{"HideWithoutTransition"}));
    EXPECT_EQ(menuWindow.calls, (std::vector<std::string>{"ShowWithoutTransition"}));
    menuWindow.FinishShow();
    EXPECT_EQ(UIManager::InterfaceHistory(), (History{InterfaceType::Cars, InterfaceType::RaceSummary}));
}

// Three calls of Back go through its choices in order. The first closes the focused popup and
// leaves the history alone, the second goes from Cars to Lobby, and the third returns false
// because Lobby is a main screen.
TEST_F(UIManagerTest, BackCancelsThePopupFirstThenLeavesAScreenThatIsNotMain) {
    Start({InterfaceType::Lobby, InterfaceType::Cars});
    bool cancelled = false;
    Game::InfoPopup* popup = MakePopup<Game::InfoPopup>(ui);
    popup->Show("T", "M", nullptr, [&] { cancelled = true; }, true);
    world.Step(2);
    ui.focused = popup;
    // Set by hand so that there is a value to reset: the later check for None would otherwise pass
    // without the popup's closing doing anything.
    UIManager::SetCurrentPopup(Game::PopupType::NotEnoughCurrencies);
    EXPECT_TRUE(UIManager::Back());
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(UIManager::CurrentPopup(), Game::PopupType::None) << "the closed popup's window reset it";
    EXPECT_EQ(UIManager::InterfaceHistory(), (History{InterfaceType::Lobby, InterfaceType::Cars}));
    // With no popup in focus, the next Back reaches the screens. The menu is made visible so that
    // returning to Lobby completes at once.
    ui.focused = nullptr;
    menuWindow.visible = true;
    EXPECT_TRUE(UIManager::Back());
    EXPECT_EQ(UIManager::InterfaceHistory(), (History{InterfaceType::Lobby}));
    EXPECT_FALSE(UIManager::Back()) << "a main screen stays";
    EXPECT_EQ(UIManager::InterfaceHistory(), (History{InterfaceType::Lobby}));
    // The popup is destroyed and the world stepped once more while the window service still
    // exists.
    Engine::Object::Destroy(popup->gameObject());
    world.Step();
}

// Three calls give two events, since setting LevelUp again is no change. The first call counts as
// one because the fixture's reset leaves the popup at None.
TEST_F(UIManagerTest, SetCurrentPopupRaisesOnlyOnAChange) {
    std::vector<Game::PopupType> changes;
    Engine::Event<Game::PopupType>::Handler changed = [&](Game::PopupType p) { changes.push_back(p); };
    UIManager::OnPopupChange.Add(changed);
    UIManager::SetCurrentPopup(Game::PopupType::LevelUp);
    UIManager::SetCurrentPopup(Game::PopupType::LevelUp);
    UIManager::SetCurrentPopup(Game::PopupType::None);
    UIManager::OnPopupChange.Remove(changed);
    EXPECT_EQ(changes, (std::vector<Game::PopupType>{Game::PopupType::LevelUp, Game::PopupType::None}));
}

// ---- shared services -------------------------------------------------------------------------------

TEST_F(UIManagerTest, ABounceOfNoTimesOnlyWaitsAndRestoresScaleOne) {
    Engine::Transform* element = Engine::GameObject::Create("Element")->transform();
    element->SetLocalScale({2.0f, 2.0f, 2.0f});
    // Zero bounces after a wait of 0.5 s. The element starts at scale 2 to show that the end sets
    // scale 1 and does not go back to the scale it had.
    UIManager::BounceElement(element, 0, 0.5f, 1.1f, false);
    world.Step(20); // 0.33 s
    EXPECT_EQ(element->localScale(), (Engine::Vector3{2.0f, 2.0f, 2.0f})) << "still waiting";
    // 32 frames in all, about 0.53 s at 60 frames a second, just past the wait.
    world.Step(12); // past 0.5 s
    EXPECT_EQ(element->localScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(UIManagerTest, ABounceRunsInRealTimeWhenTheGameIsStopped) {
    Engine::Transform* element = Engine::GameObject::Create("Element")->transform();
    // Game time stands still, so a bounce measured in it would never move. Growth within these 60
    // frames shows that real time is used.
    world.time().timeScale = 0.0f;
    UIManager::BounceElement(element, 1, 0.0f, 2.0f, false);
    float largest = 1.0f;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        // Keeps the peak, because the scale is back at 1 by the end of the loop and the final
        // value alone would not show that it grew. The bound of 1.09 only proves growth and does
        // not fix the height of the peak.
        largest = std::max(largest, element->localScale().x);
    }
    world.time().timeScale = 1.0f;
    EXPECT_GT(largest, 1.09f) << "it grew";
    EXPECT_EQ(element->localScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f})) << "and came back";
}

// The element goes away two frames into three bounces, and the 30 frames after that would reach it
// if the bounce went on. A null element is accepted as well. Nothing is compared: the test passes
// by running to its end.
TEST_F(UIManagerTest, ABounceEndsAtOnceWhenItsElementIsDestroyed) {
    Engine::GameObject* object = Engine::GameObject::Create("Element");
    UIManager::BounceElement(object->transform(), 3, 0.0f, 1.1f, true);
    world.Step(2);
    Engine::Object::Destroy(object);
    world.Step(30); // nothing touches the destroyed element
    UIManager::BounceElement(nullptr, 1, 0.0f, 1.1f, false);
    world.Step(2);
    SUCCEED();
}

TEST_F(UIManagerTest, TheOutsideLinksOpenTheConfiguredPages) {
    // The lookup is a replaceable static, so it is saved here and put back before the checks,
    // leaving later tests with the original.
    const auto saved = Game::ConfigSection<Game::OutsideLinks>::Find;
    // Static because the lambda below captures nothing and hands out its address, which therefore
    // has to stay valid however long it is kept.
    static const Game::OutsideLinks links{"https://store.test/game", "https://community.test/game"};
    Game::ConfigSection<Game::OutsideLinks>::Find = [] { return &links; };
    // Empties the recorded device calls, so that the links gathered below come only from the two
    // calls that follow.
    Engine::Device::Reset();
    UIManager::ShowRating();
    UIManager::OpenDiscord();
    Game::ConfigSection<Game::OutsideLinks>::Find = saved;
    std::vector<std::string> opened;
    for (const Engine::DeviceCall& call : Engine::Device::history())
        if (call.name == "OpenURL") opened.push_back(call.arguments.at(0));
    // The rating link gets a query that asks for the review form, while the community link is
    // opened exactly as configured.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.test/game?action=write-review",
                                                "https://community.test/game"}));
}

TEST_F(UIManagerTest, TheUpgradePopupShowsItsTextsAndSetsItsPopup) {
    Game::InfoPopup* popup = MakePopup<Game::InfoPopup>(ui);
    UIManager::ShowUpgradePopup("x");
    world.Step(2);
    // Either state will do, as two frames may not be enough for the show to finish.
    ASSERT_TRUE(popup->IsVisible() || popup->IsShowing());
    EXPECT_EQ(popup->titleLabel->LabelController().NonLocalizedText(), "UPGRADE_REQUIRED_TITLE"); // no localization here: the keys
    EXPECT_EQ(popup->msgLabel->LabelController().NonLocalizedText(), "UPGRADE_REQUIRED_DESC\n\nx");
    EXPECT_TRUE(popup->clickAway);
    EXPECT_EQ(UIManager::CurrentPopup(), Game::PopupType::UpgradeRequired);
    // Closes the first popup before the second is asked for. With an empty detail the blank line
    // after the description is left out too, and the text is already set when the call returns,
    // with no step in between.
    popup->OnOkClick();
    UIManager::ShowUpgradePopup("");
    EXPECT_EQ(popup->msgLabel->LabelController().NonLocalizedText(), "UPGRADE_REQUIRED_DESC");
    Engine::Object::Destroy(popup->gameObject());
    world.Step();
}

} // namespace
