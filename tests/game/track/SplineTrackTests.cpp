/*
 * Checks how a track turns a distance into a point and how its segments are sampled, for Bezier
 * and circular paths. The tests work on nodes directly and never build meshes, so wherever a query
 * depends on stored distances or on the track length, the test writes those values itself. Other
 * tests create a path between two nodes and examine its points, sample count or length without the
 * track's stored distances.
 */
#include "game/track/SplineTrack.h"

#include "game/track/TrackNode.h"
#include "game/track/TrackPath.h"
#include "TrackTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Game::Testing {
namespace {

using Engine::Vector3;

// A square circuit of side 25 with straight segments; its stored distances make its length 100.
class MeasuredSquare : public TrackTest {
protected:
    // Node distances become 0, 25, 50 and 75. They are set by hand since no update runs here, and
    // GetPointAtDistance depends on them and on the length.
    void Build(bool closed) {
        track = MakeTrack(closed);
        const Vector3 corners[] = {{0, 0, 0}, {0, 0, 25}, {25, 0, 25}, {25, 0, 0}};
        for (const Vector3& c : corners)
            nodes.push_back(AddNode(track, c));
        for (int i = 0; i < 4; ++i)
            nodes[static_cast<size_t>(i)]->distance = 25.0f * static_cast<float>(i);
        // When closed, node zero carries the lap length, the end of the fourth side, which is why
        // its 0 is overwritten. An open square has three sides and a length of 75.
        if (closed) nodes[0]->distance = 100.0f;
        track->length = closed ? 100.0f : 75.0f;
    }
    // A fatal assertion cannot be used in a function that returns a value. A missing point is
    // recorded as a failure, and NAN is returned so that the empty optional is not dereferenced.
    Vector3 At(float distance) {
        auto point = track->GetPointAtDistance(distance);
        EXPECT_TRUE(point.has_value());
        return point ? point->position : Vector3{NAN, NAN, NAN};
    }

    SplineTrack* track = nullptr;
    std::vector<TrackNode*> nodes;
};

// Two distances that must give the same point on the 100 m circuit.
struct WrapCase {
    float distance;
    float same;
};

class ClosedTrackWraps : public MeasuredSquare, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(ClosedTrackWraps, PointAtDistanceWrapsAround) {
    Build(true);
    ExpectNear(At(GetParam().distance), At(GetParam().same), 1e-3f);
}

// With a lap of 100, -5 becomes 95 and 250 becomes 50. For -105 a plain remainder leaves -5, so a
// lap still has to be added to reach 95.
INSTANTIATE_TEST_SUITE_P(, ClosedTrackWraps,
                         ::testing::Values(WrapCase{-5, 95}, WrapCase{100, 0}, WrapCase{250, 50}, WrapCase{-105, 95}));

TEST_F(MeasuredSquare, ClosedTrackPointsLieOnTheirSegments) {
    Build(true);
    ExpectNear(At(0), {0, 0, 0}, 1e-3f);
    ExpectNear(At(50), {25, 0, 25}, 1e-3f);
    ExpectNear(At(75), {25, 0, 0}, 1e-3f);
}

TEST_F(MeasuredSquare, OpenTrackClampsToItsEnds) {
    Build(false);
    // 150 lies beyond the 75 m of the open square and stops at the last corner, where the closed
    // one would wrap.
    ExpectNear(At(150), {25, 0, 0}, 1e-3f);
    ExpectNear(At(-5), {0, 0, 0}, 1e-3f);
}

TEST_F(TrackTest, OneNodeHasNoSegmentNoPathAndNoPoint) {
    SplineTrack* track = MakeTrack(true);
    AddNode(track, {0, 0, 0});
    // A positive length makes sure that the missing point comes from the lack of a segment and not
    // from a zero length.
    track->length = 10;
    EXPECT_EQ(track->SegmentCount(), 0);
    EXPECT_TRUE(track->GetPath(10, std::nullopt, false).empty());
    EXPECT_FALSE(track->GetPointAtDistance(5).has_value());
}

TEST_F(TrackTest, TwoNodesMakeAnOpenTrackEvenWhenClosed) {
    SplineTrack* track = MakeTrack(true);
    AddNode(track, {0, 0, 0});
    AddNode(track, {0, 0, 10});
    // The closed setting alone is not enough: two nodes give one segment and no way back.
    EXPECT_FALSE(track->PathClosed());
    EXPECT_EQ(track->SegmentCount(), 1);
}

TEST_F(TrackTest, WorldYTurnFollowsAQuarterCircle) {
    SplineTrack* track = MakeTrack();
    TrackNode* start = AddNode(track, {0, 0, 0}, {0, 0, 0}, TrackPathType::WorldYCircular);
    TrackNode* end = AddNode(track, {30, 0, 30}, {0, 90, 0});
    auto path = TrackPath::CreatePath(start, end);
    // The start looks along +z and the end, turned by 90 degrees, along +x. The normals through
    // both nodes meet at (30, 0, 0), 30 m from each.
    const Vector3 center{30, 0, 0};
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        const Vector3 p = path->GetPoint(t);
        EXPECT_NEAR((p - center).magnitude(), 30.0f, 1e-2f) << "t=" << t;
    }
    // Halfway round, c is about 21.21, so the expected point is (8.79, 0, 21.21). The straight
    // chord would give (15, 0, 15).
    const float c = 30.0f * std::cos(45.0f * Engine::Mathf::Deg2Rad);
    ExpectNear(path->GetPoint(0.5f), {30.0f - c, 0, c}, 1e-2f);
    // The frame turns with the road: at the end it looks along +x.
    ExpectNear(path->GetOrientedPoint(1.0f).rotation * Vector3::forward(), {1, 0, 0}, 1e-3f);
    auto* circular = dynamic_cast<CircularPath*>(path.get());
    ASSERT_NE(circular, nullptr);
    // A quarter of a circle of radius 30 is about 47.12 m long.
    EXPECT_NEAR(circular->Length(), 30.0f * 3.1415927f / 2.0f, 1e-2f);
}

