// Built-in shaders on the device, light probes, point and spot lights, the sky, blob shadows and
// quality levels.
#include "engine/render/RenderTestSupport.h"

#include "engine/render/Light.h"
#include "engine/render/LightProbes.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/Projector.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SphericalHarmonicsL2.h"
#include "engine/render/WorldRenderer.h"

#include <iterator>
#include <vector>

namespace Engine::Testing {
namespace {

// Checks lighting, sky, projector and quality settings by drawing small scenes, then comparing a
// few pixels or the renderer's counters with values worked out from the scene. Ambient light,
// skybox, light probes and quality level are static settings, so a test sets them first, calls
// RenderFrame, and reads the result after; a later change needs another frame before it shows. The
// spherical harmonics tests and the probe blending tests are plain arithmetic and draw nothing.
// Scenes are mostly kept to pure colours, so one channel is often enough to tell which light or
// object reached a pixel.
class BuiltinShaderSet : public RenderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BuiltinShaderSet, CompilesOnTheDevice) {
    auto shader = Shader::Find(GetParam());
    // An unknown name must stop the test here, since the next line dereferences the shader.
    ASSERT_NE(shader, nullptr);
    EXPECT_TRUE(shader->isSupported());
}

INSTANTIATE_TEST_SUITE_P(, BuiltinShaderSet,
                         ::testing::Values("Engine/Unlit", "Engine/Lit", "Engine/CarPaint",
                                           "Engine/Transparent", "Engine/Additive", "Engine/Particles",
                                           "Engine/Particles Additive", "Engine/Skybox", "Engine/Water",
                                           "Engine/UI", "Engine/Sprite", "Engine/Projector",
                                           "Engine/DriftArea", "Hidden/Engine/Blit",
                                           "Hidden/Engine/ShadowCaster", "Hidden/Engine/Bloom",
                                           "Hidden/Engine/PostProcess", "Hidden/Engine/Error"));

// The vertex stage is valid and the fragment stage uses an undeclared name, so the failure comes
// from the fragment stage alone. The cube is white against a black background, so anything drawn
// with the broken shader in a visible colour would show at the centre.
TEST_F(RenderTest, AShaderThatDoesNotCompileIsReportedAndDrawsNothing) {
    ShaderDescription d;
    d.name = "Tests/Broken";
    d.passes.push_back(
        {"Broken", "void main() { gl_Position = vec4(0.0); }", "void main() { fragColor = nonsense; }"});
    auto shader = Shader::Create(d);
    EXPECT_FALSE(shader->isSupported());
    MakeCamera({0, 0, -3}, {0, 0, 0});
    GameObject* cube = MakePrimitive(PrimitiveType::Cube, {}, Color::white());
    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(shader));
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 0, 0, 255}));
}

TEST(SphericalHarmonics, AmbientLightIsTheSameFromEveryDirection) {
    SphericalHarmonicsL2 sh;
    sh.AddAmbientLight({0.2f, 0.4f, 0.6f, 1});
    // The last direction is not of unit length; ambient light must not depend on that either.
    for (const Vector3& d : {Vector3::up(), Vector3::down(), Vector3::left(), Vector3{1, 1, 1}}) {
        const Color c = sh.Evaluate(d);
        EXPECT_NEAR(c.r, 0.2f, 1e-5f);
        EXPECT_NEAR(c.b, 0.6f, 1e-5f);
    }
}

TEST(SphericalHarmonics, DirectionalLightIsBrightestFacingIt) {
    SphericalHarmonicsL2 sh;
    sh.AddDirectionalLight(Vector3::up(), Color::white(), 1.0f);
    const float facing = sh.Evaluate(Vector3::up()).r;
    const float side = sh.Evaluate(Vector3::right()).r;
    const float away = sh.Evaluate(Vector3::down()).r;
    // Nine coefficients can only approximate a cosine clamped at zero: the usual fit gives about
    // 1.06 facing the light, 0.09 at the side and 0.06 behind, instead of 1, 0 and 0. Hence the
    // wide tolerance here and the separate checks of the order.
    EXPECT_NEAR(facing, 1.0f, 0.15f) << "close to the clamped cosine of a diffuse surface";
    EXPECT_GT(facing, side);
    EXPECT_GT(side, away);
    EXPECT_NEAR(away, 0.0f, 0.15f);
}

