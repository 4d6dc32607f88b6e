// Rect transforms: rectangles from anchors, pivots and size deltas, their corners, their reaction to a
// parent's new size, and screen points mapped onto them.
#include "engine/ui/UITestSupport.h"

#include "engine/render/Camera.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIBehaviour.h"

#include <array>

namespace Engine::Testing {
namespace {

constexpr float Eps = 1e-3f;

// A parent 400 x 200 with its pivot in the middle, at the origin.
class RectTransformLayout : public UITest {
protected:
    // With this size and a central pivot at the origin, the parent's edges lie at x -200 and 200
    // and y -100 and 100. The expected positions in the tests below are worked out from these
    // edges.
    void SetUp() override {
        UITest::SetUp();
        parent = RectTransform::Create("Parent");
        parent->SetSizeDelta({400, 200});
    }
    RectTransform* parent = nullptr;
};

// Anchors and pivot are fractions of a rectangle, the other inputs are in units. The two
// expectations use different origins: expectedRect is measured from the child's own pivot,
// expectedLocalPosition from the parent's pivot.
struct AnchorCase {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedRect;          // local
    Vector2 expectedLocalPosition;
};

class AnchorsAndPivot : public RectTransformLayout, public ::testing::WithParamInterface<AnchorCase> {};

// The size is the anchors' span of the parent plus sizeDelta, the rectangle starts at minus pivot
// times size, and the local position is the anchor point plus anchoredPosition. No frame step is
// needed between Set and reading the results.
TEST_P(AnchorsAndPivot, GiveTheRectangleAndItsPlaceInTheParent) {
    const AnchorCase& c = GetParam();
    RectTransform* child = RectTransform::Create("Child", parent->transform());
    child->Set(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    const Rect& r = child->rect();
    EXPECT_NEAR(r.x, c.expectedRect.x, Eps);
    EXPECT_NEAR(r.y, c.expectedRect.y, Eps);
    EXPECT_NEAR(r.width, c.expectedRect.width, Eps);
    EXPECT_NEAR(r.height, c.expectedRect.height, Eps);
    const Vector3 local = child->transform()->localPosition();
    EXPECT_NEAR(local.x, c.expectedLocalPosition.x, Eps);
    EXPECT_NEAR(local.y, c.expectedLocalPosition.y, Eps);
}

// For the inset case the width is 400 - 20 = 380 and x is -0.5 * 380 = -190. For the lower-left
// case the anchor point is (-200, -100), so an anchored position of (5, 5) gives (-195, -95). For
// the right half the anchors span 200 units and the pivot lies in their middle, at x 100.
INSTANTIATE_TEST_SUITE_P(
    , AnchorsAndPivot,
    ::testing::Values(
        // Centred, fixed size.
        AnchorCase{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 30}, {-25, -15, 50, 30}, {10, 20}},
        // Stretched over the whole parent, inset by 10 on each side.
        AnchorCase{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180}, {0, 0}},
        // Lower-left corner, pivot at its own lower left.
        AnchorCase{{0, 0}, {0, 0}, {0, 0}, {5, 5}, {40, 40}, {0, 0, 40, 40}, {-195, -95}},
        // Top edge stretched horizontally, hanging down from it.
        AnchorCase{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {-200, -30, 400, 30}, {0, 100}},
        // Right half.
        AnchorCase{{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -100, 200, 200}, {100, 0}}));

// offsetMin runs from the lower-left anchor to the lower-left corner and offsetMax from the
// upper-right anchor to the upper-right corner, so negative offsetMax values pull the rectangle
// inwards. Setting one offset must leave the other corner in place, which is why both corners are
// checked after both calls.
TEST_F(RectTransformLayout, OffsetsMoveTheCornersRelativeToTheAnchors) {
    RectTransform* child = RectTransform::Create("Child", parent->transform());
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    const Rect& r = child->rect();
    EXPECT_NEAR(r.width, 400 - 10 - 30, Eps);
    EXPECT_NEAR(r.height, 200 - 20 - 40, Eps);
    std::array<Vector3, 4> corners;
    child->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, -200 + 10, Eps); // lower left
    EXPECT_NEAR(corners[0].y, -100 + 20, Eps);
    EXPECT_NEAR(corners[2].x, 200 - 30, Eps); // upper right
    EXPECT_NEAR(corners[2].y, 100 - 40, Eps);
    EXPECT_NEAR(child->offsetMin().x, 10, Eps);
    EXPECT_NEAR(child->offsetMax().y, -40, Eps);
}

