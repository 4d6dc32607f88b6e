// The look of a race at the default quality level, read back headless: the sky above the horizon,
// and the shadows of the cars on the road under them.
#include "engine/render/RenderTestSupport.h"

#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace Engine::Testing {
namespace {

class DefaultQualityLook : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        QualitySettings::ResetToDefaults();
        RenderSettings::SetAmbientLight({0.3f, 0.3f, 0.3f, 1});
        RenderSettings::SetSkybox(Material::Create("Engine/Skybox"));
        // A chase view: behind a car and above it, the horizon across the upper part of the screen.
        camera = MakeCamera({0, 3, -9}, {0, 0.5f, 6});
        camera->SetClearFlags(CameraClearFlags::Skybox);
        GameObject* road =
            MakePrimitive(PrimitiveType::Plane, {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1}, "Engine/Lit");
        road->transform()->SetLocalScale({20, 1, 20});
        road->GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);
        car = MakePrimitive(PrimitiveType::Cube, {0, 0.8f, 0}, Color::red(), "Engine/CarPaint");
        car->transform()->SetLocalScale({1.8f, 0.6f, 4.0f});
        // A low sun from the left: the car's shadow falls on the road to its right.
        Light* sun = MakeSun(Vector3{1.0f, -0.6f, 0.2f}.normalized())->GetComponent<Light>();
        sun->SetShadows(LightShadows::Soft);
    }
    void TearDown() override {
        RenderSettings::SetSkybox(nullptr);
        RenderTest::TearDown();
    }
    Color32 At(const Vector3& world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return ScreenPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    Camera* camera = nullptr;
    GameObject* car = nullptr;
};

TEST_F(DefaultQualityLook, ShowsTheSkyAndTheCarsShadowOnTheRoad) {
    ASSERT_EQ(QualitySettings::GetQualityLevel(), 1) << "the desktop default is High";
    ASSERT_NE(QualitySettings::current().shadows, ShadowQuality::Disable);
    RenderFrame();

    // The sky's blue at the top of the screen.
    const Color32 sky = ScreenPixel(Width / 2, Height - 2);
    EXPECT_GT(sky.b, sky.r + 20) << "sky " << int(sky.r) << "," << int(sky.g) << "," << int(sky.b);
    EXPECT_GT(sky.b, 150);

    // The road in the car's shadow (on the side away from the sun) is darker than the open road.
    const Color32 shadowed = At({2.2f, 0.0f, -1.0f});
    const Color32 open = At({-3.5f, 0.0f, -3.0f});
    EXPECT_LT(shadowed.r + 40, open.r) << "shadow " << int(shadowed.r) << " open " << int(open.r);

    // Without shadows at Low, the same spot is as bright as the open road.
    QualitySettings::SetQualityLevel(0);
    RenderFrame();
    QualitySettings::SetQualityLevel(1);
    const Color32 unshadowed = At({2.2f, 0.0f, -1.0f});
    EXPECT_NEAR(unshadowed.r, At({-3.5f, 0.0f, -3.0f}).r, 12);
}

} // namespace
} // namespace Engine::Testing
