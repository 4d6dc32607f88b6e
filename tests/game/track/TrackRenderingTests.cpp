#include "game/track/SplineTrack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "TrackTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Game::Testing {
namespace {

using Engine::Vector3;

// The test loop seen from high above, on a green ground, read back headless.
class TrackFromAbove : public TrackTest {
protected:
    static constexpr int Width = 256;
    static constexpr int Height = 192;

    static void TearDownTestSuite() {
        surface.reset();
        Engine::Screen::ResetToDefaults();
    }

    void SetUp() override {
        if (!surface) {
            std::string error;
            surface = Engine::HeadlessSurface::Open(Width, Height, error);
            if (!surface) std::fprintf(stderr, "no headless rendering: %s\n", error.c_str());
        }
        ASSERT_TRUE(surface) << "headless rendering (EGL on Mesa) is needed for rendering tests";
        surface->Resize(Width, Height);
        TrackTest::SetUp();
        Engine::SceneFile::RegisterLoaders();
        auto prefab = Engine::Resources::Load<Engine::Prefab>("tracks/TestLoop");
        ASSERT_TRUE(prefab);
        track = Engine::Instantiate(*prefab)->GetComponent<SplineTrack>();
        ASSERT_NE(track, nullptr);

        Engine::GameObject* ground = Engine::GameObject::Create("Ground");
        ground->transform()->SetPosition({60, -0.3f, 30});
        ground->transform()->SetLocalScale({60, 1, 60});
        ground->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::GetPrimitive(Engine::PrimitiveType::Plane));
        auto grass = Engine::Material::Create("Engine/Lit");
        grass->SetColor({0.42f, 0.55f, 0.36f, 1});
        ground->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(grass);

        Engine::GameObject* sun = Engine::GameObject::Create("Sun");
        sun->transform()->SetForward({0.1f, -1, 0.2f});
        auto* light = sun->AddComponent<Engine::Light>();
        light->SetType(Engine::LightType::Directional);

        Engine::GameObject* eye = Engine::GameObject::Create("Camera");
        eye->transform()->SetPosition({60, 150, 30});
        eye->transform()->LookAt(Vector3{60, 0, 30}, Vector3::forward());
        camera = eye->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(60);
        camera->SetFarClipPlane(400);
        camera->SetBackgroundColor({0, 0, 0, 1});
        world->Step();
    }
    void TearDown() override {
        TrackTest::TearDown();
        Engine::RenderTexture::SetActive(nullptr);
    }

    Engine::Color32 PixelAt(const Vector3& world) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        Engine::Texture2D readBack(1, 1, Engine::TextureFormat::RGBA32, false);
        Engine::RenderTexture::SetActive(nullptr);
        readBack.ReadPixels(Engine::Rect{std::floor(screen.x), std::floor(screen.y), 1, 1}, 0, 0);
        return Engine::Color32::FromColor(readBack.GetPixel(0, 0));
    }
    static bool IsAsphalt(const Engine::Color32& c) {
        return std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 16 && c.g > 20 && c.g < 170;
    }
    static bool IsGround(const Engine::Color32& c) { return c.g > c.r + 12 && c.g > c.b + 12; }
    static std::string Describe(const Engine::Color32& c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    }

    static inline std::unique_ptr<Engine::HeadlessSurface> surface;
    SplineTrack* track = nullptr;
    Engine::Camera* camera = nullptr;
};

TEST_F(TrackFromAbove, TheRoadLiesAlongItsPointsAndTheGroundBesideIt) {
    for (float d : {10.0f, 84.0f, 140.0f, 200.0f, 260.0f, 330.0f, 400.0f}) {
        const auto point = track->GetPointAtDistance(d);
        ASSERT_TRUE(point.has_value());
        const Engine::Color32 road = PixelAt(point->position);
        EXPECT_TRUE(IsAsphalt(road)) << "at " << d << " m the road shows " << Describe(road);
        for (float side : {-10.0f, 10.0f}) {
            const Vector3 off = point->LocalToWorld({side, 0, 0});
            const Engine::Color32 ground = PixelAt({off.x, -0.3f, off.z});
            EXPECT_TRUE(IsGround(ground)) << side << " m beside " << d << " m shows " << Describe(ground);
        }
    }
}

} // namespace
} // namespace Game::Testing
