// Visible windows cut into runs of one canvas key, each run on a pooled canvas of its own with
// sorting orders rising along the render queue; hidden windows parked on their key's inactive canvas.
#include "UITestSupport.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/ui/CanvasHierarchy.h"
#include "framework/ui/CanvasUtility.h"
#include "framework/ui/UIConfigNode.h"

#include <type_traits>
#include <utility>

namespace Vantrel::UI::Testing {
namespace {

// A window placed in the render queue by its offset.
class RunWindow final : public Window {
public:
    // Added to the scene by Add and read back through RenderOffset, so a test fixes the queue
    // position by passing a number: offsets 0, 1 and 2 put three windows back to front.
    int offset = 0;
    int RenderOffset() const override { return offset; }
};

// Test-side snapshot of one run: window keys in drawing order plus the sorting order of the run's
// canvas. The defaulted equality lets a whole vector of runs be compared in one expectation.
struct CanvasRun {
    std::vector<std::string> keys;
    int order = 0;
    friend bool operator==(const CanvasRun&, const CanvasRun&) = default;
};

// Found by GoogleTest through argument lookup, so a failed comparison prints runs such as [A B ] 0
// instead of raw bytes.
void PrintTo(const CanvasRun& run, std::ostream* out) {
    *out << "[";
    for (const std::string& key : run.keys)
        *out << key << " ";
    *out << "] " << run.order;
}

// SetUp prepares the configuration only. Each test calls Build itself, which leaves room to change
// the node or the screen size first.
class CanvasRuns : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Same shape as the 1920 by 1080 reference, so no safe-area inset arises unless a test
        // picks another size.
        Engine::Screen::SetSize(1920, 1080);
        node = std::make_shared<UIConfigNode>();
        CanvasConfiguration top;
        top.name = "top";
        node->alternativeCanvases.push_back(top);
    }
    void TearDown() override {
        // The hierarchy goes before the base fixture tears down, while the objects it refers to
        // are still there.
        canvases.reset();
        UITest::TearDown();
    }
    // Must run before Add or Runs, since both dereference canvases. The camera is parented to the
    // root, so the root comes first, and the hierarchy takes both.
    void Build() {
        uiRoot = Engine::GameObject::Create("Core UI");
        camera = CanvasUtility::CreateUiCamera(*node, uiRoot->transform());
        canvases = std::make_unique<CanvasHierarchy>(uiRoot, camera, node);
    }
    Hierarchy* Current() const override { return canvases.get(); }

    // Creates a window and registers it without showing it. The canvas key is set before
    // AddWindow, because registration is what picks the canvas the window is parked on. An empty
    // key stands for main.
    template <class T = RunWindow>
    T* Add(const std::string& key, const std::string& canvasKey, int offset = 0) {
        auto* rect = Engine::RectTransform::Create(key);
        auto* window = rect->gameObject()->AddComponent<T>();
        window->key = key;
        window->alternativeCanvas = canvasKey;
        // Other window types, such as TestFree, have no offset member, so the assignment must be
        // dropped at compile time and the argument is ignored for them.
        if constexpr (std::is_same_v<T, RunWindow>) window->offset = offset;
        // Zero-length transitions let a single Settle finish a show or a hide.
        window->showTransitionTime = 0.0f;
        window->hideTransitionTime = 0.0f;
        canvases->AddWindow(window);
        window->BindToHierarchy(canvases.get(), 5, true);
        window->TryInitialize();
        return window;
    }
    // A failed ASSERT here returns from this helper only; the calling test carries on with its
    // next statement.
    void ShowNow(Window* window) {
        window->Show();
        Settle();
        ASSERT_TRUE(window->IsVisible());
    }
    void HideNow(Window* window) {
        window->Hide();
        Settle();
        ASSERT_FALSE(window->IsVisible());
    }
    // Copies the live runs into plain values. A vanished window reads as <gone> and a run without
    // a canvas as -100, values that no test expects, so either one fails the comparison visibly
    // instead of crashing.
    std::vector<CanvasRun> Runs() const {
        std::vector<CanvasRun> runs;
        for (const auto& run : canvases->Canvases()) {
            CanvasRun r;
            for (const auto& window : run->windows)
                r.keys.push_back(window ? window->Key() : "<gone>");
            r.order = run->canvas ? run->canvas->sortingOrder() : -100;
            runs.push_back(r);
        }
        return runs;
    }
    // The run canvas a window is drawn on holds it under its windows root.
    static void ExpectOnItsCanvas(const Window* window) {
        // Stops before the next line would dereference a null canvas.
        ASSERT_NE(window->Canvas(), nullptr);
        EXPECT_EQ(window->transform()->parent(), window->Canvas()->transform()->Find("SafeArea"));
    }

