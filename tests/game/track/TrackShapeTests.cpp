/*
 * Checks the cross-sections that are swept along a track and the overrides that adjust them. A
 * shape holds profile vertices, line entries that index them in pairs, and section entries that
 * index them as triangles. The catalogue cases pin the sizes of these lists for each built-in
 * profile, and later tests cover widths and u coordinates, the rules by which an override replaces
 * a shape's value, layer masks and cloning.
 */
#include "game/track/TrackShape.h"

#include "game/track/TrackShapeOverride.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace Game {
namespace {

struct CatalogueCase {
    const char* name;
    // A factory rather than a shape, so that the profile is built inside the running test and not
    // while the test cases are registered.
    std::function<std::shared_ptr<TrackShape>()> make;
    size_t vertices;
    size_t lineEntries;
    size_t sectionEntries;
};

class ShapeCatalogue : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(ShapeCatalogue, HasTheProfileSizes) {
    const auto shape = GetParam().make();
    EXPECT_EQ(shape->vertices.size(), GetParam().vertices);
    EXPECT_EQ(shape->lines.size(), GetParam().lineEntries);
    EXPECT_EQ(shape->sectionLines.size(), GetParam().sectionEntries);
    // Normals are optional, but when present there must be one for each vertex.
    EXPECT_EQ(shape->normals.size(), shape->normals.empty() ? 0u : shape->vertices.size());
    // Line entries are used as vertex indices, so any value outside the list would read past its
    // end.
    for (int index : shape->lines) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, static_cast<int>(shape->vertices.size()));
    }
}