TEST_F(RectTransformLayout, StretchedChildFollowsItsParentsNewSizeAndPinnedChildKeepsItsSize) {
    RectTransform* stretched = RectTransform::Create("Stretched", parent->transform());
    stretched->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    RectTransform* pinned = RectTransform::Create("Pinned", parent->transform());
    pinned->Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20});

    // The children are already placed when the parent grows, and their rectangles are read
    // straight afterwards, without a frame step. The stretched child is 800 - 10 = 790 wide.
    parent->SetSizeDelta({800, 600});
    EXPECT_NEAR(stretched->rect().width, 790, Eps);
    EXPECT_NEAR(stretched->rect().height, 590, Eps);
    EXPECT_NEAR(pinned->rect().width, 50, Eps);
    // The pinned child stays in the upper-right corner.
    EXPECT_NEAR(pinned->transform()->localPosition().x, 400, Eps);
    // Anchor and pivot are both the upper-right corner, so the local position is that corner of
    // the 800 x 600 parent: half its width and half its height.
    EXPECT_NEAR(pinned->transform()->localPosition().y, 300, Eps);
}

TEST_F(RectTransformLayout, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* child = RectTransform::Create("Child", parent->transform());
    child->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // The anchor point is the parent's lower-left corner, (-200, -100), so this position is (50,
    // 50) away from it. The z value has no anchor and carries over unchanged.
    child->transform()->SetLocalPosition({-150, -50, 7});
    EXPECT_NEAR(child->anchoredPosition().x, 50, Eps);
    EXPECT_NEAR(child->anchoredPosition().y, 50, Eps);
    EXPECT_NEAR(child->anchoredPosition3D().z, 7, Eps);
}

TEST_F(RectTransformLayout, SizeWithCurrentAnchorsAndInsetFromEdge) {
    RectTransform* child = RectTransform::Create("Child", parent->transform());
    child->Set({0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
    EXPECT_NEAR(child->rect().width, 120, Eps);
    // The anchors already span the parent's 400, so a width of 120 has to be stored as a size
    // delta of -280.
    EXPECT_NEAR(child->sizeDelta().x, 120 - 400, Eps);

    // Top places the upper edge at 100 - 15 = 85, and the height of 40 puts the lower edge at 45,
    // whatever the vertical anchors were before.
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 40);
    std::array<Vector3, 4> corners;
    child->GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 100 - 15, Eps); // upper edge 15 below the parent's top
    EXPECT_NEAR(corners[1].y - corners[0].y, 40, Eps);
}

// Counts the dimension callbacks its object gets.
class DimensionCounter final : public UIBehaviour {
public:
    int count = 0;

protected:
    void OnRectTransformDimensionsChange() override { ++count; }
};

// A child whose anchors meet in one point has a size that doesn't depend on its parent's, so only
// the stretched child is affected by the resize.
TEST_F(RectTransformLayout, DimensionsChangedIsReportedToTheObjectAndItsStretchedChildrenOnly) {
    RectTransform* stretched = RectTransform::Create("Stretched", parent->transform());
    stretched->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* fixed = RectTransform::Create("Fixed", parent->transform());
    fixed->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // The counters are added after the rectangles are set up, so the setup itself isn't counted.
    auto* onParent = parent->gameObject()->AddComponent<DimensionCounter>();
    auto* onStretched = stretched->gameObject()->AddComponent<DimensionCounter>();
    auto* onFixed = fixed->gameObject()->AddComponent<DimensionCounter>();

    parent->SetSizeDelta({500, 300});
    // The exact count catches a change reported twice as well as one that isn't reported.
    EXPECT_EQ(onParent->count, 1);
    EXPECT_EQ(onStretched->count, 1);
    EXPECT_EQ(onFixed->count, 0);
    parent->SetSizeDelta({500, 300}); // no change, no report
    EXPECT_EQ(onParent->count, 1);
}