TEST_F(TrackTest, SplitSizeKeepsAboutOneSampleEveryTenMetres) {
    SplineTrack* track = MakeTrack();
    AddNode(track, {0, 0, 0});
    AddNode(track, {0, 0, 100});
    const auto path = track->GetPath(10, std::nullopt, false);
    // An exact 10 m step gives 11 entries with both ends. The range leaves room for rounding of
    // the sample count, and the loop below caps the gaps at 11 m.
    ASSERT_GE(path.size(), 10u);
    ASSERT_LE(path.size(), 13u);
    EXPECT_FLOAT_EQ(path.front().distance, 0.0f);
    EXPECT_NEAR(path.back().distance, 100.0f, 1e-2f);
    for (size_t i = 1; i < path.size(); ++i) {
        const float step = path[i].distance - path[i - 1].distance;
        EXPECT_GE(step, 0.0f);
        EXPECT_LE(step, 11.0f);
        // Each entry's distance is the way run along the samples to its point.
        EXPECT_NEAR(path[i].distance, path[i].point.position.z, 1e-2f);
    }
}

TEST_F(TrackTest, PathWithoutEdgesLeavesOutTheInnerNodes) {
    SplineTrack* track = MakeTrack();
    AddNode(track, {0, 0, 0});
    AddNode(track, {0, 0, 50});
    AddNode(track, {0, 0, 100});
    const auto withEdges = track->GetPath(10, std::nullopt, true);
    const auto without = track->GetPath(10, std::nullopt, false);
    // The one inner node, at 50, accounts for two entries when edges are included. The track's own
    // first and last points stay in either way.
    EXPECT_EQ(withEdges.size(), without.size() + 2);
    EXPECT_FLOAT_EQ(without.front().distance, 0.0f);
    EXPECT_NEAR(without.back().distance, 100.0f, 1e-2f);
}

TEST_F(TrackTest, SpecificDistancesReachedInOneStepComeInReverseOrder) {
    SplineTrack* track = MakeTrack();
    TrackNode* a = AddNode(track, {0, 0, 0});
    TrackNode* b = AddNode(track, {0, 0, 2});
    track->samplesFactor = 0.5f; // two samples: one step of 2 m
    std::vector<float> wanted{0.5f, 0.6f};
    // The list is passed by pointer and used up: each distance is removed once it is reached, so a
    // caller that needs it afterwards must keep a copy. Both values fall into the single 2 m step,
    // and 0.6 comes out before 0.5.
    const auto path = TrackPath::CreatePath(a, b)->GetPath(0.5f, 100.0f, std::nullopt, 0.0f, &wanted);
    EXPECT_TRUE(wanted.empty());
    ASSERT_GE(path.size(), 3u);
    EXPECT_FLOAT_EQ(path[1].distance, 0.6f);
    EXPECT_FLOAT_EQ(path[2].distance, 0.5f);
}

