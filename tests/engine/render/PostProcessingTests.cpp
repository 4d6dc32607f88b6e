// The post-processing stack on a camera: colour grading, vignette and bloom from blended volumes.
#include "engine/render/RenderTestSupport.h"

#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"

namespace Engine::Testing {
namespace {

// Renders a camera's plain reddish background through the post-processing stack and reads pixels
// back to see what the volumes did to it. The fixture makes the camera and puts a PostProcessLayer
// on it before each test body runs. A test then adds volumes, switches effects on in their
// profiles, calls RenderFrame and compares the centre pixel, or a corner or neighbouring one, with
// a value worked out by hand. A changed setting shows up at the next RenderFrame, so each new
// expectation needs a frame of its own first.
class PostProcessing : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The clear colour is the whole test image: 0.8 * 255 = 204 and 0.2 * 255 = 51, which is
        // where the {204, 51, 51, 255} in the tests comes from.
        camera = MakeCamera({0, 0, -3}, {0, 0, 0}, {0.8f, 0.2f, 0.2f, 1});
        layer = camera->gameObject()->AddComponent<PostProcessLayer>();
    }
    PostProcessVolume* MakeVolume(float priority = 0, float weight = 1) {
        GameObject* go = GameObject::Create("Volume");
        auto* volume = go->AddComponent<PostProcessVolume>();
        volume->SetPriority(priority);
        volume->SetWeight(weight);
        // Each volume gets a fresh profile, so two volumes in one test can hold different
        // settings.
        volume->SetSharedProfile(std::make_shared<PostProcessProfile>());
        return volume;
    }
    Color32 Centre() { return ScreenPixel(Width / 2, Height / 2); }

    Camera* camera = nullptr;
    PostProcessLayer* layer = nullptr;
};

TEST_F(PostProcessing, WithoutVolumesTheImagePassesUnchanged) {
    RenderFrame();
    EXPECT_TRUE(Near(Centre(), {204, 51, 51, 255}, 2));
}

TEST_F(PostProcessing, FullDesaturationTurnsTheImageGrey) {
    auto* volume = MakeVolume();
    volume->profile()->colorGrading.enabled = true;
    volume->profile()->colorGrading.saturation = -100;
    RenderFrame();
    const Color32 c = Centre();
    EXPECT_NEAR(c.r, c.g, 2);
    EXPECT_NEAR(c.g, c.b, 2);
    // Equal channels alone would also fit a black or white image, so the level is checked too. The
    // weights are the Rec. 709 luminance weights: 43.4 + 36.5 + 3.7 is about 83.5.
    EXPECT_NEAR(c.r, 0.2126f * 204 + 0.7152f * 51 + 0.0722f * 51, 4);
}

TEST_F(PostProcessing, HalfWeightBlendsHalfWay) {
    auto* volume = MakeVolume(0, 0.5f);
    volume->profile()->colorGrading.enabled = true;
    volume->profile()->colorGrading.saturation = -100;
    RenderFrame();
    const Color32 c = Centre();
    const float grey = 0.2126f * 204 + 0.7152f * 51 + 0.0722f * 51;
    // Half of the way from 204 to the grey of about 83.5 is about 143.8. Full weight would give
    // 83.5 and no effect 204, both far outside the tolerance.
    EXPECT_NEAR(c.r, (204 + grey) / 2, 4);
}

TEST_F(PostProcessing, HigherPriorityVolumesWin) {
    auto* grey = MakeVolume(0);
    grey->profile()->colorGrading.enabled = true;
    grey->profile()->colorGrading.saturation = -100;
    auto* bright = MakeVolume(5);
    bright->profile()->colorGrading.enabled = true;
    // Zero is the neutral saturation, yet it has to replace the -100 of the lower volume. If the
    // two were added up, or the lower one won, the image would be grey instead of the original
    // red.
    bright->profile()->colorGrading.saturation = 0;
    bright->profile()->colorGrading.postExposure = 0;
    RenderFrame();
    EXPECT_TRUE(Near(Centre(), {204, 51, 51, 255}, 3));
}

TEST_F(PostProcessing, DisabledVolumesAndOtherLayersDoNothing) {
    auto* volume = MakeVolume();
    volume->profile()->colorGrading.enabled = true;
    // A black filter takes the centre from 204 to 0, so a volume that applies when it should not
    // is plain to see.
    volume->profile()->colorGrading.colorFilter = Color::black();
    volume->SetEnabled(false);
    RenderFrame();
    EXPECT_TRUE(Near(Centre(), {204, 51, 51, 255}, 2));
    volume->SetEnabled(true);
    volume->gameObject()->SetLayer(9);
    // The volume layer is a bit mask while SetLayer takes an index: 1 << 8 selects layer 8, so a
    // volume on layer 9 is not matched.
    layer->SetVolumeLayer(1 << 8);
    RenderFrame();
    EXPECT_TRUE(Near(Centre(), {204, 51, 51, 255}, 2));
    // With the matching bit the same volume does blacken the image, which shows that the two
    // unchanged frames before were due to the switch and the mask, not to a volume without effect.
    layer->SetVolumeLayer(1 << 9);
    RenderFrame();
    EXPECT_TRUE(Near(Centre(), {0, 0, 0, 255}, 2));
}

