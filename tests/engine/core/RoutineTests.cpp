/*
 * Tests coroutine routines and delayed calls that run on a component. A routine starts inside
 * StartRoutine, yields a wait or another routine, and is resumed as the test steps the world's
 * frames by hand. The parameterized part records the frame in which each kind of wait ends. The
 * rest covers stopping, restarting, deactivation, destruction, exceptions and scaled time. Each
 * test has its own TestWorld, which has to exist before objects are created.
 */
#include "engine/core/EngineTestWorld.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// 1/16 s frames keep every time sum exact.
constexpr double kDelta = 0.0625;

// Empty on purpose: routines and invokes need a component to run on, and this one adds no
// behaviour of its own.
class Host final : public Component {};

struct Flag {
    bool value = false;
};

// Changes the flag from Update, so the Until and While waits can be tested against a change made
// during a frame. The flag must be assigned before frame 3, as Update dereferences it without a
// check.
class FlagSetter final : public Component {
public:
    std::shared_ptr<Flag> flag;
    int atFrame = 3;

protected:
    void Update() override {
        if (Time::frameCount() == atFrame) flag->value = true;
    }
};

class CountdownWait final : public CustomWait {
public:
    explicit CountdownWait(int polls) : _polls(polls) {}
    // With 3 polls the counter goes 2, 1, 0 and the third call returns false. At one poll per
    // frame, starting in frame 0 where the wait is yielded, the routine goes on in frame 2.
    bool keepWaiting() override { return --_polls > 0; }

private:
    int _polls;
};

Routine WaitTwiceNextFrame() {
    co_yield Wait::NextFrame();
    co_yield Wait::NextFrame();
}

// Takes the function by value so that the coroutine's frame owns it; a reference to the caller's
// temporary would dangle after the first suspension. The int must outlive the routine.
Routine WaitOnce(std::function<Wait()> make, int* resumedAt) {
    co_yield make();
    *resumedAt = Time::frameCount();
}

// The outer routine continues in the same frame in which the inner one ends, so two NextFrame
// waits give frame 2.
Routine WaitNested(int* resumedAt) {
    co_yield WaitTwiceNextFrame();
    *resumedAt = Time::frameCount();
}

struct WaitCase {
    std::string name;
    std::function<Wait(std::shared_ptr<Flag>)> make; // null: a nested routine
    float timeScale;
    int expectedFrame; // -1: still waiting after 20 frames
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumeInTheExpectedFrame) {
    const WaitCase& c = GetParam();
    TestWorld world;
    // With the fixed step equal to the frame step, a frame at normal speed brings one fixed
    // update, so the expected frame is exact.
    world.time().fixedDeltaTime = static_cast<float>(kDelta);
    auto flag = std::make_shared<Flag>();
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    auto* setter = GameObject::Create("setter")->AddComponent<FlagSetter>();
    setter->flag = flag;
    Time::SetTimeScale(c.timeScale);
    // -1 means not resumed. It also ends the loop below early and matches the expected value of
    // waits that must not finish.
    int resumedAt = -1;
    // The case is captured by reference because GoogleTest keeps the parameter alive for the whole
    // test, while the flag is shared by value.
    if (c.make)
        host->StartRoutine(WaitOnce([&c, flag] { return c.make(flag); }, &resumedAt));
    else
        host->StartRoutine(WaitNested(&resumedAt));
    for (int i = 0; i < 20 && resumedAt < 0; ++i) world.StepFrame(kDelta);
    EXPECT_EQ(resumedAt, c.expectedFrame);
}

