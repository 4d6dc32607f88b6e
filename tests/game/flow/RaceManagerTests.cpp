/*
 * Runs RaceManager's loading in a test world and checks what it leaves behind: the chained
 * segments, the markers, the map's scene and the loading window. Tests start a load through the
 * fixture, which steps the world until the loaded callback fires or a frame budget runs out, then
 * read the result back through RaceManager's static accessors. The fixture's counters tell whether
 * loading began, finished or was hidden again. Later loads in one test build on the state of the
 * earlier ones, so the order of calls matters there.
 */
#include "game/flow/RaceManager.h"

#include "engine/core/LogCapture.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/racing/MapInfo.h"
#include "game/track/MapManager.h"
#include "game/track/RaceTestSupport.h"
#include "game/racing/StageCheckpoint.h"
#include "game/track/TrackInfo.h"
#include "game/racing/TrackSegment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game::Testing {
namespace {

using Engine::Vector3;

// The std::string wrap is needed because two char pointers cannot be added. "SegmentHill" becomes
// "Prefabs/Segments/SegmentHill", the form in which error messages repeat the name.
std::string Segment(const char* name) {
    return std::string("Prefabs/Segments/") + name;
}

class RaceLoadingTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        Engine::SceneFile::RegisterLoaders();
        DefaultGameConfiguration::SetActive(DefaultGameConfiguration::Load());
        MapManager::Reset();
        // Both hooks write to this fixture's members, so a test can check that the window was
        // shown with the right key and hidden exactly once, failed loads included.
        RaceHooks::Loading.show = [this](const std::string& key, float) { shown.push_back(key); };
        RaceHooks::Loading.hide = [this](bool) { ++hidden; };
    }
    void TearDown() override {
        RaceTest::TearDown();
        DefaultGameConfiguration::SetActive(nullptr);
        MapManager::Reset();
    }

    // Starts a load and steps until it has called back or the frames run out.
    void Load(int map, int track, const std::vector<std::string>& segments, int frames = 600) {
        // Comparing with the count from before the call, not with zero, lets a second Load in the
        // same test wait for its own callback. A load that never calls back uses up all its frames
        // and returns normally, so tests must check loaded themselves.
        const int before = loaded;
        RaceManager::Load(map, track, segments, [this] { ++loads; }, [this] { ++loaded; });
        for (int i = 0; i < frames && loaded == before; ++i)
            world->Step();
    }
    // Reads the place in the chain, not the transform: a segment out of view has its transform at
    // y = -100000, while PlacedPosition still gives where it belongs on the track.
    static Vector3 Placed(int index) { return RaceManager::TrackSegments()[static_cast<size_t>(index)]->PlacedPosition(); }

    // Goes up with the first callback given to Load, loaded with the second. A refused load leaves
    // both at zero.
    int loads = 0;
    int loaded = 0;
    int hidden = 0;
    std::vector<std::string> shown;
};

