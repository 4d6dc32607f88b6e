// The look of a race at the default quality level, read back headless: the sky above the horizon,
// and the shadows of the cars on the road under them.
#include "engine/render/RenderTestSupport.h"

#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/WorldRenderer.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
    ASSERT_EQ(QualitySettings::GetQualityLevel(), MediumQualityLevel) << "the desktop default is Medium";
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
    QualitySettings::SetQualityLevel(LowQualityLevel);
    RenderFrame();
    QualitySettings::SetQualityLevel(MediumQualityLevel);
    const Color32 unshadowed = At({2.2f, 0.0f, -1.0f});
    EXPECT_NEAR(unshadowed.r, At({-3.5f, 0.0f, -3.0f}).r, 12);
}

// The screenshot of a frame at the default level, as the headless game saves it, holds the sky and
// the car's shadow.
TEST_F(DefaultQualityLook, TheDefaultLevelsScreenshotShowsTheSkyAndTheCarsShadow) {
    RenderFrame();
    const auto file = std::filesystem::temp_directory_path() /
                      ("racer-default-look-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(ScreenCapture::SaveScreenshot(file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(file);
    Texture2D shot(1, 1);
    ASSERT_TRUE(shot.LoadImage(bytes));
    ASSERT_EQ(shot.width(), Width);
    auto at = [&](const Vector3& world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return Color32::FromColor(shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)));
    };
    const Color32 sky = Color32::FromColor(shot.GetPixel(Width / 2, Height - 2));
    EXPECT_GT(sky.b, sky.r + 20) << "sky " << int(sky.r) << "," << int(sky.g) << "," << int(sky.b);
    const Color32 shadowed = at({2.2f, 0.0f, -1.0f});
    const Color32 open = at({-3.5f, 0.0f, -3.0f});
    EXPECT_LT(shadowed.r + 40, open.r) << "shadow " << int(shadowed.r) << " open " << int(open.r);
}

// Medium, High and Ultra all show the car's shadow; Ultra's far cascade shows the shadow of a block
// 43 m along the view too.
TEST_F(DefaultQualityLook, ShadowsShowNearAndInUltrasFarCascade) {
    for (const int level : {MediumQualityLevel, HighQualityLevel, UltraQualityLevel}) {
        SCOPED_TRACE(QualitySettings::names()[static_cast<size_t>(level)]);
        QualitySettings::SetQualityLevel(level);
        RenderFrame();
        EXPECT_LT(At({2.2f, 0.0f, -1.0f}).r + 40, At({-3.5f, 0.0f, -3.0f}).r);
    }
    ASSERT_GT(QualitySettings::current().shadowCascades, 1);
    GameObject* block = MakePrimitive(PrimitiveType::Cube, {0, 1.5f, 40}, Color::white(), "Engine/Lit");
    block->transform()->SetLocalScale({4, 3, 4});
    camera->transform()->SetPosition({0, 30, 10});
    camera->transform()->LookAt(Vector3{0, 0, 40});
    RenderFrame();
    QualitySettings::SetQualityLevel(MediumQualityLevel);
    const Color32 behind = At({4.5f, 0.0f, 40.5f});
    const Color32 open = At({-4.5f, 0.0f, 40.0f});
    EXPECT_LT(behind.r + 40, open.r) << "far shadow " << int(behind.r) << " open " << int(open.r);
}

// Writing the opaque depth first changes which fragments are shaded, not what the frame shows.
TEST_F(DefaultQualityLook, TheDepthPrepassLeavesThePictureAsItWas) {
    MakePrimitive(PrimitiveType::Sphere, {-1.5f, 1.0f, 3}, Color::green(), "Engine/Lit");
    MakePrimitive(PrimitiveType::Cylinder, {1.0f, 1.0f, 5}, Color::blue(), "Engine/Lit");
    auto frame = [&](bool prepass) {
        QualitySettings::level(MediumQualityLevel).depthPrepass = prepass;
        RenderFrame();
        std::vector<Color32> pixels;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                pixels.push_back(ScreenPixel(x, y));
        return pixels;
    };
    const std::vector<Color32> without = frame(false);
    const std::vector<Color32> with = frame(true);
    QualitySettings::ResetToDefaults();
    int differing = 0;
    for (size_t i = 0; i < with.size(); ++i)
        differing += std::abs(with[i].r - without[i].r) + std::abs(with[i].g - without[i].g) +
                         std::abs(with[i].b - without[i].b) >
                     3;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(WorldRenderer::Current().stats().drawCalls, 4);
}

} // namespace
} // namespace Engine::Testing