// The 80 sides count for a full turn. Half a turn has 40 edges, so 41 vertices and 80 line
// entries, while the closed cylinder shares its first vertex and has 80 vertices and 160 entries.
// Its section is filled by 80 - 2 = 78 triangles, hence 234 entries.
INSTANTIATE_TEST_SUITE_P(
    , ShapeCatalogue,
    ::testing::Values(
        CatalogueCase{"SemiCylinder", [] { return std::make_shared<TrackShape::Polygon>(180.0f, 80); }, 41, 80, 0},
        CatalogueCase{"Cylinder", [] { return std::make_shared<TrackShape::Polygon>(360.0f, 80); }, 80, 160, 234},
        CatalogueCase{"ThickQuarter", [] { return std::make_shared<TrackShape::ThickPolygon>(90.0f, 80, 0.1f); }, 46,
                      84, 120},
        CatalogueCase{"ThickCylinder", [] { return std::make_shared<TrackShape::ThickCylinder>(); }, 160, 320, 480},
        CatalogueCase{"Road", [] { return std::make_shared<TrackShape::Road>(); }, 5, 8, 0},
        CatalogueCase{"RoadBase", [] { return std::make_shared<TrackShape::RoadBase>(); }, 10, 10, 12},
        CatalogueCase{"ThickBox", [] { return std::make_shared<TrackShape::ThickBox>(); }, 16, 16, 24},
        CatalogueCase{"Fence", [] { return std::make_shared<TrackShape::Fence>(); }, 16, 16, 12},
        CatalogueCase{"Guardrail", [] { return std::make_shared<TrackShape::Guardrail>(); }, 12, 12, 12}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ShapeRing, ClosedRingLinesJoinTheLastVertexToTheFirst) {
    TrackShape::Polygon ring(360.0f, 80);
    // The closing edge is the last pair of entries, written as 0 and then 79.
    EXPECT_EQ(ring.lines[ring.lines.size() - 2], 0);
    EXPECT_EQ(ring.lines.back(), 79);
    EXPECT_EQ(ring.name, "Polygon");
    EXPECT_EQ(TrackShape::Cylinder().name, "Cylinder");
}

TEST(ShapeSpans, RoadAndShoulderSpanTheirWidth) {
    EXPECT_FLOAT_EQ(TrackShape::Road().GetUSpan(), 1.0f);
    EXPECT_FLOAT_EQ(TrackShape::Shoulder().GetUSpan(), 1.0f);
    TrackShape::Box box;
    EXPECT_FLOAT_EQ(box.GetUSpan(), 4.0f);
    // The rectangle always holds the origin, so a fence's box reaches down to the ground.
    const Engine::Rect fence = TrackShape::Fence().GetRectBounds();
    EXPECT_FLOAT_EQ(fence.y, 0.0f);
    EXPECT_FLOAT_EQ(fence.height, 1.0f);
}

TEST(ShapeSpans, GeneratedUCoordinatesRunAlongTheProfile) {
    const std::vector<float> u = TrackShape::RoadBase().GetUCoords(false);
    ASSERT_EQ(u.size(), 10u);
    EXPECT_FLOAT_EQ(u.front(), 0.0f);
    EXPECT_FLOAT_EQ(u.back(), 1.0f);
    // Vertices 1 and 2 share one u value, as do 7 and 8, so the coordinate does not advance
    // between the two vertices of such a pair.
    EXPECT_FLOAT_EQ(u[1], u[2]);
    EXPECT_FLOAT_EQ(u[7], u[8]);
}

TEST(ShapeOverride, UnsetValuesLeaveTheShapeAlone) {
    TrackShape::Road road;
    road.scale = {12, 1};
    TrackShapeOverride none;
    EXPECT_EQ(TrackShapeOverride::GetScale(road, &none), road.scale);
    EXPECT_FLOAT_EQ(TrackShapeOverride::GetRotation(road, &none), 0.0f);

    TrackShapeOverride zero;
    zero.rotation = 0.0f;
    // Zero is a real value here and replaces the shape's own; it does not mean unset.
    zero.scale = {0, 0};
    road.rotation = 7.0f;
    EXPECT_FLOAT_EQ(TrackShapeOverride::GetRotation(road, &zero), 0.0f);
    EXPECT_EQ(TrackShapeOverride::GetScale(road, &zero), (Engine::Vector2{0, 0}));

    TrackShapeOverride half;
    // Infinity of either sign marks a value as unset. One unset component discards the whole
    // vector, so x = 3 is ignored and the road keeps (12, 1).
    half.scale = {3, -std::numeric_limits<float>::infinity()};
    half.rotation = std::numeric_limits<float>::infinity();
    EXPECT_EQ(TrackShapeOverride::GetScale(road, &half), road.scale);
    EXPECT_FLOAT_EQ(TrackShapeOverride::GetRotation(road, &half), 7.0f);
}

TEST(ShapeOverride, CurvesNeedTwoKeysToCount) {
    TrackShape::Road road;
    road.scaleCurve = CurveVector2::zero();
    TrackShapeOverride single;
    // A curve with a single key is ignored, so its value 5 does not appear. The results are the
    // neutral ones: scale 1, offset 0 and rotation 0.
    single.scaleCurve = CurveVector2(Engine::AnimationCurve({Engine::Keyframe{0, 5}}), Engine::AnimationCurve());
    EXPECT_EQ(road.GetCurvedScale(0.5f, &single), (Engine::Vector2{1, 1}));
    EXPECT_EQ(road.GetCurvedOffset(0.5f, &single), (Engine::Vector2{0, 0}));
    EXPECT_FLOAT_EQ(road.GetCurvedRotation(0.5f, &single), 0.0f);
    TrackShapeOverride twice;
    // The x curve runs from 2 at time 0 to 4 at time 1, giving 3 halfway. The y curve has no keys
    // and stays at the neutral 1, so each axis is judged by itself.
    twice.scaleCurve = CurveVector2(Engine::AnimationCurve::Linear(0, 2, 1, 4), Engine::AnimationCurve());
    EXPECT_NEAR(road.GetCurvedScale(0.5f, &twice).x, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(road.GetCurvedScale(0.5f, &twice).y, 1.0f);
}

struct LayerCase {
    int shapeMask;
    int overrideMask;
    int layer;
};
class ShapeLayer : public ::testing::TestWithParam<LayerCase> {};

TEST_P(ShapeLayer, IsTheIndexOfTheCountingMask) {
    TrackShape shape;
    shape.layer = GetParam().shapeMask;
    TrackShapeOverride o;
    o.layer = GetParam().overrideMask;
    EXPECT_EQ(shape.GetLayer(&o), GetParam().layer);
}

// A single bit gives its index, so 1 << 8 gives 8, and an empty mask gives 0. A non-zero override
// mask replaces the shape's, so 1 << 4 over 1 << 8 gives 4. Mask 3 has bits 0 and 1 set, yet the
// expected layer is 2.
INSTANTIATE_TEST_SUITE_P(, ShapeLayer,
                         ::testing::Values(LayerCase{1 << 8, 0, 8}, LayerCase{0, 0, 0}, LayerCase{3, 0, 2},
                                           LayerCase{1 << 8, 1 << 4, 4}));

TEST(ShapeClone, CopiesTheProfileWithoutHandlers) {
    TrackShape::Box box;
    int calls = 0;
    box.onUpdate += [&calls](const TrackShape::UpdateEvent&) { ++calls; };
    const auto copy = box.Clone();
    // The clone must own its vertices: writing to the copy may not reach the original box.
    copy->vertices[0] = {9, 9};
    EXPECT_NE(box.vertices[0], copy->vertices[0]);
    // The handler counts into a local of this test, so a count of 0 shows that the clone did not
    // take over the subscription.
    copy->onUpdate.Invoke({});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(copy->sectionLines, box.sectionLines);
}

} // namespace
} // namespace Game