// A probe holding the same colour in every direction, so a test can read back a blend of probes by
// evaluating any one direction.
SphericalHarmonicsL2 Ambient(const Color& c) {
    SphericalHarmonicsL2 sh;
    sh.AddAmbientLight(c);
    return sh;
}

TEST(LightProbeSet, BlendsTheNearestProbesByDistance) {
    LightProbes probes({{0, 0, 0}, {10, 0, 0}}, {Ambient(Color::red()), Ambient(Color::blue())});
    SphericalHarmonicsL2 at;
    ASSERT_TRUE(probes.Interpolate({0, 0, 0}, at));
    EXPECT_NEAR(at.Evaluate(Vector3::up()).r, 1.0f, 1e-4f) << "on a probe: that probe";
    probes.Interpolate({5, 0, 0}, at);
    // 5 m from both probes, so red and blue weigh the same.
    EXPECT_NEAR(at.Evaluate(Vector3::up()).r, 0.5f, 1e-4f);
    EXPECT_NEAR(at.Evaluate(Vector3::up()).b, 0.5f, 1e-4f);
    probes.Interpolate({8, 0, 0}, at);
    // 2 m from blue and 8 m from red, a linear blend or plain 1/distance weights would give 0.8
    // blue. The check asks for more, so the nearer probe must count for more than that.
    EXPECT_GT(at.Evaluate(Vector3::up()).b, 0.8f);
    LightProbes empty;
    // With no probes there is nothing to blend, and the caller learns it from the return value.
    EXPECT_FALSE(empty.Interpolate({}, at));
}

TEST(LightProbeSet, BrightnessOfTheNineCoefficients) {
    // The game's light-switch rule reads the mean of each channel's coefficients.
    SphericalHarmonicsL2 sh = Ambient({0.1f, 0.1f, 0.1f, 1});
    float sum = 0.0f;
    for (int i = 0; i < 9; ++i)
        sum += sh(0, i);
    // Ambient light fills just the constant coefficient, stored as the colour divided by that
    // basis function's value, 0.282095. So 0.1 becomes about 0.3545, the other eight add zero, and
    // the mean is about 0.0394.
    EXPECT_NEAR(sum / 9.0f, 0.1f / 0.282095f / 9.0f, 1e-5f);
}

TEST_F(RenderTest, RenderersTakeTheirAmbientLightFromTheProbes) {
    MakeCamera({0, 0, -3}, {0, 0, 0});
    GameObject* cube = MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, Color::white(), "Engine/Lit");
    // With black ambient light and no lamp in the scene, the green read back below can come only
    // from the probe: 0.8 x 255 = 204.
    RenderSettings::SetAmbientLight(Color::black());
    LightmapSettings::SetLightProbes(std::make_shared<LightProbes>(
        std::vector<Vector3>{{0, 0, 0}}, std::vector<SphericalHarmonicsL2>{Ambient({0, 0.8f, 0, 1})}));
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 204, 0, 255}, 4));

    SphericalHarmonicsL2 probe;
    // A single probe has nothing to blend with, so its value holds 3 m away too.
    LightProbes::GetInterpolatedProbe({3, 0, 0}, cube->GetComponent<MeshRenderer>(), probe);
    EXPECT_NEAR(probe.Evaluate(Vector3::up()).g, 0.8f, 1e-4f);

    cube->GetComponent<MeshRenderer>()->SetLightProbeUsage(LightProbeUsage::Off);
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 0, 0, 255}, 2))
        << "without probes: the ambient light";
    LightmapSettings::SetLightProbes(nullptr);
    // The variable still holds 0.8 green from the call above, so reading zero also shows that the
    // call overwrote it with the black ambient light.
    LightProbes::GetInterpolatedProbe({}, nullptr, probe);
    EXPECT_NEAR(probe.Evaluate(Vector3::up()).g, 0.0f, 1e-5f);
}

