// The popup base: OK, cancel and the backdrop run their action once and hide the popup at once; an
// action that opens the popup again gets fresh actions; however the popup closes, the open popup
// becomes None.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "game/menus/PopupWindow.h"
#include "game/menus/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Game::PopupType;
using Game::UIManager;

class PopupBase : public ::testing::Test {
protected:
    void SetUp() override {
        UIManager::ResetStaticState();
        popup = Engine::GameObject::Create("Popup")->AddComponent<Game::PopupWindow>();
        popup->key = "TestPopup";
        world.Step();
    }
    void TearDown() override {
        Engine::Object::Destroy(popup->gameObject());
        world.Step();
        UIManager::ResetStaticState();
    }
    // Shows the popup as an open popup of type Purchase, with actions that log their name.
    void Open(bool clickAway) {
        popup->callback = [this] { log.push_back("ok"); };
        popup->cancelCallback = [this] { log.push_back("cancel"); };
        popup->Show(clickAway);
        world.Step(2);
        UIManager::SetCurrentPopup(PopupType::Purchase);
        ASSERT_TRUE(popup->IsVisible());
    }

    Engine::Testing::TestWorld world;
    Game::PopupWindow* popup = nullptr;
    std::vector<std::string> log;
};

struct CloseCase {
    const char* name;
    bool clickAway;
    std::function<void(Game::PopupWindow&)> click;
    std::vector<std::string> ran; // the actions run by the click, then by a second click
    bool hides;
};

class PopupClose : public PopupBase, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PopupClose, RunsItsActionOnceAndHidesWithoutTransition) {
    const CloseCase& c = GetParam();
    Open(c.clickAway);
    c.click(*popup);
    EXPECT_EQ(popup->IsVisible(), !c.hides);
    EXPECT_EQ(popup->gameObject()->activeSelf(), !c.hides) << "hidden without waiting for a transition";
    c.click(*popup);
    world.Step(2);
    EXPECT_EQ(log, c.ran) << "a second click runs nothing";
    EXPECT_EQ(UIManager::CurrentPopup(), c.hides ? PopupType::None : PopupType::Purchase);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, PopupClose,
    ::testing::Values(
        CloseCase{"Ok", true, [](Game::PopupWindow& p) { p.OnOkClick(); }, {"ok"}, true},
        CloseCase{"Cancel", false, [](Game::PopupWindow& p) { p.OnCancelClick(); }, {"cancel"}, true},
        CloseCase{"BackdropWithClickAway",
                  true,
                  [](Game::PopupWindow& p) { p.OnOutsideClick(); },
                  {"cancel"},
                  true},
        CloseCase{
            "BackdropWithoutClickAway", false, [](Game::PopupWindow& p) { p.OnOutsideClick(); }, {}, false}),
    [](const ::testing::TestParamInfo<CloseCase>& param) { return std::string(param.param.name); });

TEST_F(PopupBase, AnActionThatReopensThePopupInstallsFreshActions) {
    int first = 0;
    int second = 0;
    popup->callback = [&] {
        ++first;
        popup->callback = [&] { ++second; };
        popup->Show(true);
    };
    popup->Show(true);
    world.Step(2);
    popup->OnOkClick();
    world.Step(2);
    ASSERT_TRUE(popup->IsVisible()) << "the action opened it again";
    popup->OnOkClick();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(PopupBase, HidingByAnyOtherPathResetsThePopupType) {
    Open(true);
    popup->Hide();
    world.Step(120);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(UIManager::CurrentPopup(), PopupType::None);
    EXPECT_TRUE(log.empty()) << "a plain hide runs no action";
}

// A dismiss action answers a caller whose popup was taken away; at quit every window switches off and
// nobody waits for an answer any more (what the action would reach may already be gone).
TEST_F(PopupBase, APlainHideRunsTheDismissActionOnceButTheQuitsTeardownDoesNot) {
    for (const bool quitting : {false, true}) {
        SCOPED_TRACE(quitting ? "quitting" : "hidden");
        Open(true);
        int dismissed = 0;
        popup->dismissCallback = [&dismissed] { ++dismissed; };
        if (quitting) world.PostQuit();
        popup->gameObject()->SetActive(false);
        popup->gameObject()->SetActive(true);
        popup->gameObject()->SetActive(false);
        EXPECT_EQ(dismissed, quitting ? 0 : 1);
        EXPECT_EQ(UIManager::CurrentPopup(), PopupType::None);
        EXPECT_TRUE(log.empty()) << "neither OK nor cancel runs";
        popup->dismissCallback = nullptr;
        popup->gameObject()->SetActive(true);
        popup->HideWithoutTransition();
        world.Step();
    }
}

} // namespace