    std::shared_ptr<UIConfigNode> node;
    Engine::GameObject* uiRoot = nullptr;
    Engine::Camera* camera = nullptr;
    std::unique_ptr<CanvasHierarchy> canvases;
};

TEST_F(CanvasRuns, EachKeyStartsWithItsInactiveCanvasAndTwoIdleOnes) {
    Build();
    EXPECT_FALSE(canvases->IsShrankToSafeArea());
    for (const std::string key : {"main", "top"}) {
        SCOPED_TRACE(key);
        Internal::CanvasObjectPool* pool = canvases->PoolFor(key);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->Count(), 3);
        // Three canvases with two inactive leaves one in use: the parking canvas is taken from the
        // same pool and counts as active for good. Later Active() figures are therefore one more
        // than the number of runs of that key.
        EXPECT_EQ(pool->Inactive(), 2);
        Engine::Canvas* inactive = canvases->DisabledCanvasFor(key);
        ASSERT_NE(inactive, nullptr);
        EXPECT_EQ(inactive->gameObject()->name(), "Canvas - " + key + "(inactive)");
        EXPECT_EQ(inactive->gameObject()->GetComponent<Engine::GraphicRaycaster>(), nullptr);
        EXPECT_TRUE(inactive->gameObject()->activeSelf());
    }
    int idle = 0;
    for (int i = 0; i < uiRoot->transform()->childCount(); ++i) {
        Engine::GameObject* child = uiRoot->transform()->GetChild(i)->gameObject();
        auto* canvas = child->GetComponent<Engine::Canvas>();
        // Skips the camera, which has no Canvas, and the two parking canvases, which are
        // recognised by their name.
        if (!canvas || child->name().find("(inactive)") != std::string::npos) continue;
        ++idle;
        // Idle canvases sit at -1, just under the first run, whose order is 0.
        EXPECT_EQ(canvas->sortingOrder(), -1);
        EXPECT_NE(child->GetComponent<Engine::GraphicRaycaster>(), nullptr);
    }
    // Two keys with two idle canvases apiece.
    EXPECT_EQ(idle, 4);
    EXPECT_TRUE(canvases->Canvases().empty());
}

TEST_F(CanvasRuns, AShrunkMainCanvasIsReportedAndInactiveCanvasesCanBeSwitchedOff) {
    // Wider than the 1920 by 1080 reference, so the main canvas gets side insets. Screen and node
    // are both set before Build, which reads them.
    Engine::Screen::SetSize(2400, 1080);
    node->disableInactiveCanvas = true;
    Build();
    EXPECT_TRUE(canvases->IsShrankToSafeArea());
    EXPECT_FALSE(canvases->DisabledCanvasFor("main")->gameObject()->activeSelf());
    EXPECT_FALSE(canvases->DisabledCanvasFor("top")->gameObject()->activeSelf());
}

