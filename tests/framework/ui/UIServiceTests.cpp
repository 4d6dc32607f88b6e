// The window service: start-up with a missing preloaded template, registration by key, the back key
// through the back request, and button clicks relayed.
#include "UITestSupport.h"

#include "engine/core/World.h"
#include "framework/ui/UIService.h"

namespace Vantrel::UI::Testing {
namespace {

class WindowService : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        auto node = std::make_shared<UIConfigNode>();
        node->predefinedWindowsConfiguration.preloadedWindowsPrefabsPaths = {"UI/Missing/NoSuchWindow"};
        service.SetConfigurationOverride(node);
    }
    void TearDown() override {
        ICoreService& s = service;
        if (s.IsInitialized()) s.Deinitialize();
        Step();
        UITest::TearDown();
    }
    void Start() {
        ICoreService& s = service;
        s.Initialize();
        Step();
    }
    template <class T> T* Add(const std::string& key) {
        // Under the service's windows root: the window lives in the root's scene from the start.
        auto* windowsRoot = static_cast<TransformHierarchy*>(service.Hierarchy())->Root();
        auto* rect = Engine::RectTransform::Create(key);
        Engine::World::Current().MoveToScene(rect->gameObject(), windowsRoot->gameObject()->scene());
        rect->transform()->SetParent(windowsRoot, false);
        T* window = rect->gameObject()->AddComponent<T>();
        window->key = key;
        window->showTransitionTime = 0.05f;
        service.RegisterWindow(window);
        return window;
    }

    Hierarchy* Current() const override { return service.Hierarchy(); }

    UIService service;
};

TEST_F(WindowService, AMissingPreloadedTemplateIsReportedAndTheStartSucceeds) {
    Vantrel::Testing::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("[ui] Prefab loaded from path \"UI/Missing/NoSuchWindow\" is null."));
    ICoreService& s = service;
    EXPECT_TRUE(s.IsInitialized());
    auto* a = Add<TestStandard>("A");
    EXPECT_EQ(service.GetWindow("A"), static_cast<IWindow*>(a));
}

TEST_F(WindowService, ADuplicateKeyIsNotRegistered) {
    Start();
    auto* a = Add<TestStandard>("A");
    Vantrel::Testing::LogCapture log;
    Add<TestStandard>("A");
    EXPECT_EQ(service.GetWindow("A"), static_cast<IWindow*>(a));
    EXPECT_TRUE(log.Contains("[ui] A window with key A is already registered in hierarchy."));
}

TEST_F(WindowService, ShowWindowByKeyAndHideTheFocusedOne) {
    Start();
    auto* a = Add<TestStandard>("A");
    EXPECT_EQ(service.ShowWindow("A"), static_cast<IWindow*>(a));
    EXPECT_EQ(service.ShowWindow("Nope"), nullptr);
    Settle();
    ASSERT_TRUE(a->IsVisible());
    EXPECT_EQ(service.GetCurrentFocusedWindow(), static_cast<IWindow*>(a));
    service.HideCurrentFocusedWindow();
    Settle();
    EXPECT_TRUE(a->IsHidden());
}

TEST_F(WindowService, ButtonWasClickedRaisesButtonClickedOnce) {
    Start();
    std::vector<std::string> clicks;
    service.ButtonClicked.Add([&](const std::string& id) { clicks.push_back(id); });
    service.ButtonWasClicked("id");
    EXPECT_EQ(clicks, (std::vector<std::string>{"id"}));
}

} // namespace
} // namespace Vantrel::UI::Testing
