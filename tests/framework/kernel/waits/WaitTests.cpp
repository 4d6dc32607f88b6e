/*
 * Checks wait objects that are polled through keepWaiting, which returns true for as long as the
 * caller should go on waiting. The window waits start the show or hide in their constructor and
 * then watch the state of the window. The awaiter for async operations also reports progress while
 * it is polled, so its events come only from those calls. Fakes stand in for windows, and the
 * tests move their flags by hand.
 */
#include "../FakeWindows.h"
#include "../LogCapture.h"

#include "engine/core/Debug.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/waits/EngineAsyncOperationAwaiter.h"
#include "framework/kernel/waits/WaitForWindowHide.h"
#include "framework/kernel/waits/WaitForWindowShow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Vantrel;

namespace {

using Testing::FakeWindow;

TEST(WindowWaits, AVisibleWindowEndsTheShowWaitAtOnce) {
    FakeWindow window;
    window.visible = true;
    WaitForWindowShow wait(&window);

    // Show is called even on a window that is already visible.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Show"}));
    window.showing = false;
    EXPECT_FALSE(wait.keepWaiting());
}

TEST(WindowWaits, TheShowWaitLastsWhileShowingOrQueued) {
    FakeWindow window;
    // The optional lets the wait outlive the FakeUI. The name is looked up during construction and
    // the window is kept, so later polls need no UI.
    std::optional<WaitForWindowShow> wait;
    {
        Testing::FakeUI ui;
        ui.windows["Shop"] = &window;
        wait.emplace("Shop");
    }

    EXPECT_TRUE(wait->keepWaiting()); // showing
    window.showing = false;
    // A queued show counts as unfinished even though nothing is showing yet, so both flags must be
    // false before the wait ends.
    window.showQueued = true;
    EXPECT_TRUE(wait->keepWaiting());
    window.showQueued = false;
    EXPECT_FALSE(wait->keepWaiting());
}

TEST(WindowWaits, AnUnknownWindowEndsTheWaitAtOnce) {
    WaitForWindowHide wait("Missing");

    EXPECT_EQ(wait.window, nullptr);
    EXPECT_FALSE(wait.keepWaiting());
}

TEST(WindowWaits, TheHideWaitLastsWhileHiding) {
    FakeWindow window;
    window.visible = true;
    WaitForWindowHide wait(&window);

    EXPECT_EQ(window.calls, (std::vector<std::string>{"Hide"}));
    EXPECT_TRUE(wait.keepWaiting());
    window.hiding = false;
    window.visible = false;
    EXPECT_FALSE(wait.keepWaiting());
}

class Operation final : public Engine::AsyncOperation {
public:
    float value = 0.0f;
    bool done = false;
    bool isDone() const override { return done; }
    float progress() const override { return value; }
};

TEST(AsyncOperationAwaiters, ReportEachProgressChangeOnce) {
    auto operation = std::make_shared<Operation>();
    EngineAsyncOperationAwaiter awaiter(operation);
    std::vector<float> reported;
    awaiter.ProgressChangedTo += [&](float progress) { reported.push_back(progress); };

    // The first poll sees 0 and reports nothing. The second reports 0.5, the third finds it
    // unchanged, and the fourth reports 1.0 in the same call that ends the wait.
    EXPECT_TRUE(awaiter.keepWaiting());
    operation->value = 0.5f;
    EXPECT_TRUE(awaiter.keepWaiting());
    EXPECT_TRUE(awaiter.keepWaiting());
    operation->value = 1.0f;
    operation->done = true;
    EXPECT_FALSE(awaiter.keepWaiting());

    EXPECT_EQ(reported, (std::vector<float>{0.5f, 1.0f}));
}

TEST(AsyncOperationAwaiters, WithoutAnOperationTheWaitEndsWithErrors) {
    Engine::Debug::SetConsoleEnabled(false);
    // Must exist before the awaiter, so that messages logged during construction are captured too.
    Testing::LogCapture log;
    EngineAsyncOperationAwaiter awaiter(nullptr);

    EXPECT_FALSE(awaiter.keepWaiting());
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "AsyncOperation that is assigned in the constructor is null. This is not supported.",
                  "AsyncOperation has to be set in the constructor of the EngineAsyncOperationAwaiter."}));
    Engine::Debug::SetConsoleEnabled(true);
}

} // namespace
