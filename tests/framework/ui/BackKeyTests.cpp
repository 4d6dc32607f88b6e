// The back key of the running framework: the window service started by Core from the packaged
// configuration turns Escape into a back request, which hides the focused window unless the activity
// window holds the focus.
#include "UITestSupport.h"

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/ui/ActivityWindow.h"
#include "framework/ui/UIConfigNode.h"

#include <algorithm>

namespace Vantrel::UI::Testing {
namespace {

class BackKey : public UITest {
protected:
    bool StartsWithCore(const Engine::TypeInfo& type) const override {
        return UITest::StartsWithCore(type) || type.FullName() == "Vantrel.UI.IUIService" ||
               type.FullName() == "Vantrel.UI.UIService";
    }
    void SetUp() override {
        UITest::SetUp();
        service = dynamic_cast<UIService*>(Core::UI());
        ASSERT_NE(service, nullptr);
        Step();
    }
    void BeforeCoreStarts() override {
        // The packaged document also preloads the game's windows, whose components this program
        // does not have: the service reads this node, which keeps the framework's own windows only.
        uiNode = Config::ConfigTools::LoadConfig()->GetDeserializedPropertyTree<UIConfigNode>(
            UIConfigNode::ConfigKey);
        ASSERT_NE(uiNode, nullptr);
        std::erase_if(uiNode->predefinedWindowsConfiguration.preloadedWindowsPrefabsPaths,
                      [](const std::string& path) { return !path.starts_with("UI/PredefinedWindows/"); });
    }
    Hierarchy* Current() const override { return service ? service->Hierarchy() : nullptr; }
    void PressBack() {
        auto& input = world->Extension<Engine::InputSystem>();
        input.Enqueue(Engine::InputEvent::Key(Engine::InputEventType::KeyDown, Engine::KeyCode::Escape));
        Step();
        input.Enqueue(Engine::InputEvent::Key(Engine::InputEventType::KeyUp, Engine::KeyCode::Escape));
        Step();
    }

    void TearDown() override {
        UITest::TearDown();
        uiNode.reset();
    }

    UIService* service = nullptr;
    std::shared_ptr<UIConfigNode> uiNode;
};

TEST_F(BackKey, BackFromBReshowsA) {
    auto* a = AddWindowTo<TestStandard>(*service, "A");
    auto* b = AddWindowTo<TestStandard>(*service, "B");
    a->Show();
    Settle();
    b->Show();
    Settle();
    ASSERT_TRUE(a->IsHidden());
    ASSERT_TRUE(b->IsVisible());
    PressBack();
    Settle();
    EXPECT_TRUE(b->IsHidden());
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(service->GetCurrentFocusedWindow(), static_cast<IWindow*>(a));
}

TEST_F(BackKey, IsSwallowedWhileTheActivityWindowIsFocused) {
    auto* activity = service->GetWindow<ActivityWindow>();
    ASSERT_NE(activity, nullptr) << "the packaged activity window is preloaded";
    auto* a = AddWindowTo<TestStandard>(*service, "A");
    a->Show();
    Settle();
    activity->Show();
    Settle();
    ASSERT_EQ(service->GetCurrentFocusedWindow(), static_cast<IWindow*>(activity));
    PressBack();
    Settle();
    EXPECT_TRUE(activity->IsVisible()) << "the back request went to the activity window";
    EXPECT_TRUE(a->IsVisible());
    activity->Hide();
    Settle();
    PressBack();
    Settle();
    EXPECT_TRUE(a->IsHidden()) << "once the activity is over, back works again";
}

} // namespace
} // namespace Vantrel::UI::Testing
