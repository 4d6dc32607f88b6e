// The window service reached only through its contract, as the game reaches it: windows by key, the
// window and button events, the history, window groups and typed look-ups, all without a cast.
#include "UITestSupport.h"

#include "framework/ui/Button.h"
#include "framework/ui/IActivityWindow.h"
#include "framework/ui/IUIService.h"

namespace Vantrel::UI::Testing {
namespace {

// The service is started first and then used through an IUIService pointer, so a call that is not
// part of the contract would not compile in these tests. Windows are added after the start.
class WindowServiceContract : public UIServiceTest {
protected:
    void SetUp() override {
        UIServiceTest::SetUp();
        Start();
        ui = &service;
    }

    IUIService* ui = nullptr;
};

TEST_F(WindowServiceContract, ShowsByKeyAndRaisesTheWindowAndButtonEvents) {
    auto* standard = Add<TestStandard>("Menu");
    std::vector<std::string> events;
    // The handlers are added before ShowWindow, since the first event may be raised inside that
    // call. They share one list, which keeps the order across the different events.
    ui->WindowWillShow += [&](IWindow* w) { events.push_back("will show " + w->Key()); };
    ui->WindowShown += [&](IWindow* w) { events.push_back("shown " + w->Key()); };
    ui->WindowFocused += [&](IFocusable* w) { events.push_back("focused " + w->Key()); };
    ui->ButtonClicked += [&](const std::string& id) { events.push_back("clicked " + id); };

    auto* play =
        Engine::RectTransform::Create("Play", standard->transform())->gameObject()->AddComponent<Button>();
    // ButtonClicked passes on this id and not the object's name "Play", which is why the last
    // event reads "clicked play".
    play->trackingId = "play";

    // The window is returned by the call itself, before its transition has settled.
    EXPECT_EQ(ui->ShowWindow("Menu"), static_cast<IWindow*>(standard));
    Settle();
    play->Press();

    EXPECT_TRUE(Contains(events, "will show Menu"));
    EXPECT_TRUE(Contains(events, "shown Menu"));
    EXPECT_TRUE(Contains(events, "focused Menu"));
    EXPECT_EQ(events.back(), "clicked play");
    EXPECT_EQ(ui->GetCurrentFocusedWindow(), static_cast<IWindow*>(standard));
    EXPECT_EQ(ui->Layer(), node->uiLayer);
    EXPECT_FALSE(ui->IsHistoryInTransition());
    EXPECT_FALSE(ui->IsFocusInTransition());
}

// Shows two windows of one group and a HUD, then drops the group. The HUD is shown last but does
// not enter the history, so the top is still Second.
TEST_F(WindowServiceContract, ReadsTheHistoryTopAndDropsAWindowGroup) {
    auto* first = Add<TestStandard>("First");
    auto* second = Add<TestStandard>("Second");
    auto* hud = Add<TestHud>("Hud");
    first->groupIdentifier = "MainMenu";
    second->groupIdentifier = "MainMenu";
    std::vector<std::string> transitions;
    // `to` may be null when a transition leads to no window, so it is tested before its key is
    // read.
    ui->TransitionEnded() +=
        [&](IHistoryTrigger*, IHistoryTrigger* to) { transitions.push_back(to ? to->Key() : "none"); };
    std::vector<std::string> hidden;
    ui->WindowHidden += [&](IWindow* w) { hidden.push_back(w->Key()); };

    ui->ShowWindow("First");
    Settle();
    ui->ShowWindow("Second");
    ui->ShowWindow("Hud");
    Settle();
    ASSERT_NE(ui->GetTopHistoryWindow(), nullptr);
    EXPECT_EQ(ui->GetTopHistoryWindow()->Key(), "Second");
    // The history runs from oldest to newest, with the top at the end.
    EXPECT_EQ(ui->GetWindowsHistory(), (std::vector<IWindow*>{first, second}));
    EXPECT_TRUE(Contains(transitions, "Second")) << "the older event name reaches the history event";

    // Dropping by group takes out the covered First as well as Second. The history is then empty,
    // and its top is null instead of an older window.
    ui->DropWindowsFromGroup("MainMenu");
    Settle();
    EXPECT_FALSE(first->IsVisible());
    EXPECT_FALSE(second->IsVisible());
    EXPECT_TRUE(hud->IsVisible()) << "a window of another group stays";
    EXPECT_EQ(ui->GetTopHistoryWindow(), nullptr);
    EXPECT_TRUE(ui->GetWindowsHistory().empty());
}

TEST_F(WindowServiceContract, TypedLookUpsAndTemplatesThroughTheContract) {
    auto* standard = Add<TestStandard>("A");
    auto* free = Add<TestFree>("F");
    auto* other = Add<TestFree>("G");
    // With no key the first registered window of the type is returned, so F comes before G.
    EXPECT_EQ(ui->GetWindow<TestFree>(), free);
    EXPECT_EQ(ui->GetWindow<TestFree>("G"), other);
    EXPECT_EQ(ui->GetWindow<TestFree>("A"), nullptr) << "the key holds a window of another kind";
    EXPECT_EQ(ui->GetWindows<TestFree>(), (std::vector<TestFree*>{free, other}));
    // A look-up also works by interface. Of the three windows only the TestStandard is a history
    // trigger, while the call without a type counts all three.
    EXPECT_EQ(ui->GetWindows<IHistoryTrigger>().size(), 1u);
    EXPECT_EQ(ui->GetWindows().size(), 3u);
    EXPECT_EQ(ui->GetWindow<TestStandard>(), standard);

    // Loading also registers: the new window is then found both through PredefinedWindows() and by
    // asking for an IActivityWindow.
    IWindow* loaded = ui->LoadAndRegisterWindow("UI/PredefinedWindows/ActivityWindow");
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(ui->PredefinedWindows(), nullptr);
    EXPECT_EQ(ui->PredefinedWindows()->ActivityWindow(), ui->GetWindow<IActivityWindow>());
    // The cast brings both pointers to the same interface type, so they can be compared as one
    // object.
    EXPECT_EQ(static_cast<IPredefinedWindows*>(ui->DefinedWindows()), ui->PredefinedWindows());
    // The key is copied because it is needed after the window has been unregistered, when `loaded`
    // must no longer be used.
    const std::string key = loaded->Key();
    ui->UnloadAndUnregisterWindow(key);
    Step();
    EXPECT_EQ(ui->GetWindow(key), nullptr);
}

} // namespace
} // namespace Vantrel::UI::Testing
