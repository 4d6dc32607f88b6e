/*
 * Pins down when components get their callbacks, within a frame and from one frame to the next.
 * Recorder components append "id.Callback" strings to one shared log, and the tests step a
 * TestWorld and compare that log with the expected sequence. Tests that care about a settled frame
 * step once, clear the log and step again, so that start-up callbacks don't get in the way. Others
 * cover deferred destruction, activation through the hierarchy, fixed steps, time scale,
 * exceptions, quit and pause events and frame hooks.
 */
#include "engine/core/EngineTestWorld.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// Global, so it outlives each test's world; FrameOrder::SetUp empties it, which happens after the
// fixture has built its world member.
std::vector<std::string> g_log;

class Recorder : public Component {
public:
    // Awake and OnEnable run inside AddComponent on an active object, before a caller can set the
    // id, so they are logged under "?" unless a constructor sets it.
    std::string id = "?";
    // How many fixed steps a frame has depends on accumulated time, so they are logged on request
    // and stay out of the exact comparisons elsewhere.
    bool logFixed = false;

protected:
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override {
        if (logFixed) g_log.push_back(id + ".FixedUpdate");
    }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

class Early final : public Recorder {};
class Late final : public Recorder {};
// Lower values run earlier. A plain Recorder, with no order declared, falls between these two.
ENGINE_EXECUTION_ORDER(Early, -100);
ENGINE_EXECUTION_ORDER(Late, 100);

// Adds a T to the given object, or to a new one named after the id. The id is set after
// AddComponent returns, so later callbacks carry it but Awake and OnEnable on an active object do
// not.
template <class T> T* Make(const std::string& id, GameObject* go = nullptr) {
    if (!go) go = GameObject::Create(id);
    T* r = go->AddComponent<T>();
    r->id = id;
    return r;
}

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    TestWorld world;
};

TEST_F(FrameOrder, AwakeAndOnEnableRunAtAddStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // No frame has been stepped yet, so both callbacks must have come from AddComponent itself.
    ASSERT_EQ(g_log, (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    world.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"?.Awake", "?.OnEnable", "?.Start", "?.Update", "?.LateUpdate"}));
}

TEST_F(FrameOrder, LateUpdateRunsAfterEveryUpdate) {
    Make<Recorder>("a");
    Make<Recorder>("b");
    world.Step();
    g_log.clear();
    world.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(FrameOrder, ExecutionOrderDecidesWhoRunsFirstInEveryCallback) {
    // Created in the reverse of the expected order, so creation order alone could not make this
    // pass.
    Make<Late>("late");
    Make<Recorder>("mid");
    Make<Early>("early");
    world.Step();
    g_log.clear();
    world.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"early.Update", "mid.Update", "late.Update", "early.LateUpdate",
                                               "mid.LateUpdate", "late.LateUpdate"}));
}

TEST_F(FrameOrder, ComponentAddedDuringUpdateStartsAndUpdatesNextFrame) {
    class Child final : public Recorder {
    public:
        // Set in the constructor because Awake is logged before AddComponent returns.
        Child() { id = "child"; }
    };
    class Spawner final : public Component {
    protected:
        void Update() override {
            // The flag limits this to one child; without it the second frame would add another and
            // its Awake would show up in the log.
            if (!done) GameObject::Create("child")->AddComponent<Child>();
            done = true;
        }
        bool done = false;
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    world.Step();
    // The child exists from the first frame on, but gets no Start, Update or LateUpdate in it,
    // although LateUpdate has not yet run when it is added.
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    g_log.clear();
    world.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.Start", "child.Update", "child.LateUpdate"}));
}

TEST_F(FrameOrder, DestroyedObjectReadsAsGoneInTheSameFramesLaterCallbacks) {
    struct Watcher final : public Component {
        Ref<GameObject> target;
        bool seenInUpdate = false, goneInLateUpdate = false;

    protected:
        void Update() override {
            // Read before the Destroy call, so it shows that the target was still there when this
            // Update began.
            seenInUpdate = static_cast<bool>(target);
            Object::Destroy(target.get());
        }
        void LateUpdate() override { goneInLateUpdate = !target; }
    };
    // Created before the watcher, so with equal execution order its Update comes first.
    auto* victim = Make<Recorder>("victim");
    auto* watcher = GameObject::Create("w")->AddComponent<Watcher>();
    watcher->target = victim->gameObject();
    // A Ref reads as empty once its object is destroyed. The raw victim pointer must not be used
    // after the step.
    Ref<Recorder> victimRef = victim;
    world.Step();
    EXPECT_TRUE(watcher->seenInUpdate);
    EXPECT_TRUE(watcher->goneInLateUpdate);
    EXPECT_FALSE(victimRef);
    // It got its Update this frame (destruction is deferred), but no LateUpdate.
    EXPECT_EQ(g_log.back(), "victim.OnDestroy");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "victim.LateUpdate"), 0);
}

