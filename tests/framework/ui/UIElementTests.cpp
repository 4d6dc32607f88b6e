// The element life cycle: immediate and queued shows and hides, refusals, cut-ins into a running
// transition and queued requests that cancel each other.
#include "UITestSupport.h"

namespace Vantrel::UI::Testing {
namespace {

using ElementLifecycle = UITest;

// There is no Step or Settle between the call and the checks, so the events, the state and the
// success callback must all be done when ShowWithoutTransition returns.
TEST_F(ElementLifecycle, ShowWithoutTransitionRaisesWillShowShownEnabledWithinTheCall) {
    auto* w = Make<TestHud>("H");
    std::vector<std::string> order;
    w->WillShow.Add([&] { order.push_back("WillShow"); });
    w->Shown.Add([&] { order.push_back("Shown"); });
    w->Enabled.Add([&] { order.push_back("Enabled"); });
    Outcome outcome;
    w->ShowWithoutTransition(outcome.Success(), outcome.Fail());
    EXPECT_EQ(order, (std::vector<std::string>{"WillShow", "Shown", "Enabled"}));
    EXPECT_TRUE(w->IsVisible());
    EXPECT_TRUE(w->IsEnabled());
    EXPECT_EQ(outcome.success, 1);
    EXPECT_EQ(outcome.fail, 0);
}

TEST_F(ElementLifecycle, ShowOnAVisibleElementFailsThroughItsFailCallback) {
    auto* w = Make<TestStandard>("A");
    w->ShowWithoutTransition();
    ASSERT_TRUE(w->IsVisible());
    // Capturing starts after the first show, so the text looked up below can come only from the
    // refused one.
    Vantrel::Testing::LogCapture log(FilteredLogger::Severity::Info | FilteredLogger::Severity::Warning |
                                     FilteredLogger::Severity::Error);
    Outcome outcome;
    // A refused show still answers its caller: only the fail callback runs, the element stays
    // visible and nothing is left registered in the show queue.
    w->Show(outcome.Success(), outcome.Fail());
    Settle();
    EXPECT_EQ(outcome.fail, 1);
    EXPECT_EQ(outcome.success, 0);
    EXPECT_TRUE(w->IsVisible());
    EXPECT_FALSE(w->IsRegisteredInShowQueue());
    EXPECT_TRUE(Contains(log.Texts(), "Show invoke aborted, because IsShowing False | IsVisible True."));
}

// A show that meets its own element's running hide does not wait in the queue, even with useQueue
// set. It breaks the hide off, which tells the hide's caller at once, and locks the command worker
// until its own transition ends.
TEST_F(ElementLifecycle, ShowDuringARunningHideRunsAtOnceAndTheHideFails) {
    auto* w = Make<TestHud>("H", 0.5f);
    auto* other = Make<TestStandard>("Other");
    w->useQueue = true;
    w->ShowWithoutTransition();
    Outcome hide;
    w->Hide(hide.Success(), hide.Fail());
    // Five steps fall inside the half second of the hide. The ASSERT makes sure of it, since the
    // rest of the test means nothing once the hide has finished.
    Step(5);
    ASSERT_TRUE(w->IsHiding());
    // Something waits in the queue behind the cut-in.
    Outcome queued;
    other->Show(queued.Success(), queued.Fail());
    Outcome show;
    w->Show(show.Success(), show.Fail());
    EXPECT_EQ(hide.fail, 1);
    EXPECT_TRUE(w->IsShowing());
    EXPECT_TRUE(hierarchy->CommandWorker().IsLocked());
    Step(3);
    EXPECT_FALSE(other->IsShowing() || other->IsVisible()) << "queued commands wait for the cut-in";
    // When the cut-in ends, the lock is released and the waiting show of Other runs. If the lock
    // were kept, `queued.success` would stay 0.
    Settle();
    EXPECT_EQ(show.success, 1);
    EXPECT_TRUE(w->IsVisible());
    EXPECT_EQ(queued.success, 1);
    EXPECT_TRUE(other->IsVisible());
}

TEST_F(ElementLifecycle, QueuedHideThenShowOfTheSameElementCancelAndBothCallersAreTold) {
    auto* busy = Make<TestHud>("Busy", 0.5f);
    busy->useQueue = true;
    auto* w = Make<TestStandard>("A");
    w->ShowWithoutTransition();
    busy->Show(); // keeps the queue running while the pair waits
    Step();
    Outcome hide, show;
    w->Hide(hide.Success(), hide.Fail());
    w->Show(show.Success(), show.Fail());
    // The hide is still registered after the opposite show has been asked for, so the pair is
    // settled when the queue gets to it and not inside the Show call. Both callers then get a
    // failure, and the element stays visible as it was.
    EXPECT_TRUE(w->IsRegisteredInHideQueue());
    Settle();
    EXPECT_EQ(hide.fail, 1);
    EXPECT_EQ(show.fail, 1);
    EXPECT_EQ(hide.success + show.success, 0);
    EXPECT_FALSE(w->IsRegisteredInHideQueue());
    EXPECT_FALSE(w->IsRegisteredInShowQueue());
    EXPECT_TRUE(w->IsVisible());
}

// The window service deletes its hierarchy when the game quits, while a transition may still run: the
// call's end then touches nothing of the hierarchy (which would be read after it was freed).
TEST_F(ElementLifecycle, ACutInThatEndsAfterItsHierarchyHasGoneFinishesOnItsOwn) {
    auto* w = Make<TestHud>("H", 0.5f);
    w->useQueue = true;
    w->ShowWithoutTransition();
    w->Hide();
    Step(5);
    ASSERT_TRUE(w->IsHiding());
    Outcome show;
    w->Show(show.Success(), show.Fail());
    ASSERT_TRUE(hierarchy->CommandWorker().IsLocked()) << "the cut-in holds the queue until it ends";
    // The cut-in is still running and holds the lock of a worker that goes away here. The sixty
    // steps that follow run past the half second, so the end of the show is reached without a
    // hierarchy.
    hierarchy.reset();
    Step(60);
    EXPECT_EQ(show.success, 1);
    EXPECT_TRUE(w->IsVisible());
}

TEST_F(ElementLifecycle, ADropThatEndsAfterItsHierarchyHasGoneStillCallsBack) {
    auto* w = Make<TestStandard>("A", 0.5f);
    w->hideTransitionTime = 0.5f;
    w->ShowWithoutTransition();
    int dropped = 0;
    // Drop plays the hide transition first and calls back after it. The hierarchy goes away in
    // between, yet the callback must come exactly once.
    w->Drop([&] { ++dropped; });
    Step(5);
    ASSERT_TRUE(w->IsHiding());
    hierarchy.reset();
    Step(60);
    EXPECT_EQ(dropped, 1);
    EXPECT_FALSE(w->IsVisible());
}

// A show time of 0 is raised to 0.05. While equalTransitionTime is set, the hide time of 3 is
// ignored and 0.05 is used for both. Once it is cleared, the 3 counts.
TEST_F(ElementLifecycle, TransitionTimesHaveAFloorAndHideFollowsShowWhenEqual) {
    auto* w = Make<TestHud>("H", 0.0f);
    w->hideTransitionTime = 3.0f;
    EXPECT_FLOAT_EQ(w->ShowTransitionTime(), 0.05f);
    EXPECT_FLOAT_EQ(w->HideTransitionTime(), 0.05f);
    w->equalTransitionTime = false;
    EXPECT_FLOAT_EQ(w->HideTransitionTime(), 3.0f);
}

TEST_F(ElementLifecycle, EnableOnAnEnabledElementRaisesNothing) {
    auto* w = Make<TestHud>("H");
    w->ShowWithoutTransition();
    int enabled = 0;
    // Added after the first show, because that show raises Enabled itself and would already have
    // made the count 1.
    w->Enabled.Add([&] { ++enabled; });
    Vantrel::Testing::LogCapture log(FilteredLogger::Severity::Info | FilteredLogger::Severity::Warning |
                                     FilteredLogger::Severity::Error);
    w->Enable();
    EXPECT_EQ(enabled, 0);
    EXPECT_TRUE(Contains(log.Texts(), "Enable requested. Is enabled: True"));
}

// The window is put together by hand because its key, flag and listener must be in place before
// TryInitialize, where the show happens. The second TryInitialize must not show it again, so the
// count stays at 1.
TEST_F(ElementLifecycle, VisibleOnActivationShowsDuringInitializeOnce) {
    auto* rect = Engine::RectTransform::Create("V", canvas->transform());
    auto* w = rect->gameObject()->AddComponent<TestHud>();
    w->key = "V";
    w->visibleOnActivation = true;
    int shown = 0;
    w->Shown.Add([&] { ++shown; });
    hierarchy->AddWindow(w);
    w->BindToHierarchy(hierarchy.get(), 5, true);
    w->TryInitialize();
    w->TryInitialize();
    EXPECT_TRUE(w->IsVisible());
    EXPECT_EQ(shown, 1);
}

} // namespace
} // namespace Vantrel::UI::Testing
