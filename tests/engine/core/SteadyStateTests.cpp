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

} // namespace