// Frames are 0.0625 s, so 0.25 s takes 4 of them. At half speed each adds 0.03125 s of scaled time
// and it takes 8. At scale 0 scaled time stands still, so only the realtime wait ends. Zero-length
// waits still cost a frame, whereas a condition that already holds resumes in frame 0.
INSTANTIATE_TEST_SUITE_P(
    , RoutineWaits,
    ::testing::Values(
        WaitCase{"NextFrame", [](auto) { return Wait::NextFrame(); }, 1.0f, 1},
        WaitCase{"ZeroSecondsEndsInALaterFrame", [](auto) { return Wait::Seconds(0); }, 1.0f, 1},
        WaitCase{"QuarterSecond", [](auto) { return Wait::Seconds(0.25); }, 1.0f, 4},
        WaitCase{"QuarterSecondAtHalfSpeed", [](auto) { return Wait::Seconds(0.25); }, 0.5f, 8},
        WaitCase{"ScaledWaitStopsAtTimeScaleZero", [](auto) { return Wait::Seconds(0.25); }, 0.0f, -1},
        WaitCase{"RealtimeWait", [](auto) { return Wait::SecondsRealtime(0.25); }, 1.0f, 4},
        WaitCase{"RealtimeWaitGoesOnAtTimeScaleZero", [](auto) { return Wait::SecondsRealtime(0.25); }, 0.0f, 4},
        WaitCase{"ZeroRealtimeEndsInALaterFrame", [](auto) { return Wait::SecondsRealtime(0); }, 1.0f, 1},
        WaitCase{"UntilFlagSetInUpdateOfFrame3",
                 [](std::shared_ptr<Flag> f) { return Wait::Until([f] { return f->value; }); }, 1.0f, 3},
        WaitCase{"WhileFlagUnset", [](std::shared_ptr<Flag> f) { return Wait::While([f] { return !f->value; }); },
                 1.0f, 3},
        WaitCase{"UntilAlreadyTrueGoesOnAtOnce", [](auto) { return Wait::Until([] { return true; }); }, 1.0f, 0},
        WaitCase{"EndOfFrame", [](auto) { return Wait::EndOfFrame(); }, 1.0f, 1},
        WaitCase{"FixedUpdate", [](auto) { return Wait::FixedUpdate(); }, 1.0f, 1},
        WaitCase{"FixedUpdateStopsAtTimeScaleZero", [](auto) { return Wait::FixedUpdate(); }, 0.0f, -1},
        WaitCase{"CustomWaitPolledOncePerFrame",
                 [](auto) { return Wait::For(std::make_shared<CountdownWait>(3)); }, 1.0f, 2},
        WaitCase{"NestedRoutineOfTwoFrames", nullptr, 1.0f, 2}),
    [](const auto& tc) { return tc.param.name; });

// Logs a number at each stage, so the log shows how far the routine got: {1} after starting, {1,
// 2, 3} after two more frames.
Routine Steps(std::vector<int>* log) {
    log->push_back(1);
    co_yield Wait::NextFrame();
    log->push_back(2);
    co_yield Wait::NextFrame();
    log->push_back(3);
}

TEST(Routines, FirstStepRunsInsideStartRoutine) {
    TestWorld world;
    std::vector<int> log;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    Routine r = host->StartRoutine(Steps(&log));
    EXPECT_EQ(log, std::vector<int>{1});
    EXPECT_TRUE(r.IsRunning());
    world.StepFrames(3, kDelta);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(r.IsDone());
}

// What a waiting routine's frame holds ends with the world, while the world is still there to look at.
struct ReadsTheClockWhenDropped {
    double* seen;
    ~ReadsTheClockWhenDropped() { *seen = Time::realtimeSinceStartupAsDouble(); }
};

Routine WaitsHolding(double* seen) {
    ReadsTheClockWhenDropped guard{seen};
    // Far longer than the two frames stepped, so the routine is still suspended when the world
    // goes away.
    co_yield Wait::SecondsRealtime(100.0);
}

TEST(Routines, ARoutineStillWaitingEndsWhileItsWorldIsCurrent) {
    double seen = -1.0;
    {
        TestWorld world;
        auto* host = GameObject::Create("h")->AddComponent<Host>();
        host->StartRoutine(WaitsHolding(&seen));
        world.StepFrames(2, kDelta);
        // Covers an object that is kept apart from scene unloading; its routine must end before
        // the world's clock is gone too.
        Object::DontDestroyOnLoad(host->gameObject());
    }
    EXPECT_GE(seen, 0.0) << "the frame was dropped and read the world's clock";
}

