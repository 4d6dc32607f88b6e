/*
 * Renders the complete loop from above and checks the picture and the renderers that produced it.
 * SetUp loads the track, adds ground, sun and camera, and draws one frame; the pixel test then
 * projects world positions into that frame and classifies the colours it finds. The shadow test
 * needs no pixels and walks the generated renderers by the names of their parent objects.
 */
#include "game/track/SplineTrack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::Vector3;

// The test loop seen from high above, on a green ground, read back headless.
class TrackFromAbove : public Engine::Testing::RenderTest {
protected:
    static constexpr int ShotWidth = 256;
    static constexpr int ShotHeight = 192;

    void SetUp() override {
        RenderTest::SetUp();
        // The surface is requested at the size of the shot before anything is drawn; without one
        // the test stops here.
        ASSERT_NE(Engine::Testing::SharedSurface(ShotWidth, ShotHeight), nullptr);
        Engine::SceneFile::RegisterLoaders();
        auto prefab = Engine::Resources::Load<Engine::Prefab>("tracks/TestLoop");
        ASSERT_TRUE(prefab);
        track = Engine::Instantiate(*prefab)->GetComponent<SplineTrack>();
        ASSERT_NE(track, nullptr);

        // The ground lies 0.3 m below zero, so it does not coincide with road at height 0. Its
        // colour has clearly more green than red or blue, which is what IsGround looks for.
        Engine::GameObject* ground = MakePrimitive(Engine::PrimitiveType::Plane, {60, -0.3f, 30},
                                                   {0.42f, 0.55f, 0.36f, 1}, "Engine/Lit");
        ground->transform()->SetLocalScale({60, 1, 60});
        MakeSun({0.1f, -1, 0.2f});
        camera = MakeCamera({60, 150, 30}, {60, 0, 30});
        // The camera looks straight down, so the usual up vector would be parallel to the view and
        // leave the roll undefined; world forward serves as up instead.
        camera->transform()->LookAt(Vector3{60, 0, 30}, Vector3::forward());
        camera->SetFieldOfView(60);
        camera->SetFarClipPlane(400);
        // The pixels read later come from this frame, so a test that changes the scene has to
        // render again before reading.
        RenderFrame();
    }

    Engine::Color32 PixelAt(const Vector3& position) {
        const Vector3 screen = camera->WorldToScreenPoint(position);
        // Floor gives the pixel that contains the point even left of or below the picture: -0.5
        // becomes -1, where a plain cast would give 0, a valid column.
        return ScreenPixel(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
    }
    // Asphalt is a near grey of medium brightness: neighbouring channels differ by less than 16
    // and green lies between 21 and 169. For example, (100, 104, 98) passes and (100, 140, 90)
    // does not.
    static bool IsAsphalt(const Engine::Color32& c) {
        return std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 16 && c.g > 20 && c.g < 170;
    }
    static bool IsGround(const Engine::Color32& c) { return c.g > c.r + 12 && c.g > c.b + 12; }
    static std::string Describe(const Engine::Color32& c) {
        std::string text = "(";
        text += std::to_string(c.r);
        text += ", ";
        text += std::to_string(c.g);
        text += ", ";
        text += std::to_string(c.b);
        text += ')';
        return text;
    }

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
            // The sideways offset follows the road's bank and so may change height. Only x and z
            // are kept, and y is set to the level of the ground, so that the projected pixel shows
            // the ground at that spot.
            const Vector3 off = point->LocalToWorld({side, 0, 0});
            const Engine::Color32 ground = PixelAt({off.x, -0.3f, off.z});
            EXPECT_TRUE(IsGround(ground)) << side << " m beside " << d << " m shows " << Describe(ground);
        }
    }
}

// The road and kerbs lie flat on the road base and could only shade themselves: their generated
// renderers cast no shadows, while the road base (which has sides) does.
TEST_F(TrackFromAbove, FlatPiecesCastNoShadowsAndTheRoadBaseDoes) {
    std::vector<Engine::MeshRenderer*> renderers;
    track->gameObject()->GetComponentsInChildren(renderers, true);
    // The counters make sure both kinds were found; if no parent name matched, the loop would
    // check nothing and still pass.
    int flat = 0, base = 0;
    for (Engine::MeshRenderer* renderer : renderers) {
        // Each shape's pieces hang under an object of the shape's name.
        const Engine::Transform* parent = renderer->transform()->parent();
        const std::string shape = parent ? parent->gameObject()->name() : "";
        const bool castsNone = renderer->shadowCastingMode() == Engine::ShadowCastingMode::Off;
        if (shape == "Road" || shape.starts_with("Kerb")) {
            EXPECT_TRUE(castsNone) << shape;
            ++flat;
        } else if (shape == "RoadBase") {
            EXPECT_FALSE(castsNone) << shape;
            ++base;
        }
    }
    EXPECT_GT(flat, 0);
    EXPECT_GT(base, 0);
}

} // namespace
} // namespace Game