TEST_F(CanvasRuns, ARegisteredWindowWaitsOnItsKeysInactiveCanvas) {
    Build();
    RunWindow* a = Add("A", "", 0);
    RunWindow* c = Add("C", "top", 1);
    EXPECT_EQ(a->Canvas(), canvases->DisabledCanvasFor("main"));
    EXPECT_EQ(c->Canvas(), canvases->DisabledCanvasFor("top"));
    ExpectOnItsCanvas(a);
    ExpectOnItsCanvas(c);
}

TEST_F(CanvasRuns, WindowsAllOnMainShareOneRunInQueueOrder) {
    Build();
    RunWindow* a = Add("A", "", 0);
    RunWindow* b = Add("B", "main", 1);
    RunWindow* c = Add("C", "", 2);
    // Shown out of order on purpose: the run must follow the offsets 0, 1, 2 and not the order of
    // the Show calls.
    ShowNow(c);
    ShowNow(a);
    ShowNow(b);
    EXPECT_EQ(Runs(), (std::vector<CanvasRun>{{{"A", "B", "C"}, 0}}));
    EXPECT_EQ(a->Canvas(), b->Canvas());
    EXPECT_EQ(b->Canvas(), c->Canvas());
    ExpectOnItsCanvas(a);
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 2);
}

TEST_F(CanvasRuns, AnotherKeyBetweenTwoWindowsCutsTheRunAndHidingItMergesThemAgain) {
    Build();
    RunWindow* a = Add("A", "", 0);
    RunWindow* b = Add("B", "", 2);
    RunWindow* c = Add("C", "top", 1);
    ShowNow(a);
    ShowNow(b);
    // C has offset 1 and arrives last, so the single run of A and B has to split around it. Orders
    // step by 10 per run, giving 0, 10 and 20.
    ShowNow(c);
    EXPECT_EQ(Runs(), (std::vector<CanvasRun>{{{"A"}, 0}, {{"C"}, 10}, {{"B"}, 20}}));
    EXPECT_NE(a->Canvas(), b->Canvas());
    ExpectOnItsCanvas(b);
    ExpectOnItsCanvas(c);
    // The parking canvas plus the separate runs of A and B.
    EXPECT_EQ(canvases->PoolFor("main")->Active(), 3);

    // Kept before hiding, because afterwards c->Canvas() answers with the parking canvas.
    Engine::Canvas* runOfC = c->Canvas();
    HideNow(c);
    EXPECT_EQ(Runs(), (std::vector<CanvasRun>{{{"A", "B"}, 0}}));
    EXPECT_EQ(runOfC->sortingOrder(), -1);
    EXPECT_EQ(a->Canvas(), b->Canvas());
    EXPECT_EQ(c->Canvas(), canvases->DisabledCanvasFor("top"));
    ExpectOnItsCanvas(c);
    // Released run canvases are idle again, below every run.
    EXPECT_EQ(canvases->PoolFor("main")->Active(), 2);
    EXPECT_EQ(canvases->PoolFor("top")->Inactive(), 2);
}

TEST_F(CanvasRuns, AWindowRightAfterARunOfItsKeyJoinsIt) {
    Build();
    RunWindow* a = Add("A", "", 0);
    RunWindow* c = Add("C", "top", 1);
    RunWindow* d = Add("D", "top", 2);
    ShowNow(a);
    ShowNow(c);
    ShowNow(d);
    EXPECT_EQ(Runs(), (std::vector<CanvasRun>{{{"A"}, 0}, {{"C", "D"}, 10}}));
    EXPECT_EQ(c->Canvas(), d->Canvas());
    // The parking canvas plus one shared run; a second run for D would make this 3.
    EXPECT_EQ(canvases->PoolFor("top")->Active(), 2);
}

TEST_F(CanvasRuns, AWindowInFrontOfAnotherKeysRunGoesBeforeItWithoutCuttingIt) {
    Build();
    RunWindow* a = Add("A", "", 1);
    RunWindow* b = Add("B", "", 2);
    RunWindow* c = Add("C", "top", 0);
    ShowNow(a);
    ShowNow(b);
    ShowNow(c);
    EXPECT_EQ(Runs(), (std::vector<CanvasRun>{{{"C"}, 0}, {{"A", "B"}, 10}}));
    // Still one run on main: C goes in at the front, and A and B only move from order 0 to 10.
    EXPECT_EQ(canvases->PoolFor("main")->Active(), 2);
}