TEST_F(RaceLoadingTest, FiveSegmentsChainEndToEndWithTheMarkersOnTheChain) {
    Load(1, 0,
         {Segment("SegmentStraight"), Segment("SegmentTurnRight"), Segment("SegmentStraight"),
          Segment("SegmentTurnLeft"), Segment("SegmentHill")});
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(loads, 1);
    const auto& segments = RaceManager::TrackSegments();
    ASSERT_EQ(segments.size(), 5u);

    // Straight 100 m; a right turn of radius 60 leaves at (60, 0, 60) facing +x; a left turn turns back.
    const Vector3 expected[] = {{0, 0, 0}, {0, 0, 100}, {60, 0, 160}, {160, 0, 160}, {220, 0, 220}};
    // Headings in degrees, 0 along +z and 90 along +x. A turn itself still has the heading it is
    // entered with, so the change shows on the segment after it: the right turn at index 1 is at
    // 0, the straight at index 2 at 90.
    const float yaw[] = {0, 0, 90, 90, 0};
    for (int i = 0; i < 5; ++i) {
        ExpectNear(Placed(i), expected[i], 1e-3f);
        const Vector3 forward = segments[static_cast<size_t>(i)]->transform()->forward();
        // atan2 takes x before z because the angle is measured from +z; the factor turns radians
        // into degrees. For forward (1, 0, 0) this gives 90.
        EXPECT_NEAR(std::atan2(forward.x, forward.z) * 57.29578f, yaw[i], 1e-2f) << "segment " << i;
    }
    // Only the first two are in view.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(segments[static_cast<size_t>(i)]->transform()->position().y, i < 2 ? 0.0f : -100000.0f) << i;

    TrackInfo* info = RaceManager::GetMapInfo()->GetTrackInfo();
    ASSERT_NE(info, nullptr);
    // The checkpoint at the end of segment index 2, the finish at the end of the last.
    ExpectNear(info->checkpoint->position(), {160, 0, 160}, 1e-3f);
    ExpectNear(info->checkpoint->forward(), {1, 0, 0}, 1e-4f);
    // The hill starts at (220, 0, 220) heading +z and covers 100 m, which puts the finish at z =
    // 320.
    ExpectNear(info->end->position(), {220, 0, 320}, 1e-3f);
    ExpectNear(info->end->forward(), {0, 0, 1}, 1e-4f);
    ExpectNear(info->start->position(), segments[0]->startPosition, 1e-4f);
    // Zero tolerance: the finish collider must have exactly the last segment's end size, with no
    // rounding allowed.
    ExpectNear(info->endCollider->size(), segments[4]->endSize, 0.0f);

    for (size_t i = 0; i < segments.size(); ++i) {
        ASSERT_TRUE(segments[i]->checkpoint);
        // Only the first segment's checkpoint may trigger at the start; the comparison with i == 0
        // also fails if a later one does.
        EXPECT_EQ(segments[i]->checkpoint->triggerOnStart, i == 0) << i;
        EXPECT_EQ(segments[i]->minimap->transform()->parent(), RaceManager::GetMapInfo()->minimap->transform());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"LOADING_TRACK"}));
    EXPECT_EQ(hidden, 1);
}

// n straight segments of 100 m: the checkpoint closes segment n - 3, the finish the last one; a track of
// one or two segments gets only its finish.
class CheckpointPlacement : public RaceLoadingTest, public ::testing::WithParamInterface<int> {};

TEST_P(CheckpointPlacement, SitsOnTheThirdSegmentFromTheEndOrNowhere) {
    const int n = GetParam();
    Load(1, 0, std::vector<std::string>(static_cast<size_t>(n), Segment("SegmentStraight")));
    ASSERT_EQ(loaded, 1);
    ASSERT_EQ(RaceManager::TrackSegments().size(), static_cast<size_t>(n));
    TrackInfo* info = RaceManager::GetMapInfo()->GetTrackInfo();
    ASSERT_NE(info, nullptr);
    ExpectNear(info->end->position(), {0, 0, 100.0f * static_cast<float>(n)}, 1e-3f);
    const Vector3 checkpoint = info->checkpoint->position();
    if (n >= 3) {
        // The end of segment n - 3 lies n - 2 lengths along the track. With n = 5 that is 300 m,
        // with the finish at 500 m; with n = 3 it is 100 m, the end of the first segment.
        ExpectNear(checkpoint, {0, 0, 100.0f * static_cast<float>(n - 2)}, 1e-3f);
        ExpectNear(info->checkpointCollider->size(), RaceManager::TrackSegments()[static_cast<size_t>(n - 3)]->endSize,
                   0.0f);
    } else {
        // Where an unused checkpoint rests is left open. The test only demands that it is more
        // than 1 m from each segment end, so for n = 2 from z = 100 and z = 200.
        for (int k = 1; k <= n; ++k)
            EXPECT_GT((checkpoint - Vector3{0, 0, 100.0f * static_cast<float>(k)}).magnitude(), 1.0f)
                << "no checkpoint at the end of segment " << k - 1;
    }
}

