// Delayed calls follow the object's activity: deactivation cancels them, disabling keeps them.
#include "engine/core/EngineTestWorld.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Empty on purpose: the tests schedule calls on it from outside, so no callbacks of its own are
// needed.
class Caller final : public Component {};

// DeactivateAndReactivate tells cancelling from pausing: a paused call would come back with the
// object, a cancelled one does not.
enum class Action { None, DeactivateObject, DeactivateParent, DeactivateAndReactivate, DisableComponent, DestroyComponent };
enum class Call { Invoke, InvokeRepeating };

struct InvokeCase {
    Action action;
    Call call;
    int expectedCalls; // over one second, with the action taken after 0.1 s
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case, so it must
// stay in the namespace of InvokeCase.
void PrintTo(const InvokeCase& value, std::ostream* out) {
    *out << "action " << static_cast<int>(value.action) << (value.call == Call::Invoke ? " Invoke" : " InvokeRepeating");
}

class DelayedCalls : public ::testing::TestWithParam<InvokeCase> {
protected:
    TestWorld world;
};

TEST_P(DelayedCalls, FireOrNotAfterTheAction) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Caller");
    go->transform()->SetParent(parent->transform(), false);
    auto* caller = go->AddComponent<Caller>();
    // Held by shared_ptr because the world belongs to the fixture and a repeating call may still
    // be pending when the test body ends; the callback keeps its counter alive.
    auto calls = std::make_shared<int>(0);
    world.Step();
    // Once after 0.5 s, or every 0.2 s from 0.15 s on (five times in a second).
    if (GetParam().call == Call::Invoke)
        caller->Invoke("Fire", [calls] { ++*calls; }, 0.5f);
    else
        caller->InvokeRepeating("Fire", [calls] { ++*calls; }, 0.15f, 0.2f);
    // 0.1 s lies before both first due times, 0.15 and 0.5, so the action meets a call that is
    // still pending.
    world.Step(1, 0.1);
    switch (GetParam().action) {
    case Action::None:
        break;
    case Action::DeactivateObject:
        go->SetActive(false);
        break;
    case Action::DeactivateParent:
        // The caller's own active flag stays set; the cancellation has to reach it through the
        // hierarchy.
        parent->SetActive(false);
        break;
    case Action::DeactivateAndReactivate:
        // No step lies between the two calls, so the cancellation has to happen within
        // SetActive(false) itself.
        go->SetActive(false);
        go->SetActive(true);
        break;
    case Action::DisableComponent:
        caller->SetEnabled(false);
        break;
    case Action::DestroyComponent:
        Object::Destroy(caller);
        break;
    }
    const bool destroyed = GetParam().action == Action::DestroyComponent;
    // Skipped after Destroy so that a destroyed component is not queried. In the other cases a
    // call is pending exactly when some are expected.
    if (!destroyed) {
        EXPECT_EQ(caller->IsInvoking("Fire"), GetParam().expectedCalls > 0);
    }
    // Brings the total to 1.0 s. Repeating calls fall due at 0.15, 0.35, 0.55, 0.75 and 0.95,
    // which makes five; the next would be at 1.15.
    world.Step(9, 0.1);
    EXPECT_EQ(*calls, GetParam().expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(
    , DelayedCalls,
    ::testing::Values(InvokeCase{Action::None, Call::Invoke, 1}, InvokeCase{Action::None, Call::InvokeRepeating, 5},
                      InvokeCase{Action::DeactivateObject, Call::Invoke, 0},
                      InvokeCase{Action::DeactivateObject, Call::InvokeRepeating, 0},
                      InvokeCase{Action::DeactivateParent, Call::Invoke, 0},
                      InvokeCase{Action::DeactivateParent, Call::InvokeRepeating, 0},
                      InvokeCase{Action::DeactivateAndReactivate, Call::Invoke, 0},
                      InvokeCase{Action::DeactivateAndReactivate, Call::InvokeRepeating, 0},
                      InvokeCase{Action::DisableComponent, Call::Invoke, 1},
                      InvokeCase{Action::DisableComponent, Call::InvokeRepeating, 5},
                      InvokeCase{Action::DestroyComponent, Call::Invoke, 0},
                      InvokeCase{Action::DestroyComponent, Call::InvokeRepeating, 0}));

// A pooled object taken out again starts its delayed calls afresh.
TEST(DelayedCallsOfPooledObjects, NewCallsAfterReactivationRun) {
    TestWorld world;
    GameObject* go = GameObject::Create("Projectile");
    auto* caller = go->AddComponent<Caller>();
    int calls = 0;
    world.Step();
    caller->Invoke("Expire", [&calls] { ++calls; }, 0.3f);
    go->SetActive(false);
    go->SetActive(true);
    // Same name as the cancelled call but adds 10 instead of 1, so the total shows which ran: 10
    // is the new one alone, 11 would be both.
    caller->Invoke("Expire", [&calls] { calls += 10; }, 0.3f);
    world.Step(5, 0.1);
    EXPECT_EQ(calls, 10);
}

} // namespace
