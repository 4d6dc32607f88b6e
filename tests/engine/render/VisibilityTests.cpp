// Visibility callbacks from camera culling, and frames that allocate nothing once warm.
#include "engine/render/RenderTestSupport.h"

#include "engine/core/AllocationCounter.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/WorldRenderer.h"

#include <vector>

namespace Engine::Testing {
namespace {

// Counts the visibility callbacks sent to the object it sits on. The totals grow by one per
// callback, so tests can tell a change reported once from one repeated every frame.
class VisibilityCounter final : public Component {
public:
    int visible = 0;
    int invisible = 0;

protected:
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

class Visibility : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        camera = MakeCamera({0, 0, -5}, {0, 0, 0});
        cube = MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, Color::white());
        counter = cube->AddComponent<VisibilityCounter>();
        renderer = cube->GetComponent<MeshRenderer>();
    }
    Camera* camera = nullptr;
    GameObject* cube = nullptr;
    VisibilityCounter* counter = nullptr;
    MeshRenderer* renderer = nullptr;
};

TEST_F(Visibility, BecomingSeenAndUnseenIsReportedOnceEach) {
    // Three frames but a single report: the callback marks the change, not the state.
    world->Step(3);
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(counter->visible, 1);
    cube->transform()->SetPosition({0, 0, -20}); // behind the camera
    world->Step(3);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(counter->invisible, 1);
    cube->transform()->SetPosition({0, 0, 0});
    world->Step();
    EXPECT_EQ(counter->visible, 2);
}

TEST_F(Visibility, AnyCameraKeepsARendererVisible) {
    world->Step();
    // Looks along +z from z = 30, away from the cube at the origin, so at first it does not see
    // it.
    Camera* other = MakeCamera({0, 0, 30}, {0, 0, 40});
    other->SetDepth(1);
    // An empty mask takes in no layer, so now neither camera sees the cube.
    camera->SetCullingMask(0);
    world->Step();
    EXPECT_EQ(counter->invisible, 1);
    // Turned round, the second camera sees the cube while the first still sees nothing; one camera
    // is enough.
    other->transform()->LookAt(Vector3::zero());
    world->Step();
    EXPECT_EQ(counter->visible, 2);
}

TEST_F(Visibility, DisablingAVisibleRendererMakesItInvisible) {
    world->Step();
    renderer->SetEnabled(false);
    // The change is picked up by the next frame's culling: a disabled renderer still gets its
    // report.
    world->Step();
    EXPECT_EQ(counter->invisible, 1);
    EXPECT_FALSE(renderer->isVisible());
}

TEST(VisibilityWithoutContext, CullingRunsWithNoGraphicsContext) {
    // Visibility decides game logic (pick-ups sleep while unseen), so it must not need a display.
    CloseSharedSurface();
    {
        TestWorld world;
        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetPosition({0, 0, -5});
        eye->AddComponent<Camera>();
        GameObject* cube = GameObject::Create("Cube");
        cube->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(PrimitiveType::Cube));
        cube->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Engine/Unlit"));
        auto* counter = cube->AddComponent<VisibilityCounter>();
        world.Step();
        EXPECT_EQ(counter->visible, 1);
        // Far to the side this time, not behind the camera.
        cube->transform()->SetPosition({100, 0, 0});
        world.Step();
        EXPECT_EQ(counter->invisible, 1);
    }
}

// The frames in which a cube sliding across the view becomes visible and invisible, drawn into a
// surface of the default screen's shape or with nothing to draw on.
std::vector<int> VisibilityChanges(bool drawn) {
    if (drawn) {
        // The view's width follows the surface's shape, so one that is not 16:9 would shift the
        // frames in which the cube comes and goes. An empty result tells the caller that there is
        // no surface to draw on.
        if (!SharedSurface(128, 72)) return {};
    } else {
        // An earlier test may have left a surface open, and this run has to go without one.
        CloseSharedSurface();
    }
    std::vector<int> changes;
    {
        // The inner scope destroys the world before the surface is closed below.
        TestWorld world;
        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetPosition({0, 0, -10});
        eye->AddComponent<Camera>();
        GameObject* cube = GameObject::Create("Cube");
        cube->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(PrimitiveType::Cube));
        cube->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Engine/Unlit"));
        auto* counter = cube->AddComponent<VisibilityCounter>();
        int seen = 0;
        for (int frame = 0; frame < 120; ++frame) {
            // Slides from x = -30 to 29.5 in steps of 0.5, passing the centre at frame 60. It
            // starts and ends out of view, which gives one change each way.
            cube->transform()->SetPosition({-30.0f + 0.5f * static_cast<float>(frame), 0, 0});
            world.Step();
            // Either callback raises the sum, so one comparison catches both kinds of change.
            if (counter->visible + counter->invisible != seen) {
                seen = counter->visible + counter->invisible;
                changes.push_back(frame);
            }
        }
    }
    CloseSharedSurface();
    return changes;
}

