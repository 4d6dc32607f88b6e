// A window faded by its show transition, drawn headless and read back.
#include "EffectsTestSupport.h"

#include "engine/math/Color32.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/EffectGroup.h"
#include "framework/effects/effectorsdata/AlphaEffectorData.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Vantrel::Effects::Testing {
namespace {

// Both sizes repeat the 200 by 100 screen that EffectsTest::SetUp sets, so the drawn frame and the
// read-back share their pixel coordinates.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

class FadedWindowPixels : public EffectsTest {
public:
    // The surface is opened once and shared by the suite. A failure is only printed here; SetUp
    // then finds the null pointer and fails the test before it draws.
    static void SetUpTestSuite() {
        std::string error;
        surface = Engine::HeadlessSurface::Open(kWidth, kHeight, error);
        if (!surface) std::fprintf(stderr, "no headless rendering: %s\n", error.c_str());
    }
    static void TearDownTestSuite() {
        surface.reset();
        Engine::Screen::ResetToDefaults();
    }

protected:
    void SetUp() override {
        ASSERT_NE(surface, nullptr) << "headless rendering (EGL on Mesa) is needed for this test";
        surface->Resize(kWidth, kHeight);
        EffectsTest::SetUp();
    }
    // Copies the whole frame and picks one pixel by row, so (100, 50) is entry 50 * 200 + 100 =
    // 10100. The coordinates must lie inside the frame, as the index is not checked.
    Engine::Color32 Pixel(int x, int y) {
        Engine::Texture2D readBack(kWidth, kHeight, Engine::TextureFormat::RGBA32, false);
        Engine::RenderTexture::SetActive(nullptr);
        readBack.ReadPixels(Engine::Rect{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0,
                            0);
        return readBack.GetPixels32()[static_cast<size_t>(y * kWidth + x)];
    }

    static inline std::unique_ptr<Engine::HeadlessSurface> surface;
};

TEST_F(FadedWindowPixels, AWindowFadedToHalfAlphaReadsBackAtHalfIntensity) {
    auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    Engine::RectTransform* window = Engine::RectTransform::Create("Window", canvas->transform());
    window->SetSizeDelta({80, 40});
    auto* element = window->gameObject()->AddComponent<FakeElement>();
    window->gameObject()->AddComponent<Engine::CanvasGroup>();
    window->gameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color::white());
    Internal::AlphaEffectorData fade;
    fade.SetStartAlpha(0);
    fade.SetEndAlpha(1);
    // MakeEffect adds no Play behaviour in Transition mode; the progress comes from the group
    // created below.
    MakeEffect(window->gameObject(), {Linear(fade)}, ControlMode::Transition);

    EffectGroup group(element);
    group.SetShowTransitionTime(1.0f);
    group.PlayShowTransition({}, {});
    // Frames of at most a tenth of a second count fully; the last one reaches half way and is drawn.
    double remaining = 0.5 - group.Progress();
    // From a progress of 0 this takes five frames of 0.1. The 1e-6 limit keeps a rounding
    // remainder from adding one more tiny frame.
    while (remaining > 1e-6) {
        const double frame = remaining < 0.1 ? remaining : 0.1;
        Step(1, frame);
        remaining -= frame;
    }
    ASSERT_NEAR(group.Progress(), 0.5f, 1e-5f);

    // White at half alpha over a black background gives 0.5 * 255 = 127.5, hence 128 with a
    // tolerance of 4 for rounding. The pixel at (5, 5) lies outside the 80 by 40 window and shows
    // that the background itself stays dark.
    const Engine::Color32 centre = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(centre.r, 128, 4);
    EXPECT_NEAR(centre.g, 128, 4);
    EXPECT_NEAR(centre.b, 128, 4);
    const Engine::Color32 outside = Pixel(5, 5);
    EXPECT_LE(outside.r, 4);

    // Enough further frames to finish the one-second transition, after which the same pixel has to
    // be almost full white.
    Step(40);
    const Engine::Color32 shown = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GE(shown.r, 250);
}

} // namespace
} // namespace Vantrel::Effects::Testing