// A white ground seen from 5 m above with no ambient light, so what a pixel shows comes from the
// lamp a test adds. The camera stands 0.01 m off the vertical because a view exactly along world
// up leaves a look-at without a defined sideways axis.
class LocalLights : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        RenderSettings::SetAmbientLight(Color::black());
        MakeCamera({0, 5, -0.01f}, {0, 0, 0});
        MakePrimitive(PrimitiveType::Plane, {0, 0, 0}, Color::white(), "Engine/Lit");
    }
    // The downward direction matters to spot lights; a point light shines all round. Red light on
    // white ground makes the red channel the one to read.
    Light* MakeLight(LightType type, const Vector3& position) {
        GameObject* go = GameObject::Create("Lamp");
        go->transform()->SetPosition(position);
        go->transform()->SetForward(Vector3::down());
        Light* light = go->AddComponent<Light>();
        light->SetType(type);
        light->SetRange(3.0f);
        light->SetColor(Color::red());
        return light;
    }
};

TEST_F(LocalLights, APointLightLightsWithinItsRange) {
    MakeLight(LightType::Point, {0, 0.5f, 0});
    RenderFrame();
    EXPECT_GT(ScreenPixel(Width / 2, Height / 2).r, 150);
    EXPECT_LT(ScreenPixel(2, Height / 2).r, 5) << "beyond the range stays dark";
}

TEST_F(LocalLights, ASpotLightLightsItsConeOnly) {
    Light* spot = MakeLight(LightType::Spot, {0, 2.5f, 0});
    // From 2.5 m up, a 5 m range reaches ground about 4.3 m from the centre, so near the middle it
    // is the cone, not the range, that ends the light.
    spot->SetRange(5.0f);
    spot->SetSpotAngle(30.0f);
    RenderFrame();
    EXPECT_GT(ScreenPixel(Width / 2, Height / 2).r, 40);
    EXPECT_LT(ScreenPixel(Width / 2 + 20, Height / 2).r, 5);
}

TEST_F(LocalLights, LightsSkipLayersOutsideTheirCullingMask) {
    Light* lamp = MakeLight(LightType::Point, {0, 0.5f, 0});
    // The lamp now lights layer 7 alone, and the ground has not been put on it.
    lamp->SetCullingMask(1 << 7);
    RenderFrame();
    EXPECT_LT(ScreenPixel(Width / 2, Height / 2).r, 5);
}

TEST_F(RenderTest, SkyboxFillsWhatTheSceneLeavesAndBlendsToTheStormLook) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 10});
    camera->SetClearFlags(CameraClearFlags::Skybox);
    auto sky = Material::Create("Engine/Skybox");
    // Sky, horizon and ground share one colour, so the expected pixel does not depend on where in
    // the gradient the camera looks. The second set does the same for the other end of the blend.
    for (const char* name : {"_SkyColor", "_HorizonColor", "_GroundColor"})
        sky->SetColor(name, Color::green());
    for (const char* name : {"_SkyColor2", "_HorizonColor2", "_GroundColor2"})
        sky->SetColor(name, Color::blue());
    // No sun disc, which could otherwise cover the pixel being read.
    sky->SetFloat("_SunSize", 0.0f);
    RenderSettings::SetSkybox(sky);
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 255, 0, 255}, 3));
    sky->SetFloat("_Blend", 1.0f);
    sky->SetFloat("_Exposure", 0.5f);
    RenderFrame();
    // A blend of 1 leaves only the second set, and half exposure turns blue 255 into 127.5, read
    // back as 128.
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 0, 128, 255}, 3));
    MakePrimitive(PrimitiveType::Cube, {0, 0, 3}, Color::red());
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {255, 0, 0, 255}, 3))
        << "the sky is behind everything";
}

