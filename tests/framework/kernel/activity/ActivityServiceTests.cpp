/*
 * Drives ActivityService through a fake window and, in the later tests, a fake state service, to
 * pin how nested enters and exits turn into one show and one hide. The service counts enters;
 * callbacks are answered when the window finishes or, where there is nothing to wait for, at once.
 * Tests move time forward by hand: FinishShow and FinishHide end a transition, and Start and
 * Activate play the state machine's part. What happened is read from the window's call list, the
 * recorded callback results and the log.
 */
#include "../FakeWindows.h"
#include "../LogCapture.h"

#include "engine/core/Debug.h"
#include "framework/kernel/activity/ActivityService.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/testplugins/TestPluginsService.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Vantrel;
using Vantrel::FilteredLogger::Severity;

namespace {

class FakeState final : public IActivityState {
public:
    explicit FakeState(std::string id) : _id(std::move(id)) {}
    const std::string& Identifier() const override { return _id; }
    Engine::Event<IActivityState*>& Exited() override { return _exited; }

private:
    std::string _id;
    Engine::Event<IActivityState*> _exited;
};

// A state service whose switches the test drives.
class FakeStates final : public IActivityStates {
public:
    // Setting this field directly makes the machine look started from the outset and raises no
    // event. Start() is for tests that need the event.
    bool started = false;
    bool switching = false;
    std::vector<std::string> entered;
    std::vector<std::string> exited;
    FakeState activity{"activity"};
    FakeState menu{"menu"};

    bool IsStarted() const override { return started; }
    bool IsShuttingDown() const override { return false; }
    bool IsSwitchingState() const override { return switching; }
    Engine::Event<>& StartSucceeded() override { return _startSucceeded; }
    Engine::Event<IActivityState*, IActivityState*>& ActiveStateChanged() override { return _changed; }
    // Only records the request. The state does not become active until the test calls Activate, so
    // the time between request and switch can be examined.
    void EnterState(std::string_view id) override { entered.emplace_back(id); }
    // Leaving finishes at once: Exited is raised inside the call, so the service gets its answer
    // before ExitState returns.
    void ExitState(IActivityState* state) override {
        exited.push_back(state->Identifier());
        state->Exited()(state);
    }

    void Start() {
        // The flag is set before the event, so a listener that asks IsStarted() sees true.
        started = true;
        _startSucceeded();
    }
    void Activate(IActivityState* previous, IActivityState* current) { _changed(previous, current); }

private:
    Engine::Event<> _startSucceeded;
    Engine::Event<IActivityState*, IActivityState*> _changed;
};

class Activity : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        ui.activityWindow = &window;
        entry().Initialize();
    }
    void TearDown() override {
        // A test may already have deinitialised the service itself, hence the check. Services are
        // cleared only after the service under test has let go.
        if (service.IsInitialized()) entry().Deinitialize();
        CoreSeam::ClearServices();
        Engine::Debug::SetConsoleEnabled(true);
    }

    ICoreServiceBase& entry() { return service; }
    // The callback keeps a reference to results. It has to be answered before the test body ends,
    // because TearDown deinitialises the service, which answers pending callbacks after the body's
    // locals are gone.
    IActivityService::Callback Record(std::vector<bool>& results) {
        return [&results](bool result) { results.push_back(result); };
    }

    Testing::FakeWindow window;
    Testing::FakeUI ui;
    ActivityService service;
    // Wider than LogCapture's default of warnings and errors, so that informational lines can be
    // searched too.
    Testing::LogCapture log{Severity::Info | Severity::Warning | Severity::Error};
};

// The count goes 1, 2, 1, 0. The first exit only lowers it, and its callback waits until the
// window is really hidden, so it is answered by the hide that the second exit starts.
TEST_F(Activity, TwoEntersAndOneExitKeepTheWindowUpAndTheSecondExitHidesIt) {
    std::vector<bool> exits;
    service.Enter();
    window.FinishShow();
    service.Enter();

    service.Exit(Record(exits));
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Show"}));
    EXPECT_TRUE(log.Contains("Activity entered state released. Current entered state is '1'"));
    EXPECT_TRUE(exits.empty());

    service.Exit();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Show", "Hide"}));
    window.FinishHide();

    EXPECT_FALSE(window.visible);
    EXPECT_FALSE(service.IsEntered());
    EXPECT_EQ(exits, (std::vector<bool>{true}));
}

