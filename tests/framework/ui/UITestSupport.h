#pragma once
// Small window scenes: a world stepped frame by frame, the framework started with its engine host
// only (transitions and the command queue run on it), one canvas with a windows root and a hierarchy.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/LogCapture.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/initialization/CoreInitializer.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/ui/FreeWindow.h"
#include "framework/ui/HudWindow.h"
#include "framework/ui/ModalWindow.h"
#include "framework/ui/StandardWindow.h"
#include "framework/ui/TransformHierarchy.h"
#include "framework/ui/UIService.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::UI::Testing {

class TestStandard final : public StandardWindow {};
class TestModal final : public ModalWindow {};
class TestFree final : public FreeWindow {};
class TestHud final : public HudWindow {};

// Counts how a call ended.
struct Outcome {
    int success = 0;
    int fail = 0;
    IUIElement::Callback Success() {
        return [this] { ++success; };
    }
    IUIElement::Callback Fail() {
        return [this] { ++fail; };
    }
};

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::ResetToDefaults();
        Engine::Screen::SetSize(200, 100);
        Utility::ThreadUtility::SetMainThreadId();
        world = std::make_unique<Engine::Testing::TestWorld>();
        world->Step();
        {
            Vantrel::Testing::LogCapture quiet;
            Core::ShutDown(true);
            Core::CoreInitializer().SetServiceTypeFilter(
                [this](const Engine::TypeInfo& type) { return StartsWithCore(type); });
            BeforeCoreStarts();
            Core::Initialize();
        }
        ASSERT_NE(Core::EngineHost(), nullptr);
        // The kernel's routines (the command queue) run on the engine host started here.
        CoreSeam::SetRoutineHost(
            [](Engine::Routine routine) -> Engine::Routine {
                return Core::EngineHost()->StartRoutine(std::move(routine));
            },
            [](const Engine::Routine& routine) {
                if (auto* host = Core::EngineHost()) host->StopRoutine(routine);
            });
        auto* canvasObject = Engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
        auto* root = Engine::RectTransform::Create("Windows", canvas->transform());
        hierarchy = std::make_unique<TransformHierarchy>(root->transform(), canvas);
    }
    void TearDown() override {
        hierarchy.reset();
        CoreSeam::SetRoutineHost(nullptr, nullptr);
        {
            Vantrel::Testing::LogCapture quiet;
            Core::ShutDown(true);
            Core::CoreInitializer().SetServiceTypeFilter({});
        }
        world.reset();
        Engine::Screen::ResetToDefaults();
    }

    // A registered, bound and initialized window of kind T.
    template <class T> T* Make(const std::string& key, float transitionTime = 0.1f) {
        auto* rect = Engine::RectTransform::Create(key, canvas->transform());
        T* window = rect->gameObject()->AddComponent<T>();
        window->key = key;
        window->showTransitionTime = transitionTime;
        hierarchy->AddWindow(window);
        window->BindToHierarchy(hierarchy.get(), 5, true);
        window->TryInitialize();
        return window;
    }
    // Stretches the windows' root over the whole canvas, as the game's is.
    void FillCanvasWithRoot() {
        Engine::RectTransform* root = Engine::RectTransform::Of(hierarchy->Root());
        ASSERT_NE(root, nullptr);
        root->SetAnchorMin({0, 0});
        root->SetAnchorMax({1, 1});
        root->SetSizeDelta({0, 0});
        root->SetAnchoredPosition({0, 0});
    }
    // Registers, binds and initializes a window made elsewhere (from a template), with instant transitions.
    void BindInstantly(Window* window) {
        window->showTransitionTime = 0.0f;
        window->hideTransitionTime = 0.0f;
        hierarchy->AddWindow(window);
        window->BindToHierarchy(hierarchy.get(), 5, true);
        window->TryInitialize();
    }
    void Step(int frames = 1) { world->Step(frames, Engine::Testing::TestWorld::kFrame); }
    // Steps until nothing runs: no transition, no queued or running command.
    void Settle(int limit = 600) {
        Step();
        for (int i = 0; i < limit; ++i) {
            Step();
            if (Idle()) return;
        }
    }
    // The services Core starts: the engine host only, unless a fixture wants more.
    virtual bool StartsWithCore(const Engine::TypeInfo& type) const {
        return type.FullName().starts_with("Vantrel.Engine.IEngineHostService") ||
               type.FullName().starts_with("Vantrel.Engine.EngineHostService");
    }
    // Runs after the last framework run is shut down, right before Core starts for the test.
    virtual void BeforeCoreStarts() {}
    // The hierarchy under test; the service's once it runs.
    virtual Hierarchy* Current() const { return hierarchy.get(); }
    bool Idle() const {
        Hierarchy* h = Current();
        return !h || (!h->CommandWorker().IsProcessing() && !AnyInTransition(*h));
    }
    static bool AnyInTransition(const Hierarchy& h) {
        for (IWindow* w : h.GetWindows())
            if (w->IsInTransition()) return true;
        return false;
    }
    static bool Contains(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Engine::Canvas* canvas = nullptr;
    std::unique_ptr<TransformHierarchy> hierarchy;
};

// A window of kind T under the service's windows root, registered with the service. A canvas
// hierarchy parks registered windows on its own canvases, so the window starts under the UI root there.
template <class T> T* AddWindowTo(UIService& service, const std::string& key, bool pooled = false) {
    auto* single = dynamic_cast<TransformHierarchy*>(service.Hierarchy());
    Engine::Transform* windowsRoot = single ? single->Root() : service.Root()->transform();
    auto* rect = Engine::RectTransform::Create(key);
    Engine::World::Current().MoveToScene(rect->gameObject(), windowsRoot->gameObject()->scene());
    rect->transform()->SetParent(windowsRoot, false);
    T* window = rect->gameObject()->AddComponent<T>();
    window->key = key;
    window->showTransitionTime = 0.05f;
    window->useWindowPool = pooled;
    service.RegisterWindow(window);
    return window;
}

// The window service started on its own with a configuration of the test's choosing; windows reach it
// (pools, predefined windows) through the service seam.
class UIServiceTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        node = std::make_shared<UIConfigNode>();
        node->predefinedWindowsConfiguration.preloadedWindowsPrefabsPaths = {};
        service.SetConfigurationOverride(node);
        CoreSeam::SetService<IUIService>(&service);
    }
    void TearDown() override {
        ICoreService& s = service;
        if (s.IsInitialized()) s.Deinitialize();
        Step();
        CoreSeam::SetService<IUIService>(nullptr);
        UITest::TearDown();
    }
    void Start() {
        ICoreService& s = service;
        s.Initialize();
        Step();
    }
    template <class T> T* Add(const std::string& key, bool pooled = false) {
        return AddWindowTo<T>(service, key, pooled);
    }

    Hierarchy* Current() const override { return service.Hierarchy(); }

    std::shared_ptr<UIConfigNode> node;
    UIService service;
};

} // namespace Vantrel::UI::Testing