TEST_F(PostProcessing, SwappingTheProfileChangesTheLook) {
    auto* volume = MakeVolume();
    auto blue = std::make_shared<PostProcessProfile>();
    blue->colorGrading.enabled = true;
    blue->colorGrading.colorFilter = Color::blue();
    volume->SetSharedProfile(blue);
    RenderFrame();
    // The filter multiplies channel by channel: (204, 51, 51) times (0, 0, 1) leaves (0, 0, 51).
    EXPECT_TRUE(Near(Centre(), {0, 0, 51, 255}, 2));
    // The new profile has no effect enabled, so the original colour must return with nothing left
    // over from the blue one.
    volume->SetSharedProfile(std::make_shared<PostProcessProfile>());
    RenderFrame();
    EXPECT_TRUE(Near(Centre(), {204, 51, 51, 255}, 2));
}

TEST_F(PostProcessing, VignetteDarkensTheCornersNotTheCentre) {
    auto* volume = MakeVolume();
    volume->profile()->vignette.enabled = true;
    volume->profile()->vignette.intensity = 0.6f;
    RenderFrame();
    EXPECT_TRUE(Near(Centre(), {204, 51, 51, 255}, 6));
    // A limit of 120 means that the corner has lost more than 40 % of its 204, while the centre
    // may move by 6 at most.
    EXPECT_LT(ScreenPixel(0, 0).r, 120);
}

TEST_F(PostProcessing, BloomMakesBrightPixelsGlowIntoTheirSurroundings) {
    // The fixture's reddish background would hide a faint glow, so this test starts from black.
    camera->SetBackgroundColor(Color::black());
    MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, Color::white())
        ->transform()
        ->SetLocalScale({0.6f, 0.6f, 0.6f});
    RenderFrame();
    const int beside = Width / 2 + 12; // 5 pixels off the cube's edge
    const int before = ScreenPixel(beside, Height / 2).r;
    // Shows that the sampled pixel lies off the cube and is dark without bloom; otherwise the
    // later rise would prove nothing.
    EXPECT_LT(before, 5);
    auto* volume = MakeVolume();
    volume->profile()->bloom.enabled = true;
    // White, at 1.0, lies above the threshold and the black background below it, so the cube is
    // the source of the glow.
    volume->profile()->bloom.threshold = 0.5f;
    volume->profile()->bloom.intensity = 5.0f;
    RenderFrame();
    EXPECT_GT(ScreenPixel(beside, Height / 2).r, before + 30);
    EXPECT_TRUE(Near(ScreenPixel(0, 0), {0, 0, 0, 255}, 3)) << "far away it stays dark";
}

TEST_F(PostProcessing, QualityWithoutPostProcessingTurnsItOff) {
    auto* volume = MakeVolume();
    volume->profile()->colorGrading.enabled = true;
    volume->profile()->colorGrading.colorFilter = Color::black();
    // Full render scale keeps the picture independent of whatever scale level 0 has. The level is
    // adjusted before it is selected.
    QualitySettings::level(0).renderScale = 1.0f;
    QualitySettings::SetQualityLevel(0);
    RenderFrame();
    // The black filter is enabled on an active volume, so the unchanged red shows that the stack
    // did not run at this level.
    EXPECT_TRUE(Near(Centre(), {204, 51, 51, 255}, 2));
}

TEST_F(PostProcessing, RunsAfterTheCamerasOtherImageEffects) {
    // Filtering to black after any other effect leaves black, whatever order they were added in.
    auto* volume = MakeVolume();
    volume->profile()->colorGrading.enabled = true;
    volume->profile()->colorGrading.colorFilter = Color::black();
    // Ignores its source and fills the destination with white. If it ran after the stack the
    // centre would end up at 255, so black tells the order of the two.
    struct Whiten final : ImageEffect {
        void OnRenderImage(RenderTexture*, RenderTexture* destination) override {
            Graphics::Blit(Texture2D::whiteTexture().get(), destination);
        }
    };
    // SetUp has already added the layer, so going by the order of adding alone this effect would
    // come last.
    camera->gameObject()->AddComponent<Whiten>();
    RenderFrame();
    EXPECT_TRUE(Near(Centre(), {0, 0, 0, 255}, 2));
}

} // namespace
} // namespace Engine::Testing