TEST_F(CanvasRuns, AClickedWindowBehindAnotherCanvasComesForwardOnItsOwnRun) {
    Build();
    TestFree* back = Add<TestFree>("Back", "");
    TestFree* front = Add<TestFree>("Front", "top");
    ShowNow(back);
    ShowNow(front);
    EXPECT_EQ(Runs(), (std::vector<CanvasRun>{{{"Back"}, 0}, {{"Front"}, 10}}));
    Engine::Canvas* backCanvas = back->Canvas();
    back->OnPointerClick();
    EXPECT_EQ(Runs(), (std::vector<CanvasRun>{{{"Front"}, 0}, {{"Back"}, 10}}));
    EXPECT_EQ(back->Canvas(), backCanvas); // placed again on the run it already had
}

TEST_F(CanvasRuns, AWindowDestroyedWhileVisibleGivesItsRunCanvasBack) {
    Build();
    RunWindow* a = Add("A", "", 0);
    RunWindow* c = Add("C", "top", 1);
    RunWindow* b = Add("B", "", 2);
    RunWindow* d = Add("D", "", 3);
    ShowNow(a);
    ShowNow(c);
    ShowNow(b);
    // Destroyed without Hide, so the hierarchy has to notice the loss itself. Showing D afterwards
    // places another window, and A and B, no longer separated by C, are expected in one run with
    // it.
    Engine::Object::DestroyImmediate(c->gameObject());
    Step();
    ShowNow(d);
    EXPECT_EQ(Runs(), (std::vector<CanvasRun>{{{"A", "B", "D"}, 0}}));
    EXPECT_EQ(canvases->PoolFor("top")->Inactive(), 2);
    EXPECT_EQ(canvases->PoolFor("main")->Active(), 2);
}

TEST_F(CanvasRuns, ADuplicateCanvasNameKeepsTheFirstDefinition) {
    CanvasConfiguration again;
    again.name = "top";
    again.referenceResolutionWidth = 1080;
    CanvasConfiguration main;
    main.name = "main";
    node->alternativeCanvases.push_back(again);
    node->alternativeCanvases.push_back(main);
    // Capturing starts before Build, where the duplicates are reported.
    Vantrel::Testing::LogCapture log;
    Build();
    EXPECT_TRUE(log.Contains("There is a duplicate Canvas under 'top' name in the Config Node."));
    EXPECT_TRUE(log.Contains("There is a duplicate Canvas under 'main' name in the Config Node."));
    // The second top asked for 1080, so 1920 shows that the first one's default width was kept.
    EXPECT_FLOAT_EQ(canvases->PoolFor("top")->Configuration().referenceResolutionWidth, 1920.0f);
    EXPECT_EQ(canvases->PoolFor("top")->Count(), 3);
}

TEST_F(CanvasRuns, AnUndefinedCanvasKeyIsWarnedAndTreatedAsMain) {
    Build();
    RunWindow* a = Add("A", "", 0);
    Vantrel::Testing::LogCapture log;
    // Falls back to main at registration already, and later joins A's run as an ordinary main
    // window would.
    RunWindow* stray = Add("Stray", "nowhere", 1);
    EXPECT_TRUE(log.Contains("The canvas nowhere can't be found. Make sure it is defined in config."));
    EXPECT_EQ(stray->Canvas(), canvases->DisabledCanvasFor("main"));
    ShowNow(a);
    ShowNow(stray);
    EXPECT_EQ(Runs(), (std::vector<CanvasRun>{{{"A", "Stray"}, 0}}));
}

} // namespace
} // namespace Vantrel::UI::Testing
