// Hiding the whole UI through the window service's camera, as the pause menu does: the scene shows
// where the window was, and switching the camera back shows the window again.
#include "UITestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/Image.h"

namespace Vantrel::UI::Testing {
namespace {

class UIHiding : public UIServiceTest {
public:
    static void TearDownTestSuite() { Engine::Testing::CloseSharedSurface(); }

protected:
    void SetUp() override {
        surface = Engine::Testing::SharedSurface(200, 100);
        ASSERT_NE(surface, nullptr) << "headless rendering (EGL on Mesa) is needed for this test";
        UIServiceTest::SetUp();
        auto* sceneCamera = Engine::GameObject::Create("Scene Camera")->AddComponent<Engine::Camera>();
        sceneCamera->gameObject()->SetTag("MainCamera");
        sceneCamera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        sceneCamera->SetBackgroundColor(Engine::Color::blue());
        Start();
        ui = &service;
        window = Add<TestStandard>("Panel");
        auto* panel = Engine::RectTransform::Create("Colour", window->transform());
        panel->SetSizeDelta({120, 60});
        panel->gameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color::red());
        ui->ShowWindow("Panel");
        Settle();
        ASSERT_TRUE(window->IsVisible());
    }
    Engine::Color32 Centre() { return Engine::Testing::ReadScreenPixel(100, 50); }

    Engine::HeadlessSurface* surface = nullptr;
    IUIService* ui = nullptr;
    TestStandard* window = nullptr;
};

TEST_F(UIHiding, SwitchingTheCameraOffShowsTheSceneWhereTheWindowWas) {
    EXPECT_TRUE(Engine::Testing::Near(Centre(), {255, 0, 0, 255})) << "the window draws over the scene";
    ASSERT_NE(ui->Camera(), nullptr);

    ui->Camera()->SetEnabled(!ui->Camera()->enabled());
    Step();
    EXPECT_TRUE(ui->IsUIHidden());
    EXPECT_TRUE(Engine::Testing::Near(Centre(), {0, 0, 255, 255})) << "the scene shows where the window was";
    EXPECT_TRUE(window->IsVisible()) << "no window changes its state";

    ui->Camera()->SetEnabled(!ui->Camera()->enabled());
    Step();
    EXPECT_FALSE(ui->IsUIHidden());
    EXPECT_TRUE(Engine::Testing::Near(Centre(), {255, 0, 0, 255})) << "the window is back";
}

TEST_F(UIHiding, TheSwitchMovesTheCameraFlagAndLeavesOtherDisabledCanvasesDisabled) {
    auto* parked = Engine::GameObject::Create("Parked")->AddComponent<Engine::Canvas>();
    parked->transform()->SetParent(service.Root()->transform(), false);
    parked->SetEnabled(false);

    ui->SetUIHidden(true);
    EXPECT_FALSE(ui->Camera()->enabled());
    Step();
    EXPECT_TRUE(Engine::Testing::Near(Centre(), {0, 0, 255, 255}));
    ui->SetUIHidden(false);
    EXPECT_TRUE(ui->Camera()->enabled());
    EXPECT_FALSE(parked->enabled()) << "only the canvases the hiding switched off come back";
    Step();
    EXPECT_TRUE(Engine::Testing::Near(Centre(), {255, 0, 0, 255}));
}

} // namespace
} // namespace Vantrel::UI::Testing
