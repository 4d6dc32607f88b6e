// Designer event lists authored in prefabs: a button that shows a window by key through the UI commands
// when a recorded tap clicks it.
#include "UITestSupport.h"

#include "engine/core/SceneFile.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EngineInputPointerSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/StandaloneInputModule.h"
#include "framework/ui/Button.h"
#include "framework/ui/IUIService.h"

#include <nlohmann/json.hpp>

namespace Vantrel::UI::Testing {
namespace {

// A UI service over the test hierarchy: windows by key, nothing else.
class HierarchyUIService final : public IUIService {
public:
    // The service borrows the hierarchy, so it must not be used after the fixture has torn the
    // hierarchy down.
    explicit HierarchyUIService(Hierarchy& hierarchy) : hierarchy(hierarchy) {}
    IWindow* GetCurrentFocusedWindow() override { return nullptr; }
    void HideCurrentFocusedWindow() override {}
    // The key lookup passes straight to the hierarchy, so "Shop" resolves to the very window the
    // test made. Lookups by type and by focus answer null, so a command that relies on them finds
    // nothing here.
    IWindow* GetWindow(std::string_view key) override { return hierarchy.GetWindow(std::string(key)); }
    IWindow* GetWindow(const ::Engine::TypeInfo&) override { return nullptr; }
    bool IsInitialized() const override { return true; }

protected:
    void InitializeService() override {}
    void DeinitializeService() override {}

private:
    Hierarchy& hierarchy;
};

class DesignerCommands : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The base SetUp has to run first, because the hierarchy dereferenced here must exist by
        // then.
        service = std::make_unique<HierarchyUIService>(*hierarchy);
        CoreSeam::SetService<IUIService>(service.get());
    }
    void TearDown() override {
        // The registration holds a raw pointer, so it is cleared while the service is still alive
        // and before the base class takes the hierarchy down.
        CoreSeam::SetService<IUIService>(nullptr);
        UITest::TearDown();
    }
    std::unique_ptr<HierarchyUIService> service;
};

TEST_F(DesignerCommands, APrefabButtonShowsAWindowByKeyWhenARecordedTapClicksIt) {
    auto* target = Make<TestFree>("Shop");
    ASSERT_FALSE(target->IsVisible());

    auto* eventSystem = Engine::GameObject::Create("EventSystem");
    eventSystem->AddComponent<Engine::EventSystem>();
    Engine::EngineInputPointerSource source;
    // The module is given the address of a local, so the source has to stay in scope for every
    // frame stepped below.
    eventSystem->AddComponent<Engine::StandaloneInputModule>()->SetInput(&source);
    canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();

    const auto node = nlohmann::json::parse(R"({
      "name": "OpenShop",
      "components": [
        {"type": "Engine.RectTransform", "fields": {"_anchorMin": {"x": 0.5, "y": 0.5}, "_anchorMax": {"x": 0.5, "y": 0.5},
                                                   "_sizeDelta": {"x": 60, "y": 30}}},
        {"type": "Engine.Image", "fields": {}},
        {"type": "Vantrel.UI.Button", "fields": {"events": {"actions": [
          {"actionType": "Static", "classType": "Vantrel.UI.UICommands", "classMethod": "ShowWindow",
           "parameterType": "String", "parameters": {"stringParameter": "Shop"}}]}}}
      ]
    })");
    std::string error;
    // Parenting the button to the canvas puts it under the raycaster added above. A null result
    // comes with its reason in error, which the assertion prints.
    Engine::GameObject* buttonObject =
        Engine::SceneFile::ReadObject(node, canvas->transform(), Engine::World::Current().activeScene(), error);
    ASSERT_NE(buttonObject, nullptr) << error;
    ASSERT_NE(buttonObject->GetComponent<Button>(), nullptr);
    Step();

    // Down and up share the point 100, 50, which must lie inside the 60 by 30 button for the pair
    // to count as a click. They sit two frames apart, so the press and the release are handled
    // separately.
    auto recording = Engine::InputRecording::FromJson(
        R"({"frames": [
              {"frame": 1, "events": [{"type": "TouchDown", "pointer": 0, "x": 100, "y": 50}]},
              {"frame": 3, "events": [{"type": "TouchUp", "pointer": 0, "x": 100, "y": 50}]}]})",
        error);
    ASSERT_TRUE(recording) << error;
    world->Extension<Engine::InputSystem>().StartPlayback(std::move(*recording));
    // Six steps run past the last recorded frame, 3, and Settle then lets the window finish
    // showing.
    Step(6);
    Settle();
    EXPECT_TRUE(target->IsVisible());
}

} // namespace
} // namespace Vantrel::UI::Testing
