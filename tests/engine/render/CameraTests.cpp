// Camera maths: projections, screen and viewport points, rays, pixel sizes and copies.
#include "engine/render/RenderTestSupport.h"

#include "engine/render/Screen.h"

namespace Engine::Testing {
namespace {

// Projects points between world, screen and viewport through a camera and compares the results
// with values worked out by hand, without drawing a frame. SetUp fixes the screen at 800 x 600 and
// puts an unturned camera at (1, 2, -10), so the expected numbers in the tests follow from that
// size and place. The screen size is static state that outlives the fixture, which is why TearDown
// resets it.
class CameraMaths : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(800, 600);
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition({1, 2, -10});
        camera = go->AddComponent<Camera>();
    }
    void TearDown() override { Screen::ResetToDefaults(); }
    // Built with the fixture, so it exists before SetUp creates the camera's object and until
    // after TearDown.
    TestWorld world;
    Camera* camera = nullptr;
};

struct PointCase {
    bool orthographic;
    Vector3 world;
};

class ScreenPoints : public CameraMaths, public ::testing::WithParamInterface<PointCase> {};

TEST_P(ScreenPoints, WorldToScreenAndBackIsTheSamePoint) {
    camera->SetOrthographic(GetParam().orthographic);
    // Pitch and yaw together make the screen position depend on all three world axes, which an
    // unturned camera would not test.
    camera->transform()->SetEulerAngles({10, 20, 0});
    const Vector3 screen = camera->WorldToScreenPoint(GetParam().world);
    // The z of the screen point carries the distance ahead; without it a perspective pixel stands
    // for a whole ray, not one point.
    const Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, GetParam().world.x, 1e-3f);
    EXPECT_NEAR(back.y, GetParam().world.y, 1e-3f);
    EXPECT_NEAR(back.z, GetParam().world.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(, ScreenPoints,
                         ::testing::Values(PointCase{false, {1, 2, 0}}, PointCase{false, {4, -1, 5}},
                                           PointCase{false, {-3, 6, 30}}, PointCase{true, {1, 2, 0}},
                                           PointCase{true, {3, 0, 12}}));

TEST_F(CameraMaths, ThePointAheadIsTheScreenCentreAtItsDistance) {
    const Vector3 screen = camera->WorldToScreenPoint({1, 2, 5});
    EXPECT_NEAR(screen.x, 400.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 300.0f, 1e-3f);
    // From z -10 to z 5 is 15 m, and the z of a screen point is in metres, not a 0 to 1 depth.
    EXPECT_NEAR(screen.z, 15.0f, 1e-4f);
    const Vector3 viewport = camera->WorldToViewportPoint({1, 2, 5});
    EXPECT_NEAR(viewport.x, 0.5f, 1e-5f);
}

TEST_F(CameraMaths, RightAndUpOnTheScreenAreRightAndUpInTheWorld) {
    const Vector3 right = camera->WorldToScreenPoint({3, 2, 0});
    const Vector3 up = camera->WorldToScreenPoint({1, 4, 0});
    EXPECT_GT(right.x, 400.0f);
    EXPECT_GT(up.y, 300.0f);
}

TEST_F(CameraMaths, TheTopOfTheViewIsHalfTheFieldOfViewUp) {
    camera->SetFieldOfView(90.0f);
    // At 10 m the top edge of a 90 degree view is 10 m above the centre.
    const Vector3 top = camera->ViewportToWorldPoint({0.5f, 1.0f, 10.0f});
    // The camera stands at y 2 and z -10, so 10 m up and 10 m ahead is y 12, z 0.
    EXPECT_NEAR(top.y, 12.0f, 1e-3f);
    EXPECT_NEAR(top.z, 0.0f, 1e-3f);
}

TEST_F(CameraMaths, ScreenPointRayStartsOnTheNearPlaneAndGoesThroughThePoint) {
    const Vector3 target{3, -1, 8};
    const Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(target));
    // Off the view's centre the near plane is further from the eye than its nominal distance,
    // hence at least rather than equal; the slack absorbs rounding.
    EXPECT_GE((ray.origin - camera->transform()->position()).magnitude(), camera->nearClipPlane() - 1e-4f);
    const Vector3 toTarget = (target - ray.origin).normalized();
    EXPECT_NEAR(Vector3::Dot(toTarget, ray.direction), 1.0f, 1e-5f);
}

TEST_F(CameraMaths, OrthographicSizeIsHalfTheViewHeight) {
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    camera->SetNearClipPlane(-10.0f);
    const Vector3 top = camera->ViewportToWorldPoint({0.5f, 1.0f, 3.0f});
    // 2 m of camera height plus the size of 5; the distance of 3 has no effect without
    // perspective.
    EXPECT_NEAR(top.y, 7.0f, 1e-4f);
    const Vector3 behind = camera->WorldToViewportPoint({1, 2, -15});
    EXPECT_NEAR(behind.z, -5.0f, 1e-4f) << "a negative near plane sees behind the camera";
}

TEST_F(CameraMaths, PixelSizeFollowsTheRectAndTheTarget) {
    camera->SetRect({0.25f, 0, 0.5f, 0.5f});
    EXPECT_EQ(camera->pixelWidth(), 400);
    EXPECT_EQ(camera->pixelHeight(), 300);
    EXPECT_FLOAT_EQ(camera->pixelRect().x, 200.0f);
    camera->SetTargetTexture(std::make_shared<RenderTexture>(250, 250, 16));
    // Half of the 250 pixel texture: the rect now applies to the target, no longer to the 800 x
    // 600 screen.
    EXPECT_EQ(camera->pixelWidth(), 125);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
}

TEST_F(CameraMaths, CopyFromTakesTheSettingsButNotThePlace) {
    GameObject* other = GameObject::Create("Other");
    Camera* copy = other->AddComponent<Camera>();
    camera->SetFieldOfView(33);
    camera->SetCullingMask(1 << 5);
    camera->SetClearFlags(CameraClearFlags::Depth);
    camera->SetOrthographic(true);
    copy->CopyFrom(*camera);
    EXPECT_FLOAT_EQ(copy->fieldOfView(), 33);
    EXPECT_EQ(copy->cullingMask(), 1 << 5);
    EXPECT_EQ(copy->clearFlags(), CameraClearFlags::Depth);
    EXPECT_TRUE(copy->orthographic());
    // The source camera is at (1, 2, -10), so a copied transform would show here.
    EXPECT_EQ(other->transform()->position(), Vector3::zero());
}

TEST_F(CameraMaths, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* second = GameObject::Create("Second");
    Camera* tagged = second->AddComponent<Camera>();
    second->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    camera->gameObject()->SetTag("MainCamera");
    // Both are tagged now; the fixture's camera wins because it was enabled first, although it was
    // tagged later.
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), tagged);
    // The disabled camera drops out of the count as well as out of the search for the main one.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

} // namespace
} // namespace Engine::Testing
