// Hiding the whole UI through the window service's camera, as the pause menu does: the scene shows
// where the window was, and switching the camera back shows the window again.
#include "UITestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/ParticleSystemGraphic.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/Image.h"

namespace Vantrel::UI::Testing {
namespace {

// Compares real pixels. The scene camera clears to blue and the window holds a red panel of 120 by
// 60 in the middle, so the colour at the centre tells whether the UI is drawn.
class UIHiding : public UIServiceTest {
public:
    // The surface is shared by the tests of this suite, so it is closed once after the last of
    // them and not in each TearDown.
    static void TearDownTestSuite() { Engine::Testing::CloseSharedSurface(); }

protected:
    void SetUp() override {
        surface = Engine::Testing::SharedSurface(200, 100);
        // A fatal failure in SetUp keeps the test body from running, so no test reads pixels
        // without a surface.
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
    // (100, 50) is the middle of the 200 by 100 surface, where the red panel covers the blue
    // scene.
    Engine::Color32 Centre() { return Engine::Testing::ReadScreenPixel(100, 50); }

    Engine::HeadlessSurface* surface = nullptr;
    IUIService* ui = nullptr;
    TestStandard* window = nullptr;
};

TEST_F(UIHiding, SwitchingTheCameraOffShowsTheSceneWhereTheWindowWas) {
    EXPECT_TRUE(Engine::Testing::Near(Centre(), {255, 0, 0, 255})) << "the window draws over the scene";
    ASSERT_NE(ui->Camera(), nullptr);

    // The camera is switched directly, without SetUIHidden, and written as a flip of its present
    // state. The service has to follow the flag: after one step IsUIHidden() agrees with it and
    // the centre turns blue. The same line run again brings the UI back.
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

// The opposite direction from the test above: SetUIHidden is called and the camera's flag must
// follow. The flag is checked before any step, so it changes within the call, while the pixels
// need a step to be drawn.
TEST_F(UIHiding, TheSwitchMovesTheCameraFlagAndLeavesOtherDisabledCanvasesDisabled) {
    auto* parked = Engine::GameObject::Create("Parked")->AddComponent<Engine::Canvas>();
    // Placed under the service's root, so it is among the canvases the hiding deals with. Already
    // disabled beforehand, it must be told apart from those the hiding turns off, or showing the
    // UI again would enable it too.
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

TEST_F(UIHiding, AParticleSystemInAWindowDrawsOverItsImageAndHidesWithTheUI) {
    auto* sparks = Engine::RectTransform::Create("Sparks", window->transform());
    auto* system = sparks->gameObject()->AddComponent<Engine::ParticleSystem>();
    // A single particle that cannot move, end or be joined by others: speed 0, a lifetime of 1000
    // seconds, no emission over time and no shape to scatter it. It stays in the middle of the
    // window, so the pixel checks give the same result on each run.
    system->main().startSpeed = 0.0f;
    system->main().startLifetime = 1000.0f;
    // A quarter of the panel's width, however the service's canvas scales it.
    system->main().startSize = 30.0f;
    system->main().startColor = Engine::Color::green();
    system->emission().rateOverTime = 0.0f;
    system->shape().enabled = false;
    sparks->gameObject()->AddComponent<Engine::ParticleSystemGraphic>();
    system->Emit(1);
    Step();
    const Engine::Color32 green{0, 255, 0, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    // Walks the whole surface, 200 by 100 or 20000 pixels. The bounds must match the size asked
    // for in SetUp.
    auto count = [](const Engine::Color32& colour) {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) n += Engine::Testing::Near(Engine::Testing::ReadScreenPixel(x, y), colour) ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(Engine::Testing::Near(Centre(), green)) << "in front of the window's opaque image";
    // The panel covers 120 by 60, or 7200 square units, and the particle 30 by 30, or 900. About
    // 6300 remain red, so red must clearly outnumber green at any scale.
    const int sparkPixels = count(green);
    EXPECT_GT(count(red), sparkPixels) << "the panel around the smaller quad";

    ui->SetUIHidden(true);
    Step();
    EXPECT_TRUE(Engine::Testing::Near(Centre(), blue)) << "hiding the UI hides its particles";
    // Counts over the whole surface, so a particle drawn somewhere other than the centre would be
    // noticed too.
    EXPECT_EQ(count(green), 0);
    ui->SetUIHidden(false);
    Step();
    EXPECT_TRUE(Engine::Testing::Near(Centre(), green));
}

} // namespace
} // namespace Vantrel::UI::Testing