// The empty first argument leaves out the prefix, and the lambda names each case by its segment
// count, such as "3Segments".
INSTANTIATE_TEST_SUITE_P(, CheckpointPlacement, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& param) { return std::to_string(param.param) + "Segments"; });

TEST_F(RaceLoadingTest, TheSameMapLoadedAgainKeepsItsSceneAndReplacesTheSegments) {
    const std::vector<std::string> three(3, Segment("SegmentStraight"));
    Load(0, 0, three);
    ASSERT_EQ(loaded, 1);
    MapInfo* map = RaceManager::GetMapInfo();
    ASSERT_NE(map, nullptr);
    const int sceneHandle = map->gameObject()->scene().handle();
    // A copy of the references, so the old segments can still be asked about after the second load
    // has replaced the list. A Ref tests false once its object is destroyed.
    const std::vector<Engine::Ref<TrackSegment>> first = RaceManager::TrackSegments();

    Load(0, 0, three);
    ASSERT_EQ(loaded, 2);
    EXPECT_EQ(RaceManager::GetMapInfo(), map);
    EXPECT_EQ(map->gameObject()->scene().handle(), sceneHandle);
    EXPECT_EQ(map->TrackIndex(), 0);
    ASSERT_EQ(RaceManager::TrackSegments().size(), 3u);
    for (const auto& old : first)
        EXPECT_FALSE(old) << "the previous race's segments are gone";
    ExpectNear(Placed(2), {0, 0, 200}, 1e-3f);
}

TEST_F(RaceLoadingTest, AnotherMapReplacesTheScene) {
    Load(0, 0, {Segment("SegmentStraight")});
    ASSERT_EQ(loaded, 1);
    // Held as a Ref, not a raw pointer, so the test can see that the first map's MapInfo was
    // destroyed together with its scene.
    Engine::Ref<MapInfo> first = RaceManager::GetMapInfo();
    Load(2, 1, {Segment("SegmentHill")});
    ASSERT_EQ(loaded, 2);
    EXPECT_FALSE(first);
    ASSERT_NE(RaceManager::GetMapInfo(), nullptr);
    EXPECT_EQ(RaceManager::GetMapInfo()->gameObject()->scene().name(), "Highlands");
    EXPECT_EQ(RaceManager::GetMapInfo()->TrackIndex(), 1);
}

TEST_F(RaceLoadingTest, ALoadWithoutSegmentsStillShowsAndHidesTheWindowOnce) {
    // For this map and track an empty list ends in a race with no segments, yet the load still
    // completes and calls back.
    Load(0, 2, {});
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(RaceManager::TrackSegments().empty());
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(hidden, 1);
    // Thirty more frames give a repeated callback the time to show up.
    world->Step(30);
    EXPECT_EQ(loaded, 1) << "the loaded callback runs once";
}

TEST_F(RaceLoadingTest, ARaceStartedWithoutSegmentsIsBuiltFromItsConfiguredTrack) {
    Load(1, 1, {});
    ASSERT_EQ(loaded, 1);
    // Harbour's track 1: straight, left turn, straight, right turn.
    ASSERT_EQ(RaceManager::TrackSegments().size(), 4u);
    ExpectNear(Placed(3), {-160, 0, 160}, 1e-3f);
    // The left turn leaves at (-60, 0, 160) facing -x and the straight runs on to (-160, 0, 160).
    // The right turn then adds 60 m along -x and 60 m along +z.
    ExpectNear(RaceManager::GetMapInfo()->GetTrackInfo()->end->position(), {-220, 0, 220}, 1e-3f);
}

struct UnknownCase {
    const char* name;
    int map;
    std::vector<std::string> segments;
    // The whole expected message; the test compares the full list of errors, so a second error
    // would fail it too.
    const char* error;
};