// The second enter starts no show of its own and shares the result of the first. When the show
// fails both get false, yet the count stays at 2, so each enter still needs its exit.
TEST_F(Activity, AnEnterWhileShowingIsAnsweredWithTheFirst) {
    std::vector<bool> enters;
    service.Enter(Record(enters));
    service.Enter(Record(enters));
    EXPECT_TRUE(enters.empty());

    window.FinishShow(false);

    EXPECT_EQ(enters, (std::vector<bool>{false, false}));
    EXPECT_EQ(service.EnteredCount(), 2);
    EXPECT_TRUE(
        log.Contains("Something is interfering with ActivityWindow while Activity is using it. This should "
                     "never happen!"));
}

TEST_F(Activity, AnEnterWhileUpIsAnsweredAtOnceWithoutASecondShow) {
    service.Enter();
    window.FinishShow();
    std::vector<bool> enters;

    service.Enter(Record(enters));

    EXPECT_EQ(enters, (std::vector<bool>{true}));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Show"}));
}

// The surplus exit is answered with false at once and the count stays at 0, so a later enter still
// starts from a clean count.
TEST_F(Activity, AnExitWithoutAnEnterIsRefusedAndHidesNothing) {
    std::vector<bool> exits;

    service.Exit(Record(exits));

    EXPECT_EQ(exits, (std::vector<bool>{false}));
    EXPECT_TRUE(window.calls.empty());
    EXPECT_TRUE(
        log.Contains("Trying to exit Activity when it was not entered.\n Semaphore exception: Value is 0 "
                     "when trying to release"));
    EXPECT_EQ(service.EnteredCount(), 0);
}

// The flag selects the transition. The window is shown by the first enter and hidden by the exit
// that brings the count to 0, so those two calls decide.
TEST_F(Activity, TheShowFollowsTheEnterFlagAndTheHideTheLastExitFlag) {
    service.Enter(false);
    window.FinishShow();
    service.Exit(false);

    EXPECT_EQ(window.calls, (std::vector<std::string>{"ShowWithoutTransition", "HideWithoutTransition"}));
}

// The exit does not wait for the show to end. The enter gets false because the window never came
// up, and no interference is logged, since the service's own hide ended the show.
TEST_F(Activity, AnExitBeforeTheWindowIsUpHidesItAndAnswersTheEnterWithFailure) {
    std::vector<bool> enters;
    std::vector<bool> exits;
    service.Enter(Record(enters));
    service.Exit(Record(exits));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Show", "Hide"}));
    window.FinishHide();
    window.FinishShow(false); // the hide cut the show short
    EXPECT_EQ(exits, (std::vector<bool>{true}));
    EXPECT_EQ(enters, (std::vector<bool>{false}));
    EXPECT_FALSE(
        log.Contains("Something is interfering with ActivityWindow while Activity is using it. This should "
                     "never happen!"));
}

// The first exit lowers the count from 2 to 1 and its callback stays pending; the second starts a
// hide that never finishes. Deinitialize then answers the waiting callback with false, while the
// enter keeps the true it got earlier.
TEST_F(Activity, DeinitializeAnswersPendingCallbacksWithFailure) {
    std::vector<bool> enters;
    std::vector<bool> exits;
    service.Enter(Record(enters));
    window.FinishShow();
    service.Enter();
    service.Exit(Record(exits));
    service.Exit(); // hiding, not finished

    entry().Deinitialize();

    EXPECT_EQ(enters, (std::vector<bool>{true}));
    EXPECT_EQ(exits, (std::vector<bool>{false}));
    EXPECT_FALSE(service.IsInitialized());
}

