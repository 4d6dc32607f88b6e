// The window hierarchy through the window classes: focus, back-navigation history, the modal lock
// and the windows a HUD keeps working over it.
#include "UITestSupport.h"

namespace Vantrel::UI::Testing {
namespace {

using WindowHierarchy = UITest;

TEST_F(WindowHierarchy, AModalGoesOverTheFocusedStandardWindow) {
    auto* a = Make<TestStandard>("A");
    auto* m = Make<TestModal>("M");
    a->Show();
    Settle();
    // The casts bring both sides to the same interface type, since a window and its IFocusable
    // base need not share an address.
    ASSERT_EQ(hierarchy->CurrentFocusedWindow(), static_cast<IFocusable*>(a));
    m->Show();
    Settle();
    EXPECT_EQ(hierarchy->CurrentFocusedWindow(), static_cast<IFocusable*>(m));
    EXPECT_FALSE(a->IsFocused());
    EXPECT_TRUE(m->IsFocused());
    EXPECT_TRUE(m->IsEnabled());
    EXPECT_FALSE(a->IsEnabled()) << "the modal lock disables the window below";
}

TEST_F(WindowHierarchy, BackFromTwoStandardWindowsReturnsToTheFirstWithOneTransitionPair) {
    auto* a = Make<TestStandard>("A");
    auto* b = Make<TestStandard>("B");
    a->Show();
    Settle();
    b->Show();
    Settle();
    ASSERT_TRUE(a->IsHidden());
    // WindowsHistory lists the oldest window first, so the current one, b, is at the back.
    ASSERT_EQ(hierarchy->WindowsHistory(), (std::vector<IWindow*>{a, b}));
    int started = 0, ended = 0;
    // The counters are attached after both shows have settled, so they count the way back and
    // nothing from the way there. One start and one end mean that hiding b and reshowing a form a
    // single transition.
    hierarchy->HistoryTransitionWillStart.Add([&](IHistoryTrigger*, IHistoryTrigger*) { ++started; });
    hierarchy->TransitionEnded().Add([&](IHistoryTrigger*, IHistoryTrigger*) { ++ended; });
    // The return value names the window that comes back, and it is available before the transition
    // has settled.
    IWindow* back = hierarchy->HideCurrentFocusedWindow();
    EXPECT_EQ(back, static_cast<IWindow*>(a));
    Settle();
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(b->IsHidden());
    EXPECT_EQ(hierarchy->WindowsHistory(), (std::vector<IWindow*>{a}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(hierarchy->IsHistoryInTransition());
}

TEST_F(WindowHierarchy, TwoModalsNeedTwoHidesBeforeTheLockOpens) {
    auto* a = Make<TestStandard>("A");
    auto* m1 = Make<TestModal>("M1");
    auto* m2 = Make<TestModal>("M2");
    a->Show();
    m1->Show();
    m2->Show();
    Settle();
    ASSERT_TRUE(m2->IsFocused());
    EXPECT_FALSE(m1->IsEnabled());
    // The capture starts once all three windows are up, so it holds messages from the two hides
    // alone.
    Vantrel::Testing::LogCapture log(FilteredLogger::Severity::Info);
    m2->Hide();
    Settle();
    // M1 still holds the lock after M2 is gone, so there is no unlock message yet and a stays
    // disabled. The message is expected once M1 is hidden as well.
    EXPECT_FALSE(log.Contains("[ui] Unlocked."));
    EXPECT_TRUE(m1->IsEnabled()) << "the modal below takes the focus and is enabled";
    EXPECT_FALSE(a->IsEnabled());
    m1->Hide();
    Settle();
    EXPECT_TRUE(log.Contains("[ui] Unlocked."));
    EXPECT_TRUE(a->IsEnabled());
}

TEST_F(WindowHierarchy, AnOverModalHudStaysEnabledWhileOtherWindowsAreDisabled) {
    auto* a = Make<TestStandard>("A");
    auto* over = Make<TestHud>("Over");
    // The layer is chosen before the HUD is shown and before the modal locks the rest. The plain
    // HUD keeps its default layer and serves as the comparison.
    over->hudLayer = HudLayer::OverModal;
    auto* plain = Make<TestHud>("Plain");
    auto* m = Make<TestModal>("M");
    a->Show();
    over->Show();
    plain->Show();
    Settle();
    m->Show();
    Settle();
    EXPECT_TRUE(over->IsEnabled());
    EXPECT_FALSE(plain->IsEnabled());
    EXPECT_FALSE(a->IsEnabled());
    EXPECT_TRUE(m->IsEnabled());
    m->Hide();
    Settle();
    EXPECT_TRUE(plain->IsEnabled()) << "a refusing window does not keep later windows disabled";
    EXPECT_TRUE(a->IsEnabled());
}

// The 0.5 passed to Make keeps the hide running long enough for three frames to land in the middle
// of it, which the IsHiding assertions confirm. At that moment the free window has already lost
// the focus, while the modal keeps it until the hide has finished.
TEST_F(WindowHierarchy, AFreeWindowUnfocusesAtHideStartAModalAtHideEnd) {
    auto* f = Make<TestFree>("F", 0.5f);
    f->Show();
    Settle();
    ASSERT_TRUE(f->IsFocused());
    f->Hide();
    Step(3);
    ASSERT_TRUE(f->IsHiding());
    EXPECT_FALSE(f->IsFocused());
    Settle();
    auto* m = Make<TestModal>("M", 0.5f);
    m->Show();
    Settle();
    m->Hide();
    Step(3);
    ASSERT_TRUE(m->IsHiding());
    EXPECT_TRUE(m->IsFocused());
    Settle();
    EXPECT_FALSE(m->IsFocused());
}

TEST_F(WindowHierarchy, StandardWindowsAToBThenBackReshowsA) {
    auto* a = Make<TestStandard>("A");
    auto* b = Make<TestStandard>("B");
    a->Show();
    Settle();
    b->Show();
    Settle();
    EXPECT_TRUE(a->IsHidden());
    // Positions count back from the newest entry, the reverse of the order in WindowsHistory: b,
    // shown last, is 0 and a is 1. A window that has left the history reports -1.
    EXPECT_EQ(hierarchy->GetHistoryPosition(b), 0);
    EXPECT_EQ(hierarchy->GetHistoryPosition(a), 1);
    b->Hide();
    Settle();
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(a->IsFocused());
    EXPECT_EQ(hierarchy->GetHistoryPosition(b), -1);
}

TEST_F(WindowHierarchy, ARemovedWindowNoLongerFollowsKeyChanges) {
    auto* a = Make<TestStandard>("A");
    hierarchy->RemoveWindow("A");
    auto* other = Make<TestStandard>("A2");
    // The removed window takes a key that another window already holds. If the hierarchy still
    // listened to it, this change could disturb the entry for "A2", so the lookup must still give
    // the other window.
    a->SetKeyInternal("A2");
    EXPECT_EQ(hierarchy->GetWindow("A2"), static_cast<IWindow*>(other));
    // A window that is still registered does move its entry: the new key finds it and the old key
    // finds nothing.
    other->SetKey("B");
    EXPECT_EQ(hierarchy->GetWindow("B"), static_cast<IWindow*>(other));
    EXPECT_EQ(hierarchy->GetWindow("A2"), nullptr);
}

TEST_F(WindowHierarchy, AWindowRemovedWhileItsQueuedShowRunsFailsOnceAndStaysHidden) {
    auto* a = Make<TestStandard>("A", 0.5f);
    int shown = 0;
    a->Shown.Add([&] { ++shown; });
    Outcome outcome;
    a->Show(outcome.Success(), outcome.Fail());
    Step(5);
    ASSERT_TRUE(a->IsShowing());
    // The removal lands in the middle of the show, five frames into it, so the command must end by
    // failing instead of completing.
    hierarchy->RemoveWindow("A");
    Settle();
    // The extra 60 frames give a late or repeated callback time to arrive before the counts are
    // checked.
    Step(60);
    EXPECT_EQ(outcome.fail, 1);
    EXPECT_EQ(outcome.success, 0);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(a->IsShowing());
    EXPECT_FALSE(hierarchy->CommandWorker().IsProcessing());
}

TEST_F(WindowHierarchy, UnloadingASceneRemovesExactlyItsWindows) {
    auto* a = Make<TestStandard>("A");
    auto* b = Make<TestStandard>("B");
    a->SetSourceScene("Menu");
    b->SetSourceScene("");
    std::vector<std::string> unloaded;
    // The callback removes the window while OnSceneUnloaded is still running, so the hierarchy
    // must cope with its set of windows shrinking during the call. The key is recorded before the
    // removal.
    hierarchy->OnSceneUnloaded("Menu", [&](IWindow* w) {
        unloaded.push_back(w->Key());
        hierarchy->RemoveWindow(w->Key());
    });
    EXPECT_EQ(unloaded, (std::vector<std::string>{"A"}));
    EXPECT_EQ(hierarchy->GetWindow("A"), nullptr);
    EXPECT_NE(hierarchy->GetWindow("B"), nullptr);
}

TEST_F(WindowHierarchy, DropCallsItsCallbackAtCompletion) {
    auto* a = Make<TestStandard>("A");
    a->Show();
    Settle();
    int called = 0;
    a->Drop([&] { ++called; });
    Settle();
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(a->IsHidden());
    // Dropping the window also takes it out of the history, which is empty here because a was its
    // sole entry.
    EXPECT_EQ(hierarchy->TopHistoryWindow(), nullptr);
}

} // namespace
} // namespace Vantrel::UI::Testing