TEST(Routines, StoppedRoutineStartedAgainContinuesWhereItStood) {
    TestWorld world;
    std::vector<int> log;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    Routine r = host->StartRoutine(Steps(&log));
    host->StopRoutine(r);
    world.StepFrames(3, kDelta);
    EXPECT_EQ(log, std::vector<int>{1});
    host->StartRoutine(r);
    // Starting it again resumes at once, inside StartRoutine, without serving the rest of the
    // interrupted wait. The three frames stepped while it was stopped did not advance it.
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    world.StepFrame(kDelta);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST(Routines, StopByNameStopsEveryRoutineOfThatNameAndNoOther) {
    TestWorld world;
    std::vector<int> fade, fadeAgain, other;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    host->StartRoutine("Fade", Steps(&fade));
    // "FadeOut" begins with "Fade", so this routine would stop too if names were matched by
    // prefix.
    host->StartRoutine("FadeOut", Steps(&other));
    host->StartRoutine("Fade", Steps(&fadeAgain));
    host->StopRoutine("Fade");
    world.StepFrames(3, kDelta);
    EXPECT_EQ(fade, std::vector<int>{1});
    EXPECT_EQ(fadeAgain, std::vector<int>{1});
    EXPECT_EQ(other, (std::vector<int>{1, 2, 3}));
}

TEST(Routines, DeactivatingTheObjectStopsItsRoutinesAndInactiveObjectsCannotStartThem) {
    TestWorld world;
    std::vector<int> log;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    Routine r = host->StartRoutine(Steps(&log));
    host->gameObject()->SetActive(false);
    world.StepFrames(3, kDelta);
    EXPECT_EQ(log, std::vector<int>{1});
    EXPECT_FALSE(r.IsRunning());
    std::vector<int> second;
    Routine refused = host->StartRoutine(Steps(&second));
    // Not even the first step ran, unlike a normal start, which logs 1 before returning. The
    // caller still gets a handle that can be queried.
    EXPECT_TRUE(second.empty());
    EXPECT_FALSE(refused.IsRunning());
}

TEST(Routines, DisablingTheComponentKeepsItsRoutinesRunning) {
    TestWorld world;
    std::vector<int> log;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    host->StartRoutine(Steps(&log));
    // Disabling differs from deactivating the object: the component gets no updates, but its
    // routines carry on.
    host->SetEnabled(false);
    world.StepFrames(3, kDelta);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST(Routines, RoutinesDieWithTheirComponent) {
    TestWorld world;
    std::vector<int> log;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    Routine r = host->StartRoutine(Steps(&log));
    Object::Destroy(host->gameObject());
    world.StepFrames(3, kDelta);
    EXPECT_EQ(log, std::vector<int>{1});
    // The handle outlives the component and can still be asked for its state.
    EXPECT_FALSE(r.IsRunning());
}

// Waits a frame first, so the exception is thrown while the world is stepping and not inside
// StartRoutine.
Routine Throws(int* reached) {
    co_yield Wait::NextFrame();
    throw std::runtime_error("routine failed");
    *reached = 1;
}

TEST(Routines, AnExceptionEndsTheRoutineOnly) {
    TestWorld world;
    int reached = 0;
    std::vector<int> log;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    Routine bad = host->StartRoutine(Throws(&reached));
    host->StartRoutine(Steps(&log));
    world.StepFrames(3, kDelta);
    EXPECT_TRUE(bad.IsDone());
    EXPECT_EQ(reached, 0);
    // The second routine on the same component finishes all three steps in spite of the failure.
    EXPECT_EQ(log.size(), 3u);
}

TEST(Invokes, DelayedAndRepeatingCallsRunInScaledTimeAndCancel) {
    TestWorld world;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    int once = 0, repeat = 0;
    host->Invoke("Once", [&] { ++once; }, 0.25f);
    host->InvokeRepeating("Tick", [&] { ++repeat; }, 0.0f, 0.125f);
    EXPECT_TRUE(host->IsInvoking("Once"));
    // Three frames make 0.1875 s, still short of 0.25 s; the fourth reaches it exactly.
    world.StepFrames(3, kDelta);
    EXPECT_EQ(once, 0);
    world.StepFrame(kDelta);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(host->IsInvoking("Once"));
    // t = 0, 0.125, 0.25 have passed.
    EXPECT_EQ(repeat, 3);
    host->CancelInvoke("Tick");
    world.StepFrames(4, kDelta);
    EXPECT_EQ(repeat, 3);
    // Without a name this asks about any pending call. "Once" has run and "Tick" is cancelled, so
    // none is left.
    EXPECT_FALSE(host->IsInvoking());
}

} // namespace