TEST_F(FrameOrder, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    auto* parent = Make<Recorder>("p");
    auto* child = Make<Recorder>("c");
    child->transform()->SetParent(parent->transform());
    world.Step();
    g_log.clear();
    parent->gameObject()->SetActive(false);
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    // Deactivating the parent leaves the child's own flag alone; just its effective state in the
    // hierarchy changes.
    EXPECT_TRUE(child->gameObject()->activeSelf());
    // Both OnDisable calls arrive during SetActive, parent first, without a step.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    world.Step();
    // Still the two OnDisable entries: a frame adds no Update or LateUpdate for inactive objects.
    EXPECT_EQ(g_log.size(), 2u);
    parent->gameObject()->SetActive(true);
    world.Step();
    // There is no second Start: reactivation brings OnEnable back, but Start has already run in
    // the first frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable", "p.Update",
                                               "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

TEST_F(FrameOrder, InactiveObjectDefersAwakeUntilFirstActivation) {
    auto* go = GameObject::Create("x");
    // Must come before AddComponent, which would otherwise run Awake at once. It also leaves time
    // to set the id, so the log reads "x.Awake" and not "?.Awake".
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->id = "x";
    world.Step();
    EXPECT_TRUE(g_log.empty());
    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
}

TEST_F(FrameOrder, DestroyingAParentDestroysChildrenAndComponents) {
    auto* parent = Make<Recorder>("p");
    auto* child = Make<Recorder>("c");
    child->transform()->SetParent(parent->transform());
    Ref<GameObject> childRef = child->gameObject();
    // Takes effect before it returns, so the checks below need no step, unlike Destroy.
    Object::DestroyImmediate(parent->gameObject());
    EXPECT_FALSE(childRef);
    // Checks that both callbacks happened, not which came first.
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "c.OnDestroy"), g_log.end());
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "p.OnDestroy"), g_log.end());
    world.Step();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "p.Update"), 0);
}

TEST_F(FrameOrder, FixedStepsFollowTheAccumulator) {
    auto* r = Make<Recorder>("f");
    r->logFixed = true;
    Time::SetFixedDeltaTime(0.02f);
    world.Step(1, 0.05); // 2 fixed steps, 0.01 left
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "f.FixedUpdate"), 2);
    world.Step(1, 0.01); // accumulator reaches 0.02: one more
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "f.FixedUpdate"), 3);
    // Fixed steps come before Update within a frame.
    g_log.clear();
    // The accumulator has been used up, so 0.02 yields one more fixed step, which must lead the
    // frame's log.
    world.Step(1, 0.02);
    EXPECT_EQ(g_log.front(), "f.FixedUpdate");
}

TEST_F(FrameOrder, TimeScaleZeroStopsFixedStepsAndScaledTime) {
    auto* r = Make<Recorder>("f");
    r->logFixed = true;
    world.Step(1, 0.02);
    Time::SetTimeScale(0.0f);
    // Taken after a normal step. With scale 0 nothing is added to it, so the exact float
    // comparison below holds.
    float before = Time::time();
    g_log.clear();
    world.Step(10, 0.02);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "f.FixedUpdate"), 0);
    EXPECT_EQ(Time::time(), before);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
    // Update still runs once per frame while time stands still; it just sees a delta of zero.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "f.Update"), 10);
}

TEST_F(FrameOrder, ExceptionInACallbackIsReportedAndTheFrameGoesOn) {
    struct Thrower final : public Component {
    protected:
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Added before the recorder, so it throws first. If the exception ended the frame, "after"
    // would miss its Update; the second step shows that later frames work too.
    GameObject::Create("t")->AddComponent<Thrower>();
    Make<Recorder>("after");
    world.Step();
    world.Step();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "after.Update"), 2);
}

TEST_F(FrameOrder, ApplicationQuitIsDeliveredOnceAtTheNextFrame) {
    struct QuitCounter final : public Component {
        int quits = 0;
        std::vector<bool> pauses;

    protected:
        void OnApplicationQuit() override { ++quits; }
        void OnApplicationPause(bool p) override { pauses.push_back(p); }
    };
    auto* q = GameObject::Create("q")->AddComponent<QuitCounter>();
    world.PostPause(true);
    world.PostPause(false);
    world.PostQuit();
    world.PostQuit();
    // Posting just queues the events; nothing is delivered before the next step.
    EXPECT_EQ(q->quits, 0);
    world.Step();
    world.Step();
    // Two posts give one call, and the second step does not repeat it.
    EXPECT_EQ(q->quits, 1);
    EXPECT_TRUE(world.quitCompleted());
    EXPECT_EQ(q->pauses, (std::vector<bool>{true, false}));
}

} // namespace

namespace {

TEST(FrameHooks, AHookMayAddAndRemoveHooksWhileHooksRun) {
    Engine::Testing::TestWorld world;
    std::vector<std::string> calls;
    // Filled in after the first hook is added. That hook captures it by reference and so sees the
    // real id when it runs.
    int second = 0;
    int first = world.AddHook(FramePhase::LateFrame, [&] {
        calls.push_back("first");
        // True in the hook's first call alone, as it has just pushed the first entry. Otherwise
        // each frame would add 64 more hooks.
        if (calls.size() == 1) {
            // Enough new hooks to move the list if it were changed in place.
            for (int i = 0; i < 64; ++i) world.AddHook(FramePhase::LateFrame, [&calls] { calls.push_back("added"); });
            world.RemoveHook(second);
        }
    });
    // The order value 10 places this hook behind the first one, so it is still waiting when the
    // first removes it.
    second = world.AddHook(FramePhase::LateFrame, [&] { calls.push_back("second"); }, 10);
    world.Step();
    // Neither the added hooks nor the removed one ran in the frame that changed the list:
    // additions wait for the next frame, a removal counts at once.
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    world.Step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "added"), 64);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "second"), 0);
    world.RemoveHook(first);
    calls.clear();
    world.Step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "first"), 0);
}

} // namespace
