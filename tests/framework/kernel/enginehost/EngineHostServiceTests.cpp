/*
 * Runs EngineHostService inside a small engine world and checks its frame events, delayed calls
 * and routines. Nothing happens until a test steps the world by hand, so every delay is measured
 * in steps of a fixed length and the results do not depend on real time. The fixture initializes
 * the service through ICoreService before each test, and the tests use it through
 * IEngineHostService.
 */
#include "framework/kernel/enginehost/EngineHostService.h"

#include "framework/kernel/LogCapture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/kernel/utility/ThreadUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Vantrel {
namespace {

// At this step 60 frames make one second, hence the bounds of 59 to 62 frames for a delay of 1.0.
constexpr double kFrame = 1.0 / 60.0;

class EngineHostServiceTests : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes the test's thread the main thread, so work queued from another thread has
        // somewhere to run.
        Utility::ThreadUtility::SetMainThreadId();
        ICoreService& contract = service;
        contract.Initialize();
    }
    void TearDown() override {
        ICoreService& contract = service;
        // Skipped when a test has already shut the service down itself.
        if (contract.IsInitialized()) contract.Deinitialize();
        world.StepFrame(kFrame);
    }

    // The number of frames stepped until `done` holds; -1 when it never does within `limit`.
    template <class F> int FramesUntil(F done, int limit) {
        // Steps first and asks afterwards, so the smallest result is 1: the condition held after
        // the first step.
        for (int frame = 1; frame <= limit; ++frame) {
            world.StepFrame(kFrame);
            if (done()) return frame;
        }
        return -1;
    }

    // The world is declared before the service, so it is built first and destroyed last.
    Engine::World world;
    EngineHostService service;
    IEngineHostService& host = service;
};

TEST_F(EngineHostServiceTests, CreatesOnePersistentHostObject) {
    ASSERT_NE(service.HostComponent(), nullptr);
    EXPECT_EQ(service.HostComponent()->gameObject()->name(), "EngineHost");
    EXPECT_EQ(service.HostComponent()->gameObject()->scene(), world.dontDestroyOnLoadScene());
}

TEST_F(EngineHostServiceTests, UpdateRunsBeforeTheMainThreadQueueAndLateUpdateAfterIt) {
    std::vector<std::string> order;
    host.Update().Add([&] { order.push_back("Update"); });
    host.LateUpdate().Add([&] { order.push_back("LateUpdate"); });
    std::thread worker(
        [&] { Utility::ThreadUtility::ExecuteOnMainThread([&] { order.push_back("queued"); }); });
    // Joining before the step makes sure the work is already queued when the frame starts.
    worker.join();
    world.StepFrame(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"Update", "queued", "LateUpdate"}));
}

TEST_F(EngineHostServiceTests, ScaledDelayHoldsWhileTheGameIsPaused) {
    int fired = 0;
    Engine::Time::SetTimeScale(0.0f);
    host.InvokeAfter([&] { ++fired; }, 1.0f);
    // 300 frames are five seconds of steps, well past the delay, yet scaled time stands still.
    EXPECT_EQ(FramesUntil([&] { return fired > 0; }, 300), -1);
    Engine::Time::SetTimeScale(1.0f);
    const int frames = FramesUntil([&] { return fired > 0; }, 300);
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 62);
    // Two more seconds, to show that the call is not repeated.
    world.StepFrames(120, kFrame);
    EXPECT_EQ(fired, 1);
}

TEST_F(EngineHostServiceTests, RealtimeDelayFiresAfterAboutOneSecondWhateverTheTimeScale) {
    int fired = 0;
    Engine::Time::SetTimeScale(0.0f);
    host.InvokeAfterRealtime([&] { ++fired; }, 1.0f);
    const int frames = FramesUntil([&] { return fired > 0; }, 300);
    // The time scale is global, so it is put back to 1 before the test ends.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 62);
}

TEST_F(EngineHostServiceTests, ADelayOfZeroFiresOnTheSecondFrame) {
    int fired = 0;
    host.InvokeAfter([&] { ++fired; }, 0.0f);
    EXPECT_EQ(FramesUntil([&] { return fired > 0; }, 10), 1);
}

TEST_F(EngineHostServiceTests, CancelStopsTheLatestWaitAndWarnsWhenNothingIsPending) {
    int fired = 0;
    // Kept in a variable because cancelling takes the callback itself, not a handle returned by
    // InvokeAfter.
    IEngineHostService::Callback callback = [&] { ++fired; };
    host.InvokeAfter(callback, 0.5f);
    host.InvokeAfter(callback, 1.0f);
    host.CancelInvokeAfter(callback);
    // 120 frames are two seconds, past both delays, so a single call means that exactly one wait
    // was cancelled.
    world.StepFrames(120, kFrame);
    EXPECT_EQ(fired, 1); // only the earlier wait was left

    Testing::LogCapture log;
    host.CancelInvokeAfter(callback);
    EXPECT_TRUE(log.Contains("Could not find delegate. Impossible to cancel invokation."));
}

// The counter is held by reference inside the coroutine and must outlive it. It rises before each
// wait, so it tells how many times the loop body was entered.
Engine::Routine Frames(int count, int& steps) {
    for (int i = 0; i < count; ++i) {
        ++steps;
        co_yield Engine::Wait::NextFrame();
    }
}

TEST_F(EngineHostServiceTests, FinishedRunsOnceWithTheRoutineThatEnded) {
    int steps = 0;
    std::vector<Engine::Routine> finished;
    Engine::Routine routine = Frames(3, steps);
    host.StartRoutine(routine, [&](const Engine::Routine& ended) { finished.push_back(ended); });
    // More frames than the routine needs, so a second call of finished would show.
    world.StepFrames(10, kFrame);
    EXPECT_EQ(steps, 3);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], routine);
}

TEST_F(EngineHostServiceTests, StoppingARoutineStartedWithFinishedStopsBothAndFinishedNeverRuns) {
    int steps = 0;
    bool finished = false;
    Engine::Routine routine = Frames(10, steps);
    // With a finished callback the caller gets a second routine, which waits for the first.
    // Stopping the inner one must end this one too.
    Engine::Routine hosting = host.StartRoutine(routine, [&](const Engine::Routine&) { finished = true; });
    world.StepFrames(2, kFrame);
    host.StopRoutine(routine);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(hosting.IsRunning());
    const int stepsWhenStopped = steps;
    // Enough frames for the ten steps to have completed, had the routine still been running.
    world.StepFrames(20, kFrame);
    EXPECT_EQ(steps, stepsWhenStopped);
    EXPECT_FALSE(finished);
}

TEST_F(EngineHostServiceTests, AfterDeinitializationRoutinesCannotStartAndOldOnesDoNotResume) {
    int steps = 0;
    Engine::Routine routine = Frames(100, steps);
    host.StartRoutine(routine);
    ICoreService& contract = service;
    contract.Deinitialize();
    EXPECT_FALSE(host.StartRoutine(Frames(1, steps)).IsValid());
    // Initialized again so that there is a running service; the old routine must stay stopped even
    // then.
    contract.Initialize();
    const int stepsBefore = steps;
    world.StepFrames(5, kFrame);
    EXPECT_EQ(steps, stepsBefore);
}

} // namespace
} // namespace Vantrel
