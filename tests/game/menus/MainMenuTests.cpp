// The main menu over its page slider and tab bar: the page shown becomes the current screen and the
// page the menu comes back on, the tab highlight follows the slider without counting as a tab change, a
// tab click slides to its page, and a page named after no screen is skipped with one error.
#include "game/menus/MainMenuTestSupport.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/LogCapture.h"
#include "game/menus/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Game::InterfaceType;
using Game::MainMenu;
using Game::UIManager;

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIManager::ResetStaticState();
        MainMenu::ResetStaticState();
        willShow = [this] { willShowPages.push_back(MainMenu::WillShowWindow()); };
        tabClicked = [this] { ++tabClicks; };
        MainMenu::OnWindowWillShow.Add(willShow);
        MainMenu::OnTabClick.Add(tabClicked);
    }
    void TearDown() override {
        MainMenu::OnWindowWillShow.Remove(willShow);
        MainMenu::OnTabClick.Remove(tabClicked);
        UIManager::ResetStaticState();
        MainMenu::ResetStaticState();
    }

    // A menu with one page and one tab per name, started on the lobby page.
    MainMenu* MakeMenu(const std::vector<std::string>& pages) {
        MainMenu* menu = GameTesting::MakeMainMenu(pages, true);
        menu->tab->OnChange += [this](int index) { tabChanges.push_back(index); };
        world.Step();
        tabChanges.clear(); // the bar's first highlight
        return menu;
    }
    void SlideTo(MainMenu* menu, int index) {
        menu->ShowSubWindow(index, true);
        menu->slider->StopMovement();
    }

    Engine::Testing::TestWorld world;
    std::vector<std::optional<InterfaceType>> willShowPages;
    std::vector<int> tabChanges;
    int tabClicks = 0;
    Engine::Delegate<void()> willShow;
    Engine::Delegate<void()> tabClicked;
};

TEST_F(MainMenuTest, StartsOnTheLobbyAndTheShownPageBecomesTheScreen) {
    MainMenu* menu = MakeMenu({"Shop", "Lobby", "Settings"});
    EXPECT_EQ(MainMenu::CurrentWindow(), InterfaceType::Lobby);
    EXPECT_EQ(menu->slider->CurrentIndex(), 1) << "the menu opens on the page it was last on";
    EXPECT_EQ(menu->tab->CurrentIndex(), 1);
    willShowPages.clear();

    SlideTo(menu, 2);
    EXPECT_EQ(MainMenu::CurrentWindow(), InterfaceType::Settings);
    EXPECT_EQ(UIManager::CurrentInterface(), InterfaceType::Settings);
    EXPECT_FALSE(MainMenu::WillShowWindow()) << "nothing is about to show once it has shown";
    EXPECT_EQ(willShowPages, (std::vector<std::optional<InterfaceType>>{InterfaceType::Settings}));
    EXPECT_EQ(menu->tab->CurrentIndex(), 2) << "the highlight follows the slider";
    EXPECT_TRUE(tabChanges.empty()) << "without counting as a tab change";
    EXPECT_EQ(MainMenu::StepSize(), menu->slider->StepSize());
    EXPECT_EQ(MainMenu::ScrollValue(), menu->slider->ScrollValue());
}

TEST_F(MainMenuTest, AMenuMadeAgainOpensOnThePageLastShown) {
    MainMenu* first = MakeMenu({"Shop", "Lobby", "Settings"});
    SlideTo(first, 0);
    Engine::Object::Destroy(first->gameObject());
    world.Step();
    MainMenu* second = MakeMenu({"Shop", "Lobby", "Settings"});
    EXPECT_EQ(second->slider->CurrentIndex(), 0);
    EXPECT_EQ(MainMenu::CurrentWindow(), InterfaceType::Shop);
}

TEST_F(MainMenuTest, ATabClickSlidesToItsPageAndIsReported) {
    MainMenu* menu = MakeMenu({"Shop", "Lobby", "Settings"});
    menu->tab->elements[0].button->onClick.Invoke(); // as a tap on the Shop tab does
    EXPECT_EQ(tabClicks, 1);
    EXPECT_EQ(tabChanges, (std::vector<int>{0}));
    menu->slider->StopMovement();
    EXPECT_EQ(MainMenu::CurrentWindow(), InterfaceType::Shop);
}

TEST_F(MainMenuTest, APageNamedAfterNoScreenIsSkippedWithOneError) {
    Engine::Testing::LogCapture logs;
    MainMenu* menu = MakeMenu({"Lobby", "Garage", "MainMenu"});
    for (int index : {1, 0, 1, 2}) SlideTo(menu, index);
    EXPECT_EQ(MainMenu::CurrentWindow(), InterfaceType::Lobby) << "the menu itself is never a page";
    EXPECT_NE(UIManager::CurrentInterface(), InterfaceType::MainMenu);
    const std::vector<std::string> errors = logs.Errors();
    const auto about = [&](const std::string& name) {
        return std::count_if(errors.begin(), errors.end(),
                             [&](const std::string& e) { return e.find('"' + name + '"') != std::string::npos; });
    };
    EXPECT_EQ(about("Garage"), 1) << "logged once, however often it is shown";
    EXPECT_EQ(about("MainMenu"), 1);
}

} // namespace