TEST(VisibilityDrawnOrNot, ChangesInTheSameFrames) {
    const std::vector<int> undrawn = VisibilityChanges(false);
    const std::vector<int> drawn = VisibilityChanges(true);
    if (drawn.empty()) GTEST_SKIP() << "no headless rendering here";
    // Checked for its size first, since two runs that both saw no change would also be equal.
    ASSERT_EQ(undrawn.size(), 2u) << "seen once, then gone";
    EXPECT_EQ(drawn, undrawn);
}

TEST_F(Visibility, FarClipPlaneCullsWhatLiesBeyond) {
    camera->SetFarClipPlane(50);
    // The camera is at z = -5, so the cube is 65 m away: beyond a far plane of 50, within one of
    // 100.
    cube->transform()->SetPosition({0, 0, 60});
    world->Step();
    EXPECT_FALSE(renderer->isVisible());
    camera->SetFarClipPlane(100);
    world->Step();
    EXPECT_TRUE(renderer->isVisible());
}

class RenderingSteadyState : public RenderTest {};

TEST_F(RenderingSteadyState, FramesAllocateNothingOnceWarm) {
    MakeCamera({0, 10, -30}, {0, 0, 0});
    MakeSun({0.2f, -1, 0.4f})->GetComponent<Light>()->SetShadows(LightShadows::Hard);
    auto shared = Material::Create("Engine/Lit");
    for (int i = 0; i < 40; ++i) {
        // A grid of 8 columns and 5 rows, 3 m apart: i = 39 is column 7 of row 4, at (9, 0, 12).
        // Cubes and spheres alternate.
        GameObject* go = MakePrimitive(i % 2 ? PrimitiveType::Cube : PrimitiveType::Sphere,
                                       {static_cast<float>(i % 8) * 3 - 12, 0, static_cast<float>(i / 8) * 3},
                                       Color::white(), "Engine/Lit");
        // Some renderers share a material and some carry a property block, with a few doing both
        // (i = 0, 15 and 30), so the frames measured below take several drawing paths.
        if (i % 3 == 0) go->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
        if (i % 5 == 0) {
            MaterialPropertyBlock block;
            block.SetColor("_Color", Color::red());
            go->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
        }
    }
    // Each level: shadows in one cascade or several, or none; the opaque depth pre-pass at High.
    QualitySettings::level(HighQualityLevel).depthPrepass = true;
    for (int level = 0; level < QualitySettings::levelCount(); ++level) {
        SCOPED_TRACE(QualitySettings::names()[static_cast<size_t>(level)]);
        QualitySettings::SetQualityLevel(level);
        // A new level can need other buffers, so each one gets five frames to grow them. The
        // counter is created only afterwards and covers the next ten.
        world->Step(5);
        AllocationCounter counter;
        world->Step(10);
        EXPECT_EQ(counter.Allocations(), 0u);
        // Guards against passing because nothing was drawn.
        EXPECT_GT(WorldRenderer::Current().stats().drawCalls, 30);
    }
    // Quality levels are static; the changed pre-pass setting and the last level would otherwise
    // carry over into other tests.
    QualitySettings::ResetToDefaults();
}

TEST_F(RenderingSteadyState, SharedMaterialsDrawInOneBatch) {
    MakeCamera({0, 10, -30}, {0, 0, 0});
    auto shared = Material::Create("Engine/Unlit");
    for (int i = 0; i < 20; ++i) {
        GameObject* go =
            MakePrimitive(PrimitiveType::Cube, {static_cast<float>(i) - 10, 0, 0}, Color::white());
        // All twenty cubes now point to the same material object.
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    }
    world->Step();
    const RenderStats& stats = WorldRenderer::Current().stats();
    // Sharing a material does not merge the cubes: each is still its own draw call, but the twenty
    // draws count as one material batch.
    EXPECT_EQ(stats.drawCalls, 20);
    EXPECT_EQ(stats.materialBatches, 1);
}

} // namespace
} // namespace Engine::Testing