TEST_F(RenderTest, DriftStripShowsOnlyTheDriftedStretch) {
    MakeCamera({0, 0, -2}, {0, 0, 0});
    GameObject* strip = MakePrimitive(PrimitiveType::Quad, {0, 0, 0}, Color::white(), "Engine/DriftArea");
    strip->transform()->SetLocalScale({4, 4, 1}); // fills the view; v runs bottom to top
    auto* renderer = strip->GetComponent<MeshRenderer>();
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 0, 0, 255})) << "nothing drifted yet";
    // The centre pixel lies at v 0.5, inside 0.4 to 0.6. On a strip 4 m tall that stretch is 0.8
    // m, so the top and bottom rows of the view fall outside it.
    renderer->sharedMaterial()->SetFloat("_DriftStart", 0.4f);
    renderer->sharedMaterial()->SetFloat("_DriftEnd", 0.6f);
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, 2), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height - 2), {0, 0, 0, 255}));
}

// A projector 2 m above a white ground, facing down; the ground lies between its clip planes at
// 0.1 and 4 m. The background is blue, with no red in it, so a high red value can come only from
// ground that was really drawn.
class BlobShadow : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        MakeCamera({0, 6, -0.01f}, {0, 0, 0}, Color::blue());
        ground = MakePrimitive(PrimitiveType::Plane, {0, 0, 0}, Color::white());
        GameObject* go = GameObject::Create("Blob");
        go->transform()->SetPosition({0, 2, 0});
        go->transform()->SetForward(Vector3::down());
        projector = go->AddComponent<Projector>();
        projector->SetOrthographic(true);
        projector->SetOrthographicSize(1.0f);
        projector->SetAspectRatio(2.0f);
        projector->SetNearClipPlane(0.1f);
        projector->SetFarClipPlane(4.0f);
        auto material = Material::Create("Engine/Projector");
        material->SetColor("_Color", {0, 0, 0, 1});
        projector->SetMaterial(material);
    }
    GameObject* ground = nullptr;
    Projector* projector = nullptr;
};

TEST_F(BlobShadow, DarkensTheGroundUnderItWithinItsSizeAndAspect) {
    RenderFrame();
    EXPECT_LT(ScreenPixel(Width / 2, Height / 2).r, 180) << "the blob's middle darkens the ground";
    // 2 m wide (aspect 2), 1 m deep around the centre: the ground beyond stays white.
    EXPECT_GT(ScreenPixel(Width / 2 + 20, Height / 2).r, 250);
}

TEST_F(BlobShadow, IgnoredLayersReceiveNothing) {
    ground->SetLayer(4);
    // The mask must name the layer the ground was just given: bit 4 for layer 4.
    projector->SetIgnoreLayers(1 << 4);
    RenderFrame();
    EXPECT_GT(ScreenPixel(Width / 2, Height / 2).r, 250);
}

TEST_F(RenderTest, QualityLevelsHaveNamesAndTheFarClipLimit) {
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High", "Ultra"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), HighQualityLevel);
    // The table has four levels, 0 to 3, so 7 must leave the current one in place.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), HighQualityLevel) << "levels outside the table are ignored";
    QualitySettings::ResetToDefaults();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), MediumQualityLevel) << "the desktop default is Medium";
    // The reset left Medium, which limits the distance drawn, so High has to be set again before
    // the far wall can show.
    QualitySettings::SetQualityLevel(HighQualityLevel);
    Camera* camera = MakeCamera({0, 0, -3}, {0, 0, 10});
    GameObject* far = MakePrimitive(PrimitiveType::Cube, {0, 0, 400}, Color::white());
    far->transform()->SetLocalScale({400, 400, 1});
    // The wall is 403 m away, well inside this plane, so when it vanishes below it is the quality
    // level's limit that cuts it off.
    camera->SetFarClipPlane(1000);
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {255, 255, 255, 255}));
    for (const int level : {LowQualityLevel, MediumQualityLevel}) {
        SCOPED_TRACE(QualitySettings::names()[static_cast<size_t>(level)]);
        QualitySettings::SetQualityLevel(level);
        RenderFrame();
        EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 0, 0, 255})) << "no further than 300 m";
    }
}

