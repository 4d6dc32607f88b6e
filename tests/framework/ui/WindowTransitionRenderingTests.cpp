// The packaged window templates carry their own show and hide transitions: drawn headless, a window
// fades in through frames between its start and end alpha, and the same transition in reverse hides it.
#include "UITestSupport.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/math/Color32.h"
#include "engine/render/RenderTestSupport.h"
#include "framework/effects/Effect.h"


namespace Vantrel::UI::Testing {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

class WindowTemplateTransition : public UITest {
public:
    static void TearDownTestSuite() { Engine::Testing::CloseSharedSurface(); }

protected:
    void SetUp() override {
        ASSERT_NE(Engine::Testing::SharedSurface(kWidth, kHeight), nullptr)
            << "headless rendering (EGL on Mesa) is needed for this test";
        UITest::SetUp();
    }
    // The red channel of a pixel of the demo window's panel, clear of its dark stripe.
    int PanelRed() { return Engine::Testing::ReadScreenPixel(kWidth / 2, kHeight / 4).r; }
    Window* Load(const std::string& path) {
        auto prefab = Engine::Resources::Load<Engine::Prefab>(path);
        if (!prefab) return nullptr;
        Engine::GameObject* instance = Engine::Instantiate(*prefab, canvas->transform());
        auto* window = instance ? instance->GetComponent<Window>() : nullptr;
        if (!window) return nullptr;
        hierarchy->AddWindow(window);
        window->BindToHierarchy(hierarchy.get(), 5, true);
        window->TryInitialize();
        return window;
    }
};

TEST_F(WindowTemplateTransition, TheDemoWindowFadesInThroughMiddleFramesAndTheReverseEndsHidden) {
    Window* window = Load("UI/DemoWindow");
    ASSERT_NE(window, nullptr);
    std::vector<Effects::Effect*> effects;
    window->gameObject()->GetComponentsInChildren<Effects::Effect>(effects, true);
    ASSERT_EQ(effects.size(), 2u) << "a fade on the window and a slide on its panel";

    Step();
    const int before = PanelRed();
    window->Show();
    std::vector<int> during;
    for (int frame = 0; frame < 120 && !window->IsVisible(); ++frame) {
        Step();
        during.push_back(PanelRed());
    }
    ASSERT_TRUE(window->IsVisible());
    Settle();
    Step();
    const int shown = PanelRed();
    EXPECT_LE(before, 4);
    EXPECT_GE(shown, 220); // the panel's own red at full alpha
    ASSERT_GE(during.size(), 3u);
    const bool between = std::any_of(during.begin(), during.end(),
                                     [&](int red) { return red > before + 10 && red < shown - 10; });
    EXPECT_TRUE(between) << "no frame between the start and the end alpha";

    window->Hide();
    std::vector<int> hiding;
    for (int frame = 0; frame < 120 && !window->IsHidden(); ++frame) {
        Step();
        hiding.push_back(PanelRed());
    }
    Settle();
    EXPECT_TRUE(window->IsHidden());
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(window->gameObject()->activeSelf());
    Step();
    EXPECT_LE(PanelRed(), 4);
    EXPECT_TRUE(std::any_of(hiding.begin(), hiding.end(), [&](int red) { return red > 10 && red < shown - 10; }));
}

class PackagedTemplate : public ::testing::TestWithParam<const char*> {};

TEST_P(PackagedTemplate, CarriesTransitionEffectsReadFromItsText) {
    Engine::SceneFile::RegisterLoaders();
    auto prefab = Engine::Resources::Load<Engine::Prefab>(GetParam());
    ASSERT_TRUE(prefab);
    Engine::Testing::TestWorld world;
    world.Step();
    Engine::GameObject* instance = Engine::Instantiate(*prefab);
    ASSERT_NE(instance, nullptr);
    auto* fade = instance->GetComponent<Effects::Effect>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->controlMode, Effects::ControlMode::Transition);
    ASSERT_EQ(fade->data.effectorData.size(), 1u);
    EXPECT_EQ(fade->data.effectorData[0].instanceTypeClass, "Vantrel.Effects.Internal.AlphaEffectorData");
    EXPECT_EQ(fade->data.effectorData[0].floatValues, (std::vector<float>{0.0f, 1.0f}));
    ASSERT_EQ(fade->data.behaviour.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, PackagedTemplate,
                         ::testing::Values("UI/DemoWindow", "UI/PredefinedWindows/MessageDialog",
                                           "UI/PredefinedWindows/ActivityWindow",
                                           "UI/PredefinedWindows/LoadingWindow"));

} // namespace
} // namespace Vantrel::UI::Testing