// The sample count depends on the segment's own size, not on where it lies in the world.
TEST_F(TrackTest, BezierSampleCountIgnoresTheDistanceFromTheOrigin) {
    SplineTrack* track = MakeTrack();
    TrackNode* a = AddNode(track, {0, 0, 0});
    TrackNode* b = AddNode(track, {0, 0, 20});
    // The same 20 m segment, 5000 m out on two axes. A count that took in world positions would
    // differ here.
    SplineTrack* far = MakeTrack();
    TrackNode* c = AddNode(far, {5000, 0, 5000});
    TrackNode* d = AddNode(far, {5000, 0, 5020});
    const int near = TrackPath::CreatePath(a, b)->GetSamples(1.0f);
    EXPECT_EQ(near, TrackPath::CreatePath(c, d)->GetSamples(1.0f));
    EXPECT_EQ(near, 40); // 20 m apart, handles of 10 m each
}

TEST(TrackPathIntersection, ParallelLinesGiveAFinitePoint) {
    // The arguments are two points followed by their directions. These lines run parallel 4 m
    // apart, so solving for a meeting point without a guard would divide by zero.
    const Vector3 p = TrackPath::GetIntersection({0, 0, 0}, {4, 0, 0}, {0, 0, 1}, {0, 0, 2});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // From the origin along +z, and from (10, 0, 10) along -x: the lines cross at (0, 0, 10).
    const Vector3 meet = TrackPath::GetIntersection({0, 0, 0}, {10, 0, 10}, {0, 0, 1}, {-1, 0, 0});
    EXPECT_NEAR(meet.z, 10.0f, 1e-4f);
    EXPECT_NEAR(meet.x, 0.0f, 1e-4f);
}

TEST_F(TrackTest, CircularSegmentWithParallelTangentsIsStraight) {
    SplineTrack* track = MakeTrack();
    TrackNode* a = AddNode(track, {0, 0, 0}, {0, 0, 0}, TrackPathType::WorldYCircular);
    // Both nodes look along +z with a sideways offset of 3 m, so their tangents never meet and no
    // arc fits. The midpoint must then be that of the chord, (1.5, 0, 20).
    TrackNode* b = AddNode(track, {3, 0, 40});
    auto path = TrackPath::CreatePath(a, b);
    auto* circular = dynamic_cast<CircularPath*>(path.get());
    ASSERT_NE(circular, nullptr);
    EXPECT_FLOAT_EQ(circular->T1(), 1.0f);
    EXPECT_FLOAT_EQ(circular->T2(), 1.0f);
    ExpectNear(path->GetPoint(0.5f), {1.5f, 0, 20}, 1e-3f);
}

TEST_F(TrackTest, ShortHandlesFallBackToTheDefaultAndMirroredIgnoresTheEndHandle) {
    SplineTrack* track = MakeTrack();
    TrackNode* a = AddNode(track, {0, 0, 0});
    TrackNode* b = AddNode(track, {0, 0, 30});
    // A handle of 0.5 m counts as too short and is replaced by the default, half the 30 m to the
    // next node. The 4 m handle set on the other node is long enough to be kept.
    a->startControlPoint = {0, 0, 0.5f};
    ExpectNear(a->LocalStartControlPoint(), {0, 0, 15}, 1e-4f);
    b->startControlPoint = {0, 0, 4};
    b->endControlPoint = {0, 0, -9};
    // Mirrored mode negates the start handle, 4 to -4, and passes over the stored -9. That value
    // is kept, though, and takes effect once the mode is Aligned.
    EXPECT_EQ(b->LocalEndControlPoint(), (Vector3{0, 0, -4}));
    b->controlMode = TrackNode::ControlMode::Aligned;
    EXPECT_EQ(b->LocalEndControlPoint(), (Vector3{0, 0, -9}));
}

} // namespace
} // namespace Game::Testing