class UnknownRaceData : public RaceLoadingTest, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(UnknownRaceData, GoesBackToTheMenuWithAReportedErrorBeforeLoading) {
    Engine::Testing::LogCapture log;
    // Success is not expected here, so all the frames are stepped; 60 keeps that short.
    Load(GetParam().map, 0, GetParam().segments, 60);
    EXPECT_EQ(loads, 0) << "loading never began";
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(record.postGameOvers, 1);
    // The window is hidden although the load callback never ran, so a refused race does not leave
    // it on screen.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{GetParam().error}));
    for (const auto& segment : RaceManager::TrackSegments())
        EXPECT_FALSE(segment) << "nothing of this race was placed";
}

// The second case puts a known segment before the unknown one: the good one must not be placed
// either, which means all names are checked before anything is built.
INSTANTIATE_TEST_SUITE_P(
    , UnknownRaceData,
    ::testing::Values(UnknownCase{"Map", 99, {}, "Race not loaded: unknown map 99"},
                      UnknownCase{"Segment",
                                  0,
                                  {Segment("SegmentStraight"), "Prefabs/Segments/Nowhere"},
                                  "Race not loaded: unknown segment Prefabs/Segments/Nowhere"},
                      UnknownCase{"PathOutsideTheContent", 0, {"../Segments/X"},
                                  "Race not loaded: unknown segment ../Segments/X"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RaceLoadingTest, ANewLoadStopsTheOneStillRunning) {
    int firstLoaded = 0;
    const std::vector<std::string> one{Segment("SegmentStraight")};
    // Called directly and not stepped, so this load is still under way when the next one starts.
    // Its own counter keeps its callback apart from the fixture's.
    RaceManager::Load(0, 0, one, [] {}, [&firstLoaded] { ++firstLoaded; });
    Load(1, 0, {Segment("SegmentTurnLeft"), Segment("SegmentStraight")});
    EXPECT_EQ(loaded, 1);
    // Gives the stopped load further frames in which its callback would show if it were still
    // running.
    world->Step(30);
    EXPECT_EQ(firstLoaded, 0);
    ASSERT_EQ(RaceManager::TrackSegments().size(), 2u);
    EXPECT_EQ(RaceManager::GetMapInfo()->gameObject()->scene().name(), "Harbour");
}

TEST_F(RaceLoadingTest, InPlaybackThePlacedSegmentsStay) {
    Load(0, 0, {Segment("SegmentStraight"), Segment("SegmentStraight")});
    const std::vector<Engine::Ref<TrackSegment>> placed = RaceManager::TrackSegments();
    // Set only after the first load, which therefore places its segments as an ordinary race.
    RaceHooks::Playback = [] { return true; };
    Load(0, 0, {});
    EXPECT_EQ(loaded, 2);
    ASSERT_EQ(RaceManager::TrackSegments().size(), 2u);
    // Compares identity, not position: the same objects must still be there, where an ordinary
    // reload of this map would have replaced them.
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(RaceManager::TrackSegments()[i], placed[i]);
}

// A replay of a recorded run on another map (the first run's intro after the handling level) finds no
// segments of its own in place: it chains the ones it asks for.
TEST_F(RaceLoadingTest, InPlaybackOnAnotherMapItsOwnSegmentsArePlaced) {
    Load(0, 0, {Segment("SegmentStraight"), Segment("SegmentStraight")});
    ASSERT_EQ(loaded, 1);
    RaceHooks::Playback = [] { return true; };
    Load(2, 1, {Segment("SegmentHill")});
    ASSERT_EQ(loaded, 2);
    ASSERT_EQ(RaceManager::TrackSegments().size(), 1u);
    ASSERT_TRUE(RaceManager::TrackSegments()[0]);
    EXPECT_EQ(RaceManager::TrackSegments()[0]->gameObject()->scene().name(), "Highlands");
    // The transform stands at the placed position, so the only segment is in view and not parked
    // far below the track.
    ExpectNear(RaceManager::TrackSegments()[0]->transform()->position(), Placed(0), 1e-3f);
}

} // namespace
} // namespace Game::Testing
