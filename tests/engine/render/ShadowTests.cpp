// The directional shadow map: casters darken what lies behind them, by strength, within the distance.
#include "engine/render/RenderTestSupport.h"

#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldRenderer.h"

namespace Engine::Testing {
namespace {

class Shadows : public RenderTest {
protected:
    // A white ground lit from straight above, a flat caster 3 m above its centre, and a camera
    // looking at the ground's centre from the side (under the caster).
    void SetUp() override {
        RenderTest::SetUp();
        RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
        camera = MakeCamera({0, 2, -6}, {0, 0, 0});
        GameObject* ground = MakePrimitive(PrimitiveType::Plane, {0, 0, 0}, Color::white(), "Engine/Lit");
        ground->transform()->SetLocalScale({3, 1, 3});
        groundRenderer = ground->GetComponent<MeshRenderer>();
        caster = MakePrimitive(PrimitiveType::Cube, {0, 3, 0}, Color::white(), "Engine/Lit");
        caster->transform()->SetLocalScale({2, 0.2f, 2});
        sun = MakeSun({0, -1, 0.0001f})->GetComponent<Light>();
        sun->SetShadows(LightShadows::Hard);
    }
    int Red(const Vector3& groundPoint) {
        const Vector3 p = camera->WorldToScreenPoint(groundPoint);
        return ScreenPixel(static_cast<int>(p.x), static_cast<int>(p.y)).r;
    }
    int GroundUnderCaster() { return Red({0, 0, 0}); }
    int GroundInTheOpen() { return Red({3, 0, -1}); }

    Camera* camera = nullptr;
    MeshRenderer* groundRenderer = nullptr;
    GameObject* caster = nullptr;
    Light* sun = nullptr;
};

TEST_F(Shadows, ACasterDarkensTheGroundBehindIt) {
    RenderFrame();
    EXPECT_GT(GroundInTheOpen(), 240);
    EXPECT_NEAR(GroundUnderCaster(), 0.2f * 255, 8) << "only the ambient light is left in the shadow";
}

TEST_F(Shadows, OnlyCastersWhoseShadowsFallIntoViewAreDrawn) {
    // High above the camera, out of its view, the caster still shades the ground it sees; a cube
    // behind the camera throws its shadow behind it too, so it is left out.
    caster->transform()->SetPosition({0, 12, 0});
    MakePrimitive(PrimitiveType::Cube, {0, 3, -20}, Color::white(), "Engine/Lit");
    ASSERT_FALSE(camera->WorldToViewportPoint({0, 12, 0}).y < 1.0f) << "the caster is out of view";
    RenderFrame();
    EXPECT_NEAR(GroundUnderCaster(), 0.2f * 255, 8);
    EXPECT_GT(GroundInTheOpen(), 240);
    EXPECT_EQ(WorldRenderer::Current().stats().shadowCasters, 2) << "the ground and the caster above";
}

TEST_F(Shadows, StrengthSetsHowDark) {
    sun->SetShadowStrength(0.5f);
    RenderFrame();
    EXPECT_NEAR(GroundUnderCaster(), (0.2f + 0.5f) * 255, 10);
}

TEST_F(Shadows, NoShadowsWithoutThemOnTheLightTheReceiverOrTheQualityLevel) {
    sun->SetShadows(LightShadows::None);
    RenderFrame();
    EXPECT_GT(GroundUnderCaster(), 240);

    sun->SetShadows(LightShadows::Hard);
    groundRenderer->SetReceiveShadows(false);
    RenderFrame();
    EXPECT_GT(GroundUnderCaster(), 240);

    groundRenderer->SetReceiveShadows(true);
    QualitySettings::SetQualityLevel(LowQualityLevel);
    RenderFrame();
    QualitySettings::SetQualityLevel(HighQualityLevel);
    EXPECT_GT(GroundUnderCaster(), 240);
}

TEST_F(Shadows, RenderersThatCastNoShadowsThrowNone) {
    caster->GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);
    RenderFrame();
    EXPECT_GT(GroundUnderCaster(), 240);
}

TEST_F(Shadows, SoftShadowsBlurTheEdge) {
    QualitySettings::SetQualityLevel(UltraQualityLevel);
    sun->SetShadows(LightShadows::Soft);
    RenderFrame();
    EXPECT_NEAR(GroundUnderCaster(), 0.2f * 255, 8);
    EXPECT_GT(GroundInTheOpen(), 240);
}

} // namespace
} // namespace Engine::Testing