TEST_F(RectTransformLayout, ANewParentRecomputesTheRectangleKeepingTheWorldPlace) {
    RectTransform* other = RectTransform::Create("Other");
    other->SetSizeDelta({100, 100});
    other->transform()->SetPosition({1000, 0, 0});
    RectTransform* child = RectTransform::Create("Child", parent->transform());
    child->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    const Vector3 world = child->transform()->position();
    // Passing true keeps the world position: the child stays at world x 0 although its new parent
    // sits at 1000. Its anchors still stretch with a size delta of 0, so its width becomes the new
    // parent's 100.
    child->transform()->SetParent(other->transform(), true);
    EXPECT_NEAR(child->rect().width, 100, Eps);
    EXPECT_NEAR(child->transform()->position().x, world.x, Eps);
}

TEST_F(RectTransformLayout, TrackerMarksAndReleasesDrivenValues) {
    RectTransform* child = RectTransform::Create("Child", parent->transform());
    {
        DrivenRectTransformTracker tracker;
        tracker.Add(parent, child, DrivenTransformProperties::SizeDeltaX);
        tracker.Add(parent, child, DrivenTransformProperties::AnchoredPositionY);
        // The second Add must extend the first one's flags, not replace them; both are checked
        // below.
        EXPECT_EQ(child->drivenByObject(), parent);
        EXPECT_TRUE(Any(child->drivenProperties() & DrivenTransformProperties::SizeDeltaX));
        EXPECT_TRUE(Any(child->drivenProperties() & DrivenTransformProperties::AnchoredPositionY));
        tracker.Clear();
        EXPECT_EQ(child->drivenProperties(), DrivenTransformProperties::None);
        // Clear has released everything, so the tracker has to drive something again for its
        // destructor to have work to do.
        tracker.Add(parent, child, DrivenTransformProperties::Pivot);
    }
    // A tracker going away releases what it still drives.
    EXPECT_EQ(child->drivenByObject(), nullptr);
}

TEST_F(RectTransformLayout, FlippingAnAxisMirrorsAnchorsPivotAndPosition) {
    RectTransform* child = RectTransform::Create("Child", parent->transform());
    child->Set({0, 0}, {0.25f, 1}, {0.2f, 0.5f}, {30, 0}, {0, 0});
    // Axis 0 is horizontal. The anchors swap roles as they are mirrored, which keeps min below
    // max: the new min is 1 - 0.25 and the new max is 1 - 0. The pivot becomes 1 - 0.2 and the
    // anchored position changes sign.
    RectTransformUtility::FlipLayoutOnAxis(child, 0, false, false);
    EXPECT_NEAR(child->anchorMin().x, 0.75f, Eps);
    EXPECT_NEAR(child->anchorMax().x, 1.0f, Eps);
    EXPECT_NEAR(child->pivot().x, 0.8f, Eps);
    EXPECT_NEAR(child->anchoredPosition().x, -30, Eps);
}

class RectScreenPoints : public UITest {};

TEST_F(RectScreenPoints, OverlayRectangleMapsScreenPixelsToLocalPoints) {
    RectTransform* rect = RectTransform::Create("Rect");
    rect->SetSizeDelta({40, 20});
    rect->transform()->SetPosition({100, 50, 0});
    Vector2 local;
    // With no camera, screen pixels and world units are the same, so the local point is just the
    // distance from the rectangle's pivot: 110 - 100 and 45 - 50.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {110, 45}, nullptr, local));
    EXPECT_NEAR(local.x, 10, Eps);
    EXPECT_NEAR(local.y, -5, Eps);
    // The rectangle covers x 80 to 120 and y 40 to 60, so this point lies one pixel inside its
    // upper-right corner and the next one a pixel beyond its right edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {119, 59}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {121, 50}));
}

TEST_F(RectScreenPoints, CameraSeesARectangleInFrontOfIt) {
    GameObject* cameraObject = GameObject::Create("Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5); // 10 units over the 100-pixel screen height
    RectTransform* rect = RectTransform::Create("Rect");
    rect->SetSizeDelta({2, 2});
    rect->transform()->SetPosition({0, 0, 10});
    // Ten pixels to a unit make the 2 x 2 rectangle 20 pixels wide around the screen's centre: x
    // 90 to 110 and y 40 to 60. So (109, 59) is inside and (112, 50) is not.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {100, 50}, camera));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {109, 59}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {112, 50}, camera));
    // Behind the camera nothing is seen.
    rect->transform()->SetPosition({0, 0, -10});
    Vector3 world;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, {100, 50}, camera, world));
}

} // namespace
} // namespace Engine::Testing
