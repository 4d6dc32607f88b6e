#include "engine/core/AllocationCounter.h"
#include "engine/core/EngineTestWorld.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class Idle final : public Component {
protected:
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}
};

Routine Ticking() {
    for (;;) co_yield Wait::NextFrame();
}

Routine TwoFrames(int* steps) {
    ++*steps;
    co_yield Wait::NextFrame();
    ++*steps;
    co_yield Wait::Seconds(0.01f);
    ++*steps;
}

TEST(SteadyState, TenThousandObjectFramesAllocateNothing) {
    Testing::TestWorld world;
    for (int i = 0; i < 10000; ++i) GameObject::Create("Idle")->AddComponent<Idle>();
    auto* host = GameObject::Create("host")->AddComponent<Idle>();
    host->StartRoutine(Ticking());
    host->StartRoutine(Ticking());
    world.Step(3); // starts run, lists reach their size
    Testing::AllocationCounter counter;
    world.Step(30, 0.02);
    EXPECT_EQ(counter.Allocations(), 0u);
}

TEST(SteadyState, EnablingAndDisablingAfterWarmUpReusesTheLists) {
    Testing::TestWorld world;
    std::vector<Idle*> all;
    for (int i = 0; i < 100; ++i) all.push_back(GameObject::Create("Idle")->AddComponent<Idle>());
    for (int round = 0; round < 2; ++round) {
        for (Idle* c : all) c->SetEnabled(false);
        world.Step();
        for (Idle* c : all) c->SetEnabled(true);
        world.Step();
    }
    Testing::AllocationCounter counter;
    for (Idle* c : all) c->SetEnabled(false);
    world.Step();
    for (Idle* c : all) c->SetEnabled(true);
    world.Step();
    EXPECT_EQ(counter.Allocations(), 0u);
}

// A routine or an invoke started in a running scene takes what one that ended before left: the frame
// and the scheduler state of the routine, the name of the invoke.
TEST(SteadyState, RoutinesAndInvokesStartedAfterOnesThatEndedAllocateNothing) {
    Testing::TestWorld world;
    auto* host = GameObject::Create("host")->AddComponent<Idle>();
    int steps = 0;
    int calls = 0;
    auto round = [&] {
        host->StartRoutine(TwoFrames(&steps));
        host->StartRoutine("Pulse", TwoFrames(&steps));
        host->Invoke("Respawn", [&calls] { ++calls; }, 0.01f);
        world.Step(3, 0.02);
    };
    round();
    ASSERT_EQ(steps, 6);
    ASSERT_EQ(calls, 1);
    Testing::AllocationCounter counter;
    round();
    round();
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_EQ(steps, 18);
    EXPECT_EQ(calls, 3);
}

// A car is disabled while its race loads, which stops its routines, and starts one when the countdown
// ends: the component keeps its routine list's room through the stop.
TEST(SteadyState, ARoutineStartedAfterTheComponentsRoutinesWereStoppedAllocatesNothing) {
    Testing::TestWorld world;
    auto* host = GameObject::Create("host")->AddComponent<Idle>();
    int steps = 0;
    host->StartRoutine(TwoFrames(&steps));
    host->StartRoutine("Pulse", TwoFrames(&steps));
    world.Step(3, 0.02);
    ASSERT_EQ(steps, 6);
    host->StartRoutine("Pulse", TwoFrames(&steps));
    host->StartRoutine(TwoFrames(&steps));
    host->StopAllRoutines();
    world.Step(3, 0.02);
    ASSERT_EQ(steps, 8) << "the stopped routines ran only their first step";
    Testing::AllocationCounter counter;
    host->StartRoutine("Pulse", TwoFrames(&steps));
    host->StartRoutine(TwoFrames(&steps));
    world.Step(3, 0.02);
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_EQ(steps, 14);
}

} // namespace