// With no window to wait for, both callbacks are answered inside the calls with true, so callers
// are not blocked by a missing window.
TEST_F(Activity, WithoutAWindowShowsAndHidesReportSuccess) {
    ui.activityWindow = nullptr;
    std::vector<bool> results;
    service.Enter(Record(results));
    service.Exit(Record(results));

    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_TRUE(log.Contains("Activity cannot show ActivityWindow. Reporting successful show anyways."));
}

TEST(ActivityTouches, ThePluginsTouchSignalsEnterAndExit) {
    Engine::Debug::SetConsoleEnabled(false);
    TestPlugins::TestPluginsService plugins;
    CoreSeam::SetService<Plugins::IPluginsService>(&plugins);
    ActivityService service;
    ICoreServiceBase& entry = service;
    entry.Initialize();

    // The first pair of parentheses fetches the event and the second raises it. Disabling touches
    // acts as an enter and enabling them as an exit.
    plugins.System().DisableAllTouches()();
    EXPECT_TRUE(service.IsEntered());
    plugins.System().EnableAllTouches()();
    EXPECT_FALSE(service.IsEntered());

    entry.Deinitialize();
    // After Deinitialize the same signal must have no effect, which shows that the service has
    // unsubscribed.
    plugins.System().DisableAllTouches()();
    EXPECT_FALSE(service.IsEntered());
    CoreSeam::ClearServices();
    Engine::Debug::SetConsoleEnabled(true);
}

// The form with a state service: the activity state is entered, and the window shown over it.
class ActivityWithStates : public Activity {
protected:
    void SetUp() override {
        // Registered before the base set-up, because that initialises the service, which has to
        // find the state service by then.
        CoreSeam::SetService<IActivityStates>(&states);
        Activity::SetUp();
    }
    FakeStates states;
};

// Each step waits for the one before it: the enter waits for start-up, the start requests the
// state, and the window is shown only once that state is active.
TEST_F(ActivityWithStates, AnEnterBeforeStartUpWaitsAndEntersTheStateOnStart) {
    std::vector<bool> enters;
    service.Enter(Record(enters));
    EXPECT_TRUE(log.Contains("Activity awaiting for state machine startup."));
    EXPECT_TRUE(states.entered.empty());

    states.Start();
    EXPECT_EQ(states.entered, (std::vector<std::string>{"activity"}));
    states.Activate(&states.menu, &states.activity);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Show"}));
    window.FinishShow();

    EXPECT_EQ(enters, (std::vector<bool>{true}));
}

// On the way out the window goes first and the state after it. The callback reports true once both
// are done.
TEST_F(ActivityWithStates, TheLastExitHidesTheWindowAndLeavesTheState) {
    states.started = true;
    std::vector<bool> exits;
    service.Enter();
    states.Activate(&states.menu, &states.activity);
    window.FinishShow();

    service.Exit(Record(exits));
    window.FinishHide();

    EXPECT_EQ(states.exited, (std::vector<std::string>{"activity"}));
    EXPECT_EQ(exits, (std::vector<bool>{true}));
}

// The exit arrives while the state switch is running, so nothing can be undone yet. When the state
// becomes active, the service goes straight to Hide without a Show, leaves the state, and answers
// the enter with false and the exit with true.
TEST_F(ActivityWithStates, AnExitDuringTheSwitchIsCarriedOutWhenTheStateBecomesActive) {
    states.started = true;
    std::vector<bool> enters;
    std::vector<bool> exits;
    service.Enter(Record(enters));
    states.switching = true;
    service.Exit(Record(exits));
    EXPECT_TRUE(window.calls.empty());

    states.switching = false;
    states.Activate(&states.menu, &states.activity);
    window.FinishHide();

    EXPECT_EQ(enters, (std::vector<bool>{false}));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Hide"}));
    EXPECT_EQ(states.exited, (std::vector<std::string>{"activity"}));
    EXPECT_EQ(exits, (std::vector<bool>{true}));
}

} // namespace
