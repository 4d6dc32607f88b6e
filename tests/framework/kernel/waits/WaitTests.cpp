#include "../LogCapture.h"

#include "engine/core/Debug.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/ui/IWindowLookup.h"
#include "framework/kernel/waits/EngineAsyncOperationAwaiter.h"
#include "framework/kernel/waits/WaitForWindowHide.h"
#include "framework/kernel/waits/WaitForWindowShow.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vantrel;

namespace {

class FakeWindow final : public UI::IWaitableWindow {
public:
    bool visible = false, showing = false, showQueued = false, hidden = true, hiding = false,
         hideQueued = false;
    int shows = 0, hides = 0;

    bool IsVisible() const override { return visible; }
    bool IsShowing() const override { return showing; }
    bool IsRegisteredInShowQueue() const override { return showQueued; }
    bool IsHidden() const override { return hidden; }
    bool IsHiding() const override { return hiding; }
    bool IsRegisteredInHideQueue() const override { return hideQueued; }
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
};

class FakeLookup final : public UI::IWindowLookup {
public:
    FakeWindow window;
    UI::IWaitableWindow* GetWindow(std::string_view key) override {
        return key == "Shop" ? &window : nullptr;
    }
    UI::IActivityWindowView* GetActivityWindow() override { return nullptr; }
};

TEST(WindowWaits, AVisibleWindowEndsTheShowWaitAtOnce) {
    FakeWindow window;
    window.visible = true;
    WaitForWindowShow wait(&window);

    EXPECT_EQ(window.shows, 1);
    EXPECT_FALSE(wait.keepWaiting());
}

TEST(WindowWaits, TheShowWaitLastsWhileShowingOrQueued) {
    FakeLookup ui;
    CoreSeam::SetService<UI::IWindowLookup>(&ui);
    WaitForWindowShow wait("Shop");
    CoreSeam::SetService<UI::IWindowLookup>(nullptr);

    ui.window.showQueued = true;
    EXPECT_TRUE(wait.keepWaiting());
    ui.window.showQueued = false;
    ui.window.showing = true;
    EXPECT_TRUE(wait.keepWaiting());
    ui.window.showing = false;
    EXPECT_FALSE(wait.keepWaiting());
}

TEST(WindowWaits, AnUnknownWindowEndsTheWaitAtOnce) {
    WaitForWindowHide wait("Missing");

    EXPECT_EQ(wait.window, nullptr);
    EXPECT_FALSE(wait.keepWaiting());
}

TEST(WindowWaits, TheHideWaitLastsWhileHiding) {
    FakeWindow window;
    window.hidden = false;
    window.hiding = true;
    WaitForWindowHide wait(&window);

    EXPECT_EQ(window.hides, 1);
    EXPECT_TRUE(wait.keepWaiting());
    window.hiding = false;
    window.hidden = true;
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