// Medium leaves out what looks smaller than 1.5% of the view's height: a 1 m crate 150 m away, not
// one 50 m away nor a 40 m block 150 m away; High draws them all.
TEST_F(RenderTest, MediumLeavesOutObjectsThatLookTooSmall) {
    Camera* camera = MakeCamera({0, 1, 0}, {0, 1, 10});
    // Neither this plane nor Medium's 300 m limit reaches objects 150 m away, so only their size
    // can leave them out.
    camera->SetFarClipPlane(1000);
    struct Case {
        Vector3 position;
        float size;
        bool drawnAtMedium;
    };
    // With a 60 degree field of view, for example, the view is about 173 m tall at 150 m and 1.5%
    // of it is 2.6 m, more than the crate's 1 m. At 50 m the limit is about 0.87 m, so the same
    // crate stays.
    const Case cases[] = {{{0, 1, 50}, 1, true}, {{3, 1, 150}, 1, false}, {{-30, 1, 150}, 40, true}};
    std::vector<Renderer*> renderers;
    for (const Case& c : cases) {
        GameObject* go = MakePrimitive(PrimitiveType::Cube, c.position, Color::white());
        go->transform()->SetLocalScale({c.size, c.size, c.size});
        renderers.push_back(go->GetComponent<MeshRenderer>());
    }
    RenderFrame();
    // All three count at High, which shows that they are inside the view before Medium is tried.
    EXPECT_EQ(WorldRenderer::Current().stats().visibleRenderers, 3);
    QualitySettings::SetQualityLevel(MediumQualityLevel);
    RenderFrame();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(renderers[i]->isVisible(), cases[i].drawnAtMedium) << "case " << i;
    // The level is still Medium, so the crate that was just left out returns because of the
    // projection alone.
    camera->SetOrthographic(true);
    RenderFrame();
    EXPECT_TRUE(renderers[1]->isVisible()) << "an orthographic view has no distance to look small at";
}

// What Medium leaves out for its size casts no shadow there either: no shadow without its object.
TEST_F(RenderTest, ObjectsLeftOutForTheirSizeCastNoShadow) {
    Camera* camera = MakeCamera({0, 1, 0}, {0, 0, 10});
    MakeSun(Vector3{0.3f, -1.0f, 0.2f}.normalized())->GetComponent<Light>()->SetShadows(LightShadows::Hard);
    GameObject* ground = MakePrimitive(PrimitiveType::Plane, {0, 0, 10}, Color::white(), "Engine/Lit");
    ground->transform()->SetLocalScale({4, 1, 4});
    // The ground must not cast, so that the pebble is the one possible caster and the counter
    // reads 1 or 0 for it.
    ground->GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);
    GameObject* pebble = MakePrimitive(PrimitiveType::Cube, {0, 0.3f, 15}, Color::white(), "Engine/Lit");
    pebble->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    RenderFrame();
    EXPECT_EQ(WorldRenderer::Current().stats().shadowCasters, 1);
    QualitySettings::SetQualityLevel(MediumQualityLevel);
    RenderFrame();
    EXPECT_FALSE(pebble->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_EQ(WorldRenderer::Current().stats().shadowCasters, 0);
    // The pebble is now 2 m ahead instead of 15. With a 60 degree view its 0.1 m goes from about
    // 0.6% of the view's height to over 4%, past the 1.5% limit.
    camera->transform()->SetPosition({0, 1, 13});
    RenderFrame();
    EXPECT_TRUE(pebble->GetComponent<MeshRenderer>()->isVisible()) << "near, it looks big enough";
    EXPECT_EQ(WorldRenderer::Current().stats().shadowCasters, 1);
}

TEST_F(RenderTest, LowQualityRendersTheSceneAtItsRenderScale) {
    QualitySettings::SetQualityLevel(0);
    MakeCamera({0, 0, -3}, {0, 0, 0});
    MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, Color::white());
    RenderFrame();
    // The smaller picture has to be stretched over the whole screen: the cube must still cover the
    // screen's middle and leave the corner black.
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(ScreenPixel(1, 1), {0, 0, 0, 255}));
}

} // namespace
} // namespace Engine::Testing
