// The packaged window templates carry their own show and hide transitions: drawn headless, a window
// fades in through frames between its start and end alpha, and the same transition in reverse hides it.
#include "UITestSupport.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/math/Color32.h"
#include "engine/render/RenderTestSupport.h"
#include "framework/effects/Effect.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>


namespace Vantrel::UI::Testing {
namespace {

// Same size as the screen set in UITest::SetUp(), so the pixel read at half the width and a
// quarter of the height, (100, 25), lies on the drawn canvas.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

// A window template as the packaged ones are written: a fade on the window and a slide on its
// coloured panel, whose bottom carries a dark stripe.
constexpr const char* kFadingWindow = R"({
  "name": "FadingWindow",
  "components": [
    {"type": "Engine.RectTransform", "fields": {"_anchorMin": {"x": 0, "y": 0}, "_anchorMax": {"x": 1, "y": 1},
                                               "_sizeDelta": {"x": 0, "y": 0}}},
    {"type": "Vantrel.UI.StandardWindow", "fields": {"key": "FadingWindow", "showTransitionTime": 0.2}},
    {"type": "Engine.CanvasGroup", "fields": {}},
    {"type": "Vantrel.Effects.Effect", "fields": {"controlMode": "Transition", "effectTag": "fade", "data": {
      "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.AlphaEffectorData", "floatValues": [0, 1]}],
      "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}
  ],
  "children": [
    {"name": "Panel", "components": [
      {"type": "Engine.RectTransform", "fields": {"_anchorMin": {"x": 0.5, "y": 0.5}, "_anchorMax": {"x": 0.5, "y": 0.5},
                                                 "_sizeDelta": {"x": 420, "y": 240}}},
      {"type": "Engine.Image", "fields": {"_color": {"r": 0.9, "g": 0.16, "b": 0.63, "a": 1}}},
      {"type": "Vantrel.Effects.Effect", "fields": {"controlMode": "Transition", "effectTag": "slide", "data": {
        "effectorData": [{"instanceTypeClass": "Vantrel.Effects.Internal.SlideEffectorData", "intValues": [4, 0],
                          "vectorValues": [{"x": 0, "y": -40, "z": 0}, {"x": 0, "y": 0, "z": 0}]}],
        "behaviour": [{"behaviour": "Play", "lifetimeStart": 0, "lifetimeEnd": 1}]}}}
    ],
    "children": [
      {"name": "Stripe", "components": [
        {"type": "Engine.RectTransform", "fields": {"_anchorMin": {"x": 0, "y": 0}, "_anchorMax": {"x": 1, "y": 0},
                                                   "_pivot": {"x": 0.5, "y": 0}, "_sizeDelta": {"x": 0, "y": 48}}},
        {"type": "Engine.Image", "fields": {"_color": {"r": 0.12, "g": 0.12, "b": 0.16, "a": 1}}}
      ]}
    ]}
  ]
})";

// Draws real frames and reads pixels back. The surface is shared by the tests of the suite, so it
// is closed once after the last of them and not in TearDown().
class WindowTemplateTransition : public UITest {
public:
    static void TearDownTestSuite() { Engine::Testing::CloseSharedSurface(); }

protected:
    void SetUp() override {
        // The surface is requested before the world and canvas are built. A fatal failure here
        // leaves SetUp() early, and the test body is not run.
        ASSERT_NE(Engine::Testing::SharedSurface(kWidth, kHeight), nullptr)
            << "headless rendering (EGL on Mesa) is needed for this test";
        UITest::SetUp();
    }
    // The red channel of a pixel of the window's panel, clear of its dark stripe.
    int PanelRed() { return Engine::Testing::ReadScreenPixel(kWidth / 2, kHeight / 4).r; }
    // Makes a window from a template and takes it through the same steps as Make(): add, bind,
    // initialize. The transition times stay as the template has them. Null comes back for a
    // missing prefab, a failed instantiation or a root object without a window.
    Window* Load(const std::shared_ptr<Engine::Prefab>& prefab) {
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

// Samples the panel's red once per frame while the window shows and again while it hides. Reaching
// the end state is not enough: a jump from nothing to full colour would have no middle value and
// fail.
TEST_F(WindowTemplateTransition, AWindowFadesInThroughMiddleFramesAndTheReverseEndsHidden) {
    Window* window =
        Load(std::make_shared<Engine::Prefab>("FadingWindow", nlohmann::json::parse(kFadingWindow)));
    ASSERT_NE(window, nullptr);
    std::vector<Effects::Effect*> effects;
    window->gameObject()->GetComponentsInChildren<Effects::Effect>(effects, true);
    ASSERT_EQ(effects.size(), 2u) << "a fade on the window and a slide on its panel";

    // Draws a frame first, so that the value read as the starting point comes from a rendered
    // screen without the window.
    Step();
    const int before = PanelRed();
    window->Show();
    std::vector<int> during;
    // Ends when the window is visible or after 120 frames, so a transition that never finishes
    // fails the assertion below instead of looping forever.
    for (int frame = 0; frame < 120 && !window->IsVisible(); ++frame) {
        Step();
        during.push_back(PanelRed());
    }
    ASSERT_TRUE(window->IsVisible());
    Settle();
    // One more frame after settling, so that the pixel shows the final alpha.
    Step();
    const int shown = PanelRed();
    EXPECT_LE(before, 4);
    // The panel's red is 0.9, about 230 of 255, so 220 leaves some room for rounding.
    EXPECT_GE(shown, 220); // the panel's own red at full alpha
    ASSERT_GE(during.size(), 3u);
    // The margin of 10 at both ends keeps near-start and near-end values from counting. With 0
    // before and 230 shown, a frame must have a red from 11 to 219.
    const bool between = std::any_of(during.begin(), during.end(),
                                     [&](int red) { return red > before + 10 && red < shown - 10; });
    EXPECT_TRUE(between) << "no frame between the start and the end alpha";

    // The template has one fade and one slide and no separate effects for hiding, so the same two
    // serve this direction as well.
    window->Hide();
    std::vector<int> hiding;
    for (int frame = 0; frame < 120 && !window->IsHidden(); ++frame) {
        Step();
        hiding.push_back(PanelRed());
    }
    Settle();
    EXPECT_TRUE(window->IsHidden());
    EXPECT_FALSE(window->IsVisible());
    // A hidden window's object is switched off, not just drawn with zero alpha.
    EXPECT_FALSE(window->gameObject()->activeSelf());
    // Draws the screen again without the window before the last pixel is read.
    Step();
    EXPECT_LE(PanelRed(), 4);
    EXPECT_TRUE(std::any_of(hiding.begin(), hiding.end(), [&](int red) { return red > 10 && red < shown - 10; }));
}

// The parameter is the resource path of a template.
class PackagedTemplate : public ::testing::TestWithParam<const char*> {};

// Reads the effect data of a template from a fresh instance. It needs a world to create objects
// in, but neither the framework's start-up nor a drawing surface, so it does not build on UITest.
TEST_P(PackagedTemplate, CarriesTransitionEffectsReadFromItsText) {
    // Comes before the load, which relies on the registered loaders to turn the resource into a
    // prefab.
    Engine::SceneFile::RegisterLoaders();
    auto prefab = Engine::Resources::Load<Engine::Prefab>(GetParam());
    ASSERT_TRUE(prefab);
    Engine::Testing::TestWorld world;
    world.Step();
    Engine::GameObject* instance = Engine::Instantiate(*prefab);
    ASSERT_NE(instance, nullptr);
    // Looks at the root object of the instance, so the fade has to sit on the window itself and
    // not on one of its children.
    auto* fade = instance->GetComponent<Effects::Effect>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->controlMode, Effects::ControlMode::Transition);
    ASSERT_EQ(fade->data.effectorData.size(), 1u);
    EXPECT_EQ(fade->data.effectorData[0].instanceTypeClass, "Vantrel.Effects.Internal.AlphaEffectorData");
    // The two values are the alpha at the start and at the end of showing, 0 to 1, as in the
    // template written out above.
    EXPECT_EQ(fade->data.effectorData[0].floatValues, (std::vector<float>{0.0f, 1.0f}));
    ASSERT_EQ(fade->data.behaviour.size(), 1u);
}

// Each path becomes a test of its own, so a template without its effects is reported separately
// from the others.
INSTANTIATE_TEST_SUITE_P(, PackagedTemplate,
                         ::testing::Values("UI/PredefinedWindows/MessageDialog",
                                           "UI/PredefinedWindows/ActivityWindow",
                                           "UI/PredefinedWindows/LoadingWindow"));

} // namespace
} // namespace Vantrel::UI::Testing
